/*
 * Tests the event pump behind QtSeam: UserAbort and PollMouse run pump rounds from inside a long
 * handler, take only what they look for (Esc, or the polled window's mouse presses, moves and
 * releases) and hold other keys, clicks, close requests and resizes until the next ordinary
 * processEvents. Each test posts events, calls the seam, then checks the counters before and after
 * a plain processEvents. The fixture shows its KeyCounter and processes events once so the window
 * is mapped before anything is posted to it.
 */
#include "platform/gui/event_pump.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "platform/gui/wnd.h"
#include "tests/platform/gui/gui_test_app.h"

namespace {

using platform::gui::LPARAM;
using platform::gui::QtSeam;
using platform::gui::WPARAM;

// A window that counts the keys it gets.
class KeyCounter : public platform::gui::CWndOn<QWidget> {
  public:
    int keys = 0;

  protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Posted rather than sent, so the key waits in the queue where the seam's pump round finds it.
void PostKey(QWidget* to, int key) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

// The global position comes from mapToGlobal on `to`, so it matches only while `to` stays where it
// was shown.
void PostMouse(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QCoreApplication::postEvent(
        to, new QMouseEvent(type, at, to->mapToGlobal(at), button, buttons, Qt::NoModifier));
}

class EventPumpTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        widget_.resize(50, 50);
        widget_.show();
        QCoreApplication::processEvents();
    }
    // Members are built in declaration order, so this initialiser makes the application before
    // widget_ is constructed.
    int appFirst_ = (testing_support::GuiTestApp(), 0);  // the widget below needs it
    KeyCounter widget_;
    QtSeam seam_;
};

TEST_F(EventPumpTest, EscIsSeenAndOtherKeysWaitUntilAfterTheLongHandler) {
    PostKey(&widget_, Qt::Key_A);
    PostKey(&widget_, Qt::Key_Escape);
    // The round that finds the Esc reports 1; the Esc is used up, so the next round reports 0.
    EXPECT_EQ(seam_.UserAbort(), 1);
    EXPECT_EQ(widget_.keys, 0);  // the A is held
    EXPECT_EQ(seam_.UserAbort(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget_.keys, 1);  // handled once the handler's pumps are over
}

TEST_F(EventPumpTest, PollMouseFollowsThePressDragAndRelease) {
    PostMouse(&widget_, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    PostMouse(&widget_, QEvent::MouseMove, {9, 12}, Qt::NoButton, Qt::LeftButton);
    PostMouse(&widget_, QEvent::MouseButtonRelease, {20, 21}, Qt::LeftButton, Qt::NoButton);
    int x = 0, y = 0, event = 0;
    // Event codes: 1 press, 2 move, 3 release, 0 nothing; each call takes one event in posting
    // order.
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 1);
    EXPECT_EQ(event, 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 1);
    EXPECT_EQ(event, 2);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 1);
    EXPECT_EQ(event, 3);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 1);  // nothing waiting
    EXPECT_EQ(event, 0);
    PostKey(&widget_, Qt::Key_Escape);
    // A waiting Esc makes PollMouse return 0 instead of a mouse event.
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 0);
}

// A window that counts how often its close runs, and whether that was inside a pump round.
class CloseCounter : public QWidget {
  public:
    int closes = 0;
    int nested = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        // Counts closes that ran inside a seam round, which the tests expect never to happen.
        nested += platform::gui::InsidePump() ? 1 : 0;
        event->accept();
    }
};

class PumpCloseTest : public EventPumpTest {
  protected:
    void SetUp() override {
        EventPumpTest::SetUp();
        window_.resize(40, 40);
        window_.show();
        QCoreApplication::processEvents();
    }
    CloseCounter window_;
};

TEST_F(PumpCloseTest, TheCloseBoxWaitsUntilAfterTheLongHandler) {
    // Posted to the QWindow, as the window system delivers a click on the close box.
    QCoreApplication::postEvent(window_.windowHandle(), new QCloseEvent);
    EXPECT_EQ(seam_.UserAbort(), 0);
    EXPECT_EQ(seam_.UserAbort(), 0);
    EXPECT_EQ(window_.closes, 0);
    EXPECT_TRUE(window_.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.closes, 1);
    EXPECT_EQ(window_.nested, 0);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(PumpCloseTest, ACloseAskedForByAHandlerInsideTheRoundWaitsToo) {
    bool closedAtOnce = true;
    QTimer::singleShot(0, &window_, [this, &closedAtOnce] { closedAtOnce = window_.close(); });
    EXPECT_EQ(seam_.UserAbort(), 0);
    // close() called inside the round returns false at once; the close itself still runs at the
    // next processEvents.
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(window_.closes, 0);
    EXPECT_TRUE(window_.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.closes, 1);
    EXPECT_EQ(window_.nested, 0);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(EventPumpTest, AViewsSizeHandlerRunsAfterTheLongHandlerNotInsideIt) {
    platform::gui::CView view;
    std::vector<std::pair<LPARAM, bool>> sizes;  // lParam, inside a pump
    view.OnMessage(platform::gui::WM_SIZE, [&sizes](WPARAM, LPARAM size) {
        sizes.emplace_back(size, platform::gui::InsidePump());
        return 0;
    });
    QCoreApplication::postEvent(&view, new QResizeEvent(QSize(40, 30), QSize(10, 10)));
    EXPECT_EQ(seam_.UserAbort(), 0);  // the resize arrives in a drawing pass's poll
    EXPECT_TRUE(sizes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(sizes.size(), 1u);
    // The width goes in the low 16 bits and the height in the high ones: 30 << 16 | 40 is 1966120.
    EXPECT_EQ(sizes[0].first, (30 << 16) | 40);
    EXPECT_FALSE(sizes[0].second);
    // Outside a pump the message is sent at once, as Windows does.
    QResizeEvent resize(QSize(60, 50), QSize(40, 30));
    // Sent directly, not posted, so no pump round stands between the event and the handler.
    QCoreApplication::sendEvent(&view, &resize);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].first, (50 << 16) | 60);
}

// A widget that counts the mouse presses it gets.
class ClickCounter : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST_F(EventPumpTest, PollMouseTakesOnlyThePolledWindowsButton) {
    ClickCounter tool;  // a tool dialog beside the map window
    tool.resize(30, 30);
    tool.show();
    ClickCounter child(&widget_);  // a child of the map window, 10, 20 from its corner
    child.setGeometry(10, 20, 20, 20);
    child.show();
    QCoreApplication::processEvents();
    PostMouse(&tool, QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    PostMouse(&child, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    int x = 0, y = 0, event = 0;
    EXPECT_EQ(seam_.PollMouse(&widget_, x, y, event), 1);
    EXPECT_EQ(event, 1);
    // The press at (5, 6) in the child placed at (10, 20) becomes (15, 26) in the map window.
    EXPECT_EQ(x, 15);  // the map window's client coordinates
    EXPECT_EQ(y, 26);
    EXPECT_EQ(tool.presses, 0);  // held until the handler is over, never a map point
    EXPECT_EQ(child.presses, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(tool.presses, 1);
    // The child's press was consumed by the poll and is never delivered; the tool's press was only
    // held.
    EXPECT_EQ(child.presses, 0);  // taken by the poll
}

}  // namespace
