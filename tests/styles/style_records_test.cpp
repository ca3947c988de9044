// Style records are checked byte by byte at the offsets of their file layout; expected colour
// values are written out, not taken from the colour table.
#include <gtest/gtest.h>

#include <cstring>

#include "styles/composite_styles.h"
#include "styles/line_style_record.h"
#include "styles/spare_records.h"
#include "styles/text_style_record.h"
#include "styles/token_style_record.h"
#include "tests/support/byte_reader.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;

// All 32 bits set; several colour and spare fields are expected to hold this after their
// initialiser.
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr int32_t kRange = 123456789;  // stands for a converted "always" show range
constexpr uint8_t kFill = 0xAA;        // bytes an initialiser must not touch keep this

// Copies the record's in-memory image, padding included, so offsets are checked against the raw
// layout and not against member names.
template <class T>
ByteReader Bytes(const T& record) {
    return ByteReader::Of(&record, sizeof record);
}

// Every byte starts as kFill, so a byte an initialiser leaves alone still reads 0xAA and can be
// told apart from a written zero.
template <class T>
T Prefilled() {
    T record;
    std::memset(&record, kFill, sizeof record);
    return record;
}

// Each test gets a colour table with its defaults set, since the initialisers read colours from
// it.
class StyleRecordsTest : public testing::Test {
  protected:
    void SetUp() override { colors_.SetDefaults(); }
    ColorTable colors_;
};

// Bytes 0..65 of a text style after TextStyleRecord::Init (x and y not checked).
void ExpectTextDefaults(const ByteReader& b, size_t at, int32_t range) {
    // Offsets are relative to `at`, so the same check serves a text style at the start of a record
    // and one inside a composite; bytes 0..7 are left to the caller.
    EXPECT_EQ(b.I32(at + 8), range);
    EXPECT_EQ(b.I16(at + 12), 15);
    EXPECT_EQ(b.U32(at + 14), 0u);
    EXPECT_EQ(b.U32(at + 18), 0xFFFFFFu);
    EXPECT_EQ(b.F32(at + 22), 0.0f);
    EXPECT_EQ(b.Text(at + 26, 32), "Arial");
    // Text stops at the first NUL, so the five letters end at 31, and the 27 bytes from 31 reach
    // 58, the end of the 32-byte face field that starts at 26.
    EXPECT_TRUE(b.AllZero(at + 31, 27)) << "face padded with NUL bytes";
    // on, variable size, strikeout, underline, style, left, bottom, reserved
    const uint8_t flags[8] = {1, 1, 0, 0, 0, 0, 1, 0};
    // The streamed byte number names the offset that failed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.U8(at + 58 + i), flags[i]) << "byte " << 58 + i;
}

TEST_F(StyleRecordsTest, TextStyleInitKeepsThePosition) {
    auto text = Prefilled<TextStyleRecord>();
    text.Init(colors_, kRange);
    const ByteReader b = Bytes(text);
    ExpectTextDefaults(b, 0, kRange);
    // The position bytes 0..7 must still read as the fill, showing that Init does not write them.
    EXPECT_EQ(b.U32(0), 0xAAAAAAAAu);
    EXPECT_EQ(b.U32(4), 0xAAAAAAAAu);
}

TEST_F(StyleRecordsTest, TextStyleNames) {
    EXPECT_STREQ(TextStyleRecord::StyleName(0), "Regular");
    EXPECT_STREQ(TextStyleRecord::StyleName(1), "Italic");
    EXPECT_STREQ(TextStyleRecord::StyleName(2), "Bold");
    EXPECT_STREQ(TextStyleRecord::StyleName(3), "Italic Bold");
    // An index above 3 is expected to give the name of 3, checked here with 7.
    EXPECT_STREQ(TextStyleRecord::StyleName(7), "Italic Bold");
}

// Bytes 0..36 of a symbol after TokenStyleRecord::Init.
void ExpectTokenDefaults(const ByteReader& b, size_t at, int32_t range) {
    // Unlike in a text style, the first eight bytes of a symbol are expected to be written as
    // zero.
    EXPECT_EQ(b.I32(at + 0), 0);
    EXPECT_EQ(b.I32(at + 4), 0);
    EXPECT_EQ(b.I32(at + 8), range);
    EXPECT_EQ(b.I16(at + 12), -1);
    EXPECT_EQ(b.U16(at + 14), 8);
    EXPECT_EQ(b.U32(at + 16), 0u);
    EXPECT_EQ(b.U32(at + 20), kNone);
    EXPECT_EQ(b.U32(at + 24), kNone);
    EXPECT_EQ(b.F32(at + 28), 0.0f);
    const uint8_t flags[5] = {0, 0, 1, 1, 1};  // flip, mirror, on, variable size, kind symbol
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.U8(at + 32 + i), flags[i]) << "byte " << 32 + i;
}

TEST_F(StyleRecordsTest, TokenStyleInitKeepsTheLaneLineByte) {
    auto token = Prefilled<TokenStyleRecord>();
    token.Init(colors_, kRange);
    const ByteReader b = Bytes(token);
    ExpectTokenDefaults(b, 0, kRange);
    // Byte 37, just after the five flag bytes, keeps the fill, so Init must not write it.
    EXPECT_EQ(b.U8(37), kFill);
    auto point = Prefilled<TokenStyleRecord>();
    point.InitForPoint(colors_, kRange);
    // InitForPoint must give a byte-identical record, byte 37 included, since both records started
    // from the same fill.
    EXPECT_EQ(std::memcmp(&point, &token, sizeof token), 0);
}

TEST_F(StyleRecordsTest, LineStyleInitZeroesThePenPartOnly) {
    auto line = Prefilled<LineStyleRecord>();
    line.Init();
    const ByteReader b = Bytes(line);
    EXPECT_EQ(b.I16(0), 1);
    EXPECT_EQ(b.I16(2), 999);
    // Init writes only bytes 0..27; bytes 28..47 keep the fill.
    EXPECT_TRUE(b.AllZero(4, 24));
    for (size_t i = 28; i < 48; ++i) EXPECT_EQ(b.U8(i), kFill) << "byte " << i;
}

TEST_F(StyleRecordsTest, LineStyleInitDefault) {
    auto line = Prefilled<LineStyleRecord>();
    // The same first 28 bytes as Init, plus fields from 28 on; bytes 32..35, 45 and 47 keep the
    // fill.
    line.InitDefault(kRange);
    const ByteReader b = Bytes(line);
    EXPECT_EQ(b.I16(0), 1);
    EXPECT_EQ(b.I16(2), 999);
    EXPECT_TRUE(b.AllZero(4, 24));
    EXPECT_EQ(b.I32(28), kRange);
    EXPECT_EQ(b.U32(32), 0xAAAAAAAAu) << "widened width is not a line default";
    EXPECT_EQ(b.U32(36), 0u);
    EXPECT_EQ(b.U32(40), 0u);
    EXPECT_EQ(b.U8(44), 1);
    EXPECT_EQ(b.U8(45), kFill);
    EXPECT_EQ(b.U8(46), 0);
    EXPECT_EQ(b.U8(47), kFill);
}

TEST_F(StyleRecordsTest, LineStyleInitOff) {
    auto line = Prefilled<LineStyleRecord>();
    line.InitOff(colors_);
    const ByteReader b = Bytes(line);
    // Unlike Init, the first 28 bytes are all zero, and every byte up to 47 is written.
    EXPECT_TRUE(b.AllZero(0, 28));
    EXPECT_EQ(b.I32(28), 200000);
    EXPECT_EQ(b.I32(32), 0);
    EXPECT_EQ(b.U32(36), 0u);
    EXPECT_EQ(b.U32(40), 0x8080FFu);
    EXPECT_EQ(b.U8(44), 0);
    EXPECT_EQ(b.U8(45), 0);
    EXPECT_EQ(b.U8(46), 1);
    EXPECT_EQ(b.U8(47), 0);
}

// `set` applies one preset to a record, `stored` lists the six 16-bit values expected at bytes
// 2..13, and `name` becomes the case name through CaseName.
struct PatternCase {
    const char* name;
    void (*set)(LineStyleRecord&);
    int16_t stored[6];
};

class LinePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(LinePatternTest, StoresTheSixValues) {
    auto line = Prefilled<LineStyleRecord>();
    GetParam().set(line);
    const ByteReader b = Bytes(line);
    // Value i lies at byte 2 + 2i; byte 0 holds the pen width, which a preset must leave at the
    // fill.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.I16(2 + 2 * i), GetParam().stored[i]) << "P" << i;
    EXPECT_EQ(b.U16(0), 0xAAAA) << "the pen width is not part of the pattern";
}

// The first two cases trace SetPattern: after the first value, a negative value is stored as 0 (-3
// and -1 become 0), while a negative first value such as -1 is kept.
INSTANTIATE_TEST_SUITE_P(
    Presets, LinePatternTest,
    testing::Values(
        PatternCase{"NegativeTailValuesBecomeZero",
                    [](LineStyleRecord& l) { l.SetPattern(5, -3, 2, -1, 0, 0); },
                    {5, 0, 2, 0, 0, 0}},
        PatternCase{"NegativeFirstValueIsKept",
                    [](LineStyleRecord& l) { l.SetPattern(-1, 20, 3, 0, 0, 0); },
                    {-1, 20, 3, 0, 0, 0}},
        PatternCase{"Solid", [](LineStyleRecord& l) { l.SetSolid(); }, {999, 0, 0, 0, 0, 0}},
        PatternCase{"Dash", [](LineStyleRecord& l) { l.SetDash(); }, {5, 5, 0, 0, 0, 0}},
        PatternCase{"Dotted", [](LineStyleRecord& l) { l.SetDotted(); }, {1, 2, 0, 0, 0, 0}},
        PatternCase{"Boundary", [](LineStyleRecord& l) { l.SetBoundary(); }, {20, 3, 3, 3, 3, 3}},
        PatternCase{"Railroad", [](LineStyleRecord& l) { l.SetRailroad(); }, {-1, 20, 3, 0, 0, 0}}),
    testing_support::CaseName());

TEST_F(StyleRecordsTest, TypeLabelEntryInitKeepsTheName) {
    auto entry = Prefilled<TypeLabelEntry>();
    entry.Init(colors_, kRange);
    const ByteReader b = Bytes(entry);
    ExpectTextDefaults(b, 0, kRange);
    // Bytes 66..81 keep the fill, so Init leaves the name alone.
    for (size_t i = 66; i < 82; ++i) EXPECT_EQ(b.U8(i), kFill) << "name byte " << i;
    EXPECT_EQ(b.U8(82), 1);
    EXPECT_EQ(b.U8(83), 0);
}

TEST_F(StyleRecordsTest, AreaFillInitIsPattern16WithThe3dEffect) {
    auto fill = Prefilled<AreaFillRecord>();
    fill.Init(colors_, kRange);
    const ByteReader b = Bytes(fill);
    // The fields at 8..27 follow the symbol's offsets, with 16 at byte 12 where a symbol has -1.
    EXPECT_EQ(b.I32(8), kRange);
    EXPECT_EQ(b.I16(12), 16);
    EXPECT_EQ(b.U16(14), 8);
    EXPECT_EQ(b.U32(16), 0u);
    EXPECT_EQ(b.U32(20), kNone);
    EXPECT_EQ(b.U32(24), kNone);
    EXPECT_EQ(b.U8(34), 1) << "filled";
    EXPECT_EQ(b.U8(36), 0) << "kind: fill pattern";
    EXPECT_EQ(b.U8(38), 1);
    EXPECT_EQ(b.U8(39), 0);
}

TEST_F(StyleRecordsTest, HighwaySignInitUsesTheSignRangeForTextAndSymbol) {
    auto sign = Prefilled<HighwaySignRecord>();
    sign.Init(colors_, 4000);
    const ByteReader b = Bytes(sign);
    // The text style lies at 0, the symbol at 66 and 16 zero bytes at 104. Both parts take the
    // range given to the sign's Init, here 4000 and not kRange.
    ExpectTextDefaults(b, 0, 4000);
    ExpectTokenDefaults(b, 66, 4000);
    EXPECT_TRUE(b.AllZero(104, 16)) << "prefix";
}

TEST_F(StyleRecordsTest, RouteStyleInit) {
    RouteStyleRecord route;
    // Zeroed rather than prefilled, so bytes this test does not check are not tested for being
    // left alone.
    std::memset(&route, 0, sizeof route);
    route.Init(colors_, kRange);
    const ByteReader b = Bytes(route);
    // Colours are read with red in the lowest byte, so 0x0000FF is red and 0x00FFFF is red plus
    // green.
    EXPECT_EQ(b.U32(14), 0x00FFFFu) << "stop names yellow";
    EXPECT_EQ(b.U32(18), 0x0000FFu) << "on red";
    EXPECT_EQ(b.I32(8), kRange);
    // The symbol lies at 66 and the line style at 104, so their fields are written as the part's
    // offset plus the field's offset within its own record.
    EXPECT_EQ(b.I16(66 + 12), 20);
    EXPECT_EQ(b.U32(66 + 16), 0x00FFFFu);
    EXPECT_EQ(b.U32(66 + 20), 0x0000FFu);
    EXPECT_EQ(b.U32(66 + 24), kNone);
    EXPECT_EQ(b.I16(104), 5) << "route pen width";
    const int16_t pattern[6] = {2, 10, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.I16(106 + 2 * i), pattern[i]);
    EXPECT_EQ(b.I32(104 + 28), kRange) << "the route line is drawn at every width";
    EXPECT_EQ(b.U32(104 + 36), 0x0000FFu);
    EXPECT_EQ(b.U32(104 + 40), 0x00FFFFu);
    EXPECT_EQ(b.U8(104 + 44), 1) << "the route line is on: a calculated route draws its line";
    EXPECT_EQ(b.U8(104 + 46), 0) << "no highway signs on the route line";
    // Bytes 152 and 153 lie just past the 48-byte line style at 104.
    EXPECT_EQ(b.U8(152), 1);
    EXPECT_EQ(b.U8(153), 1);
}

TEST_F(StyleRecordsTest, HighlightStyleInit) {
    HighlightStyleRecord hl;
    std::memset(&hl, 0, sizeof hl);
    hl.Init(colors_, kRange);
    const ByteReader b = Bytes(hl);
    // Name of a single point: bold, centred, green on (R 92, G 0, B 255).
    EXPECT_EQ(b.I32(8), kRange);
    EXPECT_EQ(b.I16(12), 15);
    EXPECT_EQ(b.U32(14), 0x00FF00u);
    EXPECT_EQ(b.U32(18), 0xFF005Cu);
    EXPECT_EQ(b.U8(58), 1);
    EXPECT_EQ(b.U8(62), 2);
    EXPECT_EQ(b.U8(64), 2);
    // Single-point symbol.
    EXPECT_EQ(b.I16(66 + 12), 5);
    EXPECT_EQ(b.U16(66 + 14), 12);
    EXPECT_EQ(b.U32(66 + 16), 0xFF005Cu);
    EXPECT_EQ(b.U32(66 + 20), 0x00FF00u);
    EXPECT_EQ(b.U32(66 + 24), kNone);
    // Found lines.
    EXPECT_EQ(b.I16(104), 5);
    EXPECT_EQ(b.I16(106), 999);
    EXPECT_EQ(b.I32(104 + 28), kRange);
    EXPECT_EQ(b.U32(104 + 36), 0x0000FFu);
    EXPECT_EQ(b.U32(104 + 40), 0x0000FFu);
    EXPECT_EQ(b.U8(104 + 44), 1);
    EXPECT_EQ(b.U8(104 + 45), 0);
    EXPECT_EQ(b.U32(152), 0xFFFF00u) << "spare colour 11";
    // Several points.
    EXPECT_EQ(b.I16(156 + 12), 7);
    EXPECT_EQ(b.U16(156 + 14), 6);
    EXPECT_EQ(b.U32(156 + 16), 0xFF005Cu);
    EXPECT_EQ(b.U32(156 + 20), 0x00FF00u);
}

TEST_F(StyleRecordsTest, DefaultsAppliedBeforeTheColourTableIsSetAreBlack) {
    // Without SetDefaults, the table gives 0 for the colour Init reads, so the style gets a black
    // background.
    ColorTable unset;
    TextStyleRecord text;
    std::memset(&text, 0, sizeof text);
    text.Init(unset, kRange);
    EXPECT_EQ(Bytes(text).U32(18), 0u) << "background colour 16 read as 0";
}

TEST_F(StyleRecordsTest, SpareRecords) {
    auto a = Prefilled<SpareBlock16>();
    // The two initialisers differ in the values at 2..6; the first two and the last eight bytes of
    // InitB's block are not checked.
    a.InitA(colors_);
    ByteReader ba = Bytes(a);
    EXPECT_EQ(ba.U16(0), 0);
    EXPECT_EQ(ba.U16(2), 60);
    EXPECT_EQ(ba.U16(4), 100);
    EXPECT_EQ(ba.U16(6), 100);
    EXPECT_EQ(ba.U32(8), 0u);
    EXPECT_EQ(ba.U32(12), 0u);
    auto bb = Prefilled<SpareBlock16>();
    bb.InitB(colors_);
    ByteReader bbr = Bytes(bb);
    EXPECT_EQ(bbr.U16(2), 5);
    EXPECT_EQ(bbr.U16(4), 100);
    EXPECT_EQ(bbr.U16(6), 300);

    auto e = Prefilled<SpareEntry>();
    e.Init();
    ByteReader be = Bytes(e);
    // Init is expected to write every byte from 0 to 45: zeros, two all-ones words, a -1 and two
    // flag bytes.
    EXPECT_TRUE(be.AllZero(0, 34));
    EXPECT_EQ(be.U32(34), kNone);
    EXPECT_EQ(be.U32(38), kNone);
    EXPECT_EQ(be.I16(42), -1);
    EXPECT_EQ(be.U8(44), 1);
    EXPECT_EQ(be.U8(45), 0);
}

}  // namespace
