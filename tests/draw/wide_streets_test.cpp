// Wide streets in pixels: the joint of a T-junction, the cap of a dead end, lane and centre
// lines, the fill switched off by a negative pattern code, the 1,500-segment limit and a street
// reaching far beyond the window.
#include "draw/wide_streets.h"

#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/drawing_state.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::TestPicture;
using Pixel = std::pair<int, int>;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;     // outlines (colour A)
constexpr uint32_t kGreen = 0x0000FF00;   // fill (colour 1)
constexpr uint32_t kBlue = 0x00FF0000;    // lane lines (colour 2)
constexpr uint32_t kYellow = 0x0000FFFF;  // centre lines (colour 3)
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int kWideType = 1;

// A 200 x 200 viewport on the window 1000..1200 both ways: one map unit a pixel, map (x, y) is
// pixel (x - 1000, 200 - (y - 1000)).
constexpr int kSize = 200;

// Pixel (x, y) as map units.
int32_t Mx(int x) {
    return 1000 + x;
}
int32_t My(int y) {
    return 1000 + kSize - y;
}

testing_support::LineFields Street(int x1, int y1, int x2, int y2, uint32_t flags = 3u << 16) {
    return {
        .type = kWideType, .flags = flags, .x1 = Mx(x1), .y1 = My(y1), .x2 = Mx(x2), .y2 = My(y2)};
}

void WriteStreets(const std::vector<testing_support::LineFields>& lines) {
    testing_support::MapContent c;
    c.lines = lines;
    c.mp1.minX = INT32_MAX;
    c.mp1.minY = INT32_MAX;
    c.mp1.maxX = INT32_MIN;
    c.mp1.maxY = INT32_MIN;
    for (const auto& l : lines) {
        c.mp1.minX = std::min({c.mp1.minX, l.x1, l.x2});
        c.mp1.minY = std::min({c.mp1.minY, l.y1, l.y2});
        c.mp1.maxX = std::max({c.mp1.maxX, l.x1, l.x2});
        c.mp1.maxY = std::max({c.mp1.maxY, l.y1, l.y2});
    }
    testing_support::WriteMap("w", c);
}

class WideStreetsTest : public testing::Test {
  protected:
    void SetUp() override {
        g_Printing = 0;
        testing_support::WriteFileText("Vx32.tok", "+---\n0 0 0\n0 0\n10 0\n-64 -64\n");
        tokens_.Load("Vx32.tok");
        LineStyleRecord plain{};
        plain.Init();
        plain.colorA = kRed;
        plain.colorB = kNone;
        plain.on = 1;
        plain.showRange = 1000000;
        styles_.assign(kLineTypes, plain);
        styles_[kWideType].widened = 1;
        styles_[kWideType].wideWidth = 10;
        transform_.SetViewport(0, 0, kSize, kSize);
        transform_.SetWindow(1000, 1000, 1000 + kSize, 1000 + kSize);
        wide_ = TokenStyleRecord{};
        wide_.showRange = 1000;
        wide_.code = 0;
        wide_.kind = 0;
        wide_.color1 = kGreen;
        wide_.color2 = kBlue;
        wide_.color3 = kYellow;
        wide_.laneLines = 1;
    }
    StreetPassInput Input() {
        StreetPassInput input{
            .transform = &transform_,
            .styles = std::span<const LineStyleRecord, kLineTypes>(styles_.data(), kLineTypes)};
        input.tokens = &tokens_;
        input.oneWay.code = -1;
        input.drawMode = 2;
        input.windowWidth = kSize;
        return input;
    }
    // The widening on map "w", then the streets pass as the view runs it.
    int16_t Draw(const std::vector<testing_support::LineFields>& lines) {
        WriteStreets(lines);
        MapSet set;
        char name[256] = "w";
        EXPECT_EQ(set.OpenMap(0, name), 1);
        StreetPassInput input = Input();
        const int16_t drawn = DrawWideStreets(picture_.Dc(), set, input, wide_, {});
        input.wideDrawn = drawn == 1;
        DrawStreets(&picture_.Dc(), set, input, {});
        return drawn;
    }
    uint32_t At(int x, int y) { return picture_.Dc().GetPixel(x, y); }
    std::vector<Pixel> PixelsOf(uint32_t colour) {
        std::vector<Pixel> v;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (At(x, y) == colour) v.emplace_back(x, y);
            }
        }
        return v;
    }
    // The number of 4-connected regions of pixels of `colour`.
    int Regions(uint32_t colour) {
        std::set<Pixel> left;
        for (const Pixel& p : PixelsOf(colour)) left.insert(p);
        int regions = 0;
        while (!left.empty()) {
            ++regions;
            std::queue<Pixel> q;
            q.push(*left.begin());
            left.erase(left.begin());
            while (!q.empty()) {
                const auto [x, y] = q.front();
                q.pop();
                for (const Pixel& n :
                     {Pixel{x + 1, y}, Pixel{x - 1, y}, Pixel{x, y + 1}, Pixel{x, y - 1}}) {
                    if (left.erase(n) == 1) q.push(n);
                }
            }
        }
        return regions;
    }

    TestPicture picture_{kSize, kSize};
    TokenTable tokens_;
    std::vector<LineStyleRecord> styles_;
    ViewTransform transform_;
    TokenStyleRecord wide_{};
};

// A street along row 100 from x 50 to 150 in two segments, and a stem from its middle down to
// row 150: bands 10 pixels wide (edges 5 to either side).
TEST_F(WideStreetsTest, ATJunctionIsOneFillWithAnOpenMouth) {
    ASSERT_EQ(
        Draw({Street(50, 100, 100, 100), Street(100, 100, 150, 100), Street(100, 100, 100, 150)}),
        1);
    EXPECT_EQ(Regions(kGreen), 1);
    // The joint: no background inside it, and the street's lower outline does not cross the
    // stem's mouth (x 97..103 between the street's middle and the stem's).
    for (int y = 96; y <= 112; ++y) {
        for (int x = 97; x <= 103; ++x) {
            EXPECT_NE(At(x, y), kWhite) << x << "," << y;
            EXPECT_NE(At(x, y), kRed) << x << "," << y;
        }
    }
    // The band is 10 pixels wide away from the joint: fill strictly between the outlines.
    EXPECT_EQ(At(70, 95), kRed);
    EXPECT_EQ(At(70, 105), kRed);
    EXPECT_EQ(At(70, 100), kGreen);
    // The stem's direction is stored in whole half degrees: trunc(2 x 89.99...) = 179, so its
    // right edge leans a little inwards and lies on x 104 at row 130.
    EXPECT_EQ(At(95, 130), kRed);
    EXPECT_EQ(At(104, 130), kRed);
    EXPECT_EQ(At(100, 130), kGreen);
    // The upper outline runs on across the joint.
    for (int x = 60; x <= 140; ++x) EXPECT_EQ(At(x, 95), kRed) << x;
}

// A lone street along row 100 from x 50 to 150: both ends free, each with the rounded cap whose
// tip lies half the band's width (5 pixels) beyond the end.
TEST_F(WideStreetsTest, ADeadEndGetsARoundedCap) {
    ASSERT_EQ(Draw({Street(50, 100, 150, 100)}), 1);
    const std::vector<int> row = picture_.InkInRow(100);
    ASSERT_FALSE(row.empty());
    EXPECT_NEAR(row.front(), 45, 1);
    EXPECT_NEAR(row.back(), 155, 1);
    // The 45-degree points: 0.7 x 5 from the end's middle, at (150 + 3.5 x 1.41...) nearly.
    EXPECT_NE(At(153, 103), kWhite);
    EXPECT_NE(At(153, 97), kWhite);
    // The cap is round, not square: the band's corners beyond the end stay background.
    EXPECT_EQ(At(154, 95), kWhite);
    EXPECT_EQ(At(154, 105), kWhite);
    EXPECT_EQ(At(46, 95), kWhite);
    EXPECT_EQ(At(46, 105), kWhite);
    // The cap is filled.
    EXPECT_EQ(At(152, 100), kGreen);
    EXPECT_EQ(At(48, 100), kGreen);
}

struct LaneCase {
    const char* name;
    int32_t width;  // pixels
    uint8_t lanes;
    uint8_t laneLines;  // the wide-street style's switch
    std::vector<int> laneRows;
    std::vector<int> centreRows;
};

class WideStreetLaneTest : public WideStreetsTest, public testing::WithParamInterface<LaneCase> {};

std::set<int> RowsOf(const std::vector<Pixel>& pixels) {
    std::set<int> rows;
    for (const Pixel& p : pixels) rows.insert(p.second);
    return rows;
}

// A street along row 100 from x 20 to 180. Width 20: edge A at row 110, edge B at 90, lines at
// 110 - 20 f.
TEST_P(WideStreetLaneTest, DrawsTheLinesOfTheLaneTable) {
    const LaneCase& c = GetParam();
    styles_[kWideType].wideWidth = c.width;
    styles_[kWideType].lanes = c.lanes;
    wide_.laneLines = c.laneLines;
    ASSERT_EQ(Draw({Street(20, 100, 180, 100)}), 1);
    const std::vector<Pixel> lanes = PixelsOf(kBlue);
    const std::vector<Pixel> centres = PixelsOf(kYellow);
    EXPECT_EQ(RowsOf(lanes), std::set<int>(c.laneRows.begin(), c.laneRows.end()));
    EXPECT_EQ(RowsOf(centres), std::set<int>(c.centreRows.begin(), c.centreRows.end()));
    // Lane lines dashed 5, 15: a quarter of the row at most; centre lines solid.
    for (int row : c.laneRows) {
        int count = 0;
        for (const Pixel& p : lanes) count += p.second == row ? 1 : 0;
        EXPECT_GT(count, 20) << row;
        EXPECT_LT(count, 60) << row;
    }
    for (int row : c.centreRows) {
        for (int x = 40; x <= 160; ++x) EXPECT_EQ(At(x, row), kYellow) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, WideStreetLaneTest,
    testing::Values(LaneCase{"FourLanesThreePixelsWide", 3, 4, 1, {}, {}},
                    LaneCase{"FourLanesFourPixelsWide", 4, 4, 1, {101, 99}, {100}},
                    LaneCase{"FourLanesTwentyPixelsWide", 20, 4, 1, {105, 95}, {100}},
                    LaneCase{"TwoLanes", 20, 2, 1, {100}, {}},
                    LaneCase{"ThreeLanes", 20, 3, 1, {}, {103, 96}},
                    LaneCase{"LaneLinesOff", 20, 4, 0, {}, {}},
                    LaneCase{"ElevenLanes", 20, 11, 1, {}, {}}),
    testing_support::CaseName());

TEST_F(WideStreetsTest, PatternMinusOneDrawsOutlinesWithoutFill) {
    wide_.code = -1;
    ASSERT_EQ(Draw({Street(50, 100, 150, 100)}), 1);
    EXPECT_TRUE(PixelsOf(kGreen).empty());
    EXPECT_EQ(At(100, 95), kRed);
    EXPECT_EQ(At(100, 105), kRed);
    EXPECT_EQ(At(100, 100), kWhite);
}

// The style's on byte (Fill Pattern On) does not switch the fill.
TEST_F(WideStreetsTest, TheOnByteDoesNotSwitchTheFill) {
    wide_.on = 0;
    ASSERT_EQ(Draw({Street(50, 100, 150, 100)}), 1);
    EXPECT_EQ(At(100, 100), kGreen);
}

TEST_F(WideStreetsTest, AWindowWiderThanTheShowRangeDrawsLines) {
    wide_.showRange = kSize - 1;
    ASSERT_EQ(Draw({Street(50, 100, 150, 100)}), 0);
    EXPECT_TRUE(PixelsOf(kGreen).empty());
    EXPECT_EQ(picture_.InkInColumn(100), std::vector<int>{100});
}

struct LimitCase {
    const char* name;
    int count;
    int16_t result;
};

class WideStreetLimitTest : public WideStreetsTest,
                            public testing::WithParamInterface<LimitCase> {};

// Short segments 4 pixels long and 2 wide (outlines a pixel above and below) on a grid 5
// pixels apart across and 4 down, the first from (5, 4) to (9, 4).
TEST_P(WideStreetLimitTest, AtMost1500SegmentsAreWidened) {
    const LimitCase& c = GetParam();
    styles_[kWideType].wideWidth = 2;
    std::vector<testing_support::LineFields> lines;
    for (int i = 0; i < c.count; ++i) {
        const int x = 5 + (i % 38) * 5;
        const int y = 4 + (i / 38) * 4;
        lines.push_back(Street(x, y, x + 4, y));
    }
    ASSERT_EQ(Draw(lines), c.result);
    if (c.result == 1) {
        EXPECT_FALSE(PixelsOf(kGreen).empty());
        EXPECT_EQ(At(7, 3), kRed) << "the upper outline";
    } else {
        EXPECT_TRUE(PixelsOf(kGreen).empty());
        EXPECT_EQ(At(7, 4), kRed) << "drawn as a line";
        EXPECT_EQ(At(7, 3), kWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Limit, WideStreetLimitTest,
                         testing::Values(LimitCase{"Widened1500", 1500, 1},
                                         LimitCase{"Lines1501", 1501, 0}),
                         testing_support::CaseName());

// A street from pixel (100, 100) to 10,000,000 pixels east: its far end would wrap to a 16-bit
// x left of the window and draw a band across it. Only its band from x 95 (the cap) on, rows
// 95..105, may show.
TEST_F(WideStreetsTest, AStreetFromFarOutsideDrawsOnlyItsBand) {
    ASSERT_EQ(Draw({Street(100, 100, 10000100, 100)}), 1);
    const QRect box = picture_.InkBox();
    EXPECT_GE(box.left(), 94);
    EXPECT_GE(box.top(), 94);
    EXPECT_LE(box.bottom(), 106);
    EXPECT_EQ(box.right(), kSize - 1);
    for (int x = 110; x < kSize; ++x) {
        EXPECT_EQ(At(x, 100), kGreen) << x;
        EXPECT_EQ(At(x, 95), kRed) << x;
        EXPECT_EQ(At(x, 105), kRed) << x;
    }
}

// Two wide streets crossing in a quarter-mile view (50,000 map units on 1024 x 730 pixels, 49
// map units a pixel): MAIN runs north-south through the whole window, CROSS east-west through
// row 600. Bands 120 pixels wide (5,880 map units); no lane lines. The fill of the rows near
// the bottom landed on the row below for some rows, leaving rows of background inside the
// bands. Every row of MAIN's band and every column of CROSS's band is filled between the
// outlines.
TEST_F(WideStreetsTest, TwoCrossingStreetsInAQuarterMileViewAreFilledOnEveryRow) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 730;
    constexpr double kCx = 1100000000.0;
    constexpr double kCy = 915000000.0;
    transform_.SetViewport(0, 0, kWidth, kHeight);
    transform_.SetWindowByWidth(50000.0, kCx, kCy);
    styles_[kWideType].wideWidth = 5880;
    styles_[kWideType].lanes = 0;
    wide_.showRange = 60000;
    const MapPoint crossing = transform_.ScreenToWorld(286, 600);
    const MapRect window = transform_.GetWindow();
    const auto street = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return testing_support::LineFields{
            .type = kWideType, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
    };
    WriteStreets({street(crossing.x, window.y2 + 10000, crossing.x, crossing.y),
                  street(crossing.x, crossing.y, crossing.x, window.y1 - 10000),
                  street(window.x1 - 10000, crossing.y, crossing.x, crossing.y),
                  street(crossing.x, crossing.y, window.x2 + 10000, crossing.y)});
    MapSet set;
    char name[256] = "w";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    TestPicture picture(kWidth, kHeight);
    StreetPassInput input = Input();
    input.windowWidth = int64_t{window.x2} - window.x1;
    ASSERT_EQ(DrawWideStreets(picture.Dc(), set, input, wide_, {}), 1);

    // The outlines lie 60 pixels to either side of the middle, give or take the truncations;
    // the 100 pixels about the middle are fill on every row and every column (a run starts a
    // pixel right of its crossing, so column 0 stays background).
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 286 - 50; x < 286 + 50; ++x) {
            ASSERT_EQ(picture.Dc().GetPixel(x, y), kGreen) << "MAIN at " << x << "," << y;
        }
    }
    for (int x = 1; x < kWidth; ++x) {
        for (int y = 600 - 50; y < 600 + 50; ++y) {
            ASSERT_EQ(picture.Dc().GetPixel(x, y), kGreen) << "CROSS at " << x << "," << y;
        }
    }
}

}  // namespace
