/*
 * Checks how a TextStyleRecord becomes a font and a drawn cell. Style() builds a base record that
 * each test changes. StyleFont turns the record into weight, italic, height, face and escapement.
 * MeasureStyledText and DrawStyledText go through TestPicture's context, and InkBox shows where
 * pixels changed. The small-text source set with SetDrawSmallTextSource is shared state, so every
 * test that sets it puts it back to nullptr.
 */
#include "draw/styled_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "draw/drawing_state.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::TestPicture;

// The base record is on, 20 units high, in Arial; it is the starting point for every test below.
TextStyleRecord Style() {
    TextStyleRecord style{};
    style.on = 1;
    style.size = 20;
    style.textColor = 0;
    style.backColor = 0xFFFFFFFFu;
    std::strcpy(style.face, "Arial");
    return style;
}

TEST(IsLegibleSizeTest, SmallTextNeedsTheProjectsByte) {
    // With no source, the limit is a size of 4: 3 is refused and 4 is accepted. A source that
    // returns 1 also lets size 3 through.
    SetDrawSmallTextSource(nullptr);
    EXPECT_FALSE(IsLegibleSize(3));
    EXPECT_TRUE(IsLegibleSize(4));
    SetDrawSmallTextSource([] { return 1; });
    EXPECT_TRUE(IsLegibleSize(3));
    SetDrawSmallTextSource(nullptr);
}

TEST(StyledTextTest, StyleGivesWeightItalicAndTenthsOfADegree) {
    TextStyleRecord style = Style();
    // Style 3 gives weight 700 and italic 1, and style 1 gives weight 400. The angle is held in
    // tenths of a degree: 45.5 becomes 455.
    style.style = 3;
    style.angle = 45.5f;
    const auto font = StyleFont(style);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.escapement, 455);
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.faceName, "Arial");
    style.style = 1;
    EXPECT_EQ(StyleFont(style).weight, 400);
}

struct AngleCase {
    const char* name;
    float angle;
    int32_t escapement;
};

class StyleAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(StyleAngleTest, GivesTenthsOfADegreeWithinOneTurn) {
    TextStyleRecord style = Style();
    style.angle = GetParam().angle;
    EXPECT_EQ(StyleFont(style).escapement, GetParam().escapement);
}

// Angles as a damaged project file may hold them.
INSTANTIATE_TEST_SUITE_P(
    Angles, StyleAngleTest,
    testing::Values(AngleCase{"Level", 0.0f, 0}, AngleCase{"Up", 90.0f, 900},
                    AngleCase{"MoreThanATurn", 370.5f, 105},
                    AngleCase{"NegativeTurns", -725.5f, -55},
                    AngleCase{"Huge", 1e30f, 1200},  // 1e30 as a float is 120 modulo 360
                    AngleCase{"HugeNegative", -1e30f, -1200},
                    AngleCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0},
                    AngleCase{"Infinite", std::numeric_limits<float>::infinity(), 0},
                    AngleCase{"MinusInfinite", -std::numeric_limits<float>::infinity(), 0}),
    testing_support::CaseName());

TEST(StyledTextTest, AStyleThatIsOffDrawsNothing) {
    TestPicture picture(200, 100);
    TextStyleRecord style = Style();
    style.on = 0;
    // With on set to 0, the call returns without touching the picture, so the ink box stays empty.
    DrawStyledText(picture.Dc(), 10, 50, "Main St", style);
    EXPECT_TRUE(picture.InkBox().isEmpty());
}

// Vertical centre: bottom-aligned at y + cell height / 2, so the cell spans y - h/2 .. y + h/2.
TEST(StyledTextTest, VerticalCentreDrawsBottomAlignedHalfACellLower) {
    TestPicture picture(300, 100);
    TextStyleRecord style = Style();
    style.hAlign = 1;
    style.vAlign = 2;
    int16_t width = 0, height = 0;
    MeasureStyledText(picture.Dc(), "HHHH", style, width, height);
    EXPECT_NEAR(height, 20, 1);
    DrawStyledText(picture.Dc(), 150, 50, "HHHH", style);
    const QRect ink = picture.InkBox();
    ASSERT_FALSE(ink.isEmpty());
    // With a height of about 20, the bottom is 50 + 10 = 60, so the ink must lie within 40..60.
    const int bottom = 50 + static_cast<int>(height * 0.5);
    EXPECT_LE(ink.bottom(), bottom);
    EXPECT_GE(ink.top(), bottom - height);
    // hAlign 1 centres the text on x, so the ink's centre sits within 2 pixels of 150.
    EXPECT_NEAR(ink.center().x(), 150, 2);
    // The context's own state is back.
    EXPECT_EQ(picture.Dc().SetTextAlign(0), platform::paint::TA_LEFT | platform::paint::TA_TOP);
}

TEST(StyledTextTest, AnOpaqueBackgroundFillsTheTextCell) {
    TestPicture picture(200, 60);
    TextStyleRecord style = Style();
    style.backColor = 0x0000FF00;  // green
    style.vAlign = 0;              // top
    int16_t width = 0, height = 0;
    MeasureStyledText(picture.Dc(), "ab", style, width, height);
    DrawStyledText(picture.Dc(), 20, 10, "ab", style);
    // With vAlign 0 and the default hAlign, the fill covers exactly the measured cell, with (20,
    // 10) as its top-left corner.
    EXPECT_EQ(picture.InkBox(), QRect(20, 10, width, height));
}

}  // namespace
