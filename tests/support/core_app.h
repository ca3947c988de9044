// A QCoreApplication of a test's own, for code that needs an event loop but no windows (a
// watched process, a local socket), and the loop run until a condition holds.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace testing_support {

class TestCoreApp {
  public:
    TestCoreApp() : app_(argc_, argv_) {}

  private:
    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[1] = {arg0_};
    QCoreApplication app_;
};

// Runs the event loop until `done` gives true or `limit` has passed; false when the limit came
// first. Nothing is asserted about how long it took.
template <class Done>
bool RunEventsUntil(Done done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testing_support
