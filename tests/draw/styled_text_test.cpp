#include "draw/styled_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw/drawing_state.h"
#include "tests/draw/draw_test_picture.h"

namespace {

using testing_support::TestPicture;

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
    SetDrawSmallTextSource(nullptr);
    EXPECT_FALSE(IsLegibleSize(3));
    EXPECT_TRUE(IsLegibleSize(4));
    SetDrawSmallTextSource([] { return 1; });
    EXPECT_TRUE(IsLegibleSize(3));
    SetDrawSmallTextSource(nullptr);
}

TEST(StyledTextTest, StyleGivesWeightItalicAndTenthsOfADegree) {
    TextStyleRecord style = Style();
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

TEST(StyledTextTest, AStyleThatIsOffDrawsNothing) {
    TestPicture picture(200, 100);
    TextStyleRecord style = Style();
    style.on = 0;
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
    const int bottom = 50 + static_cast<int>(height * 0.5);
    EXPECT_LE(ink.bottom(), bottom);
    EXPECT_GE(ink.top(), bottom - height);
    EXPECT_NEAR(ink.center().x(), 150, 2);
    // The context's own state is back.
    EXPECT_EQ(picture.Dc().SetTextAlign(0), platform::gui::TA_LEFT | platform::gui::TA_TOP);
}

TEST(StyledTextTest, AnOpaqueBackgroundFillsTheTextCell) {
    TestPicture picture(200, 60);
    TextStyleRecord style = Style();
    style.backColor = 0x0000FF00;  // green
    style.vAlign = 0;              // top
    int16_t width = 0, height = 0;
    MeasureStyledText(picture.Dc(), "ab", style, width, height);
    DrawStyledText(picture.Dc(), 20, 10, "ab", style);
    EXPECT_EQ(picture.InkBox(), QRect(20, 10, width, height));
}

}  // namespace
