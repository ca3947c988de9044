#include "platform/gui/signal_close.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "platform/gui/qt_seam.h"
#include "platform/stop_request.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"

namespace {

// A main window that notes whether a stop was requested while it closed: its close handling is
// where a program saves what it saves at exit, which a stop request would cut short.
class ClosingWindow : public QWidget {
  public:
    int closes = 0;
    bool stopWhileClosing = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        stopWhileClosing = platform::StopRequested();
        event->accept();
    }
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalCloseTest : public testing::TestWithParam<SignalCase> {
  protected:
    static void TearDownTestSuite() {
        // The handlers stay for the life of the process; the other tests of this program get
        // the default end again.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }

    void SetUp() override {
        window_.resize(50, 50);
        window_.show();
        QCoreApplication::processEvents();
        platform::ClearStopRequest();
        platform::gui::CloseMainWindowOnSignals(&window_);
    }

    void TearDown() override {
        platform::gui::CloseMainWindowOnSignals(nullptr);
        platform::ClearStopRequest();
    }

    // Runs the event loop until the window has closed (or a generous wait has run out).
    bool WaitForClose() {
        for (int round = 0; round < 500 && window_.closes == 0; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return window_.closes > 0;
    }

    int appFirst_ = (testing_support::GuiTestApp(), 0);  // the window below needs it
    ClosingWindow window_;
};

// A signal that comes while a long handler runs: the handler sees the stop request at its next
// look (and its pump holds the close back), and once it has returned the window closes with the
// request cleared, so that the close runs whole.
TEST_P(SignalCloseTest, TheLongHandlerStopsAndTheCloseRunsWhole) {
    bool stopSeen = false;
    int closesInHandler = -1;
    QTimer::singleShot(0, [&] {
        platform::gui::QtSeam seam;
        std::raise(GetParam().signal);
        // A long loop's polls: the pump runs, the close waits.
        for (int i = 0; i < 20; ++i) {
            seam.UserAbort();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stopSeen = platform::StopRequested();
        closesInHandler = window_.closes;
    });
    ASSERT_TRUE(WaitForClose()) << "the signal did not close the window";
    EXPECT_TRUE(stopSeen) << "the long handler was not told to stop";
    EXPECT_EQ(closesInHandler, 0) << "the window closed inside the long handler";
    EXPECT_FALSE(window_.stopWhileClosing) << "a stop was requested while the window closed";
    EXPECT_FALSE(platform::StopRequested());
}

// A signal between tasks: nothing runs to be stopped, and the close runs whole.
TEST_P(SignalCloseTest, AnIdleProgramClosesWhole) {
    std::raise(GetParam().signal);
    ASSERT_TRUE(WaitForClose()) << "the signal did not close the window";
    EXPECT_EQ(window_.closes, 1);
    EXPECT_FALSE(window_.stopWhileClosing) << "a stop was requested while the window closed";
    EXPECT_FALSE(platform::StopRequested());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloseTest,
                         testing::Values(SignalCase{"Sigterm", SIGTERM},
                                         SignalCase{"Sigint", SIGINT}),
                         testing_support::CaseName());

}  // namespace
