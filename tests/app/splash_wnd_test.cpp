/*
 * Drives CSplashWnd through an application-wide event filter that calls HideOnInput, as the map
 * program installs it. The fixture shows a frame holding an InputCounter and enables the splash.
 * Each test then shows the splash over that frame and checks three things: that the first key
 * press, mouse press or timer tick takes it down; that the press which did so is swallowed; and
 * that views under it draw once it goes. TearDown disables the splash again, so no later test
 * starts with it enabled.
 */
#include "app/splash_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/gui/view.h"
#include "tests/app/qt_app_test.h"

namespace {

// Counts the key and mouse presses that reach it.
class InputCounter : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;

  protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Counts the times it draws itself.
class DrawCounter : public platform::gui::CView {
  public:
    using CView::CView;
    int draws = 0;
    void OnDraw(platform::paint::CDC*) override { ++draws; }
};

// The application's message filter as the map program installs it.
class SplashFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true consumes the event, so the press that hides the splash never reaches its
        // target; every other event goes on to the base filter.
        if (CSplashWnd::HideOnInput(event)) return true;
        return QObject::eventFilter(watched, event);
    }
};

class SplashTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        // Installed on the application, so every event sent to any widget passes through it first.
        app_->installEventFilter(&filter_);
        frame_ = std::make_unique<QWidget>();
        // Parented to the frame, so resetting frame_ in TearDown deletes it as well.
        target_ = new InputCounter(frame_.get());
        frame_->show();
        CSplashWnd::Enable(true);
    }
    void TearDown() override {
        // The splash is disabled before the frame goes, and the filter is removed only after that.
        CSplashWnd::Enable(false);
        frame_.reset();
        app_->removeEventFilter(&filter_);
        QtAppTest::TearDown();
    }

    void SendKey() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(target_, &press);
    }

    static void Settle() {
        // Several passes let events posted while handling earlier ones be delivered too.
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }

    SplashFilter filter_;
    std::unique_ptr<QWidget> frame_;
    InputCounter* target_ = nullptr;
};

TEST_F(SplashTest, KeyPressHidesTheSplashWithoutReachingTheProgram) {
    CSplashWnd::Show(frame_.get());
    ASSERT_TRUE(CSplashWnd::IsUp());
    SendKey();
    EXPECT_FALSE(CSplashWnd::IsUp());
    EXPECT_EQ(target_->presses, 0);
    // This press reaches the target because the splash is already down.
    SendKey();
    EXPECT_EQ(target_->presses, 1) << "once the splash is gone keys reach the program";
}

TEST_F(SplashTest, MousePressHidesTheSplashWithoutReachingTheProgram) {
    CSplashWnd::Show(frame_.get());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(target_, &press);
    EXPECT_FALSE(CSplashWnd::IsUp());
    EXPECT_EQ(target_->presses, 0);
}

TEST_F(SplashTest, FirstTimerTickHidesTheSplash) {
    CSplashWnd::Show(frame_.get());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls with a 30-second cap; the loop ends as soon as the splash's timer hides it.
    while (CSplashWnd::IsUp() && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(CSplashWnd::IsUp());
}

TEST_F(SplashTest, ViewsUnderTheSplashDrawThemselvesWhenItGoes) {
    // A map view waits for the splash to go before its first drawing: a Qt paint, which only
    // shows the view's picture, would never complete it.
    auto* view = new DrawCounter(frame_.get());
    view->resize(100, 80);
    view->show();
    Settle();
    CSplashWnd::Show(frame_.get());
    const int before = view->draws;
    SendKey();
    ASSERT_FALSE(CSplashWnd::IsUp());
    Settle();
    // Exactly one more OnDraw must follow the splash going away.
    EXPECT_EQ(view->draws, before + 1);
}

TEST_F(SplashTest, NoSplashWhenNotEnabled) {
    // Overrides the fixture's Enable(true), so Show puts nothing up and the key reaches the
    // target.
    CSplashWnd::Enable(false);
    CSplashWnd::Show(frame_.get());
    EXPECT_FALSE(CSplashWnd::IsUp());
    SendKey();
    EXPECT_EQ(target_->presses, 1);
}

}  // namespace
