/*
 * Checks that the program folder is the working directory plus a slash, that paths built from it
 * are cut at 255 characters, and that start-up deletes only temporary files numbered 0 to 24.
 */
#include "project/program_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/byte_writer.h"

namespace {

// Pads the number to six digits, so 7 gives VX000007.TMP.
std::string TempName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "VX%06d.TMP", n);
    return name;
}

TEST(ProgramFoldersTest, ProgramPathIsTheFolderWithASeparatorAndTheName) {
    InitProgramDir();
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(g_ProgramDir, cwd + "/");
    EXPECT_EQ(ProgramPath("Vx32.set"), cwd + "/Vx32.set");
    EXPECT_EQ(ProgramPath(std::string(300, 'a')).size(), 255u);
    InitStartDir();
    EXPECT_EQ(g_StartDir, cwd);
}

TEST(ProgramFoldersTest, StartDeletesTheTemporaryFilesZeroTo24Only) {
    for (int n : {0, 7, 24, 25, 99}) testing_support::WriteFileText(TempName(n), "old");
    // This name has seven digits, so it must not match the six-digit pattern and has to survive.
    testing_support::WriteFileText("VX0000000.TMP", "not ours");
    InitProgramDir();
    DeleteOldTempFiles();
    for (int n : {0, 7, 24}) EXPECT_FALSE(std::filesystem::exists(TempName(n))) << n;
    for (int n : {25, 99}) EXPECT_TRUE(std::filesystem::exists(TempName(n))) << n;
    EXPECT_TRUE(std::filesystem::exists("VX0000000.TMP"));
}

}  // namespace
