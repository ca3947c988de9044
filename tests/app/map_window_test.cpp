#include "app/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <memory>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "tests/app/qt_app_test.h"

namespace {

// The main frame's input-file timer: a running timer of 1000 ms among the frame's own timers.
bool PollTimerRuns(const CMainFrame& frame) {
    for (const QTimer* timer : frame.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive() && timer->interval() == static_cast<int>(CMainFrame::kPollTimerMs)) {
            return true;
        }
    }
    return false;
}

class MapWindowTest : public testing_support::QtAppTest<> {
  protected:
    void TearDown() override {
        CSplashWnd::Enable(false);
        g_ViewMode = kViewModeNormal;
        QtAppTest::TearDown();
    }

    // Paints every map window of the frame now.
    static void PaintViews(CMainFrame& frame) {
        for (CVexmoorView* view : frame.findChildren<CVexmoorView*>()) view->repaint();
        QApplication::processEvents();
    }
};

TEST_F(MapWindowTest, InputPollStartsAtTheFirstDrawingAfterTheSplashIsGone) {
    CSplashWnd::Enable(true);
    CMainFrame frame;
    CSplashWnd::Show(&frame);
    frame.OpenMapWindow();
    frame.show();
    g_ViewMode = kViewModeZoom;
    PaintViews(frame);
    EXPECT_FALSE(PollTimerRuns(frame)) << "no drawing is complete while the splash is up";
    EXPECT_EQ(g_ViewMode, kViewModeZoom);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    ASSERT_TRUE(CSplashWnd::HideOnInput(&key));
    PaintViews(frame);
    EXPECT_TRUE(PollTimerRuns(frame));
    EXPECT_EQ(g_ViewMode, kViewModeNormal) << "the first completed drawing ends any mouse mode";

    frame.StartUpDone();
    frame.close();
    EXPECT_FALSE(PollTimerRuns(frame)) << "the frame's destruction kills it";
}

TEST_F(MapWindowTest, WithoutSplashTheFirstDrawingStartsThePoll) {
    CMainFrame frame;
    CSplashWnd::Show(&frame);
    ASSERT_FALSE(CSplashWnd::IsUp());
    frame.OpenMapWindow();
    frame.show();
    PaintViews(frame);
    EXPECT_TRUE(PollTimerRuns(frame));
}

}  // namespace
