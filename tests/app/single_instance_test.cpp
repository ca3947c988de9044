#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        // The user's runtime folder of this test only, private as a session's is.
        runtime_ = std::filesystem::current_path() / "run";
        std::filesystem::create_directory(runtime_);
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        app_.reset();
    }

    // Runs the event loop until `done` or a generous limit; false when the limit came first.
    template <class Done>
    bool RunUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[1] = {arg0_};
    std::unique_ptr<QCoreApplication> app_;
    std::filesystem::path runtime_;
};

TEST_F(SingleInstanceTest, SocketIsNamedAfterTheWindowClassInTheRuntimeFolder) {
    EXPECT_EQ(SingleInstance::SocketName().toStdString(), (runtime_ / "Vexmoor32Class").string());
    unsetenv("XDG_RUNTIME_DIR");
    const std::string name = SingleInstance::SocketName().toStdString();
    EXPECT_NE(name.find("/Vexmoor32Class-" + std::to_string(getuid())), std::string::npos) << name;
}

TEST_F(SingleInstanceTest, SecondCopyHandsOverToTheFirst) {
    int fronts = 0;
    SingleInstance first;
    ASSERT_TRUE(first.FindPreviousInstance([&] { ++fronts; }));

    SingleInstance second;
    bool secondFronted = false;
    EXPECT_FALSE(second.FindPreviousInstance([&] { secondFronted = true; }));
    EXPECT_TRUE(RunUntil([&] { return fronts == 1; })) << "the first copy was not asked";
    EXPECT_FALSE(secondFronted);
}

TEST_F(SingleInstanceTest, SocketIsPrivateToTheUser) {
    SingleInstance first;
    ASSERT_TRUE(first.FindPreviousInstance({}));
    struct stat info {};
    ASSERT_EQ(stat(SingleInstance::SocketName().toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(SingleInstanceTest, LeftoverSocketFileOfACrashedCopyIsTakenOver) {
    testing_support::WriteFileText((runtime_ / "Vexmoor32Class").string(), "");
    SingleInstance first;
    int fronts = 0;
    ASSERT_TRUE(first.FindPreviousInstance([&] { ++fronts; }));
    SingleInstance second;
    EXPECT_FALSE(second.FindPreviousInstance({}));
    EXPECT_TRUE(RunUntil([&] { return fronts == 1; }));
}

TEST_F(SingleInstanceTest, ReleasedCopyLetsTheNextOneStartAsTheFirst) {
    SingleInstance first;
    ASSERT_TRUE(first.FindPreviousInstance({}));
    first.Release();
    SingleInstance next;
    EXPECT_TRUE(next.FindPreviousInstance({}));
}

}  // namespace

namespace {

class BringToFrontTest : public app_testing::QtAppTest<> {};

TEST_F(BringToFrontTest, MinimisedFrameIsRestoredAndStaysMaximised) {
    QWidget frame;
    frame.showMaximized();
    frame.showMinimized();
    ASSERT_TRUE(frame.isMinimized());
    SingleInstance::BringToFront(&frame);
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_TRUE(frame.isVisible());

    QWidget normal;
    normal.showMinimized();
    SingleInstance::BringToFront(&normal);
    EXPECT_FALSE(normal.isMinimized());
    EXPECT_FALSE(normal.isMaximized());
    SingleInstance::BringToFront(nullptr);  // before the frame exists
}

}  // namespace
