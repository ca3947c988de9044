// The real VX32, offscreen, each run in a program folder of the test ("prog", or "other" for a
// second copy) with a runtime folder of its own ("run"), so that the single-instance socket of
// one test never meets another's. Boxes are answered by an answer script; the transcript lies
// outside the program folders, so that a folder holds only what the program made.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Generous: the program is built with sanitizers and the machine is shared. A wait that runs
// out fails the test; nothing is asserted about how long anything took.
constexpr auto kPatience = std::chrono::seconds(60);
// How long a second copy may take to hand over and end.
constexpr int kSecondStartMs = 3000;

constexpr uintmax_t kProjectSize = 24106;
constexpr uintmax_t kSettingsSize = 936;
constexpr uintmax_t kLabelFileSize = 12;

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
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
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "run").string()));
        if (script) {
            env.insert("VX_ANSWER_SCRIPT",
                       QString::fromStdString((root_ / "answers.txt").string()));
        }
        env.insert("VX_TRANSCRIPT", QString::fromStdString(TranscriptPath()));
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->setWorkingDirectory(QString::fromStdString(folder.string()));
        program->start(VX32_PATH, {});
        EXPECT_TRUE(program->waitForStarted()) << "cannot start " << VX32_PATH;
        programs_.push_back(std::move(program));
        return *programs_.back();
    }

    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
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
    // shows the idle message "Ready". By then the report file, the first temporary name, is
    // made (empty).
    QProcess& StartUp() {
        QProcess& program = Start(Prog());
        EXPECT_TRUE(WaitFor([&] {
            return SizeOf(Prog() / "Default.PJ1") == kProjectSize &&
                   fs::exists(root_ / "run" / "Vexmoor32Class") && TranscriptHas("status 0 Ready");
        })) << ReadFileText(TranscriptPath());
        EXPECT_TRUE(fs::exists(Prog() / "VX000000.TMP"));
        EXPECT_EQ(SizeOf(Prog() / "VX000000.TMP"), 0u);
        return program;
    }

    // Ends the program as the desktop's log-out does and waits for it.
    void Terminate(QProcess& program) {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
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
};

TEST_F(Vx32Run, FirstStartCreatesTheDefaultProjectWithItsLabelFiles) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();

    EXPECT_EQ(SizeOf(Prog() / "Default.PJ2"), kLabelFileSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ3"), kLabelFileSize);
    // Three status panes, then the symbols, the project and the idle message in this order.
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("status 2 "));
    const size_t symbols = text.find("status 0 Loading token file...\n");
    const size_t project = text.find("status 0 Creating new project...\n");
    ASSERT_NE(symbols, std::string::npos);
    ASSERT_NE(project, std::string::npos);
    EXPECT_LT(text.find("status 2 \n"), symbols);
    EXPECT_LT(symbols, project);
    EXPECT_LT(project, text.find("status 0 Ready\n"));
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("box "), std::string::npos)
        << "no box on a clean start:\n"
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, OldTemporaryFilesUpTo24AreDeletedAndLaterOnesKept) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    for (int n : {0, 1, 7, 24, 25, 99}) {
        char name[16];
        std::snprintf(name, sizeof name, "VX%.6d.TMP", n);
        WriteFileText((Prog() / name).string(), "left by an earlier run");
    }
    QProcess& program = StartUp();

    // Number 0 is now the report file of this run.
    EXPECT_NE(ReadFileText((Prog() / "VX000000.TMP").string()), "left by an earlier run");
    EXPECT_FALSE(fs::exists(Prog() / "VX000001.TMP"));
    EXPECT_FALSE(fs::exists(Prog() / "VX000007.TMP"));
    EXPECT_FALSE(fs::exists(Prog() / "VX000024.TMP"));
    EXPECT_EQ(ReadFileText((Prog() / "VX000025.TMP").string()), "left by an earlier run");
    EXPECT_EQ(ReadFileText((Prog() / "VX000099.TMP").string()), "left by an earlier run");
    Terminate(program);
    EXPECT_FALSE(fs::exists(Prog() / "VX000000.TMP")) << "the report file goes at exit";
}

TEST_F(Vx32Run, SecondStartHandsOverAndEndsCreatingNothing) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& first = StartUp();
    const std::set<std::string> before = FolderNames(Prog());
    const fs::path other = root_ / "other";
    fs::create_directory(other);

    QProcess& second = Start(other);
    ASSERT_TRUE(second.waitForFinished(kSecondStartMs)) << "the second copy did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(FolderNames(other).empty()) << "the second copy made files";
    QProcess& third = Start(Prog());
    ASSERT_TRUE(third.waitForFinished(kSecondStartMs)) << "the third copy did not end";
    EXPECT_EQ(FolderNames(Prog()), before);
    EXPECT_EQ(first.state(), QProcess::Running);
    Terminate(first);
}

TEST_F(Vx32Run, SigtermSavesTheSettingsAndTheProject) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();
    ASSERT_FALSE(fs::exists(Prog() / "Vx32.set")) << "the settings are written only at exit";
    // The project on disk goes; exit must write it again.
    fs::remove(Prog() / "Default.PJ1");

    Terminate(program);
    ASSERT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ1"), kProjectSize);
    // The settings name the project that was open (offset 72, 256 characters).
    const std::vector<uint8_t> settings = ReadFileBytes((Prog() / "Vx32.set").string());
    const std::string projectPath(reinterpret_cast<const char*>(settings.data()) + 72);
    EXPECT_EQ(fs::path(projectPath), Prog() / "Default.PJ1");

    // The next start opens that project again, without creating one.
    fs::remove(TranscriptPath());
    QProcess& again = Start(Prog());
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Ready"); }));
    Terminate(again);
    EXPECT_FALSE(TranscriptHas("status 0 Creating new project..."));
}

TEST_F(Vx32Run, MissingSymbolFileGivesItsTwoBoxes) {
    Answer("press OK\npress OK\n");
    QProcess& program = StartUp();
    const std::string tok = (Prog() / "Vx32.tok").string();
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't open file: " + tok));
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't find Vx32.TOK"));
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("unanswered"), std::string::npos)
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, ScriptedCommandsRunOnlyWhenEnabled) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Print has no handler without the map view; File, Map files runs the Files dialog over the
    // map window, which the script cancels.
    Answer("command 57607\ncommand 32772\npress CANCEL\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 130 2"); }))
        << ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("command 57607 disabled"));
    EXPECT_TRUE(TranscriptHas("dialog 130 Files "));
    Terminate(program);
}

TEST_F(Vx32Run, SigtermWhileAStartUpBoxWaitsStillSavesAndEnds) {
    // No symbol file: start-up stops in its first box, which nobody answers.
    QProcess& program = Start(Prog(), false);
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Loading token file..."); }))
        << ReadFileText(TranscriptPath());
    Terminate(program);
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't find Vx32.TOK"))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ1"), kProjectSize);
}

TEST_F(Vx32Run, AboutBoxPageThatCannotOpenGivesTheShellMessage) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Offscreen no browser takes the maker's page.
    Answer("command 57664\npress 1325\npress OK\npress 1\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 100 1"); }))
        << ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas(
        "box OK [VX32] * There is no application associated with the given filename extension."))
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, ScriptedToolDialogStepsAndTheMouseReachTheMapWindow) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Scroll: a whole window per step, saved at once; then the Zoom tool with a dragged
    // rectangle, zoomed to by Continue, after which the tool is no longer shown.
    Answer(
        "command 32785\ndialog 154 press 1005\ndialog 154 press CANCEL\n"
        "command 32783\nview press 100 100\nview move 150 140\nview release 150 140\n"
        "dialog 152 press 1278\ndialog 152 press 1278\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] {
        return TranscriptHas("dialog-control 152 press 1278 -> no shown dialog");
    })) << ReadFileText(TranscriptPath());
    for (const char* line :
         {"command 32785", "dialog-control 154 press 1005", "dialog-control 154 press CANCEL",
          "command 32783", "view press 100 100", "view move 150 140", "view release 150 140",
          "dialog-control 152 press 1278"}) {
        EXPECT_TRUE(TranscriptHas(line)) << line << "\n" << ReadFileText(TranscriptPath());
    }
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("script line"), std::string::npos)
        << ReadFileText(TranscriptPath());
    // The half-step byte of the project (offset 23847) was saved while the program runs.
    const std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
    ASSERT_EQ(project.size(), kProjectSize);
    EXPECT_EQ(project[23847], 0);
    Terminate(program);
}

}  // namespace
