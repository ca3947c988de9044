#include "platform/paint/dc.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/paint/paint_test_app.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using namespace platform::paint;

constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory context on a white picture of 80 x 60 pixels.
class DcTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::PaintTestApp();
        ASSERT_TRUE(bitmap_.CreateBitmap(80, 60));
        dc_.CreateCompatibleDC(nullptr);
        dc_.SelectObject(&bitmap_);
    }
    // The pixels of row y that are not white.
    std::vector<int> InkInRow(int y) {
        std::vector<int> xs;
        for (int x = 0; x < 80; ++x) {
            if (dc_.GetPixel(x, y) != RGB(255, 255, 255)) xs.push_back(x);
        }
        return xs;
    }
    QRect InkBox() {
        QRect box;
        for (int y = 0; y < bitmap_.Image().height(); ++y) {
            for (int x = 0; x < bitmap_.Image().width(); ++x) {
                if (dc_.GetPixel(x, y) != RGB(255, 255, 255)) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    void FillWithNoise() {
        QRandomGenerator random(42);
        for (int y = 0; y < bitmap_.Image().height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(bitmap_.Image().scanLine(y));
            for (int x = 0; x < bitmap_.Image().width(); ++x)
                line[x] = random.generate() | 0xFF000000u;
        }
    }
    QByteArray Bytes() {
        const QImage& image = bitmap_.Image();
        return QByteArray(reinterpret_cast<const char*>(image.constBits()),
                          static_cast<qsizetype>(image.sizeInBytes()));
    }

    CBitmap bitmap_;
    CDC dc_;
};

TEST_F(DcTest, AThinLineDrawsItsStartPixelButNotItsEndPixel) {
    CPen pen(PS_SOLID, 1, kRed);
    dc_.SelectObject(&pen);
    dc_.MoveTo(12, 5);
    dc_.LineTo(40, 5);
    const auto row = InkInRow(5);
    ASSERT_EQ(row.size(), 28u);
    EXPECT_EQ(row.front(), 12);
    EXPECT_EQ(row.back(), 39);
    EXPECT_EQ(dc_.GetPixel(12, 5), kRed);
    // A polyline's segments meet without overlap: a closed square has 4 x 10 pixels.
    dc_.MoveTo(50, 20);
    dc_.LineTo(60, 20);
    dc_.LineTo(60, 30);
    dc_.LineTo(50, 30);
    dc_.LineTo(50, 20);
    int count = 0;
    for (int y = 15; y < 35; ++y) {
        for (int x : InkInRow(y)) count += x >= 45 ? 1 : 0;
    }
    EXPECT_EQ(count, 40);
}

struct FarLineCase {
    const char* name;
    int x1, y1, x2, y2;
    // The pixels on the 80 x 60 surface: the ones from the start up to, not including, the end,
    // along the row (level lines) or the column (upright lines); none for the others.
    std::vector<std::pair<int, int>> ink;
};

std::vector<std::pair<int, int>> Run(int fixed, int from, int to, bool level) {
    std::vector<std::pair<int, int>> v;
    for (int i = from; i <= to; ++i) v.push_back(level ? std::pair{i, fixed} : std::pair{fixed, i});
    return v;
}

class FarThinLineTest : public DcTest, public testing::WithParamInterface<FarLineCase> {};

// Lines reaching far past the surface (a symbol at a huge size) draw just their pixels on it.
TEST_P(FarThinLineTest, DrawsItsPixelsOnTheSurface) {
    const FarLineCase& c = GetParam();
    CPen pen(PS_SOLID, 1, kRed);
    dc_.SelectObject(&pen);
    dc_.MoveTo(c.x1, c.y1);
    dc_.LineTo(c.x2, c.y2);
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < 60; ++y) {
        for (int x : InkInRow(y)) ink.emplace_back(x, y);
    }
    auto expected = c.ink;
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
        return std::pair{a.second, a.first} < std::pair{b.second, b.first};
    });
    EXPECT_EQ(ink, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FarThinLineTest,
    testing::Values(FarLineCase{"LevelAcross", -100000000, 5, 100000000, 5, Run(5, 0, 79, true)},
                    FarLineCase{"LevelBackwards", 100000000, 7, -100000000, 7, Run(7, 0, 79, true)},
                    FarLineCase{"LevelEndingInside", -100000000, 9, 10, 9, Run(9, 0, 9, true)},
                    FarLineCase{"LevelBackEndingInside", 100000000, 9, 10, 9, Run(9, 11, 79, true)},
                    FarLineCase{"LevelEndingAtTheEdge", 90, 3, 79, 3, {}},
                    FarLineCase{"LevelAboveTheSurface", -5000, -1, 5000, -1, {}},
                    FarLineCase{"UprightAcross", 4, -100000000, 4, 100000000, Run(4, 0, 59, false)},
                    FarLineCase{"UprightBackEndingInside", 6, 100000000, 6, 50,
                                Run(6, 51, 59, false)},
                    FarLineCase{"SlopedPastOneEdge", -10, -5, -2000000, 3000000, {}}),
    testing_support::CaseName());

TEST_F(DcTest, ASlopedThinLineRoundsToTheNearestPixel) {
    CPen pen(PS_SOLID, 1, kRed);
    dc_.SelectObject(&pen);
    dc_.MoveTo(0, 0);
    dc_.LineTo(10, 3);  // y = 0.3 x
    const int expected[10] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dc_.GetPixel(x, expected[x]), kRed) << "x " << x;
    EXPECT_EQ(dc_.GetPixel(10, 3), RGB(255, 255, 255));
}

TEST_F(DcTest, InvertingALineTwiceRestoresEveryPixel) {
    FillWithNoise();
    const QByteArray before = Bytes();
    for (int width : {1, 5}) {
        CPen pen(PS_SOLID, width, 0);
        dc_.SelectObject(&pen);
        dc_.SetROP2(R2_NOT);
        const QRgb start = bitmap_.Image().pixel(3, 7);
        for (int pass = 0; pass < 2; ++pass) {
            dc_.MoveTo(3, 7);
            dc_.LineTo(71, 44);
            dc_.MoveTo(70, 2);
            dc_.LineTo(10, 55);
            dc_.Rectangle(20, 10, 50, 40);
            dc_.SetPixel(0, 0, 0);  // make sure a pixel operation ends any painter
            if (pass == 0) {        // the first pass did invert: the start of the line has flipped
                EXPECT_EQ(bitmap_.Image().pixel(3, 7), start ^ 0x00FFFFFFu) << "width " << width;
                EXPECT_NE(Bytes().mid(4), before.mid(4)) << "width " << width;
            }
        }
        dc_.SetROP2(R2_COPYPEN);
    }
    // SetPixel ignores the raster operation: restore that one pixel by hand before comparing.
    const QByteArray after = Bytes();
    EXPECT_EQ(after.mid(4), before.mid(4));
}

TEST_F(DcTest, AnInvertedLineFlipsTheColourOfEachPixelOnce) {
    CPen pen(PS_SOLID, 1, 0);
    dc_.SelectObject(&pen);
    dc_.SetROP2(R2_NOT);
    dc_.MoveTo(0, 10);
    dc_.LineTo(20, 10);
    EXPECT_EQ(dc_.GetPixel(5, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc_.GetPixel(20, 10), RGB(255, 255, 255));
}

TEST_F(DcTest, ClipRectangleAndViewportOriginLimitAndShiftDrawing) {
    CPen pen(PS_SOLID, 1, kRed);
    dc_.SelectObject(&pen);
    dc_.SetViewportOrg(10, 0);
    dc_.SelectClipRect({0, 0, 20, 60});  // device columns 10..29
    dc_.MoveTo(-20, 5);
    dc_.LineTo(60, 5);
    dc_.SetViewportOrg(0, 0);
    const auto row = InkInRow(5);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.front(), 10);
    EXPECT_EQ(row.back(), 29);
}

TEST_F(DcTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(RGB(0, 0, 255));
    dc_.SelectObject(&pen);
    dc_.SelectObject(&brush);
    dc_.Rectangle(10, 10, 20, 15);
    EXPECT_EQ(InkBox(), QRect(10, 10, 10, 5));
    EXPECT_EQ(dc_.GetPixel(10, 10), kRed);
    EXPECT_EQ(dc_.GetPixel(19, 14), kRed);
    EXPECT_EQ(dc_.GetPixel(15, 12), RGB(0, 0, 255));
    dc_.FrameRect({30, 30, 34, 33}, CBrush(kRed));
    EXPECT_EQ(dc_.GetPixel(33, 32), kRed);
    EXPECT_EQ(dc_.GetPixel(31, 31), RGB(255, 255, 255));
}

TEST_F(DcTest, AWidePenDrawsRoundCapsWithoutAntialiasing) {
    CPen pen(PS_SOLID, 5, kRed);
    dc_.SelectObject(&pen);
    dc_.MoveTo(20, 30);
    dc_.LineTo(50, 30);
    dc_.SetPixel(0, 0, RGB(255, 255, 255));
    const QRect box = InkBox();
    EXPECT_GE(box.left(), 17);
    EXPECT_LE(box.right(), 53);
    EXPECT_GE(box.top(), 27);
    EXPECT_LE(box.bottom(), 33);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const COLORREF c = dc_.GetPixel(x, y);
            EXPECT_TRUE(c == kRed || c == RGB(255, 255, 255)) << x << "," << y;
        }
    }
}

// Two contexts on one picture, as a command's client context and the redraw it sends draw on
// one window: each drawing lands, in the order drawn, and Qt never refuses a painter.
TEST_F(DcTest, TwoContextsOnOnePictureDrawInTurn) {
    std::vector<std::string> warnings;
    static std::vector<std::string>* collected = nullptr;
    collected = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            collected->push_back(text.toStdString());
        });
    CDC other;
    other.CreateCompatibleDC(nullptr);
    other.SelectObject(&bitmap_);
    CPen wide(PS_SOLID, 3, kRed);
    CBrush blue(RGB(0, 0, 255));
    dc_.SelectObject(&wide);
    other.SelectObject(&wide);
    other.SelectObject(&blue);
    dc_.Ellipse(2, 2, 20, 20);       // the first context's painter opens
    other.Ellipse(30, 2, 48, 20);    // the second's, while the first's is open
    dc_.Ellipse(56, 2, 74, 20);      // the first again
    other.Rectangle(2, 30, 20, 50);  // the second again
    qInstallMessageHandler(previous);
    EXPECT_EQ(dc_.GetPixel(11, 2), kRed);
    EXPECT_EQ(dc_.GetPixel(39, 11), RGB(0, 0, 255)) << "the second context's ellipse";
    EXPECT_EQ(dc_.GetPixel(65, 2), kRed);
    EXPECT_EQ(dc_.GetPixel(11, 40), RGB(0, 0, 255));
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

// A context keeps the Qt fonts of the last fonts selected, and the width of the text measured
// last in each; each of these fonts differs from the one before it in one thing (height,
// weight, slant, underline, strike-out, face), and there are more of them than it keeps, twice
// over: every text measures and draws as it does in a context that never had another font or
// text.
TEST_F(DcTest, EachFontMeasuresAndDrawsAsInAContextOfItsOwn) {
    std::vector<LogFont> fonts;
    for (const char* face : {"Arial", "DejaVu Serif"}) {
        for (int height : {9, 11, 13, 15, 17}) {
            LogFont lf;
            lf.faceName = face;
            lf.height = height;
            fonts.push_back(lf);
            lf.weight = 700;
            fonts.push_back(lf);
            lf.italic = 1;
            fonts.push_back(lf);
            lf.underline = 1;
            fonts.push_back(lf);
            lf.strikeOut = 1;
            fonts.push_back(lf);
        }
    }
    ASSERT_EQ(fonts.size(), 50u);
    CBitmap ownBitmap;
    ASSERT_TRUE(ownBitmap.CreateBitmap(80, 60));
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            const int y = static_cast<int>(i % 3) * 20;
            CFont font;
            font.CreateFontIndirect(fonts[i]);
            // Another text measured first, then a text drawn centred (its width places it),
            // then measured.
            const auto run = [&](CDC& dc) {
                dc.SelectObject(&font);
                dc.SetTextAlign(TA_CENTER | TA_TOP);
                dc.FillSolidRect({0, 0, 80, 60}, RGB(255, 255, 255));
                const CSize other = dc.GetTextExtent("Wide Rd");
                dc.TextOut(40, y, "Wg 1");
                const CSize drawn = dc.GetTextExtent("Wg 1");
                dc.SetTextAlign(TA_LEFT | TA_TOP);
                dc.SelectObject(static_cast<CFont*>(nullptr));
                return std::pair{other, drawn};
            };
            const auto [other, drawn] = run(dc_);
            CDC own;
            own.CreateCompatibleDC(nullptr);
            own.SelectObject(&ownBitmap);
            const auto [ownOther, ownDrawn] = run(own);
            own.SelectObject(static_cast<CBitmap*>(nullptr));
            dc_.SelectObject(static_cast<CBitmap*>(nullptr));

            EXPECT_EQ(other.cx, ownOther.cx) << "font " << i;
            EXPECT_EQ(other.cy, ownOther.cy) << "font " << i;
            EXPECT_EQ(drawn.cx, ownDrawn.cx) << "font " << i;
            EXPECT_NE(other.cx, drawn.cx) << "font " << i;
            EXPECT_EQ(bitmap_.Image(), ownBitmap.Image()) << "font " << i;
            dc_.SelectObject(&bitmap_);
        }
    }
}

// ---- One context, many drawings ----

// One drawing: the context's pen, raster operation, viewport origin and clip, then a line.
struct Drawing {
    int width;
    COLORREF colour;
    int rop2;
    CPoint origin;
    CRect clip;  // empty: none
    int x1, y1, x2, y2;
};

// Draws `d` on `dc`, changing only what differs from `before` (everything without it).
void Draw(CDC& dc, CPen& pen, const Drawing& d, const Drawing* before) {
    dc.SelectObject(&pen);
    if (!before || before->rop2 != d.rop2) dc.SetROP2(d.rop2);
    if (!before || before->origin.x != d.origin.x || before->origin.y != d.origin.y) {
        dc.SetViewportOrg(d.origin.x, d.origin.y);
    }
    const auto sameClip = [](const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    if (!before || !sameClip(before->clip, d.clip)) {
        if (d.clip.Width() > 0) {
            dc.SelectClipRect(d.clip);
        } else {
            dc.SelectClipNone();
        }
    }
    dc.MoveTo(d.x1, d.y1);
    dc.LineTo(d.x2, d.y2);
}

// Wide lines (drawn by the painter) and thin ones (set pixel by pixel) over and across each
// other, with the pen alone, the raster operation, the origin or the clip changing between
// them: one context drawing them all in turn, changing only what changes, leaves the pixels
// that a context of its own for each drawing leaves, drawn in the same order on noise.
TEST_F(DcTest, DrawingsInOneContextLandAsEachInAContextOfItsOwn) {
    const std::vector<Drawing> drawings = {
        {5, kRed, R2_COPYPEN, {}, {}, 5, 10, 70, 12},
        {3, RGB(0, 160, 0), R2_COPYPEN, {}, {}, 5, 14, 70, 8},
        {5, RGB(0, 0, 255), R2_COPYPEN, {}, {}, 5, 4, 70, 16},
        {1, RGB(0, 0, 255), R2_COPYPEN, {}, {}, 5, 10, 70, 12},
        {3, RGB(0, 160, 0), R2_COPYPEN, {}, {}, 10, 5, 12, 50},
        {1, RGB(0, 0, 255), R2_COPYPEN, {}, {}, 0, 30, 79, 31},
        {4, kRed, R2_NOT, {}, {}, 3, 40, 60, 20},
        {1, 0, R2_NOT, {}, {}, 3, 41, 60, 21},
        {4, RGB(0, 160, 0), R2_COPYPEN, {}, {}, 3, 42, 60, 22},
        {6, RGB(90, 90, 0), R2_COPYPEN, {6, -3}, {}, 20, 20, 40, 45},
        {1, kRed, R2_COPYPEN, {6, -3}, {}, 20, 20, 40, 45},
        {4, RGB(0, 0, 255), R2_COPYPEN, {}, {30, 0, 50, 60}, 0, 50, 79, 50},
        {1, RGB(0, 160, 0), R2_COPYPEN, {}, {30, 0, 50, 60}, 0, 52, 79, 52},
        {2, kRed, R2_COPYPEN, {-2, 4}, {10, 10, 70, 55}, 60, 5, 61, 6},
        {7, RGB(0, 160, 0), R2_COPYPEN, {}, {}, 66, 45, 66, 45},
        {3, RGB(0, 0, 255), R2_COPYPEN, {}, {}, 70, 2, 40, 58}};
    FillWithNoise();
    CBitmap ownBitmap;
    ASSERT_TRUE(ownBitmap.CreateBitmap(80, 60));
    ownBitmap.Image() = bitmap_.Image().copy();
    std::vector<CPen> pens;
    for (const Drawing& d : drawings) pens.emplace_back(PS_INSIDEFRAME, d.width, d.colour);
    for (size_t i = 0; i < drawings.size(); ++i) {
        Draw(dc_, pens[i], drawings[i], i == 0 ? nullptr : &drawings[i - 1]);
        CDC own;
        own.CreateCompatibleDC(nullptr);
        own.SelectObject(&ownBitmap);
        Draw(own, pens[i], drawings[i], nullptr);
        own.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    dc_.SelectObject(static_cast<CBitmap*>(nullptr));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(bitmap_.Image().pixel(x, y), ownBitmap.Image().pixel(x, y)) << x << "," << y;
        }
    }
}

// A copy of the picture taken between drawings keeps what it was copied with, whether the
// context's painter was open then (the copy has pixels of its own at once) or not (it shares
// the picture's until either is drawn on): thin and wide lines drawn after it land on the
// picture alone.
TEST_F(DcTest, APictureCopiedBetweenDrawingsKeepsWhatItWasCopiedWith) {
    CPen wide(PS_INSIDEFRAME, 5, kRed);
    CPen thin(PS_INSIDEFRAME, 1, RGB(0, 0, 255));
    const auto line = [&](CPen& pen, int y) {
        dc_.SelectObject(&pen);
        dc_.MoveTo(10, y);
        dc_.LineTo(60, y);
    };
    for (const bool painterOpen : {true, false}) {
        line(wide, 10);
        if (!painterOpen) {
            dc_.SelectObject(static_cast<CBitmap*>(nullptr));  // ends the painter
            dc_.SelectObject(&bitmap_);
        }
        const QImage copy = bitmap_.Image();
        const QImage before = copy.copy();  // pixels of its own
        line(thin, 30);
        line(wide, 50);
        line(thin, 52);
        dc_.SelectObject(static_cast<CBitmap*>(nullptr));
        EXPECT_EQ(copy, before) << painterOpen;
        EXPECT_EQ(bitmap_.Image().pixel(30, 10), qRgb(255, 0, 0)) << painterOpen;
        EXPECT_EQ(bitmap_.Image().pixel(30, 30), qRgb(0, 0, 255)) << painterOpen;
        EXPECT_EQ(bitmap_.Image().pixel(30, 50), qRgb(255, 0, 0)) << painterOpen;
        EXPECT_EQ(bitmap_.Image().pixel(30, 52), qRgb(0, 0, 255)) << painterOpen;
        dc_.SelectObject(&bitmap_);
        bitmap_.Image().fill(qRgb(255, 255, 255));
    }
}

// ---- Short wide lines ----

struct ShortWideCase {
    std::string name;
    int width;
    int rop2;
    CPoint origin;  // viewport origin
    CRect clip;     // logical; empty: none
};

class ShortWideLineTest : public DcTest, public testing::WithParamInterface<ShortWideCase> {};

// Lines of a wide pen in each of the nine directions of at most a pixel (the dot of a segment
// shorter than a pixel, and a line of no length), each after a longer line of the same pen, at
// positions all over the picture and past its edges, on noise: every pixel is what QPainter
// draws on a copy of the picture for the same lines with the pen the context gives it (round
// caps and joins, no antialiasing), the same viewport origin, clip and raster operation. Each
// direction on a picture of its own, its dots apart from one another.
TEST_P(ShortWideLineTest, LandsOnThePixelsQPainterGivesIt) {
    const ShortWideCase& c = GetParam();
    CPen pen(PS_INSIDEFRAME, c.width, kRed);
    QPen qpen(QColor(255, 0, 0));
    qpen.setWidth(c.width);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    const int step = c.width + 9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            FillWithNoise();
            QImage expected = bitmap_.Image().copy();
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(qpen);
            painter.setCompositionMode(c.rop2 == R2_NOT ? QPainter::RasterOp_NotDestination
                                                        : QPainter::CompositionMode_SourceOver);
            painter.translate(c.origin.x, c.origin.y);
            if (c.clip.Width() > 0) {
                painter.setClipRect(
                    QRect(c.clip.left, c.clip.top, c.clip.Width(), c.clip.Height()));
            }
            dc_.SelectObject(&bitmap_);
            dc_.SelectObject(&pen);
            dc_.SetROP2(c.rop2);
            dc_.SetViewportOrg(c.origin.x, c.origin.y);
            if (c.clip.Width() > 0) dc_.SelectClipRect(c.clip);
            for (int y = -6; y < 68; y += step) {
                for (int x = -7; x < 90; x += step) {
                    dc_.MoveTo(x, y);
                    dc_.LineTo(x + 4, y + 2);
                    dc_.MoveTo(x + 2, y + 4);
                    dc_.LineTo(x + 2 + dx, y + 4 + dy);
                    painter.drawLine(x, y, x + 4, y + 2);
                    painter.drawLine(x + 2, y + 4, x + 2 + dx, y + 4 + dy);
                }
            }
            painter.end();
            dc_.SelectObject(static_cast<CBitmap*>(nullptr));  // ends the context's painter
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 80; ++x) {
                    ASSERT_EQ(bitmap_.Image().pixel(x, y), expected.pixel(x, y))
                        << "direction " << dx << "," << dy << " pixel " << x << "," << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShortWideLineTest,
    testing::Values(ShortWideCase{"Width2", 2, R2_COPYPEN, {}, {}},
                    ShortWideCase{"Width3", 3, R2_COPYPEN, {}, {}},
                    ShortWideCase{"Width4", 4, R2_COPYPEN, {}, {}},
                    ShortWideCase{"Width7", 7, R2_COPYPEN, {}, {}},
                    ShortWideCase{"Width32", 32, R2_COPYPEN, {}, {}},
                    ShortWideCase{"Width33", 33, R2_COPYPEN, {}, {}},
                    ShortWideCase{"OriginAndClip", 3, R2_COPYPEN, {7, -4}, {5, 9, 61, 50}},
                    ShortWideCase{"Inverted", 3, R2_NOT, {}, {}}),
    testing_support::CaseName());

TEST_F(DcTest, FontHeightIsTheCellHeight) {
    for (int height : {8, 13, 15, 24, 40}) {
        CFont font;
        LogFont lf;
        lf.height = height;
        lf.faceName = "Arial";
        font.CreateFontIndirect(lf);
        dc_.SelectObject(&font);
        const CSize extent = dc_.GetTextExtent("Main St");
        EXPECT_NEAR(extent.cy, height, 1) << height;
        EXPECT_GT(extent.cx, 0);
        dc_.SelectObject(static_cast<CFont*>(nullptr));
    }
}

struct TextCase {
    const char* name;
    unsigned align;
    int escapement;
};

class TextAlignTest : public DcTest, public testing::WithParamInterface<TextCase> {};

// The text lands where its alignment puts it: the reference point is the left, centre or
// right end of the top, baseline or bottom edge of the text's cell, turned with the text.
// Tolerance: 2 pixels (glyph side bearings and rounding of the rotation).
TEST_P(TextAlignTest, TextLandsWhereTheAlignmentRulePutsIt) {
    ASSERT_TRUE(bitmap_.CreateBitmap(200, 200));
    dc_.SelectObject(&bitmap_);
    CFont font;
    LogFont lf;
    lf.height = 20;
    lf.escapement = GetParam().escapement;
    font.CreateFontIndirect(lf);
    dc_.SelectObject(&font);
    dc_.SetBkMode(TRANSPARENT);
    dc_.SetTextAlign(GetParam().align);
    dc_.TextOut(100, 100, "HHHH");
    const CSize extent = dc_.GetTextExtent("HHHH");
    const QFontMetrics metrics(MakeQFont(lf));
    // The cell in the text's frame, relative to the reference point.
    int left = 0;
    if ((GetParam().align & TA_CENTER) == TA_CENTER) {
        left = -extent.cx / 2;
    } else if (GetParam().align & TA_RIGHT) {
        left = -extent.cx;
    }
    int top = 0;
    if ((GetParam().align & TA_BASELINE) == TA_BASELINE) {
        top = -metrics.ascent();
    } else if (GetParam().align & TA_BOTTOM) {
        top = -extent.cy;
    }
    // Capital H fills the cell from the cap height to the baseline.
    const QRect cell(left, top + metrics.ascent() - metrics.capHeight(), extent.cx,
                     metrics.capHeight());
    QRect expected;
    switch (GetParam().escapement) {
        case 0:
            expected = cell.translated(100, 100);
            break;
        case 900:  // turned counter-clockwise: the text runs upward
            expected = QRect(100 + cell.top(), 100 - cell.right() - 1, cell.height(), cell.width());
            break;
        default:  // 1800: upside down, running left
            expected =
                QRect(100 - cell.right() - 1, 100 - cell.bottom() - 1, cell.width(), cell.height());
            break;
    }
    const QRect ink = InkBox();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), expected.left(), 2);
    EXPECT_NEAR(ink.right(), expected.right(), 2);
    EXPECT_NEAR(ink.top(), expected.top(), 2);
    EXPECT_NEAR(ink.bottom(), expected.bottom(), 2);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         testing::Values(TextCase{"LeftTop", TA_LEFT | TA_TOP, 0},
                                         TextCase{"CenterBottom", TA_CENTER | TA_BOTTOM, 0},
                                         TextCase{"RightBaseline", TA_RIGHT | TA_BASELINE, 0},
                                         TextCase{"LeftBottomTurned90", TA_LEFT | TA_BOTTOM, 900},
                                         TextCase{"CenterTopTurned90", TA_CENTER | TA_TOP, 900},
                                         TextCase{"LeftTopTurned180", TA_LEFT | TA_TOP, 1800}),
                         testing_support::CaseName());

TEST_F(DcTest, StretchBltCopiesAndScalesBetweenPictures) {
    CBitmap small;
    ASSERT_TRUE(small.CreateBitmap(4, 2));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    source.SelectObject(&small);
    source.FillSolidRect({0, 0, 2, 2}, kRed);
    EXPECT_TRUE(dc_.StretchBlt(10, 10, 8, 4, &source, 0, 0, 4, 2));
    dc_.SetPixel(0, 0, RGB(255, 255, 255));
    EXPECT_EQ(InkBox(), QRect(10, 10, 4, 4));
    EXPECT_TRUE(dc_.BitBlt(0, 40, 4, 2, &source, 0, 0));
    EXPECT_EQ(dc_.GetPixel(1, 41), kRed);
    EXPECT_EQ(dc_.GetPixel(2, 41), RGB(255, 255, 255));
}

// A context on a picture that someone else shows, as the windowing layer's view screens are.
class ScreenDc : public CDC {
  public:
    ScreenDc(QImage* screen, Presenter presenter) { SetSurface(screen, std::move(presenter)); }
};

TEST_F(DcTest, AScreenContextDrawsOnItsPictureAndCallsThePresenterAfterEachDrawing) {
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(qRgb(255, 255, 255));
    int presented = 0;
    ScreenDc screenDc(&screen, [&presented] { ++presented; });
    CPen pen(PS_SOLID, 1, kRed);
    screenDc.SelectObject(&pen);
    screenDc.MoveTo(0, 3);
    EXPECT_EQ(presented, 0);  // moving draws nothing
    screenDc.LineTo(6, 3);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(screen.pixel(5, 3), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(6, 3), qRgb(255, 255, 255));
    EXPECT_EQ(screenDc.GetPixel(5, 3), kRed);
    EXPECT_EQ(presented, 1);  // reading draws nothing
    screenDc.FillSolidRect({10, 10, 20, 20}, RGB(0, 128, 0));
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(screen.pixel(19, 19), qRgb(0, 128, 0));
    // A memory context made from it leaves the screen and its presenter.
    screenDc.CreateCompatibleDC(nullptr);
    screenDc.SelectObject(&bitmap_);
    screenDc.SetPixel(1, 1, kRed);
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(dc_.GetPixel(1, 1), kRed);
}

// Two contexts of one window take turns on its picture, as a command's context and the redraw
// it sends do, with thin lines (set pixel by pixel) between the wide ones (painted): every line
// lands in the order drawn, whichever painter is open on the picture meanwhile.
TEST_F(DcTest, TwoScreenContextsMixThinAndWideLinesInTurn) {
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(qRgb(255, 255, 255));
    ScreenDc first(&screen, [] {});
    ScreenDc second(&screen, [] {});
    CPen wide(PS_SOLID, 3, kRed);
    CPen thin(PS_SOLID, 1, RGB(0, 0, 255));
    const auto line = [](CDC& dc, CPen& pen, int x1, int y1, int x2, int y2) {
        dc.SelectObject(&pen);
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    line(first, wide, 2, 5, 30, 5);     // the first's painter opens
    line(second, thin, 15, 0, 15, 29);  // across it, while it is open
    line(first, wide, 2, 20, 30, 20);   // over the thin line
    line(second, wide, 25, 0, 25, 29);  // the second's painter: over both wide lines
    line(first, thin, 2, 25, 30, 25);   // over the second's wide line
    EXPECT_EQ(screen.pixel(15, 5), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(15, 10), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(15, 20), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(25, 5), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(25, 25), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(20, 25), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(10, 12), qRgb(255, 255, 255));
}

}  // namespace

namespace {

// Printing needs no printer class: any paged device takes the pages, here a PDF writer.
TEST(PagedDeviceDcTest, DrawsOnAPdfWriterWithItsMetricsAsDeviceCaps) {
    testing_support::PaintTestApp();
    QPdfWriter writer(QStringLiteral("page.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    CDC dc;
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_FALSE(dc.StartDoc());
    dc.AttachPrinter(&writer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.Surface(), nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), writer.width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), writer.height());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 2000);  // A4 at 300 dpi: about 2480 pixels
    ASSERT_TRUE(dc.StartDoc());
    EXPECT_TRUE(dc.StartPage());
    CPen pen(PS_SOLID, 2, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(100, 100);
    dc.LineTo(2000, 1500);
    EXPECT_TRUE(dc.TextOut(100, 200, "Main St"));
    EXPECT_TRUE(dc.EndPage());
    ASSERT_TRUE(dc.EndDoc());
    const std::string pdf = testing_support::ReadFileText("page.pdf");
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
}

}  // namespace
