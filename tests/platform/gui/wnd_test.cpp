/*
 * Checks the message, timer and command plumbing of the CWndOn window base. A sent message runs
 * its handler at once and returns its result, while posted messages wait for the event loop and
 * then run in posting order, even when a long handler pumps events in between. Timers tick with
 * the id they were set with and fall silent once killed, and WM_COMMAND finds the command handler
 * by its low word. A control notification raised while the window is being deleted must not reach
 * a handler once the window's own destructor has run. Each test makes the shared test application
 * first.
 */
#include "platform/gui/wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QThread>
#include <string>
#include <vector>

#include "platform/gui/qt_seam.h"
#include "tests/platform/gui/gui_test_app.h"

namespace {

using namespace platform::gui;

class TestWnd : public CWndOn<QWidget> {
  public:
    // Records each tick's id so a test can tell which timer fired.
    void OnTimer(UINT_PTR id) override { ticks.push_back(static_cast<int>(id)); }
    std::vector<int> ticks;
};

class WndTest : public testing::Test {
  protected:
    void SetUp() override { testing_support::GuiTestApp(); }
};

TEST_F(WndTest, APostedMessageRunsAfterASentOneIssuedLater) {
    TestWnd window;
    std::vector<std::string> order;
    window.OnMessage(WM_USER + 4, [&](WPARAM w, LPARAM) {
        order.push_back("overlays " + std::to_string(w));
        return 0;
    });
    window.OnMessage(WM_USER + 3, [&](WPARAM, LPARAM) {
        order.push_back("redraw");
        return 7;
    });
    // Posted first and sent second: the sent message runs at once and returns its handler's 7,
    // while the posted one waits for processEvents.
    window.PostMessage(WM_USER + 4, 1, 0);
    EXPECT_EQ(window.SendMessage(WM_USER + 3), 7);
    EXPECT_EQ(order, std::vector<std::string>{"redraw"});
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"redraw", "overlays 1"}));
}

TEST_F(WndTest, PostedMessagesWaitUntilALongHandlersPumpIsOver) {
    TestWnd window;
    std::vector<int> got;
    window.OnMessage(WM_USER + 4, [&](WPARAM w, LPARAM) {
        got.push_back(static_cast<int>(w));
        return 0;
    });
    window.PostMessage(WM_USER + 4, 1, 0);
    window.PostMessage(WM_USER + 4, 2, 0);
    QtSeam seam;
    EXPECT_EQ(seam.UserAbort(), 0);  // a drawing pass polls for Esc
    EXPECT_EQ(seam.UserAbort(), 0);
    // Although UserAbort polls for Esc, the posted messages have not run yet; the outer
    // processEvents then delivers them in posting order, 1 before 2.
    EXPECT_TRUE(got.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(WndTest, TimersKeepTheirIds) {
    TestWnd window;
    window.SetTimer(2, 1);
    window.SetTimer(3, 1);
    // Pumps until at least four ticks have come or 2000 passes of a millisecond have run, so a
    // slow machine still finishes.
    for (int i = 0; i < 2000 && window.ticks.size() < 4; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    window.KillTimer(2);
    window.KillTimer(3);
    ASSERT_GE(window.ticks.size(), 4u);
    EXPECT_NE(std::find(window.ticks.begin(), window.ticks.end(), 2), window.ticks.end());
    EXPECT_NE(std::find(window.ticks.begin(), window.ticks.end(), 3), window.ticks.end());
    const size_t before = window.ticks.size();
    // With both timers killed, twenty more passes must add no tick.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_EQ(window.ticks.size(), before);  // killed timers stay quiet
}

TEST_F(WndTest, WmCommandRunsTheCommandHandlerOfItsLowWord) {
    TestWnd window;
    int ran = 0;
    window.OnCommand(32797, [&] { ++ran; });
    // A WPARAM of 32797 has a high word of zero, so the command id is 32797; SendMessage gives 1
    // when a command handler ran and 0 when none is registered.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, 32797), 1);
    EXPECT_EQ(window.SendMessage(WM_COMMAND, 32798), 0);
    EXPECT_EQ(ran, 1);
}

// A tool window that goes while it has the focus: Qt hides it after the window's own
// destructors have run (as when it goes with the map view that owns it), its line edit loses
// the focus and signals "editing finished", which must not reach the window, whose own part is
// gone.
class FocusedToolWindow : public CWndOn<QDialog> {
  public:
    FocusedToolWindow(QWidget* owner, std::vector<std::string>& log)
        : CWndOn<QDialog>(owner), log_(log) {
        edit_ = new QLineEdit(this);
        // The line edit is tied to the window as control 1001, and its EN_KILLFOCUS notification
        // is logged.
        ConnectControl(*this, 1001, edit_);
        OnControl(1001, EN_KILLFOCUS, [this] { log_.push_back("editing finished"); });
    }
    // Logs "gone" so the test can see whether any notification came after the window's own
    // destructor.
    ~FocusedToolWindow() override { log_.push_back("gone"); }
    QLineEdit* Edit() const { return edit_; }

  private:
    std::vector<std::string>& log_;
    QLineEdit* edit_;
};

TEST_F(WndTest, AToolWindowThatGoesWithTheFocusNotifiesNothingOnceItsOwnPartIsGone) {
    std::vector<std::string> log;
    TestWnd owner;
    owner.show();
    auto* tool = new FocusedToolWindow(&owner, log);
    tool->show();
    QApplication::setActiveWindow(tool);
    tool->Edit()->setFocus();
    // Five passes let the activation and focus settle before the checks.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), tool);
    ASSERT_EQ(QApplication::focusWidget(), tool->Edit());
    log.clear();                  // what the activation finished
    tool->Edit()->insert("ELM");  // typed: losing the focus now finishes the editing
    // Deleting runs ~FocusedToolWindow first and the base destructors after it; the focus loss
    // that follows must not run the logged handler.
    delete tool;
    EXPECT_EQ(log, std::vector<std::string>{"gone"})
        << "a notification came after the window's own part went";
}

}  // namespace
