// The project writer vxproject, run as a program in the test's folder: the project it writes
// has the project file's size and names its maps in the map list at byte 1280 (twelve names of
// 256 bytes, the unused ones empty).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/tool_run.h"

namespace {

int RunVxproject(const std::vector<std::string>& args) {
    return testing_support::RunTool(VXPROJECT_PATH, args).status;
}

std::string MapListEntry(const std::vector<uint8_t>& bytes, int slot) {
    const size_t at = 1280 + 256 * static_cast<size_t>(slot);
    std::string text;
    for (size_t i = at; i < at + 256 && bytes[i] != 0; ++i) text += static_cast<char>(bytes[i]);
    return text;
}

struct ProjectCase {
    const char* name;
    std::vector<std::string> maps;
};

class VxprojectTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(VxprojectTest, NamesTheMapsInTheirSlots) {
    const ProjectCase& c = GetParam();
    std::vector<std::string> args = {"Default.PJ1"};
    args.insert(args.end(), c.maps.begin(), c.maps.end());
    ASSERT_EQ(RunVxproject(args), 0) << testing_support::ReadFileText("tool.err");
    const std::vector<uint8_t> bytes = testing_support::ReadFileBytes("Default.PJ1");
    ASSERT_EQ(bytes.size(), 24106u);
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        const std::string expected =
            slot < static_cast<int>(c.maps.size()) ? c.maps[static_cast<size_t>(slot)] : "";
        EXPECT_EQ(MapListEntry(bytes, slot), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, VxprojectTest,
                         testing::Values(ProjectCase{"one_map", {"Demo"}},
                                         ProjectCase{"two_maps", {"Demo", "other/Town"}}),
                         testing_support::CaseName());

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The styles have the default colour table's colours: the highway signs (eight records of 120
// bytes at 21562, the symbol style at 66 of each, its colours 1, 2 and 3 at 16, 20 and 24).
TEST(Vxproject, StylesTakeTheDefaultColours) {
    ASSERT_EQ(RunVxproject({"Default.PJ1", "Demo"}), 0);
    const std::vector<uint8_t> bytes = testing_support::ReadFileBytes("Default.PJ1");
    ASSERT_EQ(bytes.size(), 24106u);
    const size_t interstate = 21562 + 66;
    const size_t usHighway = 21562 + 120 + 66;
    EXPECT_EQ(U32At(bytes, interstate + 16), 0x000000u);  // colour 0, black
    EXPECT_EQ(U32At(bytes, interstate + 20), 0x0000FFu);  // colour 4, red
    EXPECT_EQ(U32At(bytes, interstate + 24), 0xFF0000u);  // colour 1, blue
    EXPECT_EQ(U32At(bytes, usHighway + 20), 0xFFFFFFu);   // colour 16, white
}

// --sign-range gives the sign of that prefix both show ranges (the number's text style's at 8
// and the symbol style's at 66 + 8 of its record) in miles, 200,000 map units a mile; the other
// signs keep a new project's 50 miles. The prefixes, in the default order: "I-", "US Hwy",
// "State Hwy", "US-", "ST-", "CO-", and two empty ones.
TEST(Vxproject, SignRangesReplaceTheDefaultOfTheirSignsOnly) {
    ASSERT_EQ(RunVxproject({"--sign-range", "CO-", "8", "--sign-range", "US Hwy", "100",
                            "--sign-range", "I-", "0.5", "Default.PJ1", "Demo"}),
              0)
        << testing_support::ReadFileText("tool.err");
    const std::vector<uint8_t> bytes = testing_support::ReadFileBytes("Default.PJ1");
    ASSERT_EQ(bytes.size(), 24106u);
    EXPECT_EQ(MapListEntry(bytes, 0), "Demo");
    const uint32_t ranges[8] = {100000,   20000000, 10000000, 10000000,
                                10000000, 1600000,  10000000, 10000000};
    for (size_t sign = 0; sign < 8; ++sign) {
        SCOPED_TRACE(sign);
        const size_t at = 21562 + 120 * sign;
        EXPECT_EQ(U32At(bytes, at + 8), ranges[sign]);
        EXPECT_EQ(U32At(bytes, at + 66 + 8), ranges[sign]);
    }
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    int status;
};

class VxprojectRefusedTest : public testing::TestWithParam<RefusedCase> {};

// A sign range that names no sign's prefix, or no distance of more than 0 up to 10,000 miles
// (the distance that stands for always), writes nothing.
TEST_P(VxprojectRefusedTest, WritesNothing) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(RunVxproject(c.args), c.status);
    EXPECT_TRUE(testing_support::ReadFileBytes("Default.PJ1").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VxprojectRefusedTest,
    testing::Values(
        RefusedCase{"unknown_prefix", {"--sign-range", "XX-", "8", "Default.PJ1", "Demo"}, 1},
        RefusedCase{"empty_prefix", {"--sign-range", "", "8", "Default.PJ1", "Demo"}, 1},
        RefusedCase{"zero", {"--sign-range", "CO-", "0", "Default.PJ1", "Demo"}, 2},
        RefusedCase{"over_always", {"--sign-range", "CO-", "10001", "Default.PJ1", "Demo"}, 2},
        RefusedCase{"not_a_number", {"--sign-range", "CO-", "8mi", "Default.PJ1", "Demo"}, 2},
        RefusedCase{"no_distance", {"--sign-range", "CO-"}, 2},
        RefusedCase{"no_map", {"--sign-range", "CO-", "8", "Default.PJ1"}, 2}),
    testing_support::CaseName());

TEST(Vxproject, WithoutAMapWritesNothing) {
    EXPECT_EQ(RunVxproject({"Default.PJ1"}), 2);
    EXPECT_TRUE(testing_support::ReadFileBytes("Default.PJ1").empty());
}

}  // namespace
