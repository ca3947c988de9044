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

TEST(Vxproject, WithoutAMapWritesNothing) {
    EXPECT_EQ(RunVxproject({"Default.PJ1"}), 2);
    EXPECT_TRUE(testing_support::ReadFileBytes("Default.PJ1").empty());
}

}  // namespace
