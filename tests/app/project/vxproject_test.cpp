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

TEST(Vxproject, WithoutAMapWritesNothing) {
    EXPECT_EQ(RunVxproject({"Default.PJ1"}), 2);
    EXPECT_TRUE(testing_support::ReadFileBytes("Default.PJ1").empty());
}

}  // namespace
