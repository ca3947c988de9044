// Runs the seam demo program as a black box, with the answer script and transcript variables.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <sstream>

#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::ReadFileText;

// VX_SEAM_DEMO_PATH comes from the build as a macro that gives the demo program's path.
QString DemoPath() {
    return QString::fromUtf8(VX_SEAM_DEMO_PATH);
}

// Splits text at each newline without keeping it; a trailing newline adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SeamProgramTest : public testing::Test {
  protected:
    void SetUp() override { testing_support::GuiTestApp(); }
    // Runs the demo offscreen, writing its transcript to transcript.txt. Without a script, the
    // script variable is removed so that one set in the test's own environment cannot reach the
    // demo. The demo's output goes straight to the test's output.
    void Start(bool withScript) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VX_TRANSCRIPT", "transcript.txt");
        if (withScript) {
            env.insert("VX_ANSWER_SCRIPT", "answers.txt");
        } else {
            env.remove("VX_ANSWER_SCRIPT");
        }
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(DemoPath(), QStringList());
        ASSERT_TRUE(process_.waitForStarted(30000)) << DemoPath().toStdString();
    }
    QProcess process_;
};

// The comment line is no step. The first question gets NO and the information box gets OK, while
// the error box and the second question find no answer and get OK and CANCEL. CANCEL is not yes,
// so status 1 is "no" again. Command 57665 closes the window, and its close writes "status 0
// closed".
TEST_F(SeamProgramTest, WritesTheTranscriptOfItsScriptedBoxes) {
    testing_support::WriteFileText("answers.txt",
                                   "# two questions, the second unanswered\n"
                                   "command 100\npress NO\ncommand 101\npress OK\n"
                                   "command 102\ncommand 100\ncommand 57665\n");
    Start(true);
    ASSERT_TRUE(process_.waitForFinished(60000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(Lines(ReadFileText("transcript.txt")), (std::vector<std::string>{
                                                         "status 0 ready",
                                                         "command 100",
                                                         "box NO [Seam Demo] Save the changes?",
                                                         "status 1 no",
                                                         "command 101",
                                                         "box OK [Seam Demo] Line one\\nline two",
                                                         "command 102",
                                                         "unanswered box -> OK",
                                                         "box OK [Seam Demo] * Cannot open map",
                                                         "command 100",
                                                         "unanswered box -> CANCEL",
                                                         "box CANCEL [Seam Demo] Save the changes?",
                                                         "status 1 no",
                                                         "command 57665",
                                                         "status 0 closed",
                                                     }));
}

// No script is given here, so terminate's SIGTERM must go through the window's close handler. The
// transcript then gains "status 0 closed", and the exit is normal with code 0. The loop waits up
// to 600 rounds of 50 ms for the first line.
TEST_F(SeamProgramTest, SigtermClosesTheMainWindowTheNormalWay) {
    Start(false);
    // The program is ready once its first status text is in the transcript.
    for (int i = 0; i < 600 && ReadFileText("transcript.txt").empty(); ++i) QThread::msleep(50);
    ASSERT_EQ(ReadFileText("transcript.txt"), "status 0 ready\n");
    process_.terminate();
    ASSERT_TRUE(process_.waitForFinished(60000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(ReadFileText("transcript.txt"), "status 0 ready\nstatus 0 closed\n");
}

}  // namespace
