// Copies that are on the disk whole before the caller goes on, and the sync of a folder.
#include "platform/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileText;

// A file past the kernel's and the buffer's steps, with bytes that show a shifted or lost block.
std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    return text;
}

TEST(CopyFileDurably, CopiesEveryByteAndThePermissionBits) {
    const std::string bytes = Pattern(600 * 1024 + 17);
    WriteFileText("part.mp1", bytes);
    ASSERT_EQ(chmod("part.mp1", 0440), 0);
    ASSERT_TRUE(platform::CopyFileDurably("part.mp1", "part.copy"));
    EXPECT_EQ(ReadFileBytes("part.copy"), ReadFileBytes("part.mp1"));
    struct stat st;
    ASSERT_EQ(stat("part.copy", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0440u);
}

TEST(CopyFileDurably, CopiesAnEmptyFile) {
    WriteFileText("empty", "");
    ASSERT_TRUE(platform::CopyFileDurably("empty", "empty.copy"));
    EXPECT_TRUE(ReadFileBytes("empty.copy").empty());
}

// The map's part files are held open exclusively by the program that copies them.
TEST(CopyFileDurably, CopiesAFileThatTheCallerHoldsExclusively) {
    WriteFileText("held", "lines");
    platform::NativeFile held;
    ASSERT_TRUE(held.Open("held", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                          platform::OPEN_EXISTING));
    ASSERT_TRUE(platform::CopyFileDurably("held", "held.copy"));
    EXPECT_EQ(testing_support::ReadFileText("held.copy"), "lines");
}

TEST(CopyFileDurably, AMissingSourceMakesNothing) {
    EXPECT_FALSE(platform::CopyFileDurably("missing", "missing.copy"));
    EXPECT_FALSE(std::filesystem::exists("missing.copy"));
}

TEST(CopyFileDurably, AFileUnderTheNameIsNotReplaced) {
    WriteFileText("from", "new");
    WriteFileText("to", "old");
    EXPECT_FALSE(platform::CopyFileDurably("from", "to"));
    EXPECT_EQ(testing_support::ReadFileText("to"), "old");
}

// Whatever else stands under the name (a pipe, a socket, a device, a folder) is refused at once
// and left as it is: never written, never removed.
class CopyFileDurablyOver : public testing::TestWithParam<testing_support::WrittenKindCase> {};

TEST_P(CopyFileDurablyOver, IsRefusedAndLeftAlone) {
    WriteFileText("from", "bytes");
    const std::string name = testing_support::MakeWrittenFile(GetParam().kind, "to");
    ASSERT_FALSE(name.empty());
    struct stat before;
    ASSERT_EQ(stat(name.c_str(), &before), 0);
    EXPECT_FALSE(platform::CopyFileDurably("from", name));
    struct stat after;
    ASSERT_EQ(stat(name.c_str(), &after), 0) << name << " was removed";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CopyFileDurablyOver,
                         testing::ValuesIn(testing_support::WrittenKinds()),
                         testing_support::CaseName());

TEST(SyncFolderOf, SyncsTheFolderOfAPathAndFailsForAMissingOne) {
    ASSERT_TRUE(std::filesystem::create_directory("maps"));
    WriteFileText("maps/city.mp1", "x");
    EXPECT_TRUE(platform::SyncFolderOf("maps/city.mp1"));
    EXPECT_TRUE(platform::SyncFolderOf("city.mp1"));
    EXPECT_FALSE(platform::SyncFolderOf("nowhere/city.mp1"));
}

}  // namespace
