// The georeferenced background bitmap of the full redraw: placed by the first open map's
// projection at its corners' screen points, also when they lie far outside the window; files
// it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "project/project_record.h"
#include "tests/app/map_view_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::ByteWriter;

// The four quadrants of the bitmap, as the screen shows them.
constexpr QRgb kTopLeft = 0xFFFF0000;
constexpr QRgb kTopRight = 0xFF00FF00;
constexpr QRgb kBottomLeft = 0xFF0000FF;
constexpr QRgb kBottomRight = 0xFFFFFF00;

// A bitmap file of width x height pixels at `bits` per pixel whose four quadrants have the
// colours above; 8 bits with a 256-entry colour table (entries 0..3 used), 24 and 32 without
// (32 with the three bit-field masks).
void WriteQuadrants(const std::string& path, int width, int height, int bits) {
    const QRgb colours[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const uint32_t table = bits == 8 ? 1024u : bits == 32 || bits == 16 ? 12u : 0u;
    const uint32_t image = static_cast<uint32_t>(rowBytes * height);
    ByteWriter w;
    w.Raw("BM").U32(54 + table + image).U16(0).U16(0).U32(54 + table);
    w.U32(40).I32(width).I32(height).U16(1).U16(static_cast<uint16_t>(bits));
    w.U32(bits == 32 || bits == 16 ? 3u : 0u).U32(image).I32(0).I32(0).U32(0).U32(0);
    if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < 4 ? colours[i] : 0;
            w.U8(static_cast<uint8_t>(qBlue(c))).U8(static_cast<uint8_t>(qGreen(c)));
            w.U8(static_cast<uint8_t>(qRed(c))).U8(0);
        }
    } else if (bits == 32) {
        w.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    } else if (bits == 16) {
        w.U32(0x7C00).U32(0x03E0).U32(0x001F);
    }
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // rows from the bottom up
        size_t written = 0;
        for (int x = 0; x < width; ++x) {
            const int q = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            const QRgb c = colours[q];
            if (bits == 8) {
                w.U8(static_cast<uint8_t>(q));
                written += 1;
            } else if (bits == 16) {
                w.U16(static_cast<uint16_t>(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) |
                                            (qBlue(c) >> 3)));
                written += 2;
            } else {
                w.U8(static_cast<uint8_t>(qBlue(c))).U8(static_cast<uint8_t>(qGreen(c)));
                w.U8(static_cast<uint8_t>(qRed(c)));
                written += 3;
                if (bits == 32) {
                    w.U8(0);
                    written += 1;
                }
            }
        }
        w.Zeros(static_cast<size_t>(rowBytes) - written);
    }
    w.WriteTo(path);
}

// The corners: upper-left (39.0075, -95.01), lower-right (38.9925, -94.99), near the default
// projection's origin (39, -95) of the fixture's map.
constexpr double kTop = 39.0075;
constexpr double kLeft = -95.01;
constexpr double kBottom = 38.9925;
constexpr double kRight = -94.99;

class BackgroundBitmapTest : public testing_support::MapViewTest {
  protected:
    void SetUp() override {
        MapViewTest::SetUp();
        testing_support::MapContent map;  // no lines: only its projection counts
        map.mp1.minX = 999000000;
        map.mp1.minY = 999000000;
        map.mp1.maxX = 1001000000;
        map.mp1.maxY = 1001000000;
        testing_support::WriteMap("bg", map);
        char name[256] = "bg";
        ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
        g_Project.bitmapTopLatitude = kTop;
        g_Project.bitmapLeftLongitude = kLeft;
        g_Project.bitmapBottomLatitude = kBottom;
        g_Project.bitmapRightLongitude = kRight;
        // The expected corners, map units.
        LambertProjection p;
        ASSERT_EQ(p.Setup(33.0, 45.0, 39.0, -95.0, 5.0), 1);
        ASSERT_EQ(p.ToMap(x1_, y1_, kTop, kLeft), 1);
        ASSERT_EQ(p.ToMap(x2_, y2_, kBottom, kRight), 1);
    }
    void TearDown() override {
        g_MapSet.CloseMap(0);
        MapViewTest::TearDown();
    }
    void UseBitmap(const std::string& name) {
        std::memset(g_Project.backgroundBitmap, 0, sizeof g_Project.backgroundBitmap);
        std::strncpy(g_Project.backgroundBitmap, name.c_str(),
                     sizeof g_Project.backgroundBitmap - 1);
    }
    // Redraws on the window of `unitsPerPixel` map units a pixel centred on (cx, cy).
    void Redraw(int32_t cx, int32_t cy, int32_t unitsPerPixel) {
        view_->Transform().SetWindow(cx - 400 * unitsPerPixel, cy - 300 * unitsPerPixel,
                                     cx + 400 * unitsPerPixel, cy + 300 * unitsPerPixel);
        view_->SendMessage(kMsgRedrawMap);
    }
    // The first x of row y (from `from` on) whose pixel differs from that at `from`.
    int ChangeInRow(int y, int from) const {
        const QRgb first = ScreenPixel(from, y);
        for (int x = from + 1; x < kWidth; ++x) {
            if (ScreenPixel(x, y) != first) return x;
        }
        return kWidth;
    }
    int ChangeInColumn(int x, int from) const {
        const QRgb first = ScreenPixel(x, from);
        for (int y = from + 1; y < kHeight; ++y) {
            if (ScreenPixel(x, y) != first) return y;
        }
        return kHeight;
    }

    int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

TEST_F(BackgroundBitmapTest, An8BitBitmapLandsAtItsCornersWithItsSeamsHalfway) {
    WriteQuadrants("quad.bmp", 40, 20, 8);
    UseBitmap("quad.bmp");
    // 1,000 map units a pixel about the bitmap's middle.
    Redraw((x1_ + x2_) / 2, (y1_ + y2_) / 2, 1000);
    const PointF a = view_->Transform().WorldToScreenF(x1_, y1_);
    const PointF b = view_->Transform().WorldToScreenF(x2_, y2_);
    ASSERT_GT(b.x - a.x, 100.0);
    ASSERT_GT(b.y - a.y, 100.0);
    const int row = static_cast<int>((a.y + b.y) / 2 - (b.y - a.y) / 4);  // in the top half
    const int column = static_cast<int>((a.x + b.x) / 2 - (b.x - a.x) / 4);
    // Left edge, seam, right edge along the row.
    EXPECT_EQ(ScreenPixel(0, row), kBackgroundRgb);
    EXPECT_NEAR(ChangeInRow(row, 0), a.x, 1.0);
    EXPECT_EQ(ScreenPixel(static_cast<int>(a.x) + 2, row), kTopLeft);
    EXPECT_NEAR(ChangeInRow(row, static_cast<int>(a.x) + 2), (a.x + b.x) / 2, 1.0);
    EXPECT_EQ(ScreenPixel(static_cast<int>(b.x) - 2, row), kTopRight);
    EXPECT_NEAR(ChangeInRow(row, static_cast<int>(b.x) - 2), b.x, 1.0);
    // Top edge, seam, bottom edge down the column.
    EXPECT_NEAR(ChangeInColumn(column, 0), a.y, 1.0);
    EXPECT_NEAR(ChangeInColumn(column, static_cast<int>(a.y) + 2), (a.y + b.y) / 2, 1.0);
    EXPECT_EQ(ScreenPixel(column, static_cast<int>(b.y) - 2), kBottomLeft);
    EXPECT_NEAR(ChangeInColumn(column, static_cast<int>(b.y) - 2), b.y, 1.0);
    EXPECT_EQ(ScreenPixel(static_cast<int>(b.x) - 2, static_cast<int>(b.y) - 2), kBottomRight);
}

// One map unit a pixel about the bitmap's middle: its corners lie some 200,000 pixels away,
// far beyond the 16-bit screen range; the seams still cross at the window's centre.
TEST_F(BackgroundBitmapTest, CornersFarOutsideTheWindowStillPlaceTheVisiblePart) {
    WriteQuadrants("quad.bmp", 40, 20, 8);
    UseBitmap("quad.bmp");
    const int32_t cx = (x1_ + x2_) / 2;
    const int32_t cy = (y1_ + y2_) / 2;
    Redraw(cx, cy, 1);
    const PointF a = view_->Transform().WorldToScreenF(x1_, y1_);
    ASSERT_LT(a.x, -32768.0);
    const PointF c = view_->Transform().WorldToScreenF(cx, cy);
    EXPECT_EQ(ScreenPixel(10, 10), kTopLeft);
    EXPECT_EQ(ScreenPixel(kWidth - 10, 10), kTopRight);
    EXPECT_EQ(ScreenPixel(10, kHeight - 10), kBottomLeft);
    EXPECT_EQ(ScreenPixel(kWidth - 10, kHeight - 10), kBottomRight);
    EXPECT_NEAR(ChangeInRow(10, 10), c.x, 1.0);
    EXPECT_NEAR(ChangeInColumn(10, 10), c.y, 1.0);
}

struct RefusedCase {
    const char* name;
    int bits;         // 0: a malformed file; -1: no file; -2: no name
    const char* box;  // nullptr: no box
};

class BackgroundRefusedTest : public BackgroundBitmapTest,
                              public testing::WithParamInterface<RefusedCase> {};

TEST_P(BackgroundRefusedTest, DrawsNothing) {
    const RefusedCase& c = GetParam();
    if (c.bits > 0) WriteQuadrants("bg.bmp", 40, 20, c.bits);
    if (c.bits == 0) testing_support::WriteFileText("bg.bmp", "BM and nothing that fits");
    UseBitmap(c.bits == -2 ? "" : "bg.bmp");
    seam_.TakeBoxTexts();
    Redraw((x1_ + x2_) / 2, (y1_ + y2_) / 2, 1000);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(ScreenPixel(400, 300), kBackgroundRgb);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BackgroundRefusedTest,
    testing::Values(RefusedCase{"SixteenBits", 16, "* Image must have less than 256 colors"},
                    RefusedCase{"TwentyFourBits", 24, "* Image must have less than 256 colors"},
                    RefusedCase{"ThirtyTwoBits", 32, "* Image must have less than 256 colors"},
                    RefusedCase{"Malformed", 0, "* Can't get BMP handle"},
                    RefusedCase{"MissingFile", -1, nullptr}, RefusedCase{"EmptyName", -2, nullptr}),
    testing_support::CaseName());

}  // namespace
