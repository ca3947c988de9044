/*
 * Tests three things: choosing temporary file names, deleting leftover temporary files at start,
 * and building program paths, all in the case's current folder. MakeTempFileName only picks the
 * lowest number whose "VX" file is missing and creates nothing, so it gives the same name again
 * until that file exists. DeleteOldTempFiles needs InitProgramDir to have run, and removes the
 * numbers 0 to 24 there. ProgramPath joins g_ProgramDir and a name.
 */
#include "app/project/temp_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/project/program_folders.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::WriteFileText;

// Gives the exact name the chooser probes: "VX", six zero-padded digits and ".TMP", so 7 gives
// "VX000007.TMP".
std::string Name(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "VX%06d.TMP", n);
    return name;
}

TEST(TempFilesTest, TakesTheFirstFreeNumber) {
    std::filesystem::create_directory("start");
    std::string name;
    ASSERT_EQ(MakeTempFileName("start", name), 1);
    EXPECT_EQ(name, "start/VX000000.TMP");

    WriteFileText("start/VX000000.TMP", "");
    WriteFileText("start/VX000001.TMP", "");
    WriteFileText("start/VX000003.TMP", "");
    // Numbers 0, 1 and 3 exist, so 2, the first gap, is chosen; a folder given with a trailing
    // slash yields the same single-slash form.
    ASSERT_EQ(MakeTempFileName("start/", name), 1) << "no second separator";
    EXPECT_EQ(name, "start/VX000002.TMP");
    std::string again;
    ASSERT_EQ(MakeTempFileName("start", again), 1);
    EXPECT_EQ(again, name) << "only chooses: nothing was created in between";
}

TEST(TempFilesTest, FailsWithAnEmptyNameWhenAllHundredExist) {
    for (int n = 0; n < 100; ++n) WriteFileText(Name(n), "");
    std::string name = "previous";
    InitStartDir();
    // With all of 0 to 99 taken the call fails and empties the name instead of leaving "previous";
    // removing 99 then frees exactly one number.
    EXPECT_EQ(MakeTempFileName(g_StartDir, name), 0);
    EXPECT_EQ(name, "");
    std::remove(Name(99).c_str());
    ASSERT_EQ(MakeTempFileName(g_StartDir, name), 1);
    EXPECT_EQ(name, g_StartDir + "/VX000099.TMP");
}

TEST(TempFilesTest, StartDeletesTheLeftoversZeroTo24Only) {
    for (int n : {0, 7, 24, 25, 99}) WriteFileText(Name(n), "old");
    // Seven digits: a longer name with the same prefix and suffix is not one of the numbered files
    // and survives.
    WriteFileText("VX0000000.TMP", "not ours");
    InitProgramDir();
    DeleteOldTempFiles();
    for (int n : {0, 7, 24}) EXPECT_FALSE(std::filesystem::exists(Name(n))) << n;
    for (int n : {25, 99}) EXPECT_TRUE(std::filesystem::exists(Name(n))) << n;
    EXPECT_TRUE(std::filesystem::exists("VX0000000.TMP"));
}

TEST(ProgramFoldersTest, ProgramPathIsTheFolderWithASeparatorAndTheName) {
    InitProgramDir();
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(g_ProgramDir, cwd + "/");
    EXPECT_EQ(ProgramPath("Vx32.set"), cwd + "/Vx32.set");
    // A folder plus a 300-character name is cut to 255 characters.
    EXPECT_EQ(ProgramPath(std::string(300, 'a')).size(), 255u);
}

}  // namespace
