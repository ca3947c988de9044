/*
 * Exercises SingleInstance, which claims a per-user socket name so that a later copy of the
 * program hands over to the first. Each test gets its own owner-only XDG_RUNTIME_DIR under the
 * working folder, and tests that need the temporary folder unset it. FindPreviousInstance returns
 * true for the copy that becomes the first. When a later copy arrives, the first copy's callback
 * runs, but only while the event loop is processed, which is why RunUntil is used. Release frees
 * the name for the next copy, and BringToFront is checked separately on plain widgets.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "tests/support/core_app.h"

namespace {

class SingleInstanceTest : public testing::Test {
  protected:
    void SetUp() override {
        // The core application exists before any SingleInstance is made, since the handover is
        // only seen through the event loop that RunUntil spins.
        app_ = std::make_unique<testing_support::TestCoreApp>();
        // The user's runtime folder of this test only, private as a session's is.
        runtime_ = std::filesystem::current_path() / "run";
        std::filesystem::create_directory(runtime_);
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        // Unset before the app goes, so no later test reads this test's folder.
        unsetenv("XDG_RUNTIME_DIR");
        app_.reset();
    }

    // Runs the event loop until `done` or a generous limit; false when the limit came first.
    template <class Done>
    bool RunUntil(Done done) {
        return testing_support::RunEventsUntil(done, std::chrono::seconds(30));
    }

    std::unique_ptr<testing_support::TestCoreApp> app_;
    std::filesystem::path runtime_;
};

TEST_F(SingleInstanceTest, SocketIsNamedAfterTheWindowClassInTheRuntimeFolder) {
    // With the runtime folder set, the name is that folder joined with the class name. Without it,
    // the name carries a dash and the user id, e.g. ".../Vexmoor32Class-1000" for uid 1000.
    EXPECT_EQ(SingleInstance::SocketName().toStdString(), (runtime_ / "Vexmoor32Class").string());
    unsetenv("XDG_RUNTIME_DIR");
    const std::string name = SingleInstance::SocketName().toStdString();
    EXPECT_NE(name.find("/Vexmoor32Class-" + std::to_string(getuid())), std::string::npos) << name;
}

TEST_F(SingleInstanceTest, SecondCopyHandsOverToTheFirst) {
    int fronts = 0;
    SingleInstance first;
    // The first copy finds no listener and becomes one; fronts counts how often it is asked to
    // come forward.
    ASSERT_TRUE(first.FindPreviousInstance([&] { ++fronts; }));

    SingleInstance second;
    bool secondFronted = false;
    // The second copy must return false and never run its own callback. The first copy's callback
    // fires only once events are processed.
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
    // Group and other permission bits must all be zero on the socket file.
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(SingleInstanceTest, LeftoverSocketFileOfACrashedCopyIsTakenOver) {
    // An empty regular file takes the socket's place, as a crash would leave it. The first copy
    // must still claim the name, and a later copy must still reach it.
    testing_support::WriteFileText((runtime_ / "Vexmoor32Class").string(), "");
    SingleInstance first;
    int fronts = 0;
    ASSERT_TRUE(first.FindPreviousInstance([&] { ++fronts; }));
    SingleInstance second;
    EXPECT_FALSE(second.FindPreviousInstance({}));
    EXPECT_TRUE(RunUntil([&] { return fronts == 1; }));
}

// Another user's process listening under our name in the shared temporary folder: needs root,
// to run that process under another user id.
TEST_F(SingleInstanceTest, AnotherUsersListenerUnderOurNameIsNotHandedOverTo) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    unsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path shared = std::filesystem::current_path() / "tmp";
    std::filesystem::create_directory(shared);
    // 0711 lets the other user pass through the working folder; 01777 makes the shared folder
    // writable by all with the sticky bit set.
    chmod(std::filesystem::current_path().c_str(), 0711);
    chmod(shared.c_str(), 01777);
    setenv("TMPDIR", shared.c_str(), 1);
    const std::string name = SingleInstance::SocketName().toStdString();
    // The name must start with TMPDIR, so the child binds exactly the name SingleInstance will
    // look up.
    ASSERT_EQ(name.rfind(shared.string(), 0), 0u) << name;

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t impostor = fork();
    ASSERT_GE(impostor, 0);
    if (impostor == 0) {
        close(ready[0]);
        // Each failing step in the child exits with its own code; the parent only sees whether the
        // ready byte arrived.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.c_str());
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(2);
        if (listen(fd, 8) != 0) _exit(3);
        chmod(name.c_str(), 0777);
        if (write(ready[1], "r", 1) != 1) _exit(4);
        // Keeps the foreign listener alive until the parent's SIGKILL.
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool listening = read(ready[0], &byte, 1) == 1;
    close(ready[0]);

    SingleInstance first;
    // Called only when the listener is up. True means this copy became the first rather than
    // handing over to a listener owned by another user.
    const bool isFirst = listening && first.FindPreviousInstance({});
    // The child is killed and reaped before any assert, so a failing assert never leaves it
    // running.
    kill(impostor, SIGKILL);
    waitpid(impostor, nullptr, 0);
    unsetenv("TMPDIR");
    ASSERT_TRUE(listening) << "the other user's listener did not start";
    EXPECT_TRUE(isFirst) << "handed over to another user's process";
}

TEST_F(SingleInstanceTest, ReleasedCopyLetsTheNextOneStartAsTheFirst) {
    SingleInstance first;
    ASSERT_TRUE(first.FindPreviousInstance({}));
    // After Release, the name is free again and the next copy becomes the first.
    first.Release();
    SingleInstance next;
    EXPECT_TRUE(next.FindPreviousInstance({}));
}

}  // namespace

namespace {

class BringToFrontTest : public testing_support::QtAppTest<> {};

// A frame that was maximised before being minimised comes back maximised. One never maximised
// comes back normal, and a null frame must be accepted without effect.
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
