// The real kvthost, offscreen, on one end of a pseudo-terminal pair made by socat; the test
// plays the GPS receiver on the other end. The host is started through its answer script
// (command 1 clicks "Start") and its files are watched in the test's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/locale_setup.h"
#include "platform/path_resolver.h"
#include "tests/serialhost/nmea_text.h"
#include "tests/support/byte_writer.h"
#include "tests/support/qt_warning_check.h"

namespace {

using namespace testing_support;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Generous: the host is built with sanitizers and the machine is shared. A wait that runs out
// fails the test; nothing is asserted about how long anything took.
constexpr auto kPatience = std::chrono::seconds(60);

const std::string kSouthWestSlowLine = "-48.1173 -11.51667  1 unit1\r\n";
const std::string kVancouverSlowLine = " 49.25458 -123.1141  1 unit1\r\n";

std::string CrLf(const std::string& s) {
    return s + "\r\n";
}
std::string Cr(const std::string& s) {
    return s + "\r";
}

class KvthostRun : public testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        platform::UseCLocale();
        folder_ = std::filesystem::current_path().string();

        socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        socat_.setWorkingDirectory(QString::fromStdString(folder_));
        socat_.start("socat", {"-d", "-d", "pty,raw,echo=0,link=A", "pty,raw,echo=0,link=B"});
        ASSERT_TRUE(socat_.waitForStarted()) << "socat cannot be started";
        ASSERT_TRUE(WaitFor([] { return platform::PathExists("A") && platform::PathExists("B"); }))
            << "socat made no pseudo-terminal pair";
        feed_ = ::open("B", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(feed_, 0) << "cannot open the receiver's end";
    }

    void TearDown() override {
        for (QProcess* p : {&host_, &socat_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        if (feed_ >= 0) ::close(feed_);
        if (hostStarted_) testing_support::ExpectNoQtWarnings(folder_ + "/errors.txt", "kvthost");
        app_.reset();
    }

    // Starts kvthost on `port` with `script` as its answer script.
    void StartHost(const std::string& port, const std::string& script) {
        WriteFileText("answers.txt", script);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // A runtime folder of its own, as a desktop session gives (a CI run as root has none).
        std::filesystem::create_directory(folder_ + "/run");
        std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_ + "/run"));
        env.insert("VX_ANSWER_SCRIPT", QString::fromStdString(folder_ + "/answers.txt"));
        env.insert("VX_TRANSCRIPT", QString::fromStdString(folder_ + "/transcript.txt"));
        testing_support::WatchQtMessages(host_, env, folder_ + "/errors.txt");
        host_.setWorkingDirectory(QString::fromStdString(folder_));
        host_.start(KVTHOST_PATH, {QString::fromStdString(port)});
        hostStarted_ = true;
        ASSERT_TRUE(host_.waitForStarted()) << "cannot start " << KVTHOST_PATH;
    }

    // Polls `done` until it holds or the patience runs out; also gathers what the host sent.
    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (true) {
            DrainFeed();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (host_.state() != QProcess::NotRunning) host_.waitForFinished(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void DrainFeed() {
        if (feed_ < 0) return;
        char buffer[256];
        ssize_t n;
        while ((n = ::read(feed_, buffer, sizeof buffer)) > 0) fromHost_.append(buffer, n);
    }

    // Sends sentences to the host as the receiver would.
    void Feed(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::write(feed_, bytes.data() + sent, bytes.size() - sent);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            } else {
                pollfd p{feed_, POLLOUT, 0};
                ::poll(&p, 1, 100);
            }
        }
    }

    // Waits for "gps.gps", reads it and deletes it, as the map program does.
    std::string TakePositionFile() {
        if (!WaitFor([] { return platform::PathExists("gps.gps"); })) return "(no gps.gps)";
        const std::string text = ReadFileText("gps.gps");
        platform::RemoveFile("gps.gps");
        return text;
    }

    bool LogEndsWith(const std::string& line) {
        const std::string log = ReadFileText("gps.log");
        return log.size() >= line.size() &&
               log.compare(log.size() - line.size(), line.size(), line) == 0;
    }

    int argc_ = 1;
    char name_[8] = "e2e";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    std::string folder_;
    QProcess socat_;
    QProcess host_;
    bool hostStarted_ = false;  // its error output is in "errors.txt"
    int feed_ = -1;
    std::string fromHost_;
};

TEST_F(KvthostRun, HandsEverySecondUsableFixToTheMapProgram) {
    // Quit is disabled while reading: the scripted Quit is not run.
    StartHost(folder_ + "/A", "command 1\ncommand 2\n");
    ASSERT_TRUE(WaitFor([this] { return fromHost_.find("CONV") != std::string::npos; }))
        << "the host never greeted the receiver; it sent: " << fromHost_;

    // The first fix after Start is written, as receivers send it (CR LF).
    Feed(CrLf("$GPGSA,A,3,04,05,,,,,,,,,,,2.5,1.3,2.1*39") + CrLf(kMunichGga) + CrLf(Vtg("000.0")));
    EXPECT_EQ(TakePositionFile(), kMunichLine);

    // Second usable fix: skipped. Then fixes that must be dropped without counting, then the
    // third usable fix, written; these sentences end in CR alone.
    Feed(Cr(kSouthWestGga) + Cr(Vtg("000.0")));
    Feed(Cr(Sentence("GPGGA,123522,9130.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")) +
         Cr(Vtg("000.0")));
    Feed(Cr(kMunichBadChecksumGga) + Cr(Vtg("000.0")));
    Feed(Cr(Sentence("GPGGA,123523,,,,,0,00,,,M,,M,,")) + Cr(Vtg("000.0")));
    Feed(Cr(kSouthWestGga) + Cr(Vtg("003.0")));
    EXPECT_EQ(TakePositionFile(), kSouthWestSlowLine);

    Feed(CrLf(kMunichGga) + CrLf(Vtg("000.0")));
    Feed(CrLf(kVancouverGga) + CrLf(Vtg("027.5")));
    ASSERT_TRUE(WaitFor([] { return platform::PathExists("gps.gps"); }));
    EXPECT_EQ(ReadFileText("gps.gps"), kVancouverFastLine);

    // The map program has not read "gps.gps": the next written fixes wait in "gps.tmp".
    Feed(CrLf(kMunichGga) + CrLf(Vtg("000.0")));
    Feed(CrLf(kMunichGga) + CrLf(Vtg("000.0")));
    Feed(CrLf(kVancouverGga) + CrLf(Vtg("000.0")));
    Feed(CrLf(kVancouverGga) + CrLf(Vtg("003.0")));
    ASSERT_TRUE(WaitFor([this] { return LogEndsWith(kVancouverSlowLine); }))
        << "gps.log: " << ReadFileText("gps.log");
    EXPECT_EQ(ReadFileText("gps.gps"), kVancouverFastLine);
    EXPECT_EQ(ReadFileText("gps.tmp"), kVancouverSlowLine);
    EXPECT_EQ(ReadFileText("gps.log"), kMunichLine + kSouthWestSlowLine + kVancouverFastLine +
                                           kMunichLine + kVancouverSlowLine);
    EXPECT_EQ(ReadFileText("transcript.txt"), "command 1\ncommand 2 disabled\n")
        << "no box while reading";

    // SIGTERM closes the window the normal way: the port is closed and the program ends.
    host_.terminate();
    ASSERT_TRUE(host_.waitForFinished(60000));
    EXPECT_EQ(host_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host_.exitCode(), 0);
}

TEST_F(KvthostRun, APortThatCannotBeOpenedIsReportedAndStartComesBack) {
    StartHost(folder_ + "/no-such-port", "command 1\npress OK\ncommand 1\npress OK\n");
    const std::string box = "box OK [kvthost] " + folder_ +
                            "/no-such-port: not available. Start kvthost with the port of the "
                            "GPS receiver: kvthost PORT";
    const std::string expected = "command 1\n" + box + "\ncommand 1\n" + box + "\n";
    ASSERT_TRUE(WaitFor([&] { return ReadFileText("transcript.txt").size() >= expected.size(); }))
        << "transcript: " << ReadFileText("transcript.txt");
    EXPECT_EQ(ReadFileText("transcript.txt"), expected);
    EXPECT_FALSE(platform::PathExists("gps.log")) << "nothing starts without the port";
}

}  // namespace
