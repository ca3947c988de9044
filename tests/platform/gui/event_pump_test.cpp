#include "platform/gui/event_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/gui/qt_seam.h"
#include "tests/platform/gui/gui_test_app.h"

namespace {

using platform::gui::QtSeam;

// A widget that counts the keys it gets.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

void PostKey(QWidget* to, int key) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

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
    int appFirst_ = (testing_support::GuiTestApp(), 0);  // the widget below needs it
    KeyCounter widget_;
    QtSeam seam_;
};

TEST_F(EventPumpTest, EscIsSeenAndOtherKeysWaitUntilAfterTheLongHandler) {
    PostKey(&widget_, Qt::Key_A);
    PostKey(&widget_, Qt::Key_Escape);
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
    EXPECT_EQ(seam_.PollMouse(x, y, event), 1);
    EXPECT_EQ(event, 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(seam_.PollMouse(x, y, event), 1);
    EXPECT_EQ(event, 2);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(seam_.PollMouse(x, y, event), 1);
    EXPECT_EQ(event, 3);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(seam_.PollMouse(x, y, event), 1);  // nothing waiting
    EXPECT_EQ(event, 0);
    PostKey(&widget_, Qt::Key_Escape);
    EXPECT_EQ(seam_.PollMouse(x, y, event), 0);
}

}  // namespace
