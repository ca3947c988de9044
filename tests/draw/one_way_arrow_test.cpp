// The one-way arrow of the demo's symbol file resources/demo/Vx32.tok as the streets pass draws
// it on a one-way street of a map written byte by byte: its point lies ahead of its tail in the
// direction in which the street may be travelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "draw/street_drawing.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "tests/draw/draw_test_picture.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kOneWay1To2 = 1u << 16;
constexpr uint32_t kOneWay2To1 = 2u << 16;

struct ArrowCase {
    std::string name;
    uint32_t flags;
    int32_t x1, x2;  // the street runs along map y 1100 from x1 to x2
    int travel;      // +1: it may be travelled east, -1: west
};

class DemoOneWayArrowTest : public testing::TestWithParam<ArrowCase> {};

// A 300 x 200 viewport on the window 1000..1300 x 1000..1200: one map unit a pixel. The arrow
// of the project's default one-way style: symbol 4 at size 12, here in green on a red street.
TEST_P(DemoOneWayArrowTest, PointsTheWayTheStreetMayBeTravelled) {
    const ArrowCase& c = GetParam();
    testing_support::MapContent map;
    map.lines = {{.type = 3, .flags = c.flags, .x1 = c.x1, .y1 = 1100, .x2 = c.x2, .y2 = 1100}};
    map.mp1.minX = std::min(c.x1, c.x2);
    map.mp1.minY = 1100;
    map.mp1.maxX = std::max(c.x1, c.x2);
    map.mp1.maxY = 1100;
    testing_support::WriteMap("oneway", map);
    MapSet set;
    char name[256] = "oneway";
    ASSERT_EQ(set.OpenMap(0, name), 1);

    testing_support::RecordingSeam seam;
    TokenTable tokens;
    tokens.Load(VX_DEMO_DIR "/Vx32.tok");
    ASSERT_GT(tokens.SymbolCount(), 4);
    std::vector<LineStyleRecord> styles(kLineTypes);
    for (LineStyleRecord& s : styles) {
        s.Init();
        s.penWidth = 1;
        s.colorA = kRed;
        s.colorB = kNone;
        s.on = 1;
        s.showRange = 1000000;
    }
    ViewTransform transform;
    transform.SetViewport(0, 0, 300, 200);
    transform.SetWindow(1000, 1000, 1300, 1200);
    StreetPassInput input{
        .transform = &transform,
        .styles = std::span<const LineStyleRecord, kLineTypes>(styles.data(), kLineTypes)};
    input.tokens = &tokens;
    input.oneWay.code = 4;
    input.oneWay.size = 12;
    input.oneWay.color1 = kGreen;
    input.oneWay.color2 = kNone;
    input.oneWay.color3 = kNone;
    input.windowWidth = 300;
    testing_support::TestPicture picture(300, 200);
    DrawStreets(&picture.Dc(), set, input, StreetPassProgress{});

    // The arrow: green pixels, its shaft one row high and its head a filled triangle many rows
    // high. The column holding the most of them is in the head, near the arrow's point; the
    // point is the end of the arrow on that side, the tail the other end.
    std::vector<int> columnCount(300, 0);
    int left = 300, right = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (picture.Dc().GetPixel(x, y) != kGreen) continue;
            ++columnCount[static_cast<size_t>(x)];
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GT(right - left, 16) << "no arrow drawn";
    const int head = static_cast<int>(std::max_element(columnCount.begin(), columnCount.end()) -
                                      columnCount.begin());
    EXPECT_GT(columnCount[static_cast<size_t>(head)], 4) << "no head";
    const bool headEast = head - left > right - head;
    const int point = headEast ? right : left;
    const int tail = headEast ? left : right;
    EXPECT_GT((point - tail) * c.travel, 0)
        << "the arrow points from " << tail << " to " << point << ", the street runs from x "
        << c.x1 << " to " << c.x2;
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoOneWayArrowTest,
    testing::Values(
        // Drawn west to east: code 1 may be travelled from its first end to its second, east.
        ArrowCase{"Code1WestToEast", kOneWay1To2, 1020, 1280, +1},
        // Code 2 only from its second end to its first: west.
        ArrowCase{"Code2WestToEast", kOneWay2To1, 1020, 1280, -1},
        ArrowCase{"Code1EastToWest", kOneWay1To2, 1280, 1020, -1},
        ArrowCase{"Code2EastToWest", kOneWay2To1, 1280, 1020, +1}),
    testing_support::CaseName());

}  // namespace
