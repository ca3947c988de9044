/*
 * Exercises ReadDatagramValues, which splits a bar-separated datagram into seven fields, checks
 * them and converts them into display texts using the ParseSettings corrections and time
 * difference. It also covers ReportHour and SplitDatagram on their own. Each table row gives the
 * text and settings, then whether the result is valid and, if so, the expected fields; every case
 * uses 7 March 1997 as the day.
 */
#include "posserver/datagram_parser.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

// tm counts years from 1900 and months from 0.
std::tm Day(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return t;
}

struct ParseCase {
    std::string name;
    std::string text;
    int32_t timeDiff = 0;
    int32_t longCorr = 0;
    bool valid = true;
    // Checked only for valid cases.
    std::string vehicleId;
    int32_t speed = 0;
    std::string longitude;
    std::string latitude;
    std::string time;
    std::string stateText;
    std::string data;
    int32_t latCorr = 0;  // last, so that the cases without one need not give it
};

// Builds a row that only expects rejection, so the value fields can stay at their defaults.
ParseCase Invalid(std::string name, std::string text) {
    ParseCase c;
    c.name = std::move(name);
    c.text = std::move(text);
    c.valid = false;
    return c;
}

class ReadDatagramValuesTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ReadDatagramValuesTable, ChecksAndConvertsTheFields) {
    const ParseCase& c = GetParam();
    ParseSettings s;  // means 49 and -123, deviation 2
    s.timeDiff = c.timeDiff;
    s.longCorr = c.longCorr;
    s.latCorr = c.latCorr;
    // The date shows month first, so 1997-03-07 must come out as "03/07/1997".
    const auto v = ReadDatagramValues(c.text, s, Day(1997, 3, 7));
    ASSERT_EQ(v.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(v->vehicleId, c.vehicleId);
    EXPECT_EQ(v->speed, c.speed);
    // speedText is the converted speed, not the received one: 50 becomes 80.
    EXPECT_EQ(v->speedText, std::to_string(c.speed));
    EXPECT_EQ(v->longitudeText, c.longitude);
    EXPECT_EQ(v->latitudeText, c.latitude);
    EXPECT_EQ(v->timeText, c.time);
    EXPECT_EQ(v->stateText, c.stateText);
    EXPECT_EQ(v->data, c.data);
    EXPECT_EQ(v->dateText, "03/07/1997");
}

const std::string kTail = "|-12312345|4925000|43200|1|DOOR";

// Speed 124 gives 198, while 125, which would give 200, is rejected. Ids have at most 4 characters
// and no CR or LF, and six fields are too few. Longitude must lie between -125 and -121 and
// latitude between 47 and 51, after correction: -125.02 + 300 x 0.0001 = -124.99. 43200 s is
// 12:00, less 5 hours is 7:00, 25500 s is 7:05. Seconds may run from 0 to 99998, and state 2 reads
// as "1". The data field is limited to 49 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDatagramValuesTable,
    testing::Values(
        ParseCase{"Valid", "12|50" + kTail, 0, 0, true, "12", 80, "-123.12345", "49.25", "12:00",
                  "1", "DOOR"},
        ParseCase{"TimeDiffFive", "12|50" + kTail, 5, 0, true, "12", 80, "-123.12345", "49.25",
                  "7:00", "1", "DOOR"},
        ParseCase{"Speed124Gives198", "12|124" + kTail, 0, 0, true, "12", 198, "-123.12345",
                  "49.25", "12:00", "1", "DOOR"},
        Invalid("Speed125Gives200", "12|125" + kTail), Invalid("NegativeSpeed", "12|-1" + kTail),
        Invalid("SpeedOverflows", "12|99999999999" + kTail),
        ParseCase{"EmptyId", "|50" + kTail, 0, 0, true, "", 80, "-123.12345", "49.25", "12:00", "1",
                  "DOOR"},
        ParseCase{"FourCharacterId", "ABCD|50" + kTail, 0, 0, true, "ABCD", 80, "-123.12345",
                  "49.25", "12:00", "1", "DOOR"},
        Invalid("FiveCharacterId", "12345|50" + kTail),
        Invalid("IdWithLineFeed", "1\n2|50" + kTail),
        Invalid("IdWithCarriageReturn", "\r|50" + kTail),
        Invalid("FiveFields", "12|50|-12312345|4925000|43200"),
        Invalid("SixFields", "12|50|-12312345|4925000|43200|1"),
        ParseCase{"EmptySeventhField", "12|50|-12312345|4925000|43200|1|", 0, 0, true, "12", 80,
                  "-123.12345", "49.25", "12:00", "1", ""},
        ParseCase{"EighthFieldIgnored", "12|50" + kTail + "|more", 0, 0, true, "12", 80,
                  "-123.12345", "49.25", "12:00", "1", "DOOR"},
        Invalid("NoBars", "a;b"),
        ParseCase{"WestEdgeInside", "7|0|-12499000|4925000|0|0|", 0, 0, true, "7", 0, "-124.99",
                  "49.25", "0:00", "0", ""},
        Invalid("WestEdgeOutside", "7|0|-12501000|4925000|0|0|"),
        ParseCase{"EastEdgeInside", "7|0|-12101000|4925000|0|0|", 0, 0, true, "7", 0, "-121.01",
                  "49.25", "0:00", "0", ""},
        Invalid("EastEdgeOutside", "7|0|-12099000|4925000|0|0|"),
        ParseCase{"NorthEdgeInside", "7|0|-12300000|5099000|0|0|", 0, 0, true, "7", 0, "-123.",
                  "50.99", "0:00", "0", ""},
        Invalid("NorthEdgeOutside", "7|0|-12300000|5101000|0|0|"),
        Invalid("SouthEdgeOutside", "7|0|-12300000|4699000|0|0|"),
        ParseCase{"CorrectionMovesIntoArea", "7|0|-12502000|4925000|0|0|", 0, 300, true, "7", 0,
                  "-124.99", "49.25", "0:00", "0", ""},
        // Latitude 4,925,000 x 0.00001 = 49.25 degrees, LatCorr 25 x 0.0001 = 0.0025: 49.2525.
        ParseCase{"LatitudeCorrection", "7|0|-12300000|4925000|0|0|", 0, 0, true, "7", 0, "-123.",
                  "49.2525", "0:00", "0", "", 25},
        // 51.01 degrees lies north of the area (49 + 2); LatCorr -200 (-0.02) brings it to 50.99.
        ParseCase{"LatitudeCorrectionMovesIntoArea", "7|0|-12300000|5101000|0|0|", 0, 0, true, "7",
                  0, "-123.", "50.99", "0:00", "0", "", -200},
        Invalid("LongitudeOverflows", "7|0|1e999|4925000|0|0|"),
        ParseCase{"NotANumberReadsAsZero", "7|0|-12300000|4925000|abc|x|", 0, 0, true, "7", 0,
                  "-123.", "49.25", "0:00", "0", ""},
        ParseCase{"MidnightLessOneHour", "7|0|-12300000|4925000|3000|0|", 1, 0, true, "7", 0,
                  "-123.", "49.25", "23:50", "0", ""},
        ParseCase{"LatestSeconds", "7|0|-12300000|4925000|99998|0|", 0, 0, true, "7", 0, "-123.",
                  "49.25", "27:46", "0", ""},
        Invalid("SecondsTooLarge", "7|0|-12300000|4925000|99999|0|"),
        Invalid("NegativeSeconds", "7|0|-12300000|4925000|-1|0|"),
        ParseCase{"MinutesBelowTen", "7|0|-12300000|4925000|25500|2|x", 0, 0, true, "7", 0, "-123.",
                  "49.25", "7:05", "1", "x"},
        ParseCase{"LeadingBlanksInNumbers", "7| 50| -12312345| 4925000| 43200| 0|", 0, 0, true, "7",
                  80, "-123.12345", "49.25", "12:00", "0", ""},
        ParseCase{"FieldOf49Characters", "7|0|-12300000|4925000|0|0|" + std::string(49, 'x'), 0, 0,
                  true, "7", 0, "-123.", "49.25", "0:00", "0", std::string(49, 'x')},
        Invalid("FieldOf50Characters", "7|0|-12300000|4925000|0|0|" + std::string(50, 'x'))),
    testing_support::CaseName());

// The hour is seconds / 3600 less the difference, plus 24 only when negative: 0 - 1 gives 23, and
// 99998 stays 27. The int64_t result holds 0 - INT32_MIN = 2147483648.
TEST(DatagramParser, ReportHourWrapsOnlyBelowZero) {
    EXPECT_EQ(ReportHour(3000, 1), 23);
    EXPECT_EQ(ReportHour(99998, 0), 27);
    EXPECT_EQ(ReportHour(0, INT32_MIN), int64_t{2147483648});  // no overflow
}

// Text after the seventh field is dropped, not joined to it. With fewer fields, complete is false
// and the missing ones are empty.
TEST(DatagramParser, SplitStopsAtTheSeventhField) {
    const auto f = SplitDatagram("a|b|c|d|e|f|g|h");
    EXPECT_TRUE(f.complete);
    EXPECT_EQ(f.field[6], "g");
    const auto g = SplitDatagram("a|b");
    EXPECT_FALSE(g.complete);
    EXPECT_EQ(g.field[1], "b");
    EXPECT_EQ(g.field[2], "");
}

}  // namespace
