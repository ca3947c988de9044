#include "platform/native_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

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

TEST(NativeFile, ReadAtAndWriteAtLeaveTheFilePositionWhereItWas) {
    NativeFile f;
    ASSERT_TRUE(f.Open("At.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS));
    ASSERT_TRUE(f.Write("abcdef", 6));
    ASSERT_TRUE(f.Seek(1));
    ASSERT_TRUE(f.WriteAt(4, "XYZ", 3));  // past the old end: the file grows to 7
    EXPECT_EQ(f.Size(), 7);
    char buf[8] = {};
    EXPECT_EQ(f.ReadAt(3, buf, 8), 4);
    EXPECT_STREQ(buf, "dXYZ");
    EXPECT_EQ(f.ReadAt(7, buf, 8), 0);
    EXPECT_EQ(f.ReadAt(-1, buf, 1), -1);
    EXPECT_FALSE(f.WriteAt(-1, "a", 1));
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1) << "the position stayed at 1";
    EXPECT_EQ(c, 'b');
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

TEST(NativeFile, StampTellsTheFileItsSizeAndItsTimes) {
    WriteFileText("Stamped.bin", "abc");
    const auto stampOf = [](const char* path) {
        NativeFile f;
        FileStamp stamp;
        EXPECT_TRUE(f.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
        EXPECT_TRUE(f.Stamp(stamp));
        return stamp;
    };
    const FileStamp first = stampOf("Stamped.bin");
    struct stat st {};
    ASSERT_EQ(stat("Stamped.bin", &st), 0);
    EXPECT_EQ(first.inode, static_cast<uint64_t>(st.st_ino));
    EXPECT_EQ(first.size, 3);
    EXPECT_EQ(first.modifiedNs, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec);
    EXPECT_EQ(stampOf("Stamped.bin"), first);
    // Its modification time set back by a second: the same file, another stamp.
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 1;
    ASSERT_EQ(utimensat(AT_FDCWD, "Stamped.bin", times, 0), 0);
    const FileStamp older = stampOf("Stamped.bin");
    EXPECT_EQ(older.modifiedNs, first.modifiedNs - 1000000000);
    EXPECT_NE(older, first);
    // Another file of the same size put in its place.
    WriteFileText("Other.bin", "xyz");
    ASSERT_EQ(rename("Other.bin", "Stamped.bin"), 0);
    EXPECT_NE(stampOf("Stamped.bin").inode, first.inode);
    NativeFile closed;
    FileStamp none;
    EXPECT_FALSE(closed.Stamp(none));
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
    uint32_t firstAccess;
    uint32_t firstShare;
    uint32_t secondAccess;
    uint32_t secondShare;
    bool secondOpens;
};

class ShareModeTest : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareModeTest, SecondOpenFollowsTheShareRule) {
    const ShareCase& c = GetParam();
    WriteFileText("map.mp1", "x");
    NativeFile first, second;
    ASSERT_TRUE(first.Open("map.mp1", c.firstAccess, c.firstShare, OPEN_EXISTING));
    EXPECT_EQ(second.Open("MAP.MP1", c.secondAccess, c.secondShare, OPEN_EXISTING), c.secondOpens);
    if (!c.secondOpens) {
        EXPECT_EQ(second.LastError(), FileError::SharingViolation);
    }
    first.Close();
    EXPECT_TRUE(second.Open("map.mp1", c.secondAccess, c.secondShare, OPEN_EXISTING));
}

constexpr uint32_t R = GENERIC_READ;
constexpr uint32_t RW = GENERIC_READ | GENERIC_WRITE;
constexpr uint32_t SR = FILE_SHARE_READ;
constexpr uint32_t SRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareModeTest,
    testing::Values(ShareCase{"ExclusiveThenExclusive", RW, 0, R, 0, false},
                    ShareCase{"ExclusiveThenShared", RW, 0, R, SR, false},
                    ShareCase{"SharedThenExclusive", RW, SR, R, 0, false},
                    ShareCase{"ReadersSharingReading", R, SR, R, SR, true},
                    ShareCase{"ReaderThenReaderSharingWriting", R, SR, R, SRW, true},
                    // A writer that shares only reading holds the file against other writers
                    // and against readers that would not share writing with it.
                    ShareCase{"WriterSharingReadingThenWriter", RW, SR, RW, SR, false},
                    ShareCase{"WriterSharingReadingThenReader", RW, SR, R, SR, false},
                    ShareCase{"WriteOnlySharingReadingThenWriter", GENERIC_WRITE, SR, RW, SRW,
                              false},
                    ShareCase{"ReaderThenWriterSharingReading", R, SR, RW, SR, false},
                    ShareCase{"WritersSharingWriting", RW, SRW, RW, SRW, true}),
    testing_support::CaseName());

TEST(NativeFile, CreateAlwaysDoesNotEmptyAFileHeldExclusively) {
    WriteFileText("busy.bin", "keep");
    NativeFile holder, other;
    ASSERT_TRUE(holder.Open("busy.bin", GENERIC_READ, 0, OPEN_EXISTING));
    EXPECT_FALSE(other.Open("busy.bin", GENERIC_WRITE, 0, CREATE_ALWAYS));
    EXPECT_EQ(ReadFileText("busy.bin"), "keep");
}

TEST(NativeFile, CreateAlwaysDoesNotEmptyAFileAnotherWriterHolds) {
    WriteFileText("busy.bin", "keep");
    NativeFile holder, other;
    ASSERT_TRUE(
        holder.Open("busy.bin", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    EXPECT_FALSE(other.Open("busy.bin", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS));
    EXPECT_EQ(other.LastError(), FileError::SharingViolation);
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

// ---- Files named to be read: only regular files ----

class RegularOnlyTest : public testing::TestWithParam<testing_support::SpecialKindCase> {};

// Each open is refused at once, never waiting for a pipe's writer, and says why.
TEST_P(RegularOnlyTest, RefusesTheNameAsNotRegular) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "named"));
    EXPECT_TRUE(IsSpecialFile("named"));
    NativeFile f;
    EXPECT_FALSE(
        f.Open("named", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, OpenRule::RegularOnly));
    EXPECT_EQ(f.LastError(), FileError::NotRegular);
    EXPECT_FALSE(f.Open("named", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING,
                        OpenRule::RegularOnly));
    EXPECT_EQ(f.LastError(), FileError::NotRegular);
    for (const char* mode : {"rb", "rb+"}) {
        FileError error = FileError::None;
        EXPECT_EQ(OpenStdio("named", mode, OpenRule::RegularOnly, &error), nullptr) << mode;
        EXPECT_EQ(error, FileError::NotRegular) << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegularOnlyTest, testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

TEST(RegularOnly, OpensARegularFileAndItsLinkAndSaysWhenOneIsMissing) {
    WriteFileText("list.txt", "a,b\n");
    ASSERT_EQ(symlink("list.txt", "link.txt"), 0);
    for (const char* name : {"list.txt", "link.txt"}) {
        EXPECT_FALSE(IsSpecialFile(name)) << name;
        FileError error = FileError::Other;
        StdioPtr stream(OpenStdio(name, "rb", OpenRule::RegularOnly, &error));
        ASSERT_NE(stream, nullptr) << name;
        EXPECT_EQ(error, FileError::None);
        // The stream blocks again as any other: it reads the whole file.
        char text[8] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, stream.get()), 4u);
        NativeFile f;
        EXPECT_TRUE(
            f.Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, OpenRule::RegularOnly));
        EXPECT_EQ(f.Read(text, sizeof text), 4);
    }
    EXPECT_FALSE(IsSpecialFile("none.txt"));
    EXPECT_FALSE(IsSpecialFile("")) << "no name is no folder";
    FileError error = FileError::None;
    EXPECT_EQ(OpenStdio("none.txt", "rb", OpenRule::RegularOnly, &error), nullptr);
    EXPECT_EQ(error, FileError::NotFound);
}

// ---- Files written: no pipe or socket, never waited on ----

class WrittenKindTest : public testing::TestWithParam<testing_support::WrittenKindCase> {
  protected:
    // What each way of opening a file for writing gives for the name.
    struct Opened {
        std::string how;
        bool open;
        FileError error;
        bool empties;  // CREATE_ALWAYS: the open empties what it opens
    };
    static std::vector<Opened> OpenEveryWay(const std::string& name) {
        std::vector<Opened> all;
        for (const uint32_t disposition : {CREATE_ALWAYS, OPEN_ALWAYS, OPEN_EXISTING}) {
            for (const uint32_t access : {GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
                NativeFile f;
                const bool open = f.Open(name, access, 0, disposition);
                all.push_back(
                    {"NativeFile " + std::to_string(disposition) + "/" + std::to_string(access),
                     open, f.LastError(), disposition == CREATE_ALWAYS});
            }
        }
        for (const char* mode : {"wb", "ab", "wb+", "ab+", "rb+"}) {
            FileError error = FileError::None;
            StdioPtr stream(OpenStdio(name, mode, OpenRule::AnyFile, &error));
            all.push_back({mode, stream != nullptr, error, false});
        }
        return all;
    }
};

// Every open for writing of a pipe or a socket is refused at once (a FIFO without a reader
// would keep the open waiting for ever), and says why; a device opens and is written as any
// file (a create that empties it fails, as it always did); a folder fails as it always did.
TEST_P(WrittenKindTest, APipeOrASocketIsRefusedADeviceIsWritten) {
    const testing_support::WrittenKind kind = GetParam().kind;
    const std::string name = testing_support::MakeWrittenFile(kind, "named");
    ASSERT_FALSE(name.empty());
    const bool pipeOrSocket =
        kind == testing_support::WrittenKind::Fifo || kind == testing_support::WrittenKind::Socket;
    EXPECT_EQ(IsPipeOrSocket(name), pipeOrSocket);
    for (const Opened& opened : OpenEveryWay(name)) {
        SCOPED_TRACE(opened.how);
        if (pipeOrSocket) {
            EXPECT_FALSE(opened.open);
            EXPECT_EQ(opened.error, FileError::PipeOrSocket);
            EXPECT_EQ(RefusedFileMessage(opened.error, name),
                      "\"" + name + "\" is a pipe or a socket: not written.");
        } else if (kind == testing_support::WrittenKind::Folder) {
            EXPECT_FALSE(opened.open);
            EXPECT_NE(opened.error, FileError::PipeOrSocket);
            EXPECT_EQ(RefusedFileMessage(opened.error, name), "");
        } else {
            // As always: a device cannot be emptied, so only CREATE_ALWAYS fails on it.
            EXPECT_EQ(opened.open, !opened.empties);
        }
    }
    if (!testing_support::IsMadeAtPath(kind)) {
        // The device blocks again as any file: a whole write reaches it, or fails at once.
        NativeFile f;
        ASSERT_TRUE(f.Open(name, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
        const std::string text(100000, 'x');
        EXPECT_EQ(f.Write(text.data(), static_cast<int64_t>(text.size())),
                  kind == testing_support::WrittenKind::DevNull);
    }
}

// A writer that renames its new file into place leaves a pipe or a socket alone as well (and a
// folder cannot be replaced by a file): the name keeps what it was.
class RenamedOverTest : public testing::TestWithParam<testing_support::WrittenKindCase> {};

TEST_P(RenamedOverTest, NeverReplacesTheName) {
    ASSERT_EQ(testing_support::MakeWrittenFile(GetParam().kind, "named"), "named");
    WriteFileText("named.new", "new");
    EXPECT_FALSE(ReplaceFile("named.new", "named"));
    EXPECT_FALSE(std::filesystem::is_regular_file("named"));
    EXPECT_EQ(ReadFileText("named.new"), "new");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrittenKindTest, testing::ValuesIn(testing_support::WrittenKinds()),
                         testing_support::CaseName());

INSTANTIATE_TEST_SUITE_P(Kinds, RenamedOverTest,
                         testing::ValuesIn(testing_support::MadeWrittenKinds()),
                         testing_support::CaseName());

// A FIFO that a reader holds open is refused as well: its writes could still wait for the
// reader to take them.
TEST(WrittenKind, AFifoWithAReaderIsRefusedToo) {
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    NativeFile f;
    EXPECT_FALSE(f.Open("pipe", GENERIC_WRITE, 0, OPEN_EXISTING));
    EXPECT_EQ(f.LastError(), FileError::PipeOrSocket);
    FileError error = FileError::None;
    EXPECT_EQ(OpenStdio("pipe", "wb", OpenRule::AnyFile, &error), nullptr);
    EXPECT_EQ(error, FileError::PipeOrSocket);
    ::close(reader);
}

// The programs' own opens take what they find: a device named as a work file still opens.
TEST(RegularOnly, AnyFileStillOpensADevice) {
    NativeFile f;
    EXPECT_TRUE(f.Open("/dev/null", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    StdioPtr stream(OpenStdio("/dev/null", "rb"));
    EXPECT_NE(stream, nullptr);
}

}  // namespace
