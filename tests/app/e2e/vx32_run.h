// The real VX32 as a test fixture: each run in a program folder of the test ("prog", or another
// for a second copy) with a runtime folder of its own ("run"), so that the single-instance
// socket of one test never meets another's. Boxes are answered by an answer script; the
// transcript lies outside the program folders, so that a folder holds only what the program
// made. Each run's error output goes to a file beside them; at the end of the test it is shown
// and every Qt warning in it fails the test (tests/support/qt_warnings.h).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/qt_warning_check.h"

namespace testing_support {

namespace fs = std::filesystem;

// Generous: the program is built with sanitizers and the machine is shared. A wait that runs
// out fails the test; nothing is asserted about how long anything took.
inline constexpr auto kPatience = std::chrono::seconds(60);

inline constexpr uintmax_t kProjectSize = 24106;
inline constexpr uintmax_t kSettingsSize = 936;

inline uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// A project (.PJ1) naming `maps` in its first map slots (12 names of 256 bytes at 1280), with
// its map window maximised (picture slot 0's byte at 4416), as a new project has it.
inline void WriteProjectWithMaps(const fs::path& path, const std::vector<std::string>& maps) {
    ByteWriter w;
    w.Zeros(1280);
    for (size_t slot = 0; slot < 12; ++slot) w.Text(slot < maps.size() ? maps[slot] : "", 256);
    w.Zeros(4416 - w.Size()).U32(1);
    w.Zeros(kProjectSize - w.Size());
    w.WriteTo(path.string());
}

class Vx32Run : public testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        root_ = fs::current_path();
        fs::create_directory(Prog());
        fs::create_directory(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        WriteFileText((root_ / "answers.txt").string(), "");
    }

    void TearDown() override {
        for (auto& p : programs_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        for (const fs::path& file : errorFiles_) ExpectNoQtWarnings(file.string(), "VX32");
        app_.reset();
    }

    fs::path Prog() const { return root_ / "prog"; }
    std::string TranscriptPath() const { return (root_ / "transcript.txt").string(); }

    void Answer(const std::string& script) {
        WriteFileText((root_ / "answers.txt").string(), script);
    }

    // `script`: boxes are answered by the answer script; without it they show (offscreen) and
    // wait for a user.
    QProcess& Start(const fs::path& folder, bool script = true) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", QString::fromStdString(platform_));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "run").string()));
        if (script) {
            env.insert("VX_ANSWER_SCRIPT",
                       QString::fromStdString((root_ / "answers.txt").string()));
        }
        env.insert("VX_TRANSCRIPT", QString::fromStdString(TranscriptPath()));
        errorFiles_.push_back(root_ / ("errors" + std::to_string(errorFiles_.size()) + ".txt"));
        auto program = std::make_unique<QProcess>();
        WatchQtMessages(*program, env, errorFiles_.back().string());
        program->setWorkingDirectory(QString::fromStdString(folder.string()));
        program->start(VX32_PATH, {});
        EXPECT_TRUE(program->waitForStarted()) << "cannot start " << VX32_PATH;
        programs_.push_back(std::move(program));
        return *programs_.back();
    }

    // The runs that follow show on an offscreen screen of width x height pixels (the offscreen
    // platform's own is 800 x 600), as on a user's desktop of that size.
    void UseScreen(int width, int height) {
        const fs::path config = root_ / "screen.json";
        WriteFileText(config.string(),
                      "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                      "\"width\": " +
                          std::to_string(width) + ", \"height\": " + std::to_string(height) +
                          ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                          "\"dpr\": 1}]}\n");
        platform_ = "offscreen:configfile=" + config.string();
    }

    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + patience_;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    bool TranscriptHas(const std::string& line) const {
        const std::string text = ReadFileText(TranscriptPath());
        return text.find(line + "\n") != std::string::npos;
    }

    // Starts VX32 in the program folder and waits until its start-up is over: the status pane
    // shows the idle message "Ready". By then the highlight list (the first temporary name, an
    // empty record file of 12 header bytes) and the report file (the second, empty) are made.
    QProcess& StartUp() {
        QProcess& program = Start(Prog());
        EXPECT_TRUE(WaitFor([&] {
            return SizeOf(Prog() / "Default.PJ1") == kProjectSize &&
                   fs::exists(root_ / "run" / "Vexmoor32Class") && TranscriptHas("status 0 Ready");
        })) << ReadFileText(TranscriptPath());
        EXPECT_EQ(SizeOf(Prog() / "VX000000.TMP"), 12u);
        EXPECT_TRUE(fs::exists(Prog() / "VX000001.TMP"));
        EXPECT_EQ(SizeOf(Prog() / "VX000001.TMP"), 0u);
        return program;
    }

    // Hands a command file over to the program's input file "Vx32.TXT" in the program folder as
    // writers do (written under another name, renamed into place), the old log "Vx32.LOG"
    // removed first. The project must name both files and have its remote switch on.
    void HandOverCommands(const std::string& commands) {
        fs::remove(Prog() / "Vx32.LOG");
        WriteFileText((root_ / "commands.tmp").string(), commands);
        fs::rename(root_ / "commands.tmp", Prog() / "Vx32.TXT");
    }

    // HandOverCommands, then the log once the program has run the file and deleted it.
    std::string RunCommands(const std::string& commands) {
        HandOverCommands(commands);
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }))
            << "the command file was not run\n"
            << ReadFileText(TranscriptPath());
        return ReadFileText((Prog() / "Vx32.LOG").string());
    }

    // Starts the program in its folder with `script`, which ends with File, Exit, and waits
    // until it has ended by itself: a normal end with status 0.
    void RunUntilExit(const std::string& script) {
        Answer(script);
        QProcess& program = Start(Prog());
        ASSERT_TRUE(WaitFor([&] { return program.state() == QProcess::NotRunning; }))
            << "File, Exit did not end the program\n"
            << ReadFileText(TranscriptPath());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << ReadFileText(TranscriptPath());
        EXPECT_EQ(program.exitCode(), 0);
    }

    // Ends the program as the desktop's log-out (SIGTERM) or Ctrl+C in its terminal (SIGINT)
    // does and waits for it.
    void Terminate(QProcess& program, int signal = SIGTERM) {
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(WaitFor([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[1] = {arg0_};
    std::unique_ptr<QCoreApplication> app_;
    fs::path root_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    std::vector<fs::path> errorFiles_;  // each run's error output
    // How long a wait may take before it fails the test.
    std::chrono::seconds patience_ = kPatience;
    // QT_QPA_PLATFORM of the runs.
    std::string platform_ = "offscreen";
};

}  // namespace testing_support
