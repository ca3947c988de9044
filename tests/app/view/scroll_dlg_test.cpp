/*
 * Tests the Scroll tool dialog that the main frame owns, on ToolDialogTest's 400 x 300 view. The
 * four arrows post the kMsgScroll messages to the active map view. The two radio buttons set
 * g_Project.halfStepScroll and save Default.PJ1 at once, and showing the dialog reloads the radios
 * from the project. In kViewModeScroll a click recentres the map window and hides the tool until
 * the view's next paint shows it again. Cancel hides it, ends the mode and enables the main menus.
 */
#include "app/view/scroll_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <vector>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "project/project_record.h"
#include "tests/app/tool_dialog_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

// Position of the halfStepScroll byte in the saved Default.PJ1, read back so the tests check the
// file itself and not only the record in memory.
constexpr size_t kHalfStepOffset = 23847;

class ScrollDlgTest : public testing_support::ToolDialogTest<> {
  protected:
    // The dialog belongs to frame_, so this reference holds only until TearDown resets frame_.
    CScrollDlg& Scroll() { return *frame_->ScrollDialog(); }
};

TEST_F(ScrollDlgTest, TheMainFrameMakesTheToolHiddenAtStartUp) {
    ASSERT_NE(frame_->ScrollDialog(), nullptr);
    EXPECT_EQ(Scroll().DialogId(), IDD_SCROLL);
    EXPECT_FALSE(Scroll().isVisible());
    // The four arrows and the two step radio buttons must all exist as child controls.
    for (int id : {CScrollDlg::kUp, CScrollDlg::kDown, CScrollDlg::kLeft, CScrollDlg::kRight,
                   CScrollDlg::kHalfScreen, CScrollDlg::kWholeScreen}) {
        EXPECT_NE(Scroll().GetDlgItem(id), nullptr) << id;
    }
}

TEST_F(ScrollDlgTest, TheArrowsPostTheScrollMessagesToTheActiveView) {
    std::vector<platform::gui::UINT> got;
    for (platform::gui::UINT message :
         {kMsgScrollUp, kMsgScrollDown, kMsgScrollLeft, kMsgScrollRight}) {
        // Each handler captures its own message, so got records the order in which the four
        // messages are delivered.
        view_->OnMessage(message, [&got, message](platform::gui::WPARAM, platform::gui::LPARAM) {
            got.push_back(message);
            return platform::gui::LRESULT{0};
        });
    }
    Scroll().ShowWindow(platform::gui::SW_SHOW);
    for (int id : {CScrollDlg::kUp, CScrollDlg::kDown, CScrollDlg::kLeft, CScrollDlg::kRight}) {
        ASSERT_EQ(Scroll().PressButton(id), 1);
    }
    EXPECT_TRUE(got.empty()) << "posted, not sent";
    QApplication::processEvents();
    // The expected list fixes the message numbers as WM_USER + 5 to WM_USER + 8, in the order Up,
    // Down, Left, Right.
    EXPECT_EQ(got, (std::vector<platform::gui::UINT>{
                       platform::gui::WM_USER + 5, platform::gui::WM_USER + 6,
                       platform::gui::WM_USER + 7, platform::gui::WM_USER + 8}));
    EXPECT_TRUE(Scroll().isVisible()) << "the tool stays up";
}

TEST_F(ScrollDlgTest, WithoutAMapWindowTheArrowsDoNothing) {
    // Deleting every child window of the frame removes the map window, so a press has no view to
    // post to; it must still return 1 and leave the tool shown.
    for (auto* child : frame_->Children()) delete child;
    ASSERT_EQ(GetActiveMapView(), nullptr);
    Scroll().ShowWindow(platform::gui::SW_SHOW);
    EXPECT_EQ(Scroll().PressButton(CScrollDlg::kUp), 1);
    QApplication::processEvents();
    EXPECT_TRUE(Scroll().isVisible());
}

struct StepCase {
    const char* name;
    int button;
    uint8_t before;
    uint8_t after;
};

class ScrollStepTest : public testing_support::ToolDialogTest<testing::TestWithParam<StepCase>> {};

TEST_P(ScrollStepTest, SavesTheProjectFileAtOnce) {
    CScrollDlg& scroll = *frame_->ScrollDialog();
    // The before value is saved and read back first, so a changed byte afterwards can only come
    // from the button press.
    g_Project.halfStepScroll = GetParam().before;
    g_Project.Save();
    ASSERT_EQ(testing_support::ByteReader(testing_support::ReadFileBytes("Default.PJ1"))
                  .U8(kHalfStepOffset),
              GetParam().before);
    scroll.ShowWindow(platform::gui::SW_SHOW);
    ASSERT_EQ(scroll.PressButton(GetParam().button), 1);
    EXPECT_EQ(g_Project.halfStepScroll, GetParam().after);
    const testing_support::ByteReader file(testing_support::ReadFileBytes("Default.PJ1"));
    // The file is written whole: its size must match sizeof(ProjectRecord).
    ASSERT_EQ(file.Size(), sizeof(ProjectRecord));
    EXPECT_EQ(file.U8(kHalfStepOffset), GetParam().after);
    // The pressed button is the checked one afterwards, so only one of the pair stays checked.
    EXPECT_EQ(scroll.GetCheckedRadioButton(CScrollDlg::kHalfScreen, CScrollDlg::kWholeScreen),
              GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScrollStepTest,
                         testing::Values(StepCase{"HalfScreen", CScrollDlg::kHalfScreen, 0, 1},
                                         StepCase{"WholeScreen", CScrollDlg::kWholeScreen, 1, 0}),
                         testing_support::CaseName());

struct ShownStepCase {
    const char* name;
    uint8_t halfStep;
    int checked;
};

class ScrollShownStepTest
    : public testing_support::ToolDialogTest<testing::TestWithParam<ShownStepCase>> {};

TEST_P(ScrollShownStepTest, TheRadioButtonsFollowTheProjectWhenShown) {
    CScrollDlg& scroll = *frame_->ScrollDialog();
    // Shown once with the other setting, so that showing again has something to change.
    g_Project.halfStepScroll = GetParam().checked == CScrollDlg::kHalfScreen ? 0 : 1;
    scroll.ShowWindow(platform::gui::SW_SHOW);
    scroll.ShowWindow(platform::gui::SW_HIDE);
    // The project changes while the tool is hidden, and the radios pick it up only at the next
    // show.
    g_Project.halfStepScroll = GetParam().halfStep;
    scroll.ShowWindow(platform::gui::SW_SHOW);
    EXPECT_EQ(scroll.GetCheckedRadioButton(CScrollDlg::kHalfScreen, CScrollDlg::kWholeScreen),
              GetParam().checked);
}

// Only 1 means half a screen; any other byte, such as 7, shows as a whole-screen step.
INSTANTIATE_TEST_SUITE_P(Bytes, ScrollShownStepTest,
                         testing::Values(ShownStepCase{"HalfStep", 1, CScrollDlg::kHalfScreen},
                                         ShownStepCase{"WholeStep", 0, CScrollDlg::kWholeScreen},
                                         ShownStepCase{"OtherValueIsAWholeStep", 7,
                                                       CScrollDlg::kWholeScreen}),
                         testing_support::CaseName());

TEST_F(ScrollDlgTest, ARecentreClickHidesTheToolUntilTheViewIsDrawnAgain) {
    // The test asserts as a precondition that the view is not still waiting for its first drawing.
    ASSERT_FALSE(view_->FirstDrawingPending());
    // The command both shows the tool and puts the view into kViewModeScroll.
    ASSERT_TRUE(view_->OnCmdMsg(ID_SCROLL_TOOL));
    ASSERT_TRUE(Scroll().isVisible());
    ASSERT_EQ(g_ViewMode, kViewModeScroll);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 150), QPointF(300, 150),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The centre moves to x 1,300,000 and the width of 400,000 is kept, so x runs from 1,100,000
    // to 1,500,000. y 1,150,000 is already the middle of 1,000,000 to 1,300,000, so y stays.
    QApplication::sendEvent(view_, &press);
    // Pixel (300, 150) is map (1,300,000, 1,150,000): the window keeps its size about it.
    EXPECT_EQ(view_->Transform().GetWindow(), (MapRect{1100000, 1000000, 1500000, 1300000}));
    EXPECT_FALSE(Scroll().isVisible()) << "hidden while the map is redrawn";
    EXPECT_TRUE(MainMenusEnabled());
    // The redraw is posted, so the counter stays at 0 until the event loop runs.
    EXPECT_EQ(redraws_, 0) << "posted";

    // Several passes let the posted redraw run and then the paint that follows it.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_EQ(redraws_, 1);
    // The view's paint in the recentre mode brings the tool back: the mode lasts until the
    // Scroll dialog ends it.
    EXPECT_TRUE(Scroll().isVisible());
    // With the tool back up, the main menus are disabled again.
    EXPECT_FALSE(MainMenusEnabled());
    EXPECT_EQ(g_ViewMode, kViewModeScroll);
    ASSERT_EQ(Scroll().PressButton(platform::IDCANCEL), 1);
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
}

TEST_F(ScrollDlgTest, CancelHidesEnablesTheMenusAndEndsTheRecentreMode) {
    // Sets up the state a recentre click leaves, with the mode on and the menus off, without
    // making a click.
    g_ViewMode = kViewModeScroll;
    EnableMainMenus(false);
    Scroll().ShowWindow(platform::gui::SW_SHOW);
    ASSERT_EQ(Scroll().PressButton(platform::IDCANCEL), 1);
    EXPECT_FALSE(Scroll().isVisible());
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(MainMenusEnabled());
}

}  // namespace
