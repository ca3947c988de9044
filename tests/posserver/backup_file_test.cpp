/*
 * Exercises AddressPointFile, which reads "vovo.kvt" as 44-byte records and gives the five records
 * nearest a position, and FormatBackupLine, which turns one datagram text into a backup line
 * naming the two nearest address points. The distances in the comments are the sum of the
 * longitude and latitude differences; for example, OAK AVE is 55 + 10 = 65 from (-12312345,
 * 4925000). The file is reread only when Check() is called, so the cases rewrite it in between. It
 * also covers the daily backup file names and records, appending under a sharing check, TrimField,
 * and the star-separated map message.
 */
#include "posserver/backup_file.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>

#include "posserver/address_points.h"
#include "posserver/map_message.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileText;

// One 44-byte record: longitude and latitude x 100000, number, 32-byte name.
void AddPoint(ByteWriter& w, int32_t lon, int32_t lat, int32_t number, const std::string& name) {
    // 4 + 4 + 4 + 32 bytes make one 44-byte record.
    w.I32(lon).I32(lat).I32(number).Text(name, 32);
}

TEST(AddressPoints, FiveNearestInOrderWithEarlierFirstOnEqualDistance) {
    ByteWriter w;
    AddPoint(w, -12312000, 4925000, 1, "FAR");      // 345
    AddPoint(w, -12312300, 4925000, 2, "EQUAL A");  // 45
    AddPoint(w, -12312345, 4925010, 3, "NEAREST");  // 10
    AddPoint(w, -12312390, 4925000, 4, "EQUAL B");  // 45
    AddPoint(w, -12300000, 4900000, 5, "VERY FAR");
    AddPoint(w, -12312345, 4925100, 6, "MIDDLE");    // 100
    AddPoint(w, -12312345, 4925099, 7, "MIDDLE 2");  // 99
    w.WriteTo("vovo.kvt");
    AddressPointFile file("vovo.kvt");
    const std::vector<AddressPoint> nearest = file.Nearest(-12312345, 4925000);
    ASSERT_EQ(nearest.size(), 5u);
    // NEAREST (10) comes first, then the two ties at 45 in file order (EQUAL A before EQUAL B),
    // then MIDDLE 2 (99) and MIDDLE (100); FAR at 345 and VERY FAR are left out.
    const int expected[] = {3, 2, 4, 7, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(nearest[i].number, expected[i]) << i;
    EXPECT_EQ(nearest[0].name, "NEAREST");
}

// A name with no NUL keeps all 32 bytes. With only one record, Nearest still returns five entries
// and pads the rest with number 0 and an empty name.
TEST(AddressPoints, EmptySlotsAndNamesWithoutNul) {
    ByteWriter w;
    w.I32(100).I32(200).I32(42).Raw(std::string(32, 'N'));  // no NUL: cut at 32 bytes
    w.Raw("short");  // a last part shorter than a record is left out
    w.WriteTo("vovo.kvt");
    AddressPointFile file("vovo.kvt");
    // A null Records() means the file could not be read.
    ASSERT_NE(file.Records(), nullptr);
    ASSERT_EQ(file.Records()->size(), 1u);
    const std::vector<AddressPoint> nearest = file.Nearest(0, 0);
    EXPECT_EQ(nearest[0].number, 42);
    EXPECT_EQ(nearest[0].name, std::string(32, 'N'));
    EXPECT_EQ(nearest[1].number, 0);
    EXPECT_EQ(nearest[1].name, "");
}

TEST(AddressPoints, MissingFileFails) {
    AddressPointFile file("vovo.kvt");
    EXPECT_EQ(file.Records(), nullptr);
}

// The records read first are kept until Check(), even after the file is rewritten. Check() picks
// up a new file, or makes Records() null while the file cannot be opened or is gone; Nearest then
// gives number 0 entries.
TEST(AddressPoints, ReadOnceUntilChecked) {
    ByteWriter first;
    AddPoint(first, 0, 0, 1, "FIRST");
    first.WriteTo("vovo.kvt");
    AddressPointFile file("vovo.kvt");
    ASSERT_NE(file.Records(), nullptr);
    ByteWriter second;
    AddPoint(second, 0, 0, 2, "SECOND");
    AddPoint(second, 5, 5, 3, "THIRD");
    second.WriteTo("vovo.kvt");
    EXPECT_EQ(file.Nearest(0, 0)[0].name, "FIRST");
    file.Check();
    ASSERT_NE(file.Records(), nullptr);
    EXPECT_EQ(file.Records()->size(), 2u);
    EXPECT_EQ(file.Nearest(0, 0)[0].name, "SECOND");
    // Rewritten in place at the same size: read again too.
    ByteWriter third;
    AddPoint(third, 0, 0, 4, "FOURTH");
    AddPoint(third, 5, 5, 3, "THIRD");
    third.WriteTo("vovo.kvt");
    file.Check();
    EXPECT_EQ(file.Nearest(0, 0)[0].name, "FOURTH");
    // Held by its writer: cannot be opened, whatever was read before.
    {
        platform::NativeFile writer;
        // A share mode of 0 lets no other handle open the file while writer holds it.
        ASSERT_TRUE(writer.Open("vovo.kvt", platform::GENERIC_WRITE, 0, platform::OPEN_EXISTING));
        file.Check();
        EXPECT_EQ(file.Records(), nullptr);
        EXPECT_EQ(file.Nearest(0, 0)[0].number, 0);
    }
    file.Check();
    EXPECT_EQ(file.Nearest(0, 0)[0].name, "FOURTH");
    std::filesystem::remove("vovo.kvt");
    file.Check();
    EXPECT_EQ(file.Records(), nullptr);
}

// Record i lies at longitude 1000 - i, so from -2000 the last record (longitude -1499, distance
// 501) is the nearest, and the next four count down from 2498 to 2495.
TEST(AddressPoints, ManyRecordsAcrossReadSteps) {
    // 2,500 records: more than one 1,024-record read; the nearest is the last one.
    ByteWriter w;
    for (int32_t i = 0; i < 2500; ++i) AddPoint(w, 1000 - i, 0, i, "P");
    w.WriteTo("vovo.kvt");
    AddressPointFile file("vovo.kvt");
    ASSERT_NE(file.Records(), nullptr);
    EXPECT_EQ(file.Records()->size(), 2500u);
    const std::vector<AddressPoint> nearest = file.Nearest(-2000, 0);
    EXPECT_EQ(nearest[0].number, 2499);
    EXPECT_EQ(nearest[4].number, 2495);
}

// The search goes out from the position's longitude; these cases put the nearest points where
// a search that stops too early, or breaks ties by longitude instead of by file order, would
// miss them.
struct NearestCase {
    const char* name;
    std::vector<std::array<int32_t, 3>> points;  // longitude, latitude, number
    int32_t longitude;
    int32_t latitude;
    std::vector<int32_t> expected;  // the five numbers, nearest first
};

class NearestAddressPointsTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestAddressPointsTest, GivesTheFiveOfAPassInFileOrder) {
    const NearestCase& c = GetParam();
    ByteWriter w;
    // Each record is named "P" plus its number; only the numbers are compared.
    for (const auto& p : c.points) AddPoint(w, p[0], p[1], p[2], "P" + std::to_string(p[2]));
    w.WriteTo("vovo.kvt");
    AddressPointFile file("vovo.kvt");
    std::vector<int32_t> numbers;
    for (const AddressPoint& p : file.Nearest(c.longitude, c.latitude)) numbers.push_back(p.number);
    EXPECT_EQ(numbers, c.expected);
}

// In the first case, point 1 shares the longitude but lies 1000 away, so the five points within 90
// beat it. In the two tie cases, the point earlier in the file wins a tie at distance 5, whatever
// its longitude. With only three records, "AllOnOneSide" pads the list with two 0 numbers.
INSTANTIATE_TEST_SUITE_P(
    AddressPoints, NearestAddressPointsTest,
    testing::Values(
        NearestCase{"NearestFarInLatitudeButSameLongitude",
                    {{0, 1000, 1}, {50, 0, 2}, {-60, 0, 3}, {70, 0, 4}, {-80, 0, 5}, {90, 0, 6}},
                    0,
                    0,
                    {2, 3, 4, 5, 6}},
        NearestCase{"TiesAcrossBothSidesInFileOrder",
                    {{10, 0, 1}, {-10, 0, 2}, {0, 10, 3}, {0, -10, 4}, {5, 5, 5}, {-5, -5, 6}},
                    0,
                    0,
                    {1, 2, 3, 4, 5}},
        NearestCase{"ALaterTieFartherInLongitudeIsLeftOut",
                    {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {0, 5, 5}, {5, 0, 6}},
                    0,
                    0,
                    {1, 2, 3, 4, 5}},
        NearestCase{"AnEarlierTieFartherInLongitudeIsKept",
                    {{5, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {0, 5, 5}, {0, 6, 6}},
                    0,
                    0,
                    {2, 3, 4, 1, 5}},
        NearestCase{
            "AllOnOneSide", {{100, 0, 1}, {200, 0, 2}, {300, 0, 3}}, 1000, 0, {3, 2, 1, 0, 0}},
        // The first three lie 2^32 - 1 away, the last 2^32 - 2: differences taken in 32 bits
        // would overflow.
        NearestCase{"ExtremesDoNotOverflow",
                    {{0, 0, 1}, {INT32_MIN, INT32_MIN, 2}, {INT32_MAX, INT32_MAX, 3}, {1, 0, 4}},
                    INT32_MAX,
                    INT32_MIN,
                    {4, 1, 2, 3, 0}}),
    testing_support::CaseName());

// Fields are id|speed|longitude|latitude|seconds|state|text. The leading blanks are dropped, and
// 45296 s is 12:34:56 (43200 + 2040 + 56). Latitude is written before longitude, the speed 50 is
// written as received, and the text stops at its CR.
TEST(BackupLine, NamesTheTwoNearestOfThreeAddressPoints) {
    ByteWriter w;
    AddPoint(w, -12312000, 4925300, 1200, "MAIN ST");  // 645
    AddPoint(w, -12312400, 4925010, 1234, "OAK AVE");  // 65
    AddPoint(w, -12312345, 4924900, 77, "ELM ST");     // 100
    w.WriteTo("vovo.kvt");
    AddressPointFile points("vovo.kvt");
    const BackupLine b =
        FormatBackupLine("  12|50|-12312345|4925000|45296|1|DOOR OPEN\r\n", 0, 0, 0, points);
    ASSERT_TRUE(b.addressPointsRead);
    EXPECT_EQ(b.line,
              "12, 12:34:56, 1234, OAK AVE, 77, ELM ST, 49.25, -123.12345, 50, 1, DOOR OPEN;\n");
}

TEST(BackupLine, UsesCorrectionsAndTheGmtDifference) {
    ByteWriter w;
    AddPoint(w, 0, 0, 1, "ORIGIN");
    w.WriteTo("vovo.kvt");
    AddressPointFile points("vovo.kvt");
    // The corrections are in 0.0001-degree units: longitude -123 + 5 x 0.0001 = -122.9995,
    // latitude 49 - 10 x 0.0001 = 48.999. The time 3000 s is hour 0, and less the difference of 1
    // it wraps to 23. With one record, the second point comes out as 0 and an empty name.
    const BackupLine b = FormatBackupLine("3|10|-12300000|4900000|3000|0|", 5, -10, 1, points);
    EXPECT_EQ(b.line, "3, 23:50:00, 1, ORIGIN, 0, , 48.999, -122.9995, 10, 0, ;\n");
}

// The time and the numbers of the line as printf wrote them ("%02lld:%02d:%02d", "%d", "%.8g",
// "%.9g"): hours past 23 and below 0 as they come, a text cut at its line break.
struct BackupTimeCase {
    const char* name;
    const char* text;
    int32_t timeDiff;
    const char* line;
};

class BackupLineTimes : public testing::TestWithParam<BackupTimeCase> {};

TEST_P(BackupLineTimes, AreWrittenAsPrintfDid) {
    ByteWriter w;
    // At (0,0), MINUS is nearer than MAX; SmallPosition (1,-1) reverses this, since MAX is 1 away
    // and MINUS is 2.
    AddPoint(w, 0, 0, -7, "MINUS");
    AddPoint(w, 1, 0, 2147483647, "MAX");
    w.WriteTo("vovo.kvt");
    AddressPointFile points("vovo.kvt");
    EXPECT_EQ(FormatBackupLine(GetParam().text, 0, 0, GetParam().timeDiff, points).line,
              GetParam().line);
}

// 99998 s is 27:46:38. 3660 s with a difference of 30 gives 1 - 30 = -29, plus 24 once = -5, and 0
// - 2000 + 24 = -1976. -61 s gives hour 0, -1 minute and -1 second. The CR after "7" ends the
// line, so the state and text fields come out empty.
INSTANTIATE_TEST_SUITE_P(
    BackupLine, BackupLineTimes,
    testing::Values(
        BackupTimeCase{"Midnight", "1|2|0|0|0|3|x", 0,
                       "1, 00:00:00, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"LastSecond", "1|2|0|0|99998|3|x", 0,
                       "1, 27:46:38, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"TenHours", "1|2|0|0|36610|3|x", 0,
                       "1, 10:10:10, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"NegativeHour", "1|2|0|0|3660|3|x", 30,
                       "1, -5:01:00, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"FarNegativeHour", "1|2|0|0|0|3|x", 2000,
                       "1, -1976:00:00, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"NegativeSeconds", "1|2|0|0|-61|3|x", 0,
                       "1, 00:-1:-1, -7, MINUS, 2147483647, MAX, 0., 0., 2, 3, x;\n"},
        BackupTimeCase{"SmallPosition", "1|2|1|-1|0|3|x", 0,
                       "1, 00:00:00, 2147483647, MAX, -7, MINUS, -1e-05, 1e-05, 2, 3, x;\n"},
        BackupTimeCase{"CutAtTheLineBreak", "1|2|0|0|7\r|3|x", 0,
                       "1, 00:00:07, -7, MINUS, 2147483647, MAX, 0., 0., 2, , ;\n"}),
    testing_support::CaseName());

TEST(BackupLine, EmptyForALineFeedFirstOrWithoutAddressPoints) {
    AddressPointFile points("vovo.kvt");
    // A line that starts with a line feed gives an empty line.
    EXPECT_EQ(FormatBackupLine("\n12|50|1|2|3|4|5", 0, 0, 0, points).line, "");
    // Without "vovo.kvt", addressPointsRead is false and the line is empty.
    const BackupLine missing = FormatBackupLine("12|50|1|2|3|4|5", 0, 0, 0, points);
    EXPECT_FALSE(missing.addressPointsRead);
    EXPECT_EQ(missing.line, "");
}

TEST(DailyFile, OneFilePerDayAndRecordsAreAppended) {
    std::tm day{};
    day.tm_year = 97;
    day.tm_mon = 2;
    day.tm_mday = 7;
    // tm_mon 2 and tm_mday 7 give "VA" + month, day and two-digit year: "VA030797".
    EXPECT_EQ(DailyFileName(day), "VA030797.txt");
    // The record starts with day/month/year, a comma and a blank, and ends with one more line
    // feed.
    EXPECT_EQ(DailyRecord(day, "first;\n"), "07/03/97, first;\n\n");
    platform::FileError error{};
    ASSERT_TRUE(AppendToDailyFile("VA030797.txt", DailyRecord(day, "first;\n"), error));
    ASSERT_TRUE(AppendToDailyFile(
        "VA030797.txt", DailyRecord(day, "second;\n") + DailyRecord(day, "third;\n"), error));
    EXPECT_EQ(ReadFileText("VA030797.txt"),
              "07/03/97, first;\n\n07/03/97, second;\n\n07/03/97, third;\n\n");
    std::tm next = day;
    next.tm_mday = 8;
    EXPECT_EQ(DailyFileName(next), "VA030897.txt");
    EXPECT_EQ(DailyRecord(next, ""), "08/03/97, \n");
}

TEST(DailyFile, AHeldFileIsASharingViolation) {
    platform::NativeFile holder;
    // Share mode 0 makes the append below fail with SharingViolation. CREATE_ALWAYS leaves the
    // file empty, so after Close the file holds only the appended "x\n".
    ASSERT_TRUE(holder.Open("VA030797.txt", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                            platform::CREATE_ALWAYS));
    platform::FileError error{};
    EXPECT_FALSE(AppendToDailyFile("VA030797.txt", "x\n", error));
    EXPECT_EQ(error, platform::FileError::SharingViolation);
    holder.Close();
    EXPECT_TRUE(AppendToDailyFile("VA030797.txt", "x\n", error));
    EXPECT_EQ(ReadFileText("VA030797.txt"), "x\n");
}

TEST(TrimField, DropsLeadingBlanksAndCutsAtTheFirstLineBreak) {
    EXPECT_EQ(TrimField("  a b\r\nc"), "a b");
    EXPECT_EQ(TrimField("x\ny"), "x");
}

TEST(MapMessage, FieldsJoinedByStars) {
    DatagramValues v;
    v.vehicleId = "12";
    v.dateText = "03/07/1997";
    v.timeText = "7:00";
    v.longitudeText = "-123.12345";
    v.latitudeText = "49.25";
    v.stateText = "1";
    v.speedText = "80";
    EXPECT_EQ(FormatMapMessage(v), "12*03/07/1997*7:00*-123.12345*49.25*1*80");
}

}  // namespace
