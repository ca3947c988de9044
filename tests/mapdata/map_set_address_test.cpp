// House numbers along a line and address matching, on a one-street map written byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapdata/map_set.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::MapContent;

// The distance of an address point from its street centre line by default, in map units.
constexpr double ADDRESS_OFFSET = 1893;

// "OAK ST" from (1000000000, 1000000000) to (1000010000, 1000000000), left 101..199 in ZIP
// 12345-6789, right 100..198 in ZIP 12399-1111, prefix N.
MapContent OakStreet() {
    MapContent c;
    // The bounding box is the line itself, so it has no height: both y bounds are 1000000000.
    c.mp1.minX = 1000000000;
    c.mp1.minY = 1000000000;
    c.mp1.maxX = 1000010000;
    c.mp1.maxY = 1000000000;
    // The one line makes up the whole sorted part of the line file.
    c.mp1.sortedCount = 1;
    c.lines = {{.x1 = 1000000000,
                .y1 = 1000000000,
                .x2 = 1000010000,
                .y2 = 1000000000,
                .name1 = 0,
                .addressBlock = 0}};
    c.names = {{.text = "OAK ST", .firstItem = 0},
               {.text = "12345", .kind = 3},
               {.text = "12399", .kind = 3}};
    c.blocks = {{.owner = 0,
                 .leftFrom = 101,
                 .leftTo = 199,
                 .rightFrom = 100,
                 .rightTo = 198,
                 .leftZip = 1,
                 .rightZip = 2,
                 .prefix = "N"}};
    // The add-on for each side; a match reports the side's ZIP name joined to its add-on, as
    // "12345-6789" for the left.
    c.zip4 = {{.left = "6789", .right = "1111"}};
    return c;
}

class OakStreetMap : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteMap("oak", OakStreet());
        char name[256] = "oak";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        ASSERT_EQ(set_.SelectMap(0), 1);
        ASSERT_EQ(set_.Mp1().Read(0, line_), 1);
        ASSERT_EQ(set_.ReadAddressBlock(line_.addressBlock, block_, zip4_), 1);
    }

    // The address point of a house: on the line, then moved to its side of the street.
    void AddressPoint(int32_t n, int32_t& x, int32_t& y) {
        // First the point on the centre line for the number, then the sign from SideOfNumber turns
        // ADDRESS_OFFSET into a move to one side or the other.
        int32_t onLine_x = 0;
        int32_t onLine_y = 0;
        ASSERT_EQ(MapSet::PointForNumber(n, onLine_x, onLine_y, line_, block_), 1);
        int16_t side = 0;
        ASSERT_EQ(block_.SideOfNumber(n, side), 1);
        AddressBlockRecord::OffsetFromLine(side * ADDRESS_OFFSET, onLine_x, onLine_y, line_.x1,
                                           line_.y1, line_.x2, line_.y2, x, y);
    }

    MapSet set_;
    LineRecord line_;
    AddressBlockRecord block_;
    Zip4Record zip4_;
};

TEST_F(OakStreetMap, HousesStandOnTheirSideOfTheStreet) {
    int32_t x = 0, y = 0;
    AddressPoint(150, x, y);
    // Both 150 (right, 100..198) and 151 (left, 101..199) are 50/98 of the way through their
    // range. The expected x fits numbers spread over the middle 80 % of the line: 0.1 + 0.8 ×
    // 50/98 ≈ 0.50816, and times 10000 that rounds to 5082.
    EXPECT_EQ(x, 1000005082);
    // 150 ends up 1893 below the line and 151 ends up 1893 above it, so the two sides get offsets
    // of opposite sign.
    EXPECT_EQ(y, 999998107);
    AddressPoint(151, x, y);
    EXPECT_EQ(x, 1000005082);
    EXPECT_EQ(y, 1000001893);
}

TEST_F(OakStreetMap, TheNumbersAtAPointOnTheLeftSide) {
    int32_t left = 0, right = 0;
    // This is the inverse of AddressPoint: the point found for 151 gives back 151 on the left, and
    // 150 at the same fraction on the right.
    MapSet::NumbersAtPoint(left, right, 1000005082, 1000001893, line_, block_);
    EXPECT_EQ(left, 151);
    EXPECT_EQ(right, 150);
    // Beyond the last 10 % of the line the point counts as the end of the range.
    MapSet::NumbersAtPoint(left, right, 1000009999, 1000001893, line_, block_);
    EXPECT_EQ(left, 199);
    EXPECT_EQ(right, 198);
}

TEST_F(OakStreetMap, ANumberOfNeitherSideHasNoPoint) {
    int32_t x = 7, y = 7;
    // 201 lies past both ranges (101..199 and 100..198), so no point is found.
    EXPECT_EQ(MapSet::PointForNumber(201, x, y, line_, block_), 0);
}

// ---- House numbers on a short line ----

struct NumbersCase {
    std::string name;
    int32_t px, py;
    int32_t leftFrom, leftTo, rightFrom, rightTo;
    int32_t left, right;
};

class NumbersAtPointTest : public testing::TestWithParam<NumbersCase> {};

TEST_P(NumbersAtPointTest, GivesBothSides) {
    const NumbersCase& c = GetParam();
    LineRecord line;
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1000;
    line.y2 = 0;
    AddressBlockRecord block;
    block.leftFrom = c.leftFrom;
    block.leftTo = c.leftTo;
    block.rightFrom = c.rightFrom;
    block.rightTo = c.rightTo;
    // Starting at -5 shows that a side with range 0..0 is written as 0 rather than left alone.
    int32_t left = -5, right = -5;
    MapSet::NumbersAtPoint(left, right, c.px, c.py, line, block);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

INSTANTIATE_TEST_SUITE_P(
    MapSet, NumbersAtPointTest,
    testing::Values(NumbersCase{"AtTheStart", 100, 50, 101, 199, 0, 0, 101, 0},
                    NumbersCase{"NearTheEndTakesTheParity", 900, 50, 101, 199, 0, 0, 199, 0},
                    // t stays just below 0.5, so 149.99... truncates to 149.
                    NumbersCase{"Middle", 500, 50, 101, 199, 100, 198, 149, 148},
                    NumbersCase{"Inside", 400, 50, 101, 199, 0, 0, 137, 0},
                    NumbersCase{"OneNumberSide", 400, 50, 101, 199, 150, 150, 137, 150}),
    testing_support::CaseName());

TEST(MapSet, PointForNumberOnAShortLine) {
    LineRecord line;
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1000;
    line.y2 = 0;
    AddressBlockRecord block;
    block.rightFrom = 100;
    block.rightTo = 200;
    int32_t x = 0, y = 0;
    // 150 is halfway through 100..200, and halfway through the middle 80 % of the line is x 500.
    EXPECT_EQ(MapSet::PointForNumber(150, x, y, line, block), 1);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 0);
    block.rightFrom = block.rightTo = 150;  // one number: the middle of the line
    x = y = 7;
    EXPECT_EQ(MapSet::PointForNumber(150, x, y, line, block), 1);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(MapSet::PointForNumber(151, x, y, line, block), 0);  // wrong parity
}

// ---- Address matching ----

struct MatchCase {
    std::string name;
    int32_t number;
    std::string zip;
    std::string prefix;
    std::string suffix;
    int16_t useNearest;
    int16_t result;
    // On a match:
    int32_t foundNumber = 0;
    int16_t side = 0;
    std::string foundZip = "";
};

class MatchAddressTest : public OakStreetMap, public testing::WithParamInterface<MatchCase> {};

TEST_P(MatchAddressTest, ComparesNumberZipAndDirections) {
    const MatchCase& c = GetParam();
    AddressRecord query;
    // Clearing first leaves every field the case does not set empty before the strings are copied
    // in.
    query.Clear();
    query.number = c.number;
    std::strcpy(query.zip, c.zip.c_str());
    std::strcpy(query.prefix, c.prefix.c_str());
    std::strcpy(query.suffix, c.suffix.c_str());
    // The street name is filled in, but the name flag checked at the end stays 0: name matching
    // belongs to the callers.
    std::strcpy(query.name, "OAK");
    AddressRecord result;
    result.Clear();
    MatchFlags flags;
    int16_t side = 0;
    int32_t nearest = 1000000;
    EXPECT_EQ(
        set_.MatchAddress(block_, zip4_, query, result, side, flags, c.useNearest, nearest, 100),
        c.result);
    // A failed match leaves nothing defined in the result, so only the return value is checked.
    if (c.result != 1) return;
    // The unary plus hands the comparison a value rather than a reference to the record's field.
    EXPECT_EQ(+result.number, c.foundNumber);
    EXPECT_EQ(side, c.side);
    EXPECT_STREQ(result.zip, c.foundZip.c_str());
    EXPECT_STREQ(result.prefix, "N");
    EXPECT_STREQ(result.suffix, "");
    // On a match, each of the four compared parts is flagged.
    EXPECT_EQ(flags.number + flags.zip + flags.prefix + flags.suffix, 4);
    EXPECT_EQ(flags.name + flags.stop, 0);  // the callers' flags
}

// 151 is odd and so on the left, whose ZIP is 12345; the right side's 12399 and a different add-on
// both fail. Empty query parts match anything. Prefix S fails against the block's N, and suffix E
// fails against its empty suffix. With useNearest set, 205 is taken as 199, the nearest end, and
// must then carry the left ZIP.
INSTANTIATE_TEST_SUITE_P(
    MapSet, MatchAddressTest,
    testing::Values(
        MatchCase{"EmptyPartsMatchAnything", 150, "", "", "", 0, 1, 150, 1, "12399-1111"},
        MatchCase{"ZipPlusFourOfTheSide", 151, "12345-6789", "N", "", 0, 1, 151, -1, "12345-6789"},
        MatchCase{"ZipOfTheOtherSide", 151, "12399", "", "", 0, 0},
        MatchCase{"WrongAddOn", 151, "12345-0000", "", "", 0, 0},
        MatchCase{"WrongPrefix", 151, "", "S", "", 0, 0},
        MatchCase{"WrongSuffix", 151, "", "", "E", 0, 0},
        MatchCase{"NumberOffTheBlock", 205, "", "", "", 0, 0},
        // Snapped to the nearest end, 199 on the left, whose ZIP is then compared.
        MatchCase{"NearestNumber", 205, "12345", "", "", 1, 1, 199, -1, "12345-6789"},
        MatchCase{"NearestNumberChecksItsSidesZip", 205, "12399", "", "", 1, 0}),
    testing_support::CaseName());

}  // namespace
