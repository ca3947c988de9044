/*
 * Tests for the Zoom tool dialog, driven through the main frame that owns it and the map view it
 * binds to. The fixture's view starts with a window of 1,000,000..1,400,000 by
 * 1,000,000..1,300,000 map units in a 400 x 300 viewport. Begin binds the dialog to the active
 * view and builds the rectangle. The rectangle is then changed by setting its corners, typing a
 * width or drawing it as a rubber box. Continue, 2x and 4x set the view's window and post one
 * redraw, so tests run processEvents before counting redraws. Continue, the factor buttons and
 * Cancel also hide the dialog, end zoom mode and re-enable the main menus.
 */
#include "app/view/zoom_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "platform/gui/view.h"
#include "tests/app/tool_dialog_fixture.h"
#include "tests/support/case_name.h"

namespace {

// The rectangle that a new zoom covers: 40 % of the window (1,000,000..1,400,000 by
// 1,000,000..1,300,000) about its centre (1,200,000, 1,150,000).
constexpr MapRect kInitialRect{1120000, 1090000, 1280000, 1210000};

// Fixture for tests without parameters; each test uses the frame_, view_ and redraws_ that
// ToolDialogTest provides.
class ZoomDlgTest : public testing_support::ToolDialogTest<> {
  protected:
    // Dereferences the frame's dialog pointer without a check; the start-up test asserts it is not
    // null.
    CZoomDlg& Zoom() { return *frame_->ZoomDialog(); }
    // The dialog as the Zoom command leaves it: shown, bound, menus greyed, zoom mode.
    void StartZoom() {
        g_ViewMode = kViewModeZoom;
        EnableMainMenus(false);
        Zoom().ShowWindow(platform::gui::SW_SHOW);
        // A failing ASSERT here returns only from this helper, so the calling test goes on
        // running.
        ASSERT_EQ(Zoom().Begin(), 1);
    }
    // What the Zoom tool leaves once a button ended it.
    void ExpectEnded() {
        EXPECT_FALSE(Zoom().isVisible());
        EXPECT_EQ(g_ViewMode, kViewModeNormal);
        EXPECT_TRUE(MainMenusEnabled());
    }
};

TEST_F(ZoomDlgTest, TheMainFrameMakesTheToolHiddenAtStartUp) {
    ASSERT_NE(frame_->ZoomDialog(), nullptr);
    EXPECT_EQ(Zoom().DialogId(), IDD_ZOOM);
    EXPECT_FALSE(Zoom().isVisible());
    EXPECT_EQ(Zoom().BoundView(), nullptr);
    // The width box exists while the dialog is still hidden, so it can be written before the tool
    // is shown.
    EXPECT_NE(Zoom().GetDlgItem(CZoomDlg::kWidthBox), nullptr);
}

// 40 % of the 400,000 x 300,000 window is 160,000 x 120,000; about the centre (1,200,000,
// 1,150,000) that gives 1,120,000..1,280,000 by 1,090,000..1,210,000.
TEST_F(ZoomDlgTest, ANewRectangleIs40PercentOfTheWindowCentred) {
    EXPECT_EQ(Zoom().Begin(), 1);
    EXPECT_EQ(Zoom().BoundView(), view_);
    EXPECT_EQ(Zoom().Rect(), kInitialRect);
    // A second Begin on the same view keeps what the mouse made.
    Zoom().SetMovingCorner({1300000, 1250000});
    EXPECT_EQ(Zoom().Begin(), 1);
    // The first corner stays where Begin put it; only x2 and y2 follow the moving corner.
    EXPECT_EQ(Zoom().Rect(), (MapRect{1120000, 1090000, 1300000, 1250000}));
}

// Begin returns 0 when the active view is not the bound one; it clears the binding and the
// rectangle, and only the next call returns 1 and binds the new view.
TEST_F(ZoomDlgTest, AnotherActiveWindowUnbindsTheToolWhichStartsAnewOnIt) {
    ASSERT_EQ(Zoom().Begin(), 1);
    frame_->OpenMapWindow();
    CVexmoorView* second = GetActiveMapView();
    ASSERT_NE(second, view_);
    EXPECT_EQ(Zoom().Begin(), 0);
    EXPECT_EQ(Zoom().BoundView(), nullptr);
    EXPECT_EQ(Zoom().Rect(), MapRect{});
    EXPECT_EQ(Zoom().Begin(), 1);
    EXPECT_EQ(Zoom().BoundView(), second);
}

// Closing the bound view clears the binding at once. Begin still returns 0 once before it binds
// the remaining view.
TEST_F(ZoomDlgTest, ABoundWindowThatWasClosedIsNeverReachedAgain) {
    ASSERT_EQ(Zoom().Begin(), 1);
    frame_->OpenMapWindow();
    CVexmoorView* second = GetActiveMapView();
    for (auto* child : frame_->Children()) {
        if (child->GetView() == view_) delete child;
    }
    ASSERT_EQ(frame_->Children().size(), 1u);
    EXPECT_EQ(Zoom().BoundView(), nullptr);
    EXPECT_EQ(Zoom().Begin(), 0);
    EXPECT_EQ(Zoom().Begin(), 1);
    EXPECT_EQ(Zoom().BoundView(), second);
}

struct WidthTextCase {
    const char* name;
    // At 5.0, one mile is 1,000,000 / 5 = 200,000 map units.
    double scale;  // miles per 1,000,000 map units
    std::string text;
};

class ZoomWidthTypedTest
    : public testing_support::ToolDialogTest<testing::TestWithParam<WidthTextCase>> {};

// Every case asks for 200,000 units: 1 mile at scale 5, 2 at 10, 0.5 at 2.5. The factor 200,000 /
// 160,000 = 1.25 also takes the height from 120,000 to 150,000.
TEST_P(ZoomWidthTypedTest, MakesTheRectangle200000UnitsWideWithItsHeightScaledAlike) {
    g_Settings.units.scale = GetParam().scale;
    CZoomDlg& zoom = *frame_->ZoomDialog();
    ASSERT_EQ(zoom.Begin(), 1);
    ASSERT_EQ(zoom.SetControlText(CZoomDlg::kWidthBox, GetParam().text), 1);
    // 160,000 x 120,000 becomes 200,000 x 150,000 about the centre (1,200,000, 1,150,000).
    EXPECT_EQ(zoom.Rect(), (MapRect{1100000, 1075000, 1300000, 1225000}));
    // Typing a valid width also draws the rubber box, so the drawn rectangle matches at once.
    EXPECT_EQ(zoom.DrawnRect(), zoom.Rect()) << "drawn at once";
}

// The last case is 98 zeros and a 1, which is 99 characters, so the 1 is still read.
INSTANTIATE_TEST_SUITE_P(Widths, ZoomWidthTypedTest,
                         testing::Values(WidthTextCase{"OneMileAtScale5", 5.0, "1"},
                                         WidthTextCase{"TwoMilesAtScale10", 10.0, "2"},
                                         WidthTextCase{"HalfAMileAtScale2_5", 2.5, "0.5"},
                                         WidthTextCase{"TrailingTextIsIgnored", 5.0, "1 mile"},
                                         WidthTextCase{"NinetyNineCharactersAreRead", 5.0,
                                                       std::string(98, '0') + "1"}),
                         testing_support::CaseName());

class ZoomWidthIgnoredTest
    : public testing_support::ToolDialogTest<testing::TestWithParam<WidthTextCase>> {};

// A width that is rejected changes nothing and draws nothing. The rectangle keeps the value Begin
// gave it.
TEST_P(ZoomWidthIgnoredTest, LeavesTheRectangleAsItWas) {
    CZoomDlg& zoom = *frame_->ZoomDialog();
    ASSERT_EQ(zoom.Begin(), 1);
    ASSERT_EQ(zoom.SetControlText(CZoomDlg::kWidthBox, GetParam().text), 1);
    EXPECT_EQ(zoom.Rect(), kInitialRect);
    EXPECT_EQ(zoom.DrawnRect(), MapRect{}) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ZoomWidthIgnoredTest,
    testing::Values(WidthTextCase{"Zero", 5.0, "0"}, WidthTextCase{"Negative", 5.0, "-1"},
                    WidthTextCase{"Text", 5.0, "wide"},
                    // The hundredth character is not read: what is read is 0.
                    WidthTextCase{"BeyondTheNinetyNinthCharacter", 5.0, std::string(99, '0') + "1"},
                    // Wider than the whole map range: no rectangle could hold it.
                    WidthTextCase{"WiderThanTheMap", 5.0, "1e30"},
                    WidthTextCase{"Infinite", 5.0, "inf"}),
    testing_support::CaseName());

// A zero-width rectangle gives no factor to scale its height by, so the height is taken from the
// window's 4:3 shape about the clicked point.
TEST_F(ZoomDlgTest, AWidthTypedWhileTheRectangleHasNoWidthTakesTheWindowsAspect) {
    ASSERT_EQ(Zoom().Begin(), 1);
    // A click without a drag: both corners at the same point.
    Zoom().SetFixedCorner({1200000, 1150000});
    Zoom().SetMovingCorner({1200000, 1150000});
    ASSERT_EQ(Zoom().SetControlText(CZoomDlg::kWidthBox, "1"), 1);
    // 200,000 wide and, as the 400 x 300 window, 150,000 high.
    EXPECT_EQ(Zoom().Rect(), (MapRect{1100000, 1075000, 1300000, 1225000}));
}

struct ShowWidthCase {
    const char* name;
    // 0 gives miles and 1 gives kilometres.
    uint8_t metric;
    const char* text;
};

class ZoomShowWidthTest
    : public testing_support::ToolDialogTest<testing::TestWithParam<ShowWidthCase>> {};

// ShowWidth writes the absolute corner distance with three decimals. At 200,000 units a mile,
// 160,000 units is 0.800 miles, and 0.8 x 1.609 km is 1.287 km.
TEST_P(ZoomShowWidthTest, WritesTheWidthInTheUsersUnit) {
    g_Settings.units.metric = GetParam().metric;
    CZoomDlg& zoom = *frame_->ZoomDialog();
    ASSERT_EQ(zoom.Begin(), 1);
    // Dragged from right to left: the width is the distance either way.
    zoom.SetFixedCorner({1280000, 1210000});
    zoom.SetMovingCorner({1120000, 1090000});
    zoom.ShowWidth();
    EXPECT_EQ(zoom.GetDlgItemText(CZoomDlg::kWidthBox), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Units, ZoomShowWidthTest,
                         testing::Values(ShowWidthCase{"Miles", 0, "0.800"},
                                         ShowWidthCase{"Kilometres", 1, "1.287"}),
                         testing_support::CaseName());

// The command does all of StartZoom's steps and also writes the width and draws the box. OnCancel
// then ends the tool it started.
TEST_F(ZoomDlgTest, TheZoomCommandShowsTheWidthAndTheBoxOf40PercentOfTheWindow) {
    EXPECT_TRUE(view_->OnCmdMsg(ID_ZOOM));
    EXPECT_EQ(g_ViewMode, kViewModeZoom);
    EXPECT_TRUE(Zoom().isVisible());
    // 40 % of 400,000 map units at 200,000 a mile.
    EXPECT_EQ(Zoom().GetDlgItemText(CZoomDlg::kWidthBox), "0.800");
    EXPECT_EQ(Zoom().Rect(), kInitialRect);
    EXPECT_EQ(Zoom().DrawnRect(), kInitialRect);
    Zoom().OnCancel();
}

// The box is drawn by inverting pixels, so drawing the same box again restores the picture.
// UpdateRubberBox erases DrawnRect and then draws Rect.
TEST_F(ZoomDlgTest, TheRubberBoxDrawnTwiceLeavesThePictureUnchanged) {
    ASSERT_EQ(Zoom().Begin(), 1);
    // copy() makes a separate snapshot, not a shared handle to the same pixels.
    const QImage before = view_->ScreenImage().copy();
    {
        platform::gui::CClientDC dc(view_);
        Zoom().UpdateRubberBox(dc);
    }
    EXPECT_EQ(Zoom().DrawnRect(), kInitialRect);
    // The middle of the top side is inverted, a pixel inside the box is not.
    const ScreenPoint top = view_->Transform().WorldToScreenFixed(1200000, kInitialRect.y2);
    // The mask drops the alpha byte, so only the colour channels are compared.
    EXPECT_EQ(view_->ScreenImage().pixel(top.x, top.y) & 0xFFFFFF,
              ~before.pixel(top.x, top.y) & 0xFFFFFF);
    EXPECT_EQ(view_->ScreenImage().pixel(200, 150), before.pixel(200, 150));

    // The corner moves on: the old box is erased and the new one drawn.
    Zoom().SetMovingCorner({1300000, 1250000});
    {
        platform::gui::CClientDC dc(view_);
        Zoom().UpdateRubberBox(dc);
    }
    EXPECT_NE(view_->ScreenImage(), before);
    // The corner comes back onto the fixed one: nothing is left drawn.
    Zoom().SetMovingCorner({kInitialRect.x1, kInitialRect.y1});
    {
        platform::gui::CClientDC dc(view_);
        Zoom().UpdateRubberBox(dc);
    }
    EXPECT_EQ(view_->ScreenImage(), before);
}

// Forgetting the drawn box leaves its inverted pixels on the screen image.
TEST_F(ZoomDlgTest, ClearDrawnRectForgetsTheBoxWithoutDrawing) {
    ASSERT_EQ(Zoom().Begin(), 1);
    {
        platform::gui::CClientDC dc(view_);
        Zoom().UpdateRubberBox(dc);
    }
    const QImage drawn = view_->ScreenImage().copy();
    Zoom().ClearDrawnRect();
    EXPECT_EQ(Zoom().DrawnRect(), MapRect{});
    EXPECT_EQ(view_->ScreenImage(), drawn);
}

struct ContinueCase {
    const char* name;
    MapPoint fixed;
    MapPoint moving;
};

class ZoomContinueTest
    : public testing_support::ToolDialogTest<testing::TestWithParam<ContinueCase>> {};

// Both drag directions give the same normalised rectangle, 1,100,000..1,200,000 by
// 1,100,000..1,250,000. Its centre (1,150,000, 1,175,000) keeps the 200,000 x 150,000 window
// fitted around it.
TEST_P(ZoomContinueTest, SetsTheWindowToTheRectangleFittedToTheViewportAndPostsOneRedraw) {
    CZoomDlg& zoom = *frame_->ZoomDialog();
    g_ViewMode = kViewModeZoom;
    EnableMainMenus(false);
    zoom.ShowWindow(platform::gui::SW_SHOW);
    ASSERT_EQ(zoom.Begin(), 1);
    zoom.SetFixedCorner(GetParam().fixed);
    zoom.SetMovingCorner(GetParam().moving);
    ASSERT_EQ(zoom.PressButton(CZoomDlg::kContinue), 1);
    // 100,000 x 150,000 is taller than the 4:3 window: widened to 200,000 about its centre.
    EXPECT_EQ(view_->Transform().GetWindow(), (MapRect{1050000, 1100000, 1250000, 1250000}));
    EXPECT_EQ(redraws_, 0) << "posted, not sent";
    QApplication::processEvents();
    EXPECT_EQ(redraws_, 1);
    EXPECT_FALSE(zoom.isVisible());
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(MainMenusEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ZoomContinueTest,
    testing::Values(ContinueCase{"SouthWestToNorthEast", {1100000, 1100000}, {1200000, 1250000}},
                    ContinueCase{"NorthEastToSouthWest", {1200000, 1250000}, {1100000, 1100000}}),
    testing_support::CaseName());

// No Begin was called, so nothing is bound; the window keeps its start extent and no redraw is
// posted, but the tool still ends.
TEST_F(ZoomDlgTest, ContinueWithoutABoundViewOnlyCloses) {
    g_ViewMode = kViewModeZoom;
    EnableMainMenus(false);
    Zoom().ShowWindow(platform::gui::SW_SHOW);
    ASSERT_EQ(Zoom().PressButton(CZoomDlg::kContinue), 1);
    QApplication::processEvents();
    EXPECT_EQ(view_->Transform().GetWindow(), (MapRect{1000000, 1000000, 1400000, 1300000}));
    EXPECT_EQ(redraws_, 0);
    ExpectEnded();
}

struct FactorCase {
    const char* name;
    int button;
    // The tests set this rectangle only to show that it does not change the result.
    MapRect rect;  // the rectangle at the press: it plays no part
    MapRect window;
};

class ZoomFactorTest : public testing_support::ToolDialogTest<testing::TestWithParam<FactorCase>> {
};

// 2x doubles the 400,000 x 300,000 extent to 800,000 x 600,000 about (1,200,000, 1,150,000). 4x
// makes it 1,600,000 x 1,200,000, giving 400,000..2,000,000 by 550,000..1,750,000.
TEST_P(ZoomFactorTest, ShowsTimesTheExtentAboutTheWindowCentreWhateverTheRectangle) {
    CZoomDlg& zoom = *frame_->ZoomDialog();
    g_ViewMode = kViewModeZoom;
    EnableMainMenus(false);
    zoom.ShowWindow(platform::gui::SW_SHOW);
    ASSERT_EQ(zoom.Begin(), 1);
    zoom.SetFixedCorner({GetParam().rect.x1, GetParam().rect.y1});
    zoom.SetMovingCorner({GetParam().rect.x2, GetParam().rect.y2});
    ASSERT_EQ(zoom.PressButton(GetParam().button), 1);
    // The window is already set before the event loop runs; only the redraw waits for it.
    EXPECT_EQ(view_->Transform().GetWindow(), GetParam().window);
    QApplication::processEvents();
    EXPECT_EQ(redraws_, 1);
    EXPECT_FALSE(zoom.isVisible());
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(MainMenusEnabled());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ZoomFactorTest,
                         testing::Values(FactorCase{"TwoTimesCentredRectangle",
                                                    CZoomDlg::kZoom2x,
                                                    kInitialRect,
                                                    {800000, 850000, 1600000, 1450000}},
                                         FactorCase{"TwoTimesRectangleInACorner",
                                                    CZoomDlg::kZoom2x,
                                                    {1010000, 1010000, 1020000, 1290000},
                                                    {800000, 850000, 1600000, 1450000}},
                                         FactorCase{"FourTimesRectangleInACorner",
                                                    CZoomDlg::kZoom4x,
                                                    {1010000, 1010000, 1020000, 1290000},
                                                    {400000, 550000, 2000000, 1750000}}),
                         testing_support::CaseName());

// Cancel ends the tool like the other buttons, but it also unbinds the view, clears the rectangle
// and leaves the window as it was.
TEST_F(ZoomDlgTest, CancelClosesUnbindsAndEndsTheZoomMode) {
    StartZoom();
    ASSERT_EQ(Zoom().PressButton(platform::IDCANCEL), 1);
    ExpectEnded();
    EXPECT_EQ(Zoom().BoundView(), nullptr);
    EXPECT_EQ(Zoom().Rect(), MapRect{});
    // The posted events are run so that any redraw Cancel had queued would be counted.
    QApplication::processEvents();
    EXPECT_EQ(redraws_, 0);
    EXPECT_EQ(view_->Transform().GetWindow(), (MapRect{1000000, 1000000, 1400000, 1300000}));
}

}  // namespace
