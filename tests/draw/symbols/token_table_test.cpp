/*
 * Loads symbol text files into a TokenTable and checks its drawing state. A line starting with
 * "+---" opens a symbol. A header line gives three values, then one pair per line follows, and -64
 * -64 ends the symbol. Each value is stored as a signed byte, so a symbol takes 3 + 2 bytes per
 * line; points are normalised, while markers are copied as they are. FindToken returns the start
 * of a symbol by its code. Errors go to RecordingSeam's box texts and status messages. The later
 * tests cover Size, Angle, Scale, the rotation kept as cos and sin times 1024, and Advance.
 */
#include "draw/symbols/token_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::RecordingSeam;
using testing_support::WriteFileText;

// The bytes of the table from `offset`, as integers.
std::vector<int> Bytes(const TokenTable& table, int offset, int count) {
    std::vector<int> bytes;
    // Memory() holds signed bytes, so markers such as -64 come back negative rather than as 192.
    for (int i = 0; i < count; ++i) bytes.push_back(table.Memory()[offset + i]);
    return bytes;
}

class TokenTableTest : public testing::Test {
  protected:
    TokenTable table_;
    // The seam records the box messages and the status line that Load produces, so that the tests
    // can compare them.
    RecordingSeam seam_;
};

TEST_F(TokenTableTest, NormalisesEachSymbolToFortyUnitsAroundItsCentre) {
    // The box of the first symbol is 0..10 both ways: centre (5, 5), factor 4. The second
    // symbol's box takes in the origin (0..20 by -4..0): centre (10, -2), factor 2.
    WriteFileText("Vx32.tok",
                  "+---\r\n0 7 9\r\n0 0\r\n10 0\r\n10 10\r\n-64 -64\r\n"
                  "+---\n1 0 0\n20 -4\n-64 0\n10 -2\n-66 2\n5 -1\n-66 0\n-64 -64\n");
    table_.Load("Vx32.tok");

    EXPECT_EQ(table_.SymbolCount(), 2);
    // The first symbol takes 3 header bytes plus 3 points and the end mark at 2 bytes each, which
    // is 11. The second has 6 lines at 2 bytes plus 3 and the end mark, which is 17.
    EXPECT_EQ(table_.BytesUsed(), 11 + 17);
    // The header values 0 7 9 are copied unchanged; only the point pairs after them are
    // normalised.
    EXPECT_EQ(Bytes(table_, 0, 11),
              (std::vector<int>{0, 7, 9, -19, -19, 20, -19, 20, 20, -64, -64}));
    // Pen up and fill markers keep their values.
    EXPECT_EQ(Bytes(table_, 11, 17),
              (std::vector<int>{1, 0, 0, 20, -3, -64, 0, 0, 0, -66, 2, -9, 2, -66, 0, -64, -64}));
    EXPECT_EQ(seam_.Status(0), "Loading token file...");
}

TEST_F(TokenTableTest, FindsSymbolsByCodeWithinTheSelectedSet) {
    WriteFileText(
        "Vx32.tok",
        "+---\n0 0 0\n1 1\n-64 -64\n+---\n1 0 0\n2 2\n3 3\n-64 -64\n+---\n2 0 0\n-64 -64\n");
    table_.Load("Vx32.tok");

    ASSERT_EQ(table_.FindToken(0), table_.Memory());
    // The offsets follow from the sizes: the first symbol is 3 + 2 + 2 = 7 bytes, and the second
    // is 3 + 4 + 2 = 9 bytes, so it starts at 16.
    ASSERT_EQ(table_.FindToken(1), table_.Memory() + 7);
    ASSERT_EQ(table_.FindToken(2), table_.Memory() + 16);
    EXPECT_EQ(table_.FindToken(3), nullptr);
}

TEST_F(TokenTableTest, MissingFileGivesBothMessagesAndAnEmptyTable) {
    table_.Load("Vx32.tok");
    // A missing file gives two box messages in this order, and it leaves the table with nothing
    // that FindToken can return.
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"* Can't open file: Vx32.tok", "* Can't find Vx32.TOK"}));
    EXPECT_EQ(table_.SymbolCount(), 0);
    EXPECT_EQ(table_.FindToken(0), nullptr);
}

TEST_F(TokenTableTest, EmptyFileLoadsNothingWithoutAMessage) {
    WriteFileText("Vx32.tok", "");
    table_.Load("Vx32.tok");
    EXPECT_EQ(table_.SymbolCount(), 0);
    EXPECT_EQ(table_.BytesUsed(), 0);
}

TEST_F(TokenTableTest, CodeAbove127StopsAndKeepsTheSymbolsBefore) {
    WriteFileText("Vx32.tok", "+---\n0 0 0\n0 0\n10 10\n-64 -64\n+---\n128 0 0\n1 1\n-64 -64\n");
    table_.Load("Vx32.tok");

    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* User symbols cannot exceed 127."});
    // The second symbol's header is counted even though loading stops there. Its bytes are not
    // kept: the 9 bytes are only the first symbol, 3 + 2 × 2 + 2.
    EXPECT_EQ(table_.SymbolCount(), 2) << "the stopping line was counted";
    EXPECT_EQ(table_.BytesUsed(), 9);
    // Normalised all the same, so that it draws at its size.
    EXPECT_EQ(Bytes(table_, 3, 4), (std::vector<int>{-19, -19, 20, 20}));
    EXPECT_NE(table_.FindToken(0), nullptr);
}

TEST_F(TokenTableTest, MalformedLineStopsSilently) {
    WriteFileText("Vx32.tok", "+---\n0 0 0\n5 5\nfive 5\n6 6\n-64 -64\n");
    table_.Load("Vx32.tok");
    EXPECT_EQ(table_.SymbolCount(), 1);
    // Loading stops at "five 5" without any message. The 5 bytes are the header plus one pair, and
    // the lines after it are never read.
    EXPECT_EQ(table_.BytesUsed(), 5);
}

TEST_F(TokenTableTest, NumberBeyond32BitsIsAMalformedLine) {
    // 4294967297 is 2^32 + 1. Loading refuses it rather than letting it wrap, so it stops as it
    // would on a word.
    WriteFileText("Vx32.tok", "+---\n0 0 0\n5 5\n4294967297 5\n6 6\n-64 -64\n");
    table_.Load("Vx32.tok");
    EXPECT_EQ(table_.SymbolCount(), 1);
    EXPECT_EQ(table_.BytesUsed(), 5) << "loading stopped at the long number";
}

TEST_F(TokenTableTest, HeaderWithTwoValuesStops) {
    WriteFileText("Vx32.tok", "+---\n0 0 0\n-64 -64\n+---\n1 0\n2 2\n-64 -64\n");
    table_.Load("Vx32.tok");
    EXPECT_EQ(table_.SymbolCount(), 2);
    // A header of only two values stops the load. The 5 bytes are the first symbol alone, its
    // header plus end mark, and the second header is still counted.
    EXPECT_EQ(table_.BytesUsed(), 5);
}

TEST_F(TokenTableTest, ValuesKeepTheirLowEightBits) {
    WriteFileText("Vx32.tok", "+---\n0 300 -200\n-64 -64\n");
    table_.Load("Vx32.tok");
    // Only the low byte of each value is kept: 300 - 256 = 44, and -200 + 256 = 56.
    EXPECT_EQ(Bytes(table_, 0, 5), (std::vector<int>{0, 44, 56, -64, -64}));
}

TEST_F(TokenTableTest, FullMemoryIsReportedOnceAndEndsTheLastSymbol) {
    std::string text = "+---\n0 0 0\n";
    // Five thousand points need 10000 bytes, which is more than the table's memory can hold.
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i % 2) + " " + std::to_string(i % 3) + "\n";
    WriteFileText("Vx32.tok", text + "-64 -64\n");
    table_.Load("Vx32.tok");

    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* User symbol memory is full."});
    const int used = table_.BytesUsed();
    // Loading stops within 8 bytes of the limit, and the last two bytes are still an end mark.
    // That keeps the cut symbol terminated, so FindToken can still find it.
    EXPECT_GT(used, TokenTable::kMemorySize - 8);
    EXPECT_LE(used, TokenTable::kMemorySize);
    EXPECT_EQ(Bytes(table_, used - 2, 2), (std::vector<int>{-64, -64}));
    EXPECT_EQ(table_.FindToken(0), table_.Memory());
}

TEST_F(TokenTableTest, LoadingAgainStartsFromAnEmptyTable) {
    WriteFileText("Vx32.tok", "+---\n0 0 0\n1 1\n-64 -64\n");
    table_.Load("Vx32.tok");
    WriteFileText("Vx32.tok", "");
    // The second Load clears the first symbol before it reads the empty file.
    table_.Load("Vx32.tok");
    EXPECT_EQ(table_.SymbolCount(), 0);
    EXPECT_EQ(table_.FindToken(0), nullptr);
}

}  // namespace

// ---- Angle, size, scaling and advance ----

struct ScaleCase {
    std::string name;
    uint16_t size;
    int16_t v;
    int16_t expected;
};

class TokenScaleTest : public testing::TestWithParam<ScaleCase> {};

// floor(v x size x 0.05).
TEST_P(TokenScaleTest, FloorsTheScaledValue) {
    TokenTable table;
    table.SetSize(GetParam().size);
    // For example, 8 × 19 × 0.05 = 7.6, which floors to 7. The floor rounds negative values down:
    // -7.6 gives -8, and -0.75 gives -1.
    EXPECT_EQ(table.Scale(GetParam().v), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, TokenScaleTest,
                         testing::Values(ScaleCase{"Size8Of20", 8, 20, 8},         // 8.0
                                         ScaleCase{"Size8Of19", 8, 19, 7},         // 7.6
                                         ScaleCase{"Size8OfMinus19", 8, -19, -8},  // -7.6
                                         ScaleCase{"Size8OfMinus20", 8, -20, -8},  // -8.0
                                         ScaleCase{"Size5OfMinus3", 5, -3, -1},    // -0.75
                                         ScaleCase{"Size5OfZero", 5, 0, 0},
                                         ScaleCase{"Size40Of20", 40, 20, 40}),  // 40.0
                         testing_support::CaseName());

TEST(TokenTableDrawingState, StartsAtSizeEightAndAngleZero) {
    TokenTable table;
    // A new table starts at size 8 and angle 0, which is the state Advance uses when nothing has
    // been set.
    EXPECT_EQ(table.Size(), 8);
    EXPECT_EQ(table.Angle(), 0.0);
}

struct AngleCase {
    std::string name;
    double degrees;
    int32_t cos;
    int32_t sin;
};

class TokenAngleTest : public testing::TestWithParam<AngleCase> {};

// cos and sin of -degrees, times 1024, truncated. The degree conversion of the map data
// engine uses 1/360 cut to 0.00277777777 (about 2.8e-9 low), so sin(-30 degrees) is
// -0.5 + 1.3e-9 and 1024 times it truncates to -511; cos(-30) x 1024 = 886.8 gives 886.
TEST_P(TokenAngleTest, KeepsTheRotationOfTheNegatedAngle) {
    TokenTable table;
    table.SetAngle(GetParam().degrees);
    EXPECT_EQ(table.Angle(), GetParam().degrees);
    // The rotation is of the negated angle: 90 degrees gives sin -1024, and -90 degrees gives
    // +1024.
    EXPECT_EQ(table.RotationCos(), GetParam().cos);
    EXPECT_EQ(table.RotationSin(), GetParam().sin);
}

INSTANTIATE_TEST_SUITE_P(Angles, TokenAngleTest,
                         testing::Values(AngleCase{"Zero", 0.0, 1024, 0},
                                         AngleCase{"Ninety", 90.0, 0, -1024},
                                         AngleCase{"MinusNinety", -90.0, 0, 1024},
                                         AngleCase{"Thirty", 30.0, 886, -511}),
                         testing_support::CaseName());

// A label file's NaN or infinite angle has no cosine an int32_t can hold: the symbol is drawn
// unrotated, and its text beside it at the angle-0 step.
TEST(TokenNonFiniteAngleTest, RotatesNothing) {
    for (const double degrees :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        TokenTable table;
        table.SetSize(8);
        // A NaN or infinite angle is stored as 0, with the identity rotation, so the step along x
        // is the angle-0 one: 10 + 9 = 19.
        table.SetAngle(degrees);
        EXPECT_EQ(table.Angle(), 0.0) << degrees;
        EXPECT_EQ(table.RotationCos(), 1024) << degrees;
        EXPECT_EQ(table.RotationSin(), 0) << degrees;
        int16_t x = 10, y = 10;
        table.Advance(x, y, 20);
        EXPECT_EQ(x, 19) << degrees;
        EXPECT_EQ(y, 10) << degrees;
    }
}

struct AdvanceCase {
    std::string name;
    double degrees;
    int16_t n;
    int16_t x;
    int16_t y;
};

class TokenAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// From (10, 10) at size 8: Scale(20) + 1 = 9 pixels, Scale(0) + 1 = 1. Each step adds
// trunc(9 x cos + 0.5) and trunc(9 x sin + 0.5): at 0 degrees (9, 0); at 90 degrees cos is
// about 4e-9 and sin -1, so (trunc(0.5), trunc(-8.5)) = (0, -8).
TEST_P(TokenAdvanceTest, MovesAlongTheRotation) {
    TokenTable table;
    table.SetSize(8);
    table.SetAngle(GetParam().degrees);
    int16_t x = 10, y = 10;
    // Width 0 still moves by Scale(0) + 1 = 1 pixel, so at angle 0 x goes from 10 to 11.
    table.Advance(x, y, GetParam().n);
    EXPECT_EQ(x, GetParam().x);
    EXPECT_EQ(y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Steps, TokenAdvanceTest,
                         testing::Values(AdvanceCase{"Angle0", 0.0, 20, 19, 10},
                                         AdvanceCase{"Angle0ZeroWidth", 0.0, 0, 11, 10},
                                         AdvanceCase{"Angle90", 90.0, 20, 10, 2}),
                         testing_support::CaseName());
