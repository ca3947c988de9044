#include "platform/native_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stdio_file.h"
#include "tests/support/case_name.h"
#include "tests/support/byte_writer.h"

namespace {

using namespace platform;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

TEST(NativeFile, CreateWriteReadAndSize) {
    NativeFile f;
    ASSERT_TRUE(f.Open("New.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS));
    ASSERT_TRUE(f.Write("abcdef", 6));
    EXPECT_EQ(f.Size(), 6);
    ASSERT_TRUE(f.Seek(2));
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 4);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_EQ(f.Read(buf, 8), 0);
}

TEST(NativeFile, OffsetsBeyondFourGigabytesAreKept) {
    NativeFile f;
    ASSERT_TRUE(f.Open("big.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS));
    const int64_t far = (int64_t{1} << 32) + 10;
    ASSERT_TRUE(f.Seek(far));
    ASSERT_TRUE(f.Write("z", 1));  // sparse: takes no real space
    EXPECT_EQ(f.Size(), far + 1);
    ASSERT_TRUE(f.Seek(far));
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, 'z');
}

TEST(NativeFile, OpenExistingOfMissingFileFails) {
    NativeFile f;
    EXPECT_FALSE(f.Open("missing.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    EXPECT_EQ(f.LastError(), FileError::NotFound);
}

TEST(NativeFile, OpensAFileWhoseNameDiffersInCase) {
    WriteFileText("A.MP5", "banner");
    NativeFile f;
    ASSERT_TRUE(f.Open("a.mp5", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    char buf[6];
    EXPECT_EQ(f.Read(buf, 6), 6);
    EXPECT_EQ(std::string(buf, 6), "banner");
}

TEST(NativeFile, ReadOnlyFileCannotBeOpenedForWritingEvenByRoot) {
    WriteFileText("ro.bin", "data");
    ASSERT_EQ(chmod("ro.bin", 0444), 0);
    NativeFile f;
    EXPECT_FALSE(f.Open("ro.bin", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING));
    EXPECT_EQ(f.LastError(), FileError::AccessDenied);
    EXPECT_FALSE(f.Open("ro.bin", GENERIC_WRITE, 0, CREATE_ALWAYS));
    EXPECT_EQ(ReadFileText("ro.bin"), "data");
    EXPECT_TRUE(f.Open("ro.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    EXPECT_EQ(OpenStdio("ro.bin", "ab"), nullptr);
    EXPECT_EQ(OpenStdio("ro.bin", "r+b"), nullptr);
    StdioPtr reader(OpenStdio("RO.BIN", "rb"));
    EXPECT_NE(reader, nullptr);
}

struct ShareCase {
    const char* name;
    uint32_t firstShare;
    uint32_t secondShare;
    bool secondOpens;
};

class ShareModeTest : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareModeTest, SecondOpenFollowsTheShareRule) {
    WriteFileText("map.mp1", "x");
    NativeFile first, second;
    ASSERT_TRUE(first.Open("map.mp1", GENERIC_READ | GENERIC_WRITE, GetParam().firstShare,
                           OPEN_EXISTING));
    EXPECT_EQ(second.Open("MAP.MP1", GENERIC_READ, GetParam().secondShare, OPEN_EXISTING),
              GetParam().secondOpens);
    if (!GetParam().secondOpens) {
        EXPECT_EQ(second.LastError(), FileError::SharingViolation);
    }
    first.Close();
    EXPECT_TRUE(second.Open("map.mp1", GENERIC_READ, GetParam().secondShare, OPEN_EXISTING));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareModeTest,
    testing::Values(ShareCase{"ExclusiveThenExclusive", 0, 0, false},
                    ShareCase{"ExclusiveThenShared", 0, FILE_SHARE_READ, false},
                    ShareCase{"SharedThenExclusive", FILE_SHARE_READ, 0, false},
                    ShareCase{"SharedThenShared", FILE_SHARE_READ, FILE_SHARE_READ, true}),
    testing_support::CaseName());

TEST(NativeFile, CreateAlwaysDoesNotEmptyAFileHeldExclusively) {
    WriteFileText("busy.bin", "keep");
    NativeFile holder, other;
    ASSERT_TRUE(holder.Open("busy.bin", GENERIC_READ, 0, OPEN_EXISTING));
    EXPECT_FALSE(other.Open("busy.bin", GENERIC_WRITE, 0, CREATE_ALWAYS));
    EXPECT_EQ(ReadFileText("busy.bin"), "keep");
}

TEST(NativeFile, CreatingNeverFollowsASymbolicLink) {
    WriteFileText("target.txt", "secret");
    ASSERT_EQ(symlink("target.txt", "VX000000.TMP"), 0);
    NativeFile f;
    EXPECT_FALSE(f.Open("VX000000.TMP", GENERIC_WRITE, 0, CREATE_NEW));
    EXPECT_EQ(f.LastError(), FileError::AlreadyExists);
    EXPECT_FALSE(f.Open("VX000000.TMP", GENERIC_WRITE, 0, CREATE_ALWAYS));
    EXPECT_EQ(OpenStdio("VX000000.TMP", "wb"), nullptr);
    EXPECT_EQ(ReadFileText("target.txt"), "secret");
}

}  // namespace
