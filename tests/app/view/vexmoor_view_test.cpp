/*
 * Parameterised gtest suites drive the map view through the MapViewTest fixture: fitting the
 * overall map, scrolling, the Id and Draw mode commands and their check marks, mouse modes,
 * resizing and the range pane, screen and printer drawing contexts, window numbering, and cleanup
 * on destruction. Each test acts through OnCmdMsg, SendMessage, a Qt mouse event or a resize. It
 * then reads the transform's window, LastRedrawWindow, the status texts counted through seam_, and
 * the globals g_Project and g_ViewMode. Checks made before Settle() see only what the handler did
 * at once, and checks made after it also see posted redraws.
 */
#include "app/view/vexmoor_view.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "mapdata/map_set.h"
#include "platform/gui/view.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/map_view_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::MapViewTest;

// ---- Draw Overall Map ----

struct OverallCase {
    const char* name;
    std::vector<MapRect> maps;  // .MP1 bounding boxes, in slots 0, 3, 6 ...
    // Client size the view is resized to before the command; its aspect decides how the union of
    // the boxes is widened.
    int width;
    int height;
    // Expected map window after the fit, in map units.
    MapRect window;
    // Expected text of status pane 1 once the posted redraw has run.
    const char* range;
};

class DrawOverallMapTest : public MapViewTest, public testing::WithParamInterface<OverallCase> {
  protected:
    // Closes every map the case named in g_MapSet before the fixture's own teardown, so the names
    // set in slots 0, 3, 6 ... do not reach the next case.
    void TearDown() override {
        g_MapSet.CloseAll();
        MapViewTest::TearDown();
    }
};

TEST_P(DrawOverallMapTest, FitsTheUnionOfTheMapBoxesAndShowsItsRange) {
    const OverallCase& c = GetParam();
    // The resize settles before any map exists, so the command fits to the final client shape; for
    // 800 x 600 that is 4:3.
    view_->resize(c.width, c.height);
    Settle();
    for (size_t i = 0; i < c.maps.size(); ++i) {
        testing_support::MapContent map;
        map.mp1.minX = c.maps[i].x1;
        map.mp1.minY = c.maps[i].y1;
        map.mp1.maxX = c.maps[i].x2;
        map.mp1.maxY = c.maps[i].y2;
        const std::string name = "map" + std::to_string(i);
        testing_support::WriteMap(name, map);
        // Map i goes into name slot 3 * i, matching the slots listed on the maps field.
        g_MapSet.Names().Set(static_cast<int16_t>(3 * i), name.c_str());
    }

    // The window must change synchronously while the street redraw is only posted: no "Drawing
    // streets..." yet, and LastRedrawWindow matches only after Settle().
    EXPECT_TRUE(view_->OnCmdMsg(ID_DRAW_OVERALL_MAP));
    EXPECT_EQ(view_->Transform().GetWindow(), c.window) << "set at once";
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 0) << "redraw posted";
    Settle();
    EXPECT_EQ(view_->LastRedrawWindow(), c.window) << "redrawn";
    EXPECT_EQ(seam_.Status(1), c.range);
}

// With no map names the window falls back to 15,000,000 .. 20,000,000 on both axes; 5,000,000
// units at 5 miles a million give 25 miles.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOverallMapTest,
                         testing::Values(
                             // Union 1,000,000 .. 1,400,000 by 1,950,000 .. 2,150,000, widened to
                             // 4:3 about its centre; 400,000 map units at 5 miles a million.
                             OverallCase{"TwoMaps",
                                         {{1000000, 2000000, 1200000, 2100000},
                                          {1100000, 1950000, 1400000, 2150000}},
                                         800,
                                         600,
                                         {1000000, 1900000, 1400000, 2200000},
                                         "Range= 2.000 mile(s)"},
                             OverallCase{"NoMap",
                                         {},
                                         600,
                                         600,
                                         {15000000, 15000000, 20000000, 20000000},
                                         "Range= 25.000 mile(s)"}),
                         testing_support::CaseName());

// ---- Scrolling ----

struct ScrollCase {
    const char* name;
    // 1 scrolls half a window, 0 a whole one; with the 800,000 x 600,000 standard window that is
    // 400,000 / 300,000 or 800,000 / 600,000 units.
    uint8_t halfStep;
    platform::gui::UINT message;  // 0: the command below
    int command;
    // Expected shift of every window edge in map units; up is positive y and down negative.
    int32_t dx;
    int32_t dy;
};

class ScrollTest : public MapViewTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, MovesTheWindowByHalfOrAWholeWindowAndRedrawsAtOnce) {
    const ScrollCase& c = GetParam();
    // Set before the scroll because the handler reads the project byte to choose the step.
    g_Project.halfStepScroll = c.halfStep;
    SetStandardWindow();
    const MapRect before = view_->Transform().GetWindow();
    if (c.message != 0) {
        view_->SendMessage(c.message);
    } else {
        EXPECT_TRUE(view_->OnCmdMsg(c.command));
    }
    const MapRect after = view_->Transform().GetWindow();
    EXPECT_EQ(after,
              (MapRect{before.x1 + c.dx, before.y1 + c.dy, before.x2 + c.dx, before.y2 + c.dy}));
    // Checked without Settle(): unlike the overall map, a scroll redraws inside the handler.
    EXPECT_EQ(view_->LastRedrawWindow(), after) << "redrawn before the handler returned";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollTest,
    testing::Values(ScrollCase{"HalfRightByMessage", 1, kMsgScrollRight, 0, 400000, 0},
                    ScrollCase{"WholeRightByMessage", 0, kMsgScrollRight, 0, 800000, 0},
                    ScrollCase{"HalfUpByMessage", 1, kMsgScrollUp, 0, 0, 300000},
                    ScrollCase{"WholeDownByMessage", 0, kMsgScrollDown, 0, 0, -600000},
                    ScrollCase{"HalfLeftByMessage", 1, kMsgScrollLeft, 0, -400000, 0},
                    ScrollCase{"WholeUpByAltUp", 0, 0, ID_SCROLL_UP_KEY, 0, 600000},
                    ScrollCase{"HalfDownByAltDown", 1, 0, ID_SCROLL_DOWN_KEY, 0, -300000},
                    ScrollCase{"WholeLeftByAltLeft", 0, 0, ID_SCROLL_LEFT_KEY, -800000, 0},
                    ScrollCase{"HalfRightByAltRight", 1, 0, ID_SCROLL_RIGHT_KEY, 400000, 0},
                    ScrollCase{"HalfUpByToolbar", 1, 0, ID_TOOL_SCROLL_UP, 0, 300000},
                    ScrollCase{"WholeDownByToolbar", 0, 0, ID_TOOL_SCROLL_DOWN, 0, -600000},
                    ScrollCase{"HalfLeftByToolbar", 1, 0, ID_TOOL_SCROLL_LEFT, -400000, 0},
                    ScrollCase{"WholeRightByToolbar", 0, 0, ID_TOOL_SCROLL_RIGHT, 800000, 0}),
    testing_support::CaseName());

// ---- Id and Draw modes ----

struct ModeCase {
    const char* name;
    int command;
    uint8_t idMode;    // expected after the command (or kept)
    uint8_t drawMode;  // expected after the command (or kept)
    // Whether one "Drawing streets..." status follows after Settle(); only the Draw commands
    // redraw.
    bool redraws;
};

class ModeCommandTest : public MapViewTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCommandTest, SetsTheProjectByteAndChecksItsItem) {
    const ModeCase& c = GetParam();
    // Starting from idMode 0 and drawMode 2 means each Id command must leave drawMode at 2 and
    // each Draw command must leave idMode at 0. DrawByOptions writes 2 again and still redraws.
    g_Project.idMode = 0;
    g_Project.drawMode = 2;
    SetStandardWindow();
    EXPECT_TRUE(view_->OnCmdMsg(c.command));
    EXPECT_EQ(g_Project.idMode, c.idMode);
    EXPECT_EQ(g_Project.drawMode, c.drawMode);
    // The command's own item must report checked through the update handler, read from the byte
    // just written.
    platform::gui::CCmdUI ui(c.command);
    EXPECT_TRUE(view_->OnUpdateCmdMsg(ui));
    EXPECT_EQ(ui.checked, 1);
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), c.redraws ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeCommandTest,
    testing::Values(ModeCase{"IdStreetLine", ID_ID_STREET_LINE, 0, 2, false},
                    ModeCase{"IdPoint", ID_ID_POINT, 1, 2, false},
                    ModeCase{"IdBoundary", ID_ID_BOUNDARY, 2, 2, false},
                    ModeCase{"IdAddress", ID_ID_ADDRESS, 3, 2, false},
                    ModeCase{"IdAddressRange", ID_ID_ADDRESS_RANGE, 4, 2, false},
                    ModeCase{"IdXY", ID_ID_XY, 5, 2, false},
                    ModeCase{"IdLatLongDms", ID_ID_LATLONG_DMS, 6, 2, false},
                    ModeCase{"IdLatLongDecimal", ID_ID_LATLONG_DECIMAL, 7, 2, false},
                    ModeCase{"DrawAllLines", ID_DRAW_ALL_LINES, 0, 0, true},
                    ModeCase{"DrawMajorStreets", ID_DRAW_MAJOR_STREETS, 0, 1, true},
                    ModeCase{"DrawByOptions", ID_DRAW_BY_OPTIONS, 0, 2, true}),
    testing_support::CaseName());

struct CheckCase {
    const char* name;
    uint8_t idMode;
    uint8_t drawMode;
    // The one Id item and the one Draw item expected to carry the check mark.
    int checkedId;
    int checkedDraw;
};

class CheckMarkTest : public MapViewTest, public testing::WithParamInterface<CheckCase> {};

// Id bytes 0..7 and draw bytes 0..2 map one to one onto the items in the list below; a byte
// outside its range falls back to the first Id item or to the options item.
TEST_P(CheckMarkTest, OutOfRangeBytesCheckTheFirstIdItemAndTheOptionsItem) {
    const CheckCase& c = GetParam();
    g_Project.idMode = c.idMode;
    g_Project.drawMode = c.drawMode;
    for (int id : {ID_ID_STREET_LINE, ID_ID_POINT, ID_ID_BOUNDARY, ID_ID_ADDRESS,
                   ID_ID_ADDRESS_RANGE, ID_ID_XY, ID_ID_LATLONG_DMS, ID_ID_LATLONG_DECIMAL,
                   ID_DRAW_ALL_LINES, ID_DRAW_MAJOR_STREETS, ID_DRAW_BY_OPTIONS}) {
        platform::gui::CCmdUI ui(id);
        ASSERT_TRUE(view_->OnUpdateCmdMsg(ui));
        // Exactly two of the eleven items are checked, one from each group; every other item must
        // report 0.
        EXPECT_EQ(ui.checked, id == c.checkedId || id == c.checkedDraw ? 1 : 0) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMarkTest,
    testing::Values(CheckCase{"InRange", 4, 1, ID_ID_ADDRESS_RANGE, ID_DRAW_MAJOR_STREETS},
                    CheckCase{"OutOfRange", 9, 7, ID_ID_STREET_LINE, ID_DRAW_BY_OPTIONS}),
    testing_support::CaseName());

// ---- Mouse modes ----

TEST_F(MapViewTest, RecentreModeCentresOnTheClickAndRedrawsAfterTheHandler) {
    SetStandardWindow();
    // Scroll mode turns a left click into a recentre on the clicked point.
    g_ViewMode = kViewModeScroll;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(600, 150), QPointF(600, 150),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The recentre happens inside the event, while its redraw is posted: zero "Drawing streets..."
    // before Settle() and one after.
    QApplication::sendEvent(view_.get(), &press);
    // Pixel (600, 150) is map (1,600,000, 2,450,000).
    EXPECT_EQ(view_->Transform().GetCenter(), (MapPoint{1600000, 2450000}));
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 0) << "posted";
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 1);
    EXPECT_EQ(g_ViewMode, kViewModeScroll) << "the Scroll dialog ends the mode";
}

struct ClickCase {
    const char* name;
    // Value stored in g_ViewMode before the click; it must be unchanged afterwards.
    int32_t mode;
    Qt::MouseButton button;
};

class InertClickTest : public MapViewTest, public testing::WithParamInterface<ClickCase> {};

// The identify tool (normal mode, right button) comes later: until then a click moves nothing
// and posts nothing.
TEST_P(InertClickTest, LeavesTheWindowAndThePictureAlone) {
    const ClickCase& c = GetParam();
    SetStandardWindow();
    g_ViewMode = c.mode;
    const MapRect before = view_->Transform().GetWindow();
    // Deep copy of the screen before the click, compared pixel for pixel afterwards.
    const QImage screen = view_->ScreenImage().copy();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), c.button,
                      c.button, Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &press);
    Settle();
    EXPECT_EQ(view_->Transform().GetWindow(), before);
    EXPECT_EQ(view_->ScreenImage(), screen);
    // No "Ready" status is counted, so no redraw was posted and run by the click.
    EXPECT_EQ(testing_support::CountStatus(seam_, "Ready"), 0);
    EXPECT_EQ(g_ViewMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Cases, InertClickTest,
                         testing::Values(ClickCase{"NormalLeft", kViewModeNormal, Qt::LeftButton},
                                         ClickCase{"NormalRight", kViewModeNormal, Qt::RightButton},
                                         ClickCase{"ZoomRight", kViewModeZoom, Qt::RightButton}),
                         testing_support::CaseName());

// ---- Size, range, drawing contexts ----

TEST_F(MapViewTest, ResizingRedrawsOnlyWithAWindowAndTheSetting) {
    // The counts below are cumulative over the whole test, so each step adds at most one redraw.
    view_->resize(700, 500);
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 0)
        << "no map window yet (its left edge is 0)";
    SetStandardWindow();
    view_->resize(640, 480);
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 1);
    // With the setting cleared, the third resize leaves the count at the 1 from the second.
    g_Settings.redrawOnResize = 0;
    view_->resize(600, 400);
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), 1);
}

// A view that changes its shape (Window, Tile makes it lower than wide, Cascade higher again)
// keeps the width and centre of its map window: the same shape shows the same map again, and
// the map is not drawn smaller with every change.
TEST_F(MapViewTest, ResizingKeepsTheWidthAndCentreOfTheMapWindow) {
    SetStandardWindow();
    const MapRect standard = view_->Transform().GetWindow();
    for (const QSize size :
         {QSize(800, 300), QSize(400, 600), QSize(800, 600), QSize(800, 300), QSize(800, 600)}) {
        view_->resize(size);
        Settle();
        const MapRect window = view_->Transform().GetWindow();
        // Width and centre stay within one unit, and the height follows the client aspect. For
        // example, 800 x 300 with an 800,000-unit width gives a 300,000-unit height, with two
        // units of rounding allowed.
        EXPECT_NEAR(static_cast<double>(window.Width()), standard.Width(), 1.0)
            << size.width() << "x" << size.height();
        EXPECT_NEAR((window.x1 + window.x2) / 2.0, (standard.x1 + standard.x2) / 2.0, 1.0);
        EXPECT_NEAR((window.y1 + window.y2) / 2.0, (standard.y1 + standard.y2) / 2.0, 1.0);
        EXPECT_NEAR(static_cast<double>(window.Height()),
                    static_cast<double>(standard.Width()) * size.height() / size.width(), 2.0);
    }
    // Returning to 800 x 600 must restore the first window exactly, not merely within rounding.
    EXPECT_EQ(view_->Transform().GetWindow(), standard) << "the first shape shows the first map";
}

TEST_F(MapViewTest, ShowRangeWritesTheWidthInPane1) {
    // 20,000 units wide at 5 miles a million is 0.1 mile, shown with three decimals.
    view_->Transform().SetWindow(1000000, 2000000, 1020000, 2015000);
    view_->ShowRange();
    EXPECT_EQ(seam_.Status(1), "Range= 0.100 mile(s)");
    // 10,000 units is 0.05 mile; this smaller range is shown as 264.0 feet (0.05 x 5,280).
    view_->Transform().SetWindow(1000000, 2000000, 1010000, 2007500);
    view_->ShowRange();
    EXPECT_EQ(seam_.Status(1), "Range= 264.0 ft");
}

TEST_F(MapViewTest, ScreenContextsDrawOnTheWholeClientAfterAPrintLeftItsViewport) {
    SetStandardWindow();
    // What a print with an offset leaves in the transform.
    view_->Transform().SetViewport(50, 40, 650, 540);
    platform::gui::CClientDC dc(view_.get());
    // A screen context ignores the leftover offset viewport: origin back at 0, 0 and the
    // transform's viewport reset to the whole client.
    view_->PrepareMapDC(dc, 1);
    EXPECT_EQ(dc.GetViewportOrg().x, 0);
    EXPECT_EQ(dc.GetViewportOrg().y, 0);
    EXPECT_EQ(view_->Transform().GetViewport(), (ViewportRect{0, 0, kWidth, kHeight}));
    // Nothing limits the drawing to 300 x 300 pixels.
    dc.SetPixel(700, 500, 0x000000FF);
    EXPECT_EQ(ScreenPixel(700, 500), qRgb(255, 0, 0));
}

TEST_F(MapViewTest, PrinterContextsTakeThePagesViewport) {
    SetStandardWindow();
    // A PDF writer stands in as the printer; unlike the screen case, the 50, 40 offset must reach
    // the context's viewport origin.
    QPdfWriter pdf("page.pdf");
    platform::paint::CDC dc;
    dc.AttachPrinter(&pdf);
    view_->Transform().SetViewport(50, 40, 650, 540);
    view_->PrepareMapDC(dc, 1);
    EXPECT_EQ(dc.GetViewportOrg().x, 50);
    EXPECT_EQ(dc.GetViewportOrg().y, 40);
}

TEST_F(MapViewTest, TheFirstViewOfARunIsWindow1) {
    // Views are numbered from 1 within a run, and each view's two temporary pictures carry its
    // number.
    EXPECT_EQ(view_->WindowNumber(), 1);
    EXPECT_EQ(view_->GetTempPictureName(0), g_ProgramDir + "Temp1.bmp1");
    EXPECT_EQ(view_->GetTempPictureName(1), g_ProgramDir + "Temp1.bmp2");
    auto second = std::make_unique<CVexmoorView>();
    EXPECT_EQ(second->WindowNumber(), 2);
}

TEST_F(MapViewTest, DestroyingTheViewDeletesItsTemporaryPictures) {
    SetStandardWindow();
    // A full redraw writes both temporary pictures, which must exist before the view is destroyed.
    view_->SendMessage(kMsgRedrawMap);
    const std::string bmp1 = view_->GetTempPictureName(0);
    const std::string bmp2 = view_->GetTempPictureName(1);
    ASSERT_FALSE(testing_support::ReadFileBytes(bmp1).empty());
    ASSERT_FALSE(testing_support::ReadFileBytes(bmp2).empty());
    // Zoom mode set just before destruction, to show that destroying the view puts g_ViewMode back
    // to normal.
    g_ViewMode = kViewModeZoom;
    view_.reset();
    EXPECT_TRUE(testing_support::ReadFileBytes(bmp1).empty());
    EXPECT_TRUE(testing_support::ReadFileBytes(bmp2).empty());
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    // Slot 0 keeps the view as it left.
    EXPECT_EQ(testing_support::ReadFileBytes("Work.Save@.bmp1").size(),
              66u + 4u * kWidth * kHeight);
    // Slot 0 records the window's left edge 1,000,000 and top edge 2,600,000.
    EXPECT_EQ(g_Project.pictures[0].x0, 1000000);
    EXPECT_EQ(g_Project.pictures[0].y1, 2600000);
}

}  // namespace
