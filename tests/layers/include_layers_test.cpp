/*
 * Checks the include-layer tool in two settings. The first is the project's own architecture
 * document and source tree. The second is small trees written from a fixed five-row table, where
 * each parameterised case lists its files and the exact findings expected.
 */
#include "tests/layers/include_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FindIncludesAgainstLayers;
using testing_support::LayerRow;
using testing_support::ReadLayerTable;

// Creates the parent folders first so nested paths such as "tree/top/inner/i.h" can be written;
// the temporary stream is flushed and closed at the end of the statement.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// ---- The project's own tree ----

TEST(IncludeLayers, TheTableNamesEveryLibraryFolder) {
    const std::vector<LayerRow> rows =
        ReadLayerTable(fs::path(VX_SOURCE_DIR) / "docs/architecture.md");
    std::vector<std::string> folders;
    for (const LayerRow& row : rows) folders.push_back(row.folder);
    // Each listed folder must be a row, so dropping or renaming a row fails here; rows beyond
    // these are allowed.
    for (const char* folder : {"texts/",           "platform/",     "platform/paint/",
                               "platform/gui/",    "mapdata/",      "tiger/",
                               "styles/",          "labels/",       "project/",
                               "picklist/",        "report/",       "remote/",
                               "route/",           "draw/symbols/", "draw/",
                               "search/",          "app/dialogs/",  "app/",
                               "posserver/store/", "posserver/",    "serialhost/"}) {
        EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
    }
}

TEST(IncludeLayers, NoSourceFileIncludesAFolderAboveItsOwn) {
    const fs::path root(VX_SOURCE_DIR);
    const std::vector<LayerRow> rows = ReadLayerTable(root / "docs/architecture.md");
    // Without rows every file would be reported as lying in no folder, so an unreadable document
    // stops the test here.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(FindIncludesAgainstLayers(root, rows, {"tests/", "bench/"}),
              std::vector<std::string>{});
}

// ---- The check on small trees ----

struct LayerCase {
    const char* name;
    std::map<std::string, std::string> files;  // path -> text, besides the table
    std::vector<std::string> expected;
};

// low/ at the bottom, mid/ over it, top/ over mid/; side/ beside mid/ over low/.
constexpr const char* kTable =
    "# Layers\n\n"
    "| folder | library | uses | holds |\n"
    "|---|---|---|---|\n"
    "| low/ | vx_low | | the bottom |\n"
    "| mid/ | vx_mid | low/, Qt Core | the middle |\n"
    "| side/ | vx_side | low/ | beside the middle |\n"
    "| top/ | vx_top | mid/ | the top |\n"
    "| top/inner/ | vx_inner | top/ | a folder of its own inside top/ |\n"
    "\nText after the table.\n";

class LayerCheck : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerCheck, FindsTheIncludesAgainstTheTable) {
    const LayerCase& c = GetParam();
    WriteText("tree/docs/architecture.md", kTable);
    for (const auto& [path, text] : c.files) WriteText("tree/" + path, text);
    const std::vector<LayerRow> rows = ReadLayerTable("tree/docs/architecture.md");
    // There are five rows because the header and divider lines are skipped, "Qt Core" adds no
    // folder to mid/'s uses, and the blank line ends the table before its closing text.
    ASSERT_EQ(rows.size(), 5u);
    // tests/ is unchecked, which keeps tests/t.cpp in the no-folder case out of the findings.
    EXPECT_EQ(FindIncludesAgainstLayers("tree", rows, {"tests/"}), c.expected);
}

// In these cases, top/ reaches low/ through mid/, but mid/ does not reach side/, and the blanks
// around '#' still match. top/c.cpp may not include top/inner/ because top/ does not use it, while
// top/inner/i.cpp may include top/c.h. "a.h" and "gtest/gtest.h" are not files at the tree root,
// so they are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheck,
    testing::Values(
        LayerCase{"DownwardIncludesPass",
                  {{"low/a.h", "int A();\n"},
                   {"mid/b.h", "#include \"low/a.h\"\n"},
                   {"top/c.cpp", "#include \"mid/b.h\"\n#include <vector>\n"}},
                  {}},
        LayerCase{"AFolderUsedThroughAnotherIsReached",
                  {{"low/a.h", ""}, {"top/c.cpp", "#include \"low/a.h\"\n"}},
                  {}},
        LayerCase{"AnUpwardIncludeIsReported",
                  {{"top/c.h", ""},
                   {"low/a.cpp", "#include \"low/a.h\"\n#include \"top/c.h\"\n"},
                   {"low/a.h", ""}},
                  {"low/a.cpp: #include \"top/c.h\""}},
        LayerCase{"ASideFolderIsNotReached",
                  {{"side/s.h", ""}, {"mid/b.cpp", "  #  include \"side/s.h\"\n"}},
                  {"mid/b.cpp: #include \"side/s.h\""}},
        LayerCase{"AFolderWithARowOfItsOwnIsNotItsParent",
                  {{"top/inner/i.h", ""},
                   {"top/c.cpp", "#include \"top/inner/i.h\"\n"},
                   {"top/inner/i.cpp", "#include \"top/c.h\"\n"},
                   {"top/c.h", ""}},
                  {"top/c.cpp: #include \"top/inner/i.h\""}},
        LayerCase{"AFileInNoFolderOfTheTableIsReported",
                  {{"loose/x.cpp", ""}, {"tests/t.cpp", "#include \"top/c.h\"\n"}, {"top/c.h", ""}},
                  {"loose/x.cpp: in no folder of the table"}},
        LayerCase{
            "AnIncludeBesideTheFileOrOutsideTheTreeIsNotAFolders",
            {{"low/a.cpp", "#include \"a.h\"\n#include \"gtest/gtest.h\"\n"}, {"low/a.h", ""}},
            {}}),
    testing_support::CaseName());

}  // namespace
