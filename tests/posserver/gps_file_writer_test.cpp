#include "posserver/gps_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ReadFileText;

void Report(CGpsFileWriter& w, const std::string& id, const std::string& lat,
            const std::string& lon, const std::string& token) {
    w.SetRecord(id, lat, lon, token, id);
    ASSERT_TRUE(w.Write());
}

TEST(CGpsFileWriter, NewestFirstHeardVehicleComesFirstAndKeepsItsPlace) {
    CGpsFileWriter w;
    w.SetPath("file.gps");
    Report(w, "7", "49.25", "-123.12345", "open");
    EXPECT_EQ(ReadFileText("file.gps"), "49.25 -123.12345 open 7\n");
    Report(w, "9", "49.3", "-123.", "close");
    EXPECT_EQ(ReadFileText("file.gps"), "49.3 -123. close 9\n49.25 -123.12345 open 7\n");
    Report(w, "7", "49.5", "-122.5", "close");
    EXPECT_EQ(ReadFileText("file.gps"), "49.3 -123. close 9\n49.5 -122.5 close 7\n");
}

TEST(CGpsFileWriter, AFileHeldElsewhereIsNotWrittenAndTheErrorIsKept) {
    platform::NativeFile reader;
    ASSERT_TRUE(reader.Open("file.gps", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                            platform::CREATE_ALWAYS));
    ASSERT_TRUE(reader.Write("old\n", 4));
    CGpsFileWriter w;
    w.SetPath("file.gps");
    w.SetRecord("7", "49.25", "-123.", "open", "7");
    EXPECT_FALSE(w.Write());
    EXPECT_EQ(w.LastError(), platform::FileError::SharingViolation);
    reader.Close();
    EXPECT_EQ(ReadFileText("file.gps"), "old\n");
    // The vehicle is in the list all the same and appears with the next write.
    w.SetRecord("9", "49.3", "-123.", "close", "9");
    ASSERT_TRUE(w.Write());
    EXPECT_EQ(ReadFileText("file.gps"), "49.3 -123. close 9\n49.25 -123. open 7\n");
}

// The position file named as a file of each kind of the shared table: a pipe or a socket is
// refused at once (a FIFO without a reader would hold the server for ever), a device is written
// in place (never removed and made anew: /dev/null stays the machine's), a folder fails.
struct PositionFileCase {
    std::string name;
    testing_support::WrittenKind kind;
    bool written;
    platform::FileError error;
};
void PrintTo(const PositionFileCase& row, std::ostream* os) {
    *os << row.name;
}

class PositionFileKindTest : public testing::TestWithParam<PositionFileCase> {};

TEST_P(PositionFileKindTest, IsWrittenInPlaceOrRefusedAtOnce) {
    const PositionFileCase& c = GetParam();
    const std::string path = testing_support::MakeWrittenFile(c.kind, "file.gps");
    ASSERT_FALSE(path.empty());
    std::error_code ec;
    const auto typeBefore = std::filesystem::status(path, ec).type();
    CGpsFileWriter w;
    w.SetPath(path);
    w.SetRecord("7", "49.25", "-123.", "open", "7");
    EXPECT_EQ(w.Write(), c.written);
    EXPECT_EQ(w.LastError(), c.error);
    EXPECT_EQ(std::filesystem::status(path, ec).type(), typeBefore) << "the name keeps what it was";
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// A row for each kind of the shared table (testing_support::WrittenKinds).
INSTANTIATE_TEST_SUITE_P(
    Kinds, PositionFileKindTest,
    testing::Values(PositionFileCase{"FifoWithoutReader", testing_support::WrittenKind::Fifo, false,
                                     platform::FileError::PipeOrSocket},
                    PositionFileCase{"Socket", testing_support::WrittenKind::Socket, false,
                                     platform::FileError::PipeOrSocket},
                    PositionFileCase{"DevNull", testing_support::WrittenKind::DevNull, true,
                                     platform::FileError::None},
                    PositionFileCase{"DevFull", testing_support::WrittenKind::DevFull, false,
                                     platform::FileError::Other},
                    PositionFileCase{"Folder", testing_support::WrittenKind::Folder, false,
                                     platform::FileError::Other}),
    testing_support::CaseName());

TEST(CGpsFileWriter, ANewListTakesTheNameWholeAndNoTemporaryFileStays) {
    // Left by a run that stopped between writing and renaming.
    testing_support::WriteFileText("file.gps.new", "stale\n");
    CGpsFileWriter w;
    w.SetPath("file.gps");
    Report(w, "7", "49.25", "-123.", "open");
    // A reader without a lock that opened the file before the next write goes on reading the
    // whole old list: the old file is never emptied or rewritten in place.
    std::ifstream before("file.gps", std::ios::binary);
    ASSERT_TRUE(before.is_open());
    Report(w, "9", "49.3", "-123.", "close");
    const std::string old((std::istreambuf_iterator<char>(before)), {});
    EXPECT_EQ(old, "49.25 -123. open 7\n");
    EXPECT_EQ(ReadFileText("file.gps"), "49.3 -123. close 9\n49.25 -123. open 7\n");
    EXPECT_FALSE(std::filesystem::exists("file.gps.new"));
}

}  // namespace
