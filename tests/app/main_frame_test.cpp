/*
 * Tests CMainFrame on a real Qt frame. They watch it through process-wide globals (g_ViewMode,
 * g_TimerWorkEnabled, g_InCommand, g_MainFrame, g_Project) and through a RecordingSeam that
 * records dialog ids and status texts. The timer cases show that the input poll runs only on timer
 * 3, only when nothing else runs, and never inside a running poll. The close cases show that a
 * close is held until start-up ends or the asking handler returns, and that boxes opened meanwhile
 * end with No. Further suites cover the Files dialog running with timer work off, tool dialogs
 * after the last map window goes, recentring on a followed item, and overlay refreshes on resize.
 */
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/map_view_fixture.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

// One row of the poll table: the globals set before the tick, the timer id given to OnTimer, and
// the number of polls that tick must cause.
struct TimerCase {
    const char* name;
    int32_t viewMode;
    int32_t timerWork;
    int32_t inCommand;
    platform::gui::UINT_PTR timer;
    int polls;
};

class MainFrameTimerTest : public testing_support::QtAppTest<testing::TestWithParam<TimerCase>> {
  protected:
    // The globals outlive each case, so they return to normal mode, timer work on and no command.
    // Otherwise a later case would start with the poll blocked.
    void TearDown() override {
        g_ViewMode = kViewModeNormal;
        g_TimerWorkEnabled = 1;
        g_InCommand = 0;
        QtAppTest::TearDown();
    }
};

TEST_P(MainFrameTimerTest, PollsTheInputFileOnlyOnTimer3WhenNothingElseRuns) {
    const TimerCase& c = GetParam();
    int polls = 0;
    {
        // The frame lives in its own scope so that the checks after it can see what its destructor
        // did to g_MainFrame.
        CMainFrame frame;
        frame.SetInputPoll([&] {
            ++polls;
            return int16_t{0};
        });
        g_ViewMode = c.viewMode;
        g_TimerWorkEnabled = c.timerWork;
        g_InCommand = c.inCommand;
        frame.OnTimer(c.timer);
        // Building the frame registers it as g_MainFrame; this is checked while it still exists.
        EXPECT_EQ(g_MainFrame, &frame);
    }
    // The destructor has run by now, so g_MainFrame must be null again, while the count keeps what
    // the single OnTimer call did.
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(g_MainFrame, nullptr);
}

// A box that the poll opens runs a nested event loop in which timer 3 goes on ticking: that
// tick must not poll again inside the running poll.
TEST_F(MainFrameTimerTest, ATickDuringThePollDoesNotPollAgain) {
    CMainFrame frame;
    int polls = 0;
    frame.SetInputPoll([&] {
        ++polls;
        // Re-entering OnTimer from inside the poll must be ignored, or polls would reach 2 within
        // one tick.
        frame.OnTimer(CMainFrame::kPollTimerId);  // as the box's loop delivers it
        return int16_t{0};
    });
    frame.OnTimer(CMainFrame::kPollTimerId);
    EXPECT_EQ(polls, 1);
    // Once the first poll has returned, the guard is released and a plain tick polls again.
    frame.OnTimer(CMainFrame::kPollTimerId);
    EXPECT_EQ(polls, 2) << "the next tick after the poll polls again";
}

// Idle is the only row that polls. Every other row changes exactly one of its inputs: the timer id
// (1 or 2), the view mode (2, 3 or 4), timer work off, or a command in progress.
INSTANTIATE_TEST_SUITE_P(Cases, MainFrameTimerTest,
                         testing::Values(TimerCase{"Idle", 0, 1, 0, 3, 1},
                                         TimerCase{"SplashTimer", 0, 1, 0, 1, 0},
                                         TimerCase{"RedrawTimer", 0, 1, 0, 2, 0},
                                         TimerCase{"LabelEditing", 2, 1, 0, 3, 0},
                                         TimerCase{"ZoomRectangle", 3, 1, 0, 3, 0},
                                         TimerCase{"Recentre", 4, 1, 0, 3, 0},
                                         TimerCase{"NestedLoopRuns", 0, 0, 0, 3, 0},
                                         TimerCase{"RemoteCommandRuns", 0, 1, 1, 3, 0}),
                         testing_support::CaseName());

}  // namespace

namespace {

class MainFrameCloseTest : public testing_support::QtAppTest<> {};

TEST_F(MainFrameCloseTest, CloseDuringStartUpWaitsForItsEnd) {
    CMainFrame frame;
    frame.show();
    frame.close();  // as a signal during a start-up box does
    // processEvents gives any deferred close its chance to run; the frame must still be shown
    // afterwards.
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible()) << "start-up goes on";

    // StartUpDone releases the held close, which then runs from the event loop; up to ten rounds
    // are allowed for it.
    frame.StartUpDone();
    for (int i = 0; i < 10 && frame.isVisible(); ++i) QApplication::processEvents();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameCloseTest, CloseWhileABoxIsOpenEndsItWithItsDefaultAnswer) {
    CMainFrame frame;
    frame.show();
    frame.StartUpDone();
    // The close comes (a signal) while a question waits; a second question follows the first,
    // as a handler may ask again.
    QTimer::singleShot(0, &frame, [&] { frame.close(); });
    // Set only if the watchdog had to end a box, meaning the pending close never answered it.
    bool hung = false;
    std::vector<QMessageBox::StandardButton> answers;
    for (int i = 0; i < 2; ++i) {
        // Parented to the frame and run with exec, a nested loop in which the queued close fires.
        QMessageBox box(QMessageBox::Question, "VX32", "Save?", QMessageBox::Yes | QMessageBox::No,
                        &frame);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &box, [&] {
            hung = true;
            box.done(QMessageBox::Yes);
        });
        // The 20-second bound keeps a broken close from hanging the run. The watchdog answers Yes,
        // which the answers check would also catch.
        watchdog.start(20000);
        box.exec();
        answers.push_back(box.standardButton(box.clickedButton()));
    }
    EXPECT_FALSE(hung) << "the box waited for an answer";
    // Both boxes end with No: the close keeps answering boxes opened after it, not only the first.
    EXPECT_EQ(answers,
              (std::vector<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::No}));
    EXPECT_TRUE(frame.isVisible()) << "the frame waits for the handler to return";
    // A deadline is used instead of a fixed count because the held close may need several rounds.
    // The sleep lets due timers fire between rounds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (frame.isVisible() && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameCloseTest, CloseAfterStartUpClosesAtOnce) {
    CMainFrame frame;
    frame.show();
    frame.StartUpDone();
    // After StartUpDone a close is accepted at once: it returns true and hides the frame with no
    // event processing.
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace

namespace {

class MainFrameFilesTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
    }
    void TearDown() override {
        // Put back in case a failing command leaves timer work off for later cases.
        g_TimerWorkEnabled = 1;
        QtAppTest::TearDown();
    }

    // Answers the Files dialog with Cancel, noting whether timer work was off meanwhile.
    void AnswerFiles(const std::function<void()>& meanwhile = {}) {
        // Each call queues one answer, so a test calls this once for each dialog it expects.
        seam_.AnswerDialog([this, meanwhile](platform::ModalDialog&) {
            // Records the flag as it stands while the dialog runs, which is what the tests check.
            timerWorkInDialog_.push_back(g_TimerWorkEnabled);
            if (meanwhile) meanwhile();
            return platform::IDCANCEL;
        });
    }

    testing_support::RecordingSeam seam_;
    std::vector<int32_t> timerWorkInDialog_;
};

TEST_F(MainFrameFilesTest, MapFilesRunsTheFilesDialogWithTimerWorkOff) {
    CMainFrame frame;
    frame.show();
    frame.OpenMapWindow();
    AnswerFiles();
    AnswerFiles();
    // Both the menu command and the toolbar command open the Files dialog; the two queued answers
    // cover them.
    EXPECT_TRUE(frame.OnCommandMessage(ID_FILE_OPEN_MAPS));
    EXPECT_TRUE(frame.OnCommandMessage(ID_TOOL_OPEN_MAP_FILES));

    EXPECT_EQ(seam_.DialogIds(), (std::vector<int>{IDD_FILES, IDD_FILES}));
    // Timer work is off inside each dialog and back on once the commands return.
    EXPECT_EQ(timerWorkInDialog_, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g_TimerWorkEnabled, 1);
}

TEST_F(MainFrameFilesTest, WithoutAMapWindowNoDialogRuns) {
    CMainFrame frame;
    frame.show();
    // The command still counts as handled but opens no dialog without a map window.
    EXPECT_TRUE(frame.OnCommandMessage(ID_FILE_OPEN_MAPS));
    EXPECT_TRUE(seam_.DialogIds().empty());
    EXPECT_EQ(g_TimerWorkEnabled, 1);
}

TEST_F(MainFrameFilesTest, MapWindowClosedDuringTheDialogEndsItCleanly) {
    CMainFrame frame;
    frame.show();
    frame.OpenMapWindow();
    AnswerFiles([&] {
        // Deleting every map window from inside the dialog; the command must still end and switch
        // timer work back on.
        for (auto* child : frame.Children()) delete child;
    });
    EXPECT_TRUE(frame.OnCommandMessage(ID_FILE_OPEN_MAPS));
    EXPECT_EQ(seam_.DialogIds().size(), 1u);
    EXPECT_EQ(g_TimerWorkEnabled, 1);
}

}  // namespace

namespace {

class MainFrameStartTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        testing_support::WriteFileText("Vx32.tok", "");
    }

    testing_support::RecordingSeam seam_;
};

TEST_F(MainFrameStartTest, NewWindowAfterTheLastMapWindowClosedHidesTheToolDialogs) {
    CMainFrame frame;
    // OnCreate makes the tool dialogs, which the check below counts as the frame's QDialog
    // children.
    ASSERT_TRUE(frame.OnCreate());
    frame.OpenMapWindow();
    frame.show();
    frame.StartUpDone();
    const QList<QDialog*> tools = frame.findChildren<QDialog*>();
    ASSERT_EQ(tools.size(), 4) << "Zoom, Scroll, Travel Route and Labels Select";
    for (QDialog* tool : tools) EXPECT_FALSE(tool->isVisible()) << "created hidden";

    // A tool is up with the menus greyed when the last map window goes.
    for (QDialog* tool : tools) tool->show();
    // The state left when the last map window goes with a tool up: tools shown, menus disabled.
    // The new window must undo both.
    EnableMainMenus(false);
    for (auto* child : frame.Children()) delete child;
    ASSERT_TRUE(frame.Children().empty());

    EXPECT_TRUE(frame.OnCommandMessage(ID_NEW_MAP_WINDOW));
    EXPECT_EQ(frame.Children().size(), 1u);
    for (QDialog* tool : tools)
        EXPECT_FALSE(tool->isVisible()) << tool->windowTitle().toStdString();
    const QList<QAction*> menus = frame.menuBar()->actions();
    ASSERT_FALSE(menus.empty());
    // The first top-level menu being enabled is taken as the menus coming back.
    EXPECT_TRUE(menus.front()->isEnabled());
}

}  // namespace

namespace {

struct FollowCase {
    const char* name;
    uint8_t remoteOn;
    // The followed item's last position, from the view's window (x0, y0, x1, y1): 0 none,
    // 1 the centre, 2 the north-east corner, 3 east of the window.
    int where;
    bool recentred;
};

// A main frame of 1000 x 800 with one map window that shows a full redraw.
class MainFrameFollowTest : public testing_support::QtAppTest<testing::TestWithParam<FollowCase>> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        g_Project.Initialize();  // as the program does before the frame
        frame_ = std::make_unique<CMainFrame>();
        frame_->resize(1000, 800);
        frame_->show();
        frame_->OpenMapWindow();
        Settle();
        view_ = GetActiveMapView();
        ASSERT_NE(view_, nullptr);
        // A window of 800,000 by 600,000 map units, centred on (1,400,000, 2,300,000).
        view_->Transform().SetWindow(1000000, 2000000, 1800000, 2600000);
        view_->SendMessage(kMsgRedrawMap);
        // Whatever the window's showing posted (its layout, a refresh) is done before the
        // test counts the refreshes it causes.
        Settle();
        // The test calls the poll itself: the once-a-second tick that the view's first paint
        // started would poll too whenever the machine is slow enough for a second to pass.
        frame_->KillTimer(CMainFrame::kPollTimerId);
    }
    void TearDown() override {
        frame_.reset();
        // g_Project is global, so the followed position and the remote flag are cleared for the
        // next case.
        g_Project.remote.ItemX = 0;
        g_Project.remote.ItemY = 0;
        g_Project.remoteOn = 0;
        QtAppTest::TearDown();
    }
    static void Settle() {
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }

    testing_support::RecordingSeam seam_;
    std::unique_ptr<CMainFrame> frame_;
    CVexmoorView* view_ = nullptr;
};

TEST_P(MainFrameFollowTest, APositionListRecentresOnAFollowedItemOutsideTheWindow) {
    const FollowCase& c = GetParam();
    const MapRect window = view_->Transform().GetWindow();
    const MapPoint centre = view_->Transform().GetCenter();
    // By `where`: 0 gives (0, 2,300,000), 1 the centre, 2 the corner (1,800,000, 2,600,000), and 3
    // gives (2,800,000, 2,300,000), a million units east.
    const MapPoint positions[] = {
        {0, centre.y}, centre, {window.x2, window.y2}, {window.x2 + 1000000, centre.y}};
    g_Project.remoteOn = c.remoteOn;
    g_Project.remote.ItemX = positions[c.where].x;
    g_Project.remote.ItemY = positions[c.where].y;
    // The poll reports 1, which the test's name calls a position list, so the tick acts on the
    // followed item.
    frame_->SetInputPoll([] { return int16_t{1}; });
    // Baselines, since setting up the view has already shown both texts.
    const int redraws = testing_support::CountStatus(seam_, "Drawing streets...");
    const int refreshes = testing_support::CountStatus(seam_, "Ready");

    // Called directly, because SetUp killed the real timer.
    frame_->OnTimer(CMainFrame::kPollTimerId);
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."),
              redraws + (c.recentred ? 1 : 0))
        << "a recentred view is redrawn at once";
    // A recentred view takes the item as its centre, for example (2,800,000, 2,300,000) for
    // OutsideRecentres; otherwise the centre is unchanged.
    EXPECT_EQ(view_->Transform().GetCenter(), c.recentred ? positions[c.where] : centre);
    // The refreshes are posted, so they are counted only after the event loop has run them.
    Settle();
    // The overlays of every view are refreshed in any case (and the full redraw says "Ready").
    EXPECT_EQ(testing_support::CountStatus(seam_, "Ready"), refreshes + (c.recentred ? 2 : 1));
}

// Only a remote item strictly outside the window recentres. The corner counts as inside, remote
// off ignores the position, and an x of 0, though west of the window, is taken as no position.
INSTANTIATE_TEST_SUITE_P(Cases, MainFrameFollowTest,
                         testing::Values(FollowCase{"OutsideRecentres", 1, 3, true},
                                         FollowCase{"InsideRefreshesOnly", 1, 1, false},
                                         FollowCase{"OnTheEdgeRefreshesOnly", 1, 2, false},
                                         FollowCase{"RemoteOffRefreshesOnly", 0, 3, false},
                                         FollowCase{"NoPositionRefreshesOnly", 1, 0, false}),
                         testing_support::CaseName());

class MainFrameResizeTest : public testing_support::QtAppTest<> {
  protected:
    testing_support::RecordingSeam seam_;
};

TEST_F(MainFrameResizeTest, ResizingTheFrameRefreshesTheOverlaysOfEveryMapWindow) {
    g_Project.Initialize();
    CMainFrame frame;
    frame.resize(1000, 800);
    frame.show();
    frame.OpenMapWindow();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    // Baseline taken after opening the window has settled, so only the resize is counted.
    const int refreshes = testing_support::CountStatus(seam_, "Ready");
    frame.resize(900, 700);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    // One resize gives one overlay refresh for the single map window.
    EXPECT_EQ(testing_support::CountStatus(seam_, "Ready"), refreshes + 1);

    for (auto* child : frame.Children()) delete child;
    const int afterClose = testing_support::CountStatus(seam_, "Ready");
    frame.resize(800, 600);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    // With no map window left, a resize refreshes nothing.
    EXPECT_EQ(testing_support::CountStatus(seam_, "Ready"), afterClose) << "no view left";
}

}  // namespace
