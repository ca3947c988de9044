/*
 * These tests check the resolver that maps stored, Windows-style paths onto files that exist here.
 * Each component of a path is matched case-insensitively against what is on disk. Backslashes and
 * repeated separators become single slashes, and a drive letter is dropped. From the first
 * component that matches nothing, the given spelling is kept. FolderOf, FileTitle and the file
 * operations are each checked to take any spelling of an existing name.
 */
#include "platform/path_resolver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::WriteFileText;

struct ResolveCase {
    const char* name;
    const char* input;
    const char* expected;
};

class ResolvePathTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePathTest, MapsStoredPathsOntoExistingFiles) {
    // Every case builds the same tree: Maps/base.mp1, Maps/CITY.MP5 and GPS/GPS.MP1.
    std::filesystem::create_directory("Maps");
    std::filesystem::create_directory("GPS");
    WriteFileText("Maps/base.mp1", "");
    WriteFileText("Maps/CITY.MP5", "");
    WriteFileText("GPS/GPS.MP1", "");
    EXPECT_EQ(platform::ResolvePath(GetParam().input), GetParam().expected);
}

// In "MAPS\\New.MP2" the folder takes its disk spelling but the absent file keeps its own. In
// "Nowhere\\Sub\\x.txt" nothing matches, so only the separators change. "." and ".." stay as
// written, and matching goes on after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolvePathTest,
    testing::Values(
        ResolveCase{"ExactSpelling", "Maps/base.mp1", "Maps/base.mp1"},
        ResolveCase{"OtherCase", "maps/BASE.MP1", "Maps/base.mp1"},
        ResolveCase{"BackSlashes", "Maps\\city.mp5", "Maps/CITY.MP5"},
        ResolveCase{"DriveLetterDropped", "C:GPS\\gps.mp1", "GPS/GPS.MP1"},
        ResolveCase{"RepeatedSeparators", "Maps//\\base.MP1", "Maps/base.mp1"},
        ResolveCase{"NewFileKeepsSpelling", "MAPS\\New.MP2", "Maps/New.MP2"},
        ResolveCase{"MissingFolderKeepsRest", "Nowhere\\Sub\\x.txt", "Nowhere/Sub/x.txt"},
        ResolveCase{"DotComponents", ".\\maps\\..\\gps\\gps.mp1", "./Maps/../GPS/GPS.MP1"}),
    testing_support::CaseName());

// Both spellings exist. "data.TXT" sorts first because 'T' (0x54) comes before 't' (0x74).
TEST(ResolvePath, FirstCaseVariantInSortedOrderWins) {
    WriteFileText("data.TXT", "upper");
    WriteFileText("data.txt", "lower");
    EXPECT_EQ(platform::ResolvePath("DATA.Txt"), "data.TXT");
}

// The leading root of an absolute path is kept, and only the components below it are matched
// against the disk.
TEST(ResolvePath, AbsolutePathKeepsRoot) {
    const auto cwd = std::filesystem::current_path().string();
    WriteFileText("A.MP5", "x");
    EXPECT_EQ(platform::ResolvePath(cwd + "/a.mp5"), cwd + "/A.MP5");
}

TEST(FolderOf, IsTheFolderOfTheResolvedPath) {
    std::filesystem::create_directory("Maps");
    EXPECT_EQ(platform::FolderOf("maps\\Demo.mp1"), "Maps");
    EXPECT_EQ(platform::FolderOf("Demo.mp1"), ".");
    EXPECT_EQ(platform::FolderOf("/Demo.mp1"), "/");
    // The drive letter is dropped but its root stays, so the folder is "/Maps/Sub".
    EXPECT_EQ(platform::FolderOf("C:\\Maps\\Sub\\Demo.mp1"), "/Maps/Sub");
}

TEST(FileTitle, IsTheNameWithoutFolderAndExtension) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Maps\\Demo.mp1", "Demo"}, {"maps/Default.PJ1", "Default"}, {"Demo", "Demo"},
        {"maps.old/Demo", "Demo"},      {"Demo.tar.gz", "Demo.tar"},     {"maps/", ""},
    };
    // Only the last extension is cut, so "Demo.tar.gz" gives "Demo.tar". A dot in a folder name
    // does not count, and a trailing separator leaves an empty title.
    for (const auto& c : cases) EXPECT_EQ(platform::FileTitle(c.path), c.title) << c.path;
}

TEST(FileOperations, WorkThroughTheResolver) {
    WriteFileText("A.MP5", "x");
    EXPECT_TRUE(platform::PathExists("a.mp5"));
    EXPECT_TRUE(platform::RenameFile("a.mp5", "b.mp5"));
    EXPECT_TRUE(platform::PathExists("B.MP5"));
    EXPECT_TRUE(platform::RemoveFile("B.mp5"));
    EXPECT_FALSE(platform::PathExists("b.mp5"));
}

TEST(FileOperations, RenameRefusesAnExistingTargetButReplaceOverwrites) {
    WriteFileText("gps.tmp", "new");
    WriteFileText("gps.gps", "old");
    // The target already exists under another case spelling, so the rename fails and leaves it
    // alone. ReplaceFile then overwrites it and removes the source.
    EXPECT_FALSE(platform::RenameFile("gps.tmp", "GPS.GPS"));
    EXPECT_EQ(testing_support::ReadFileText("gps.gps"), "old");
    EXPECT_TRUE(platform::ReplaceFile("gps.tmp", "GPS.GPS"));
    EXPECT_EQ(testing_support::ReadFileText("gps.gps"), "new");
    EXPECT_FALSE(platform::PathExists("gps.tmp"));
}

TEST(FileOperations, ReadOnlyMeansNoWriteBit) {
    WriteFileText("ro.txt", "x");
    EXPECT_FALSE(platform::IsReadOnly("ro.txt"));
    chmod("ro.txt", 0444);
    EXPECT_TRUE(platform::IsReadOnly("RO.TXT"));
    // A missing file is not read-only; only an existing file without the write bit is.
    EXPECT_FALSE(platform::IsReadOnly("missing.txt"));
}

TEST(EqualsNoCase, ComparesAsciiLettersOnly) {
    EXPECT_TRUE(platform::EqualsNoCase("Vx32.SET", "vx32.set"));
    // Strings of different lengths never match.
    EXPECT_FALSE(platform::EqualsNoCase("a", "ab"));
    EXPECT_FALSE(platform::EqualsNoCase("\xC9", "\xE9"));  // Windows-1252 letters stay apart
}

}  // namespace
