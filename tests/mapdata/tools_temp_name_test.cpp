/*
 * Tests how Tools names temporary files and picks a free one. TempFileName writes "VX", the number
 * padded to at least six digits, and ".TMP". MakeTempFileName joins a folder and such a name,
 * taking the lowest number not yet present. It fails with an empty name when 0 to 99 all exist or
 * the full name does not fit in 256 characters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "mapdata/tools.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::WriteFileText;

// Builds the same bare names in the current folder, so the test can occupy exactly the names
// MakeTempFileName will try.
std::string TempName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "VX%06d.TMP", n);
    return name;
}

TEST(ToolsTempNameTest, TempFileNameWritesTheNumberAsSixDigits) {
    char name[16];
    EXPECT_STREQ(Tools::TempFileName(0, name), "VX000000.TMP");
    EXPECT_STREQ(Tools::TempFileName(24, name), "VX000024.TMP");
    EXPECT_STREQ(Tools::TempFileName(123456, name), "VX123456.TMP");
    // The width is a minimum, not a cut: 2 + 9 + 4 = 15 characters, which still fits the 16-byte
    // buffer with its terminating null.
    EXPECT_STREQ(Tools::TempFileName(999999999, name), "VX999999999.TMP");
}

TEST(ToolsTempNameTest, TakesTheFirstFreeNumber) {
    std::filesystem::create_directory("start");
    char name[256];
    ASSERT_EQ(Tools::MakeTempFileName("start", name), 1);
    EXPECT_STREQ(name, "start/VX000000.TMP");

    WriteFileText("start/VX000000.TMP", "");
    WriteFileText("start/VX000001.TMP", "");
    WriteFileText("start/VX000003.TMP", "");
    // Numbers 0, 1 and 3 are taken, so 2 is the lowest free one, and the folder's trailing "/" is
    // used as the separator.
    ASSERT_EQ(Tools::MakeTempFileName("start/", name), 1) << "no second separator";
    EXPECT_STREQ(name, "start/VX000002.TMP");
    char again[256];
    // A trailing backslash is taken as a separator too.
    ASSERT_EQ(Tools::MakeTempFileName("start\\", again), 1);
    EXPECT_STREQ(again, "start\\VX000002.TMP") << "only chooses: nothing was created between";
}

TEST(ToolsTempNameTest, FailsWithAnEmptyNameWhenAllHundredExist) {
    const std::string folder = std::filesystem::current_path().string();
    for (int n = 0; n < 100; ++n) WriteFileText(TempName(n), "");
    // Preset so the test can see that a failure clears the name rather than leaving the old text.
    char name[256] = "previous";
    EXPECT_EQ(Tools::MakeTempFileName(folder.c_str(), name), 0);
    EXPECT_STREQ(name, "");
    std::remove(TempName(99).c_str());
    ASSERT_EQ(Tools::MakeTempFileName(folder.c_str(), name), 1);
    EXPECT_EQ(std::string(name), folder + "/VX000099.TMP");
}

TEST(ToolsTempNameTest, AFolderTooLongForANameFails) {
    const std::string folder(250, 'f');
    char name[256] = "previous";
    EXPECT_EQ(Tools::MakeTempFileName(folder.c_str(), name), 0);
    EXPECT_STREQ(name, "");
    const std::string oneTooLong(243, 'f');  // 243 + "/" + 12 = 256 characters
    EXPECT_EQ(Tools::MakeTempFileName(oneTooLong.c_str(), name), 0);
    // 242 + "/" + 12 = 255 characters, the longest that still leaves room for the null in 256.
    const std::string longest(242, 'f');
    EXPECT_EQ(Tools::MakeTempFileName(longest.c_str(), name), 1);
    EXPECT_EQ(std::string(name).size(), 255u);
}

}  // namespace
