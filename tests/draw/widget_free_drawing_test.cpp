// Map drawing with no windowing layer at all: a styled line and a styled text drawn through
// draw/ into a picture (a CBitmap selected into a memory context), checked pixel by pixel. The
// program links vx_draw and the test support only; it must build without Qt Widgets.
#ifdef QT_WIDGETS_LIB
#error "the widget-free drawing test links Qt Widgets: something under draw/ pulled it in"
#endif

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <cstring>

#include "draw/drawing_state.h"
#include "draw/line_drawing.h"
#include "draw/styled_text.h"
#include "platform/paint/dc.h"

namespace {

using platform::paint::CBitmap;
using platform::paint::CDC;
using platform::paint::COLORREF;
using platform::paint::RGB;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kNone = 0xFFFFFFFFu;

void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "draw_widget_free_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// A white picture of width x height with a memory context drawing on it.
class WidgetFreeDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApp();
        g_Printing = 0;
        ASSERT_TRUE(bitmap_.CreateBitmap(kWidth, kHeight));
        ASSERT_TRUE(dc_.CreateCompatibleDC(nullptr));
        dc_.SelectObject(&bitmap_);
        ASSERT_EQ(dc_.Surface(), &bitmap_.Image());
    }
    // The pixels that are not white, outside `allowed` (picture coordinates).
    int InkOutside(const QRect& allowed) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!allowed.contains(x, y) && dc_.GetPixel(x, y) != kWhite) ++count;
            }
        }
        return count;
    }
    // The pixels of `colour` inside `box`.
    int PixelsOf(COLORREF colour, const QRect& box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) count += dc_.GetPixel(x, y) == colour;
        }
        return count;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    CBitmap bitmap_;
    CDC dc_;
};

// A 5-pixel red street with its blue middle line: colour A fills rows 18 to 22 (round caps
// reach at most 3 pixels past the ends), colour B is the 1-pixel line along row 20 whose last
// pixel is left out.
TEST_F(WidgetFreeDrawingTest, AWideStyledLineHasColourAAroundColourBInThePicture) {
    LineStyleRecord street{};
    street.Init();
    DrawStyledLine(dc_, street, 20, 20, 120, 20, kRed, kBlue, 5);
    for (int x : {20, 21, 70, 119}) EXPECT_EQ(dc_.GetPixel(x, 20), kBlue) << x;
    for (int x : {30, 70, 110}) {
        for (int y : {18, 19, 21, 22}) EXPECT_EQ(dc_.GetPixel(x, y), kRed) << x << "," << y;
        EXPECT_EQ(dc_.GetPixel(x, 16), kWhite) << x;
        EXPECT_EQ(dc_.GetPixel(x, 24), kWhite) << x;
    }
    EXPECT_EQ(bitmap_.Image().pixel(70, 20), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap_.Image().pixel(70, 19), qRgb(255, 0, 0));
    EXPECT_EQ(PixelsOf(kBlue, QRect(0, 0, kWidth, kHeight)), 100);
    EXPECT_EQ(InkOutside(QRect(17, 17, 107, 7)), 0);
}

// A thin dashed line of the style 5, 5 from x = 12: red at 12-14, 20-24 and 30-34 only.
TEST_F(WidgetFreeDrawingTest, AThinDashedStyledLineInksOnlyItsDashesInTheStyleColour) {
    LineStyleRecord dash{};
    dash.Init();
    dash.SetDash();
    DrawStyledLine(dc_, dash, 12, 50, 40, 50, kRed, kNone, 1);
    for (int x = 0; x < kWidth; ++x) {
        const bool inDash = (x >= 12 && x <= 14) || (x >= 20 && x <= 24) || (x >= 30 && x <= 34);
        EXPECT_EQ(dc_.GetPixel(x, 50), inDash ? kRed : kWhite) << x;
    }
    EXPECT_EQ(InkOutside(QRect(0, 50, kWidth, 1)), 0);
}

// A green text, left and top aligned at (30, 40): its glyphs ink the text colour inside the
// measured cell and nothing lands more than 2 pixels outside it.
TEST_F(WidgetFreeDrawingTest, AStyledTextInksItsColourInsideItsCellOnly) {
    TextStyleRecord style{};
    style.on = 1;
    style.size = 24;
    style.textColor = kGreen;
    style.backColor = kNone;  // transparent
    style.hAlign = 0;
    style.vAlign = 0;
    std::strcpy(style.face, "Arial");
    int16_t width = 0;
    int16_t height = 0;
    MeasureStyledText(dc_, "Main St", style, width, height);
    ASSERT_GT(width, 30);
    EXPECT_NEAR(height, 24, 1);
    DrawStyledText(dc_, 30, 40, "Main St", style);
    const QRect cell(30, 40, width, height);
    // Letters, not a smudge: a fair share of the cell, but far from all of it.
    const int ink = PixelsOf(kGreen, cell);
    EXPECT_GT(ink, width * height / 20);
    EXPECT_LT(ink, width * height / 2);
    // No antialiasing: every inked pixel is the text colour.
    EXPECT_EQ(ink + PixelsOf(kWhite, cell), width * height);
    EXPECT_EQ(InkOutside(cell.adjusted(-2, -2, 2, 2)), 0);
    // The left half and the right half of the text both have glyphs.
    EXPECT_GT(PixelsOf(kGreen, QRect(30, 40, width / 2, height)), 0);
    EXPECT_GT(PixelsOf(kGreen, QRect(30 + width / 2, 40, width - width / 2, height)), 0);
}

}  // namespace
