// The highlight overlay: search results on the screen after a redraw and a paint, never in the
// picture files; the pointer symbol on the side of a point away from the window's edge; the
// list name beside the result nearest the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "search/highlight_list.h"
#include "tests/app/map_view_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::ByteReader;

// Screen colours (QRgb) and their 0x00BBGGRR style values.
constexpr uint32_t kGreenStyle = 0x0000FF00;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr uint32_t kMagentaStyle = 0x00FF00FF;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// Symbol 0, a stroke from (-19, 0) to (20, 0) after loading: at size 10 the pixels x - 10 ..
// x + 9 of the symbol point's row.
constexpr const char* kStrokeSymbol = "+---\n0 0 0\n0 0\n10 0\n-64 -64\n";

// Pixel (x, y) of the standard window (1,000 map units a pixel) in map units.
int32_t Mx(int x) {
    return 1000000 + 1000 * x;
}
int32_t My(int y) {
    return 2600000 - 1000 * y;
}

class HighlightOverlayTest : public testing_support::MapViewTest {
  protected:
    void SetUp() override {
        MapViewTest::SetUp();
        InitStartDir();
        ASSERT_EQ(g_HighlightList.Open(g_StartDir), 1);
        g_HighlightList.Clear();
        testing_support::WriteFileText("Vx32.tok", kStrokeSymbol);
        g_TokenTable.Load("Vx32.tok");
        HighlightStyleRecord& h = g_Project.highlight;
        h.line.SetSolid();
        h.line.penWidth = 3;
        h.line.colorA = kGreenStyle;
        h.line.colorB = kGreenStyle;
        for (TokenStyleRecord* symbol : {&h.pointSymbol, &h.multiSymbol}) {
            symbol->code = 0;
            symbol->size = 10;
            symbol->variableSize = 0;
            symbol->on = 1;
            symbol->color1 = kGreenStyle;
            symbol->color2 = kNoColour;
            symbol->color3 = kNoColour;
        }
        h.pointText.textColor = kMagentaStyle;
        h.pointText.backColor = kNoColour;
        h.pointText.size = 20;
        h.pointText.variableSize = 0;
        h.pointText.on = 1;
        h.pointText.angle = 0.0F;
        SetStandardWindow();
    }
    void TearDown() override {
        g_HighlightList.Discard();
        MapViewTest::TearDown();
    }
    // Screen pixels of that colour.
    std::vector<std::pair<int, int>> Screen(QRgb colour) const {
        std::vector<std::pair<int, int>> v;
        const QImage image = view_->ScreenImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) v.emplace_back(x, y);
            }
        }
        return v;
    }
};

// The pixel at x, y (from the top) of a picture file, 0x00RRGGBB.
uint32_t FilePixel(const ByteReader& file, int x, int y, int width, int height) {
    const size_t at = 66 + 4 * (static_cast<size_t>(height - 1 - y) * width + x);
    return static_cast<uint32_t>(file.U8(at + 2)) << 16 |
           static_cast<uint32_t>(file.U8(at + 1)) << 8 | file.U8(at);
}

int CountPixels(const std::string& path, uint32_t rrggbb, int width, int height) {
    const ByteReader file(testing_support::ReadFileBytes(path));
    if (file.Size() != 66u + 4u * width * height) return -1;
    int n = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (FilePixel(file, x, y, width, height) == rrggbb) ++n;
        }
    }
    return n;
}

TEST_F(HighlightOverlayTest, ASegmentIsOnTheScreenAfterARedrawAndAPaintButNeverInThePicture) {
    ASSERT_EQ(g_HighlightList.AddSegment(Mx(100), My(300), Mx(300), My(300), -1, 0), 1);
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(ScreenPixel(200, 300), kGreen);
    EXPECT_EQ(CountPixels(view_->GetTempPictureName(1), 0x0000FF00, kWidth, kHeight), 0);
    EXPECT_EQ(CountPixels(view_->GetTempPictureName(0), 0x0000FF00, kWidth, kHeight), 0);
    view_->Invalidate();
    view_->UpdateWindow();
    EXPECT_EQ(ScreenPixel(200, 300), kGreen);
    // The show flag off: nothing.
    g_ShowHighlights = 0;
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(ScreenPixel(200, 300), kBackgroundRgb);
    g_ShowHighlights = 1;
}

struct SideCase {
    const char* name;
    int x;         // pixel of the point, on row 300
    bool toRight;  // symbol and name to the right of the point
};

class HighlightSideTest : public HighlightOverlayTest,
                          public testing::WithParamInterface<SideCase> {};

TEST_P(HighlightSideTest, ASinglePointHasItsSymbolAndNameAwayFromTheNearerEdge) {
    const SideCase& c = GetParam();
    ASSERT_EQ(g_HighlightList.AddPoint(Mx(c.x), My(300), "HERE", -1, 0), 1);
    view_->SendMessage(kMsgRedrawMap);
    const auto symbol = Screen(kGreen);
    const auto text = Screen(kMagenta);
    ASSERT_FALSE(symbol.empty());
    ASSERT_FALSE(text.empty());
    for (const auto& [x, y] : symbol) {
        EXPECT_NEAR(y, 300, 1);
        if (c.toRight) {
            EXPECT_GE(x, c.x - 1);
        } else {
            EXPECT_LE(x, c.x + 1);
        }
    }
    // The symbol's middle, 10 pixels (its size) from the point.
    const auto [lo, hi] = std::minmax_element(symbol.begin(), symbol.end());
    EXPECT_NEAR((lo->first + hi->first) / 2.0, c.toRight ? c.x + 10 : c.x - 10, 1.5);
    for (const auto& p : text) {
        if (c.toRight) {
            EXPECT_GT(p.first, c.x + 10);
        } else {
            EXPECT_LT(p.first, c.x - 10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, HighlightSideTest,
                         testing::Values(SideCase{"LeftOfTheCentre", 200, true},
                                         SideCase{"RightOfTheCentre", 600, false}),
                         testing_support::CaseName());

// Two points: A far left, B near the centre (400, 300). Their own names are left out; the list
// name shows beside B, to its right (several points put every symbol to the right).
TEST_F(HighlightOverlayTest, WithTwoPointsTheListNameShowsBesideTheOneNearestTheCentre) {
    ASSERT_EQ(g_HighlightList.AddPoint(Mx(100), My(300), "ALPHA", -1, 0), 1);
    ASSERT_EQ(g_HighlightList.AddPoint(Mx(390), My(300), "BETA", -1, 0), 1);
    g_HighlightList.SetListName("RESULTS");
    view_->SendMessage(kMsgRedrawMap);
    const auto text = Screen(kMagenta);
    ASSERT_FALSE(text.empty()) << "the list name";
    for (const auto& [x, y] : text) {
        EXPECT_GT(x, 400) << "beside B only";
        EXPECT_NEAR(y, 300, 20);
    }
    // Both symbols (the multiple-points one), each 10 pixels right of its point.
    int nearA = 0;
    int nearB = 0;
    for (const auto& [x, y] : Screen(kGreen)) {
        EXPECT_NEAR(y, 300, 1);
        if (x >= 99 && x <= 121) ++nearA;
        if (x >= 389 && x <= 411) ++nearB;
    }
    EXPECT_GT(nearA, 10);
    EXPECT_GT(nearB, 10);
}

// A slot saved while a highlight shows keeps the pictures without it: the highlight is on the
// screen only.
TEST_F(HighlightOverlayTest, ASlotSavedWhileAHighlightShowsHoldsNoneOfItsPixels) {
    ASSERT_EQ(g_HighlightList.AddSegment(Mx(100), My(300), Mx(300), My(300), -1, 0), 1);
    g_HighlightList.SetListName("RESULTS");
    ASSERT_EQ(g_HighlightList.AddPoint(Mx(500), My(200), "HERE", -1, 0), 1);
    view_->SendMessage(kMsgRedrawMap);
    ASSERT_EQ(ScreenPixel(200, 300), kGreen);
    ASSERT_FALSE(Screen(kMagenta).empty());
    view_->SendMessage(kMsgSavePictureSlot, 2);
    for (const char* path : {"Work.SaveB.bmp1", "Work.SaveB.bmp2"}) {
        EXPECT_EQ(CountPixels(path, 0x0000FF00, kWidth, kHeight), 0) << path;
        EXPECT_EQ(CountPixels(path, 0x00FF00FF, kWidth, kHeight), 0) << path;
        EXPECT_EQ(CountPixels(path, 0x00123456, kWidth, kHeight), kWidth * kHeight) << path;
    }
}

// House numbers of a highlighted street: a street at x pixel 400 from row 500 to row 100 (or
// back), its block's numbers laid along the middle 80 % (the from number a tenth of the way from
// end 1, the to number a tenth from end 2) and set 30 pixels off the street (792 feet at 5 miles
// to 1,000,000 units is 30,000 units). Left is left of the direction end 1 -> end 2.
struct NumbersCase {
    const char* name;
    bool northward;  // end 1 at row 500, end 2 at row 100
    int32_t leftFrom, leftTo, rightFrom, rightTo;
    bool west;  // the numbers stand west of the street (else east)
};

class AddressNumbersTest : public HighlightOverlayTest,
                           public testing::WithParamInterface<NumbersCase> {
  protected:
    void TearDown() override {
        g_MapSet.CloseAll();
        HighlightOverlayTest::TearDown();
    }
};

TEST_P(AddressNumbersTest, StandBesideTheStreetOnTheirSideAlignedAwayFromIt) {
    const NumbersCase& c = GetParam();
    const int32_t yLow = My(500);
    const int32_t yHigh = My(100);
    testing_support::MapContent map;
    map.lines.push_back({.type = 0,
                         .x1 = Mx(400),
                         .y1 = c.northward ? yLow : yHigh,
                         .x2 = Mx(400),
                         .y2 = c.northward ? yHigh : yLow,
                         .addressBlock = 0});
    map.blocks.push_back({.owner = 0,
                          .leftFrom = c.leftFrom,
                          .leftTo = c.leftTo,
                          .rightFrom = c.rightFrom,
                          .rightTo = c.rightTo});
    map.zip4.push_back({});
    map.mp1.minX = Mx(400);
    map.mp1.maxX = Mx(400) + 1;
    map.mp1.minY = yLow;
    map.mp1.maxY = yHigh;
    testing_support::WriteMap("street", map);
    char name[256] = "street";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    for (LineStyleRecord& style : g_Project.lineStyles) style.on = 0;
    g_Settings.addressOffset = 792.0;
    ASSERT_EQ(g_HighlightList.AddStreet(g_MapSet, 0, 0), 1);

    view_->SendMessage(kMsgRedrawMap);
    const auto text = Screen(kMagenta);
    ASSERT_FALSE(text.empty());
    // The numbers' rows: a tenth of the way in from each end (rows 460 and 140), read
    // across the street.
    int nearFrom = 0;
    int nearTo = 0;
    const int fromRow = c.northward ? 460 : 140;
    const int toRow = c.northward ? 140 : 460;
    for (const auto& [x, y] : text) {
        if (c.west) {
            EXPECT_LT(x, 372) << "west of the street, right-aligned at 370";
        } else {
            EXPECT_GT(x, 428) << "east of the street, left-aligned at 430";
        }
        EXPECT_LT(std::abs(x - 400), 120) << "close to the street";
        const bool from = std::abs(y - fromRow) < 25;
        const bool to = std::abs(y - toRow) < 25;
        EXPECT_TRUE(from || to) << x << "," << y;
        nearFrom += from ? 1 : 0;
        nearTo += to ? 1 : 0;
    }
    EXPECT_GT(nearFrom, 20);
    EXPECT_GT(nearTo, 20);
    // The numbers read across the street: their text runs from side to side.
    const auto [minX, maxX] = std::minmax_element(
        text.begin(), text.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_GT(maxX->first - minX->first, 20);
    // The numbers are on the screen only.
    EXPECT_EQ(CountPixels(view_->GetTempPictureName(1), 0x00FF00FF, kWidth, kHeight), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Streets, AddressNumbersTest,
    testing::Values(NumbersCase{"NorthwardLeftNumbersStandWest", true, 101, 199, 0, 0, true},
                    NumbersCase{"NorthwardRightNumbersStandEast", true, 0, 0, 100, 198, false},
                    NumbersCase{"SouthwardLeftNumbersStandEast", false, 101, 199, 0, 0, false},
                    NumbersCase{"SouthwardRightNumbersStandWest", false, 0, 0, 100, 198, true}),
    testing_support::CaseName());

}  // namespace
