// Headers and records of the map part files against the fixture writer's bytes, and the
// record operations. Fields of the packed records are compared as values (+field): gtest
// binds references, which must not point at a misaligned member.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/address_block_record.h"
#include "mapdata/address_record.h"
#include "mapdata/line_record.h"
#include "mapdata/mp1_header.h"
#include "mapdata/name_record.h"
#include "mapdata/part_headers.h"
#include "mapdata/point_record.h"
#include "mapdata/zip4_record.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::RecordingSeam;

// Raw bytes of any value, so headers and records can be compared with the fixture writer's output
// in every byte, not field by field.
template <class T>
std::vector<uint8_t> BytesOf(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof(T));
}

// ---- Headers ---------------------------------------------------------------------------------

TEST(MapHeaders, NewHeadersHaveTheDocumentedBytes) {
    // Each default-constructed header must equal, byte for byte, the writer's output from that
    // part's default fields.
    ByteWriter mp1, mp2, mp3, mp4, mp6;
    testing_support::WriteMp1Header(mp1, {});
    testing_support::WritePartHeader(mp2, testing_support::Mp2Defaults(), 64);
    testing_support::WritePartHeader(mp3, testing_support::Mp3Defaults(), 128);
    testing_support::WritePartHeader(mp4, testing_support::Mp4Defaults(), 64);
    testing_support::WritePartHeader(mp6, testing_support::Mp6Defaults(), 64);
    EXPECT_EQ(BytesOf(Mp1Header()), mp1.Bytes());
    EXPECT_EQ(BytesOf(Mp2Header()), mp2.Bytes());
    EXPECT_EQ(BytesOf(Mp3Header()), mp3.Bytes());
    EXPECT_EQ(BytesOf(Mp4Header()), mp4.Bytes());
    EXPECT_EQ(BytesOf(Mp6Header()), mp6.Bytes());
}

TEST(MapHeaders, Mp1FieldsLieAtTheirOffsets) {
    testing_support::Mp1HeaderFields f;
    f.title = "SPRINGFIELD";
    f.sortedCount = 11;
    f.recordCount = 12;
    f.mileScale = 2.5;
    f.parallel1 = 29.5;
    f.parallel2 = 45.5;
    f.originLat = 23.0;
    f.originLong = -96.0;
    f.minX = 101, f.minY = 102, f.maxX = 103, f.maxY = 104;
    f.sortSize = 5000;
    f.indexed = 0;
    ByteWriter w;
    testing_support::WriteMp1Header(w, f);

    // Built through the setters. Equality with the writer's bytes shows that each setter writes
    // its field at the offset the writer uses.
    Mp1Header h;
    h.SetTitle("SPRINGFIELD");
    h.SetSortedCount(11);
    h.SetRecordCount(12);
    h.SetMileScale(2.5);
    h.SetParallel1(29.5);
    h.SetParallel2(45.5);
    h.SetOriginLat(23.0);
    h.SetOriginLong(-96.0);
    h.SetBounds(101, 102, 103, 104);
    h.sortSize = 5000;
    h.indexed = 0;
    EXPECT_EQ(BytesOf(h), w.Bytes());
}

TEST(MapHeaders, TextsAreCutToTheirFields) {
    Mp1Header h;
    // Worked cuts: a 100-character title keeps 84, 30 magic characters keep 24, and the
    // 13-character version keeps 9, "V6.0-and-".
    h.SetTitle(std::string(100, 'T'));
    EXPECT_EQ(h.GetTitle(), std::string(84, 'T'));
    h.SetMagic(std::string(30, 'M'));
    EXPECT_EQ(h.GetMagic(), std::string(24, 'M'));
    h.SetVersion("V6.0-and-more");
    EXPECT_EQ(h.GetVersion(), "V6.0-and-");
    EXPECT_EQ(h.GetTitle(), std::string(84, 'T'));  // neighbours untouched
}

// message is the box text expected without its "* " prefix; an empty message means no box is
// expected.
struct ValidityCase {
    std::string name;
    int part;  // 1, 2, 3, 4 or 6
    std::string magic;
    std::string version;
    int16_t expected;
    std::string message;
};

class HeaderValidityTest : public testing::TestWithParam<ValidityCase> {};

// Magic and version are zeroed and then copied as raw bytes, so no setter trims or pads them. The
// texts in the cases must fit their arrays.
template <class Header>
int16_t CheckSmall(const ValidityCase& c) {
    Header h;
    std::memset(h.magic, 0, sizeof(h.magic));
    std::memcpy(h.magic, c.magic.data(), c.magic.size());
    std::memset(h.version, 0, sizeof(h.version));
    std::memcpy(h.version, c.version.data(), c.version.size());
    return h.IsValid();
}

TEST_P(HeaderValidityTest, ChecksMagicAndVersionExactly) {
    const ValidityCase& c = GetParam();
    // Created before IsValid runs so that any box it raises is captured.
    RecordingSeam seam;
    int16_t result = 0;
    switch (c.part) {
        case 1: {
            Mp1Header h;
            h.SetMagic(c.magic);
            h.SetVersion(c.version);
            result = h.IsValid();
            break;
        }
        case 2:
            result = CheckSmall<Mp2Header>(c);
            break;
        case 3:
            result = CheckSmall<Mp3Header>(c);
            break;
        case 4:
            result = CheckSmall<Mp4Header>(c);
            break;
        case 6:
            result = CheckSmall<Mp6Header>(c);
            break;
    }
    EXPECT_EQ(result, c.expected);
    std::vector<std::string> expectedBoxes;
    // A failing check must raise exactly one box, "* " followed by the message; a passing one
    // raises none.
    if (!c.message.empty()) expectedBoxes.push_back("* " + c.message);
    EXPECT_EQ(seam.TakeBoxTexts(), expectedBoxes);
}

// Each failing case changes one thing from a valid pair: letter case, version, the other part's
// magic, a trailing blank, or empty texts. All of them fail, so the check is an exact comparison.
INSTANTIATE_TEST_SUITE_P(
    MapHeaders, HeaderValidityTest,
    testing::Values(
        ValidityCase{"Mp1Valid", 1, "VEXMOOR MP1", "V6.0", 1, ""},
        ValidityCase{"Mp1LowerCaseMagic", 1, "vexmoor mp1", "V6.0", 0, "Not a valid VX1 file."},
        ValidityCase{"Mp1OldVersion", 1, "VEXMOOR MP1", "V5.0", 0, "Not a valid VX1 file."},
        ValidityCase{"Mp1OtherPartsMagic", 1, "VEXMOOR MP2", "V6.0", 0, "Not a valid VX1 file."},
        ValidityCase{"Mp2Valid", 2, "VEXMOOR MP2", "V6.0", 1, ""},
        ValidityCase{"Mp2WrongMagic", 2, "VEXMOOR MP1", "V6.0", 0, "Not a valid VX2 file."},
        ValidityCase{"Mp3Valid", 3, "VEXMOOR MP3", "V6.0", 1, ""},
        ValidityCase{"Mp3WrongVersion", 3, "VEXMOOR MP3", "V6.00", 0, "Not a valid VX3 file."},
        ValidityCase{"Mp4Valid", 4, "VEXMOOR MP4", "V6.0", 1, ""},
        ValidityCase{"Mp4TrailingBlank", 4, "VEXMOOR MP4 ", "V6.0", 0, "Not a valid VX4 file."},
        ValidityCase{"Mp6Valid", 6, "VEXMOOR MP6", "V6.0", 1, ""},
        ValidityCase{"Mp6Empty", 6, "", "", 0, "Not a valid VX6 file."}),
    testing_support::CaseName());

// ---- Records: bytes ----------------------------------------------------------------------------

TEST(MapRecords, ClearedRecordsHaveTheDocumentedBytes) {
    // Writer output for each record built from all-default fields.
    ByteWriter line, block, name, point, zip4;
    testing_support::WriteLine(line, {});
    testing_support::WriteAddressBlock(block, {});
    testing_support::WriteName(name, {});
    testing_support::WritePoint(point, {});
    testing_support::WriteZip4(zip4, {});
    EXPECT_EQ(BytesOf(LineRecord()), line.Bytes());
    EXPECT_EQ(BytesOf(AddressBlockRecord()), block.Bytes());
    EXPECT_EQ(BytesOf(NameRecord()), name.Bytes());
    EXPECT_EQ(BytesOf(PointRecord()), point.Bytes());
    EXPECT_EQ(BytesOf(Zip4Record()), zip4.Bytes());

    // Clear undoes every change.
    LineRecord l;
    // The record is filled with 0x5A first, so matching the cleared bytes shows that Clear resets
    // every byte, not just those a constructor sets.
    std::memset(static_cast<void*>(&l), 0x5A, sizeof(l));
    l.Clear();
    EXPECT_EQ(BytesOf(l), line.Bytes());
    NameRecord n;
    std::memset(static_cast<void*>(&n), 0x5A, sizeof(n));
    n.Clear();
    EXPECT_EQ(BytesOf(n), name.Bytes());
}

TEST(MapRecords, FieldsLieAtTheirOffsets) {
    ByteWriter w;
    testing_support::WriteLine(w, {.type = -3,
                                   .flags = 0x00052A00,
                                   .x1 = 11,
                                   .y1 = 12,
                                   .x2 = 13,
                                   .y2 = 14,
                                   .name1 = 15,
                                   .next1 = 16,
                                   .name2 = 17,
                                   .next2 = 18,
                                   .addressBlock = 19});
    // Set field by field, so equality with the writer's bytes shows each member's offset and
    // width.
    LineRecord l;
    l.type = -3;
    l.flags = 0x00052A00;
    l.x1 = 11, l.y1 = 12, l.x2 = 13, l.y2 = 14;
    l.name1 = 15, l.next1 = 16, l.name2 = 17, l.next2 = 18, l.addressBlock = 19;
    EXPECT_EQ(BytesOf(l), w.Bytes());
    EXPECT_EQ(l.Traffic(), 1u);
    EXPECT_EQ(l.IsDeleted(), 1);

    ByteWriter b;
    testing_support::WriteAddressBlock(b, {.owner = 7,
                                           .leftFrom = 101,
                                           .leftTo = 199,
                                           .rightFrom = 100,
                                           .rightTo = 198,
                                           .leftZip = 3,
                                           .rightZip = 4,
                                           .prefix = "NE",
                                           .suffix = "SW"});
    AddressBlockRecord a;
    a.owner = 7, a.leftFrom = 101, a.leftTo = 199, a.rightFrom = 100, a.rightTo = 198;
    a.leftZip = 3, a.rightZip = 4;
    // Three bytes are copied so the terminator is written too, matching the writer's bytes for a
    // two-letter prefix.
    std::memcpy(a.prefix, "NE", 3);
    std::memcpy(a.suffix, "SW", 3);
    EXPECT_EQ(BytesOf(a), b.Bytes());

    ByteWriter n;
    testing_support::WriteName(n, {.text = "MAIN ST",
                                   .kind = 2,
                                   .reserved = 0,
                                   .nextBoundary = 5,
                                   .firstItem = 6,
                                   .minX = 1,
                                   .minY = 2,
                                   .maxX = 3,
                                   .maxY = 4});
    NameRecord name;
    name.SetText("MAIN ST");
    // The writer's kind 2 must equal KIND_BOUNDARY for the bytes to match.
    name.kind = NameRecord::KIND_BOUNDARY;
    name.reserved = 0;
    name.nextBoundary = 5, name.firstItem = 6;
    name.minX = 1, name.minY = 2, name.maxX = 3, name.maxY = 4;
    EXPECT_EQ(BytesOf(name), n.Bytes());

    ByteWriter p;
    testing_support::WritePoint(p, {.x = 1,
                                    .y = 2,
                                    .name = 3,
                                    .infoEntry = 4,
                                    .flags = 1,
                                    .extra = 0x3FF,
                                    .typeCode = "HOSPITAL"});
    PointRecord point;
    point.x = 1, point.y = 2, point.name = 3, point.infoEntry = 4;
    // SetDeleted(true) must give the writer's flags value of 1.
    point.SetDeleted(true);
    point.extra = 0x3FF;
    point.SetTypeCode("HOSPITAL");
    EXPECT_EQ(BytesOf(point), p.Bytes());

    ByteWriter z;
    testing_support::WriteZip4(z, {.left = "1234", .right = "56"});
    Zip4Record zip;
    zip.SetLeft("1234");
    zip.SetRight("56");
    EXPECT_EQ(BytesOf(zip), z.Bytes());
}

TEST(MapRecords, FullWidthTextsHaveNoTerminator) {
    PointRecord p;
    // The type code keeps 8 characters and no terminator, so RESTAURANTS reads back as RESTAURA.
    p.SetTypeCode("RESTAURANTS");
    EXPECT_EQ(p.GetTypeCode(), "RESTAURA");
    Zip4Record z;
    // The left field keeps 4 of the 6 characters given.
    z.SetLeft("123456");
    z.SetRight("7");
    EXPECT_EQ(z.GetLeft(), "1234");  // not running on into the right add-on
    EXPECT_EQ(z.GetRight(), "7");
    NameRecord n;
    // A 40-character text keeps 29 characters, and kind is checked to stay 0 after the overlong
    // text.
    n.SetText(std::string(40, 'A'));
    EXPECT_EQ(n.Text(), std::string(29, 'A'));
    EXPECT_EQ(n.kind, 0);
}

// ---- Line and name operations ----------------------------------------------------------------

TEST(LineRecord, NameLinksFollowTheMatchingName) {
    // name1 pairs with next1 and name2 with next2. SetNextForName picks the link by matching the
    // name index, and -1 is an unset link.
    LineRecord l;
    l.name1 = 4;
    l.name2 = 9;
    EXPECT_EQ(l.HasName(4), 1);
    EXPECT_EQ(l.HasName(9), 1);
    EXPECT_EQ(l.HasName(5), 0);
    l.SetNextForName(9, 20);
    EXPECT_EQ(+l.next1, -1);
    EXPECT_EQ(+l.next2, 20);
    l.SetNextForName(4, 30);
    EXPECT_EQ(+l.next1, 30);
    l.SetNextForName(5, 40);  // neither name: nothing changes
    EXPECT_EQ(+l.next1, 30);
    EXPECT_EQ(+l.next2, 20);
    // Only next1, the link paired with name 4, returns to -1.
    l.ClearNextForName(4);
    EXPECT_EQ(+l.next1, -1);
    EXPECT_EQ(+l.next2, 20);
}

TEST(NameRecord, ComparesWithoutRegardToCaseButFirstCharacterExactly) {
    // Equals needs the first character to match exactly and ignores case after it. Compare ignores
    // case throughout, and a name that is a prefix of another sorts first.
    NameRecord a, b;
    a.SetText("MAIN ST");
    b.SetText("MAIN st");
    EXPECT_EQ(a.Equals(b), 1);
    EXPECT_EQ(a.Compare(b), 0);
    b.SetText("main ST");
    EXPECT_EQ(a.Equals(b), 0);  // first characters differ
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(a.EqualsText("MAIN St"), 1);
    EXPECT_EQ(a.EqualsText("MAIN"), 0);
    b.SetText("OAK");
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_GT(b.Compare(a), 0);
    // MAIN ST is a prefix of MAIN STREET, so it sorts before it.
    b.SetText("MAIN STREET");
    EXPECT_LT(a.Compare(b), 0);
}

// ---- Address blocks -------------------------------------------------------------------------

AddressBlockRecord Block(int32_t lf, int32_t lt, int32_t rf, int32_t rt) {
    // Sets only the four range ends; owner, zips and texts keep their cleared values.
    AddressBlockRecord b;
    b.leftFrom = lf, b.leftTo = lt, b.rightFrom = rf, b.rightTo = rt;
    return b;
}

TEST(AddressBlockRecord, HasNumbersAndData) {
    // A cleared block has neither numbers nor data. One nonzero range end gives numbers, and a zip
    // of 0 or a suffix letter gives data, so a cleared zip is not 0.
    EXPECT_EQ(AddressBlockRecord().HasNumbers(), 0);
    EXPECT_EQ(AddressBlockRecord().HasData(), 0);
    EXPECT_EQ(Block(0, 0, 0, 1).HasNumbers(), 1);
    AddressBlockRecord b;
    b.rightZip = 0;
    EXPECT_EQ(b.HasData(), 1);
    b.Clear();
    b.suffix[0] = 'N';
    EXPECT_EQ(b.HasData(), 1);
    // The parity of a negative number is that of its absolute value: -3 is odd and -4 is even.
    EXPECT_EQ(AddressBlockRecord::IsOdd(-3), 1);
    EXPECT_EQ(AddressBlockRecord::IsOdd(-4), 0);
}

// sideResult and side come from SideOfNumber. nearestResult, nearestSide and nearest come from
// NearestNumber, which starts from presetNearest. Side -1 is left, 1 is right and 0 is none.
struct NumberCase {
    std::string name;
    int32_t n;
    int32_t tolerance;
    int32_t presetNearest;
    int16_t sideResult;
    int16_t side;
    int16_t nearestResult;
    int16_t nearestSide;
    int32_t nearest;
    // The block: left 101..199, right 100..198 unless a case says otherwise.
    int32_t leftFrom = 101, leftTo = 199, rightFrom = 100, rightTo = 198;
};

class HouseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(HouseNumberTest, FindsTheSideAndTheNearestNumber) {
    const NumberCase& c = GetParam();
    const AddressBlockRecord b = Block(c.leftFrom, c.leftTo, c.rightFrom, c.rightTo);
    // side starts at 7 so that a call is seen to overwrite it, with 0 when no side matches.
    int16_t side = 7;
    EXPECT_EQ(b.SideOfNumber(c.n, side), c.sideResult);
    EXPECT_EQ(side, c.side);
    int32_t nearest = c.presetNearest;
    side = 7;
    EXPECT_EQ(b.NearestNumber(c.n, side, nearest, c.tolerance), c.nearestResult);
    EXPECT_EQ(side, c.nearestSide);
    EXPECT_EQ(nearest, c.nearest);
}

// Worked cases: 201 is odd and 2 past left's 199, within tolerance 10, so it snaps to 199 on side
// -1. 221 is 22 past, so the preset 100000 stays. A preset of 200, 1 away, beats 199. At 203, both
// 199 and 207 are 4 away, and the range end wins. -5 counts as odd, goes left and snaps to 101,
// 106 away, within 200.
INSTANTIATE_TEST_SUITE_P(
    AddressBlockRecord, HouseNumberTest,
    testing::Values(NumberCase{"EvenIsRight", 150, 10, 100000, 1, 1, 1, 1, 150},
                    NumberCase{"OddIsLeft", 151, 10, 100000, 1, -1, 1, -1, 151},
                    NumberCase{"AboveLeftSnapsToItsEnd", 201, 10, 100000, 0, 0, 1, -1, 199},
                    NumberCase{"BelowRightSnapsToItsStart", 96, 10, 100000, 0, 0, 1, 1, 100},
                    NumberCase{"BeyondTolerance", 221, 10, 100000, 0, 0, 0, 0, 100000},
                    NumberCase{"PresetNearerWins", 201, 10, 200, 0, 0, 0, 0, 200},
                    NumberCase{"PresetTieGoesToTheEnd", 203, 10, 207, 0, 0, 1, -1, 199},
                    NumberCase{"NegativeNumberUsesItsAbsoluteParity", -5, 200, 100000, 0, 0, 1, -1,
                               101},
                    NumberCase{"ExtremeNumbersDoNotOverflow", INT32_MIN + 1, 10, INT32_MAX, 0, 0, 0,
                               0, INT32_MAX},
                    // A side whose from and to are 0 has no numbers, not the number 0.
                    NumberCase{"ASideWithoutNumbersDoesNotHoldZero", 0, 100, 100000, 0, 0, 0, 0,
                               100000, 0, 0, 101, 199},
                    NumberCase{"ASideWithoutNumbersIsNoRangeEnd", 40, 100, 100000, 0, 0, 1, 1, 100,
                               0, 0, 100, 198},
                    NumberCase{"TheRightSideWithoutNumbersToo", 0, 100, 100000, 0, 0, 0, 0, 100000,
                               102, 198, 0, 0}),
    testing_support::CaseName());

TEST(AddressBlockRecord, NextNumberStepsTowardsEnd2WithinTheRange) {
    // NextNumber steps by 2 on the given side towards that side's to end. It gives 0 when the step
    // would leave the range, and also for side 0.
    const AddressBlockRecord up = Block(101, 199, 198, 100);
    EXPECT_EQ(up.NextNumber(197, -1), 199);
    EXPECT_EQ(up.NextNumber(199, -1), 0);
    EXPECT_EQ(up.NextNumber(150, 1), 148);  // right side runs downwards
    EXPECT_EQ(up.NextNumber(100, 1), 0);
    EXPECT_EQ(up.NextNumber(150, 0), 0);
    EXPECT_EQ(Block(5, 5, 0, 0).NextNumber(5, -1), 0);  // a single number
    // INT32_MAX is the to end, so there is no next number and the result is 0.
    EXPECT_EQ(Block(1, INT32_MAX, 0, 0).NextNumber(INT32_MAX, -1), 0);
}

// d is the distance. (ox, oy) is the expected point, offset by d from the base point (1000, 2000)
// at right angles to the line from (x1, y1) to (x2, y2).
struct OffsetCase {
    std::string name;
    double d;
    int32_t x1, y1, x2, y2;
    int32_t ox, oy;
};

class OffsetFromLineTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetFromLineTest, PositiveDistanceIsToTheRight) {
    const OffsetCase& c = GetParam();
    int32_t ox = 0, oy = 0;
    // In the diagonal case, 100 at right angles to a 45-degree line is about 70.7 on each axis.
    // 1070.7 and 1929.3 are expected as 1071 and 1929, so the result is rounded to the nearest
    // unit.
    AddressBlockRecord::OffsetFromLine(c.d, 1000, 2000, c.x1, c.y1, c.x2, c.y2, ox, oy);
    EXPECT_EQ(ox, c.ox);
    EXPECT_EQ(oy, c.oy);
}

INSTANTIATE_TEST_SUITE_P(
    AddressBlockRecord, OffsetFromLineTest,
    testing::Values(OffsetCase{"EastwardRightIsSouth", 10, 0, 0, 100, 0, 1000, 1990},
                    OffsetCase{"WestwardRightIsNorth", 10, 100, 0, 0, 0, 1000, 2010},
                    OffsetCase{"NorthwardRightIsEast", 10, 5, 0, 5, 100, 1010, 2000},
                    OffsetCase{"SouthwardRightIsWest", 10, 5, 100, 5, 0, 990, 2000},
                    OffsetCase{"NegativeIsLeft", -10, 0, 0, 100, 0, 1000, 2010},
                    OffsetCase{"Diagonal", 100, 0, 0, 100, 100, 1071, 1929}),
    testing_support::CaseName());

}  // namespace

namespace {

// exact is passed to MatchStreet. resultName and resultType are what it writes into the cleared
// result; both stay empty when there is no match.
struct MatchCase {
    std::string name;
    std::string stored;
    std::string query;  // parsed as an address
    int16_t exact;
    int16_t expected;
    std::string resultName;
    std::string resultType;
};

class MatchStreetTest : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchStreetTest, MatchesTheQuerysNameAndType) {
    const MatchCase& c = GetParam();
    NameRecord stored;
    stored.SetText(c.stored);
    AddressRecord query;
    query.Parse(c.query.c_str());
    AddressRecord result;
    // Cleared first so that a failed match is seen to leave name and type empty.
    result.Clear();
    EXPECT_EQ(stored.MatchStreet(query, result, c.exact), c.expected);
    EXPECT_STREQ(result.name, c.resultName.c_str());
    EXPECT_STREQ(result.type, c.resultType.c_str());
}

// "Oak Road" matches the query OAK, and a query without a type takes the stored one, given back as
// RD. With exact 0 the query name may be just the start of the stored name, so OAK matches
// OAKWOOD; with exact 1 it may not. An empty slot never matches.
INSTANTIATE_TEST_SUITE_P(
    NameRecord, MatchStreetTest,
    testing::Values(MatchCase{"NameAndType", "OAK ROAD", "100 OAK RD", 1, 1, "OAK", "RD"},
                    MatchCase{"StoredInLowerCase", "Oak Road", "100 OAK", 1, 1, "OAK", "RD"},
                    MatchCase{"OtherType", "OAK ROAD", "100 OAK AVENUE", 1, 0, "", ""},
                    MatchCase{"BeginningOnly", "OAKWOOD DR", "100 OAK", 0, 1, "OAKWOOD", "DR"},
                    MatchCase{"BeginningRefusedWhenExact", "OAKWOOD DR", "100 OAK", 1, 0, "", ""},
                    MatchCase{"OtherName", "MAIN ST", "100 OAK", 0, 0, "", ""},
                    MatchCase{"EmptySlot", "", "100 OAK", 0, 0, "", ""}),
    testing_support::CaseName());

}  // namespace
