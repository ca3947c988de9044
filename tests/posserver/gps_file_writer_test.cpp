#include "posserver/gps_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/native_file.h"
#include "tests/support/byte_writer.h"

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
