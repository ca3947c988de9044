/*
 * Checks the path, ZIP and file helpers of Tools with table-driven cases that each feed one call
 * and compare the caller-owned buffer it writes. The last test creates a real directory and file,
 * so FileExists is checked through the path resolver with other separators and letter case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapdata/tools.h"
#include "platform/path_resolver.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

struct StripCase {
    const char* name;
    const char* path;
    // A null extension selects StripMapExtension; any other value, the empty string included, goes
    // to StripExtension.
    const char* extension;  // nullptr: StripMapExtension
    const char* expected;
};

class ToolsStripTest : public testing::TestWithParam<StripCase> {};

TEST_P(ToolsStripTest, CutsTheExtension) {
    char path[128];
    std::strcpy(path, GetParam().path);
    if (GetParam().extension == nullptr) {
        Tools::StripMapExtension(path);
    } else {
        Tools::StripExtension(path, GetParam().extension);
    }
    EXPECT_STREQ(path, GetParam().expected);
}

// Map extensions are cut in any letter case while ".PJ1" stays, an empty extension cuts at the
// last dot ("a.b.c" to "a.b"), and a given extension matches whatever its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsStripTest,
    testing::Values(StripCase{"MapPartInAnyCase", "C:\\MAPS\\CITY.mp3", nullptr, "C:\\MAPS\\CITY"},
                    StripCase{"EveryMapPart", "city.MP6", nullptr, "city"},
                    StripCase{"MapInfoText", "base.Mp5", nullptr, "base"},
                    StripCase{"ProjectFileStays", "CITY.PJ1", nullptr, "CITY.PJ1"},
                    StripCase{"BaseNameStays", "CITY", nullptr, "CITY"},
                    StripCase{"EmptyExtensionCutsAtTheLastDot", "a.b.c", "", "a.b"},
                    StripCase{"MatchingExtension", "report.TXT", ".txt", "report"},
                    StripCase{"OtherExtensionStays", "report.txt", ".doc", "report.txt"},
                    StripCase{"NoDot", "report", "", "report"}),
    testing_support::CaseName());

struct JoinCase {
    const char* name;
    const char* zip;
    const char* zip4;
    const char* joined;
};

class ToolsJoinZipTest : public testing::TestWithParam<JoinCase> {};

TEST_P(ToolsJoinZipTest, JoinsZipAndAddOn) {
    char out[64];
    EXPECT_EQ(Tools::JoinZip(out, GetParam().zip, GetParam().zip4), out);
    EXPECT_STREQ(out, GetParam().joined);
}

// A non-blank add-on gives "zip-add-on" with every blank of both parts removed, so " 123 45" and
// "6" give "12345-6"; an empty add-on leaves the zip text as it is, blanks included.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsJoinZipTest,
    testing::Values(JoinCase{"BlanksRemoved", "12345", " 67 89 ", "12345-6789"},
                    JoinCase{"BlankAddOnKeepsTheZip", "12345", "   ", "12345"},
                    JoinCase{"NoAddOnKeepsTheZipUnchanged", " 123 45", "", " 123 45"},
                    JoinCase{"AddOnRemovesBlanksOfTheWhole", " 123 45", "6", "12345-6"}),
    testing_support::CaseName());

TEST(ToolsZip, JoinZipMayWriteOverItsZip) {
    char zip[32] = "12345";
    Tools::JoinZip(zip, zip, "6789");
    EXPECT_STREQ(zip, "12345-6789");
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* zip;
    const char* zip4;
};

class ToolsSplitZipTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ToolsSplitZipTest, SplitsAtTheOnlyDash) {
    char zip[64], zip4[64];
    // Seeding zip4 with "old" shows that SplitZip writes "" when there is no add-on instead of
    // leaving it.
    std::strcpy(zip4, "old");
    Tools::SplitZip(GetParam().text, zip, zip4);
    EXPECT_STREQ(zip, GetParam().zip);
    EXPECT_STREQ(zip4, GetParam().zip4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolsSplitZipTest,
                         testing::Values(SplitCase{"ZipPlusFour", "12345-6789", "12345", "6789"},
                                         SplitCase{"SeveralDashes", "12-345-6", "12-345-6", ""},
                                         SplitCase{"NoDash", " 123 45 ", "12345", ""},
                                         SplitCase{"TrailingDash", "12345-", "12345", ""},
                                         SplitCase{"BlanksAroundTheDash", "12345 - 67", "12345",
                                                   "67"}),
                         testing_support::CaseName());

TEST(ToolsFiles, FileExistsGoesThroughThePathResolver) {
    ASSERT_TRUE(platform::MakeDirectory("Maps"));
    testing_support::WriteFileText("Maps/City.MP1", "x");
    // The file was written as "Maps/City.MP1", so finding it under a backslash path in other
    // letter case shows that names match whatever their case and either separator is accepted.
    EXPECT_EQ(Tools::FileExists("maps\\city.mp1"), 1);
    EXPECT_EQ(Tools::FileExists("MAPS/CITY.MP1"), 1);
    EXPECT_EQ(Tools::FileExists("maps\\city.mp2"), 0);
}

}  // namespace
