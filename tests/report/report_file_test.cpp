#include "report/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/settings_record.h"
#include "report/text_viewer.h"
#include "tests/report/stand_in_viewer.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/core_app.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ReadFileText;
using testing_support::StandInViewer;

// Zeroing the whole field first leaves it all NUL for an empty program and terminates any shorter
// name.
void SetViewer(const std::string& program) {
    std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
    std::memcpy(g_Settings.textViewer, program.data(), program.size());
}

// The fixture restores PATH and clears the own-window viewer in TearDown, so no test's settings
// leak into the next.
class ReportFileTest : public testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<testing_support::TestCoreApp>();
        InitStartDir();
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // Nothing may start a real viewer: no program set and no desktop viewer in reach.
        SetViewer("");
        std::filesystem::create_directories("nobin");
        setenv("PATH", std::filesystem::absolute("nobin").c_str(), 1);
    }
    void TearDown() override {
        SetOwnTextViewer(nullptr);
        setenv("PATH", savedPath_.c_str(), 1);
        app_.reset();
    }

    // The viewers still watched (they go when they end).
    static int Watched() {
        // Processes already queued for deferred deletion are deleted here first, so an ended
        // viewer is no longer counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // findChildren searches recursively, so viewers parented below the application are counted
        // too.
        return static_cast<int>(QCoreApplication::instance()->findChildren<QProcess*>().size());
    }
    // Runs the event loop until no viewer is watched any more, at most 20 s.
    static bool WaitUntilNoneWatched() {
        return testing_support::RunEventsUntil([] { return Watched() == 0; },
                                               std::chrono::seconds(20));
    }

    std::unique_ptr<testing_support::TestCoreApp> app_;
    testing_support::RecordingSeam seam;
    std::string savedPath_;
};

// The 120-character title is kept as 99 characters and the 153-character line as 149, and the
// title counts as one of the 3 lines. The file is named VX000000.TMP in the start folder.
TEST_F(ReportFileTest, WritesTitleAndLinesWithCrLfAndStartsEmptyAfterReset) {
    std::string name;
    {
        ReportFile report;
        ASSERT_EQ(report.Open(), 1);
        name = report.FileName();
        EXPECT_EQ(name, g_StartDir + "/VX000000.TMP");
        report.Reset();
        report.AddTitle(std::string(120, 'T'));
        report.AddLine("first line");
        report.AddLine(std::string(150, 'x') + "cut");
        EXPECT_EQ(report.Title(), std::string(99, 'T'));
        EXPECT_EQ(report.LineCount(), 3u);
        // With no viewer set and nothing on PATH, Show only closes the file. The file stays behind
        // to be read back.
        report.Show();  // no viewer to start; the file is closed and kept
        EXPECT_EQ(ReadFileText(name),
                  std::string(99, 'T') + "\r\nfirst line\r\n" + std::string(149, 'x') + "\r\n");

        // Reset empties the title, the line count and the file itself, so the second Show holds
        // only the new line.
        report.Reset();
        EXPECT_EQ(report.Title(), "");
        EXPECT_EQ(report.LineCount(), 0u);
        report.AddLine("second report");
        report.Show();
        EXPECT_EQ(ReadFileText(name), "second report\r\n");
    }
    // The report object was destroyed at the end of the block, and the file was removed with it.
    EXPECT_FALSE(platform::PathExists(name)) << "the report file goes with the program";
}

// After Close, the file is complete for other readers. AddLine returns 0 and appends nothing until
// Reset opens the file again, emptied.
TEST_F(ReportFileTest, CloseLeavesEveryLineForAnotherReaderAndWritesNothingUntilReset) {
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddTitle("--- Autoplace Status ---");
    report.AddLine("Total points searched: 4");
    report.Close();
    EXPECT_EQ(ReadFileText(report.FileName()),
              "--- Autoplace Status ---\r\nTotal points searched: 4\r\n");
    EXPECT_EQ(report.AddLine("after the close"), 0);
    EXPECT_EQ(ReadFileText(report.FileName()),
              "--- Autoplace Status ---\r\nTotal points searched: 4\r\n");
    report.Reset();
    report.AddLine("next report");
    report.Close();
    EXPECT_EQ(ReadFileText(report.FileName()), "next report\r\n");
}

// The start folder does not exist, so Open fails with 0 and gives a single box naming the full
// path. The later Reset, AddLine and Show add no further boxes.
TEST_F(ReportFileTest, AReportFileThatCannotBeMadeIsReportedOnce) {
    g_StartDir += "/no such folder";
    ReportFile report;
    EXPECT_EQ(report.Open(), 0);
    const std::vector<std::string> boxes = seam.TakeBoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "* Can't open file: " + g_StartDir + "/VX000000.TMP");
    report.Reset();
    report.AddLine("nowhere");
    report.Show();
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

// The folder name holds a semicolon and a $( ) substitution. Had the path gone through a shell,
// "touch" would have made a "hacked" file. The viewer must instead receive the whole path as one
// argument, and no such file may appear.
TEST_F(ReportFileTest, ShowStartsTheViewerWithTheFileAsItsOneArgumentWithoutAShell) {
    // A start folder whose name a shell would split and run.
    const std::string folder = g_StartDir + "/my reports; touch hacked $(touch hacked2)";
    std::filesystem::create_directories(folder);
    g_StartDir = folder;
    const StandInViewer viewer("viewer", "show-text");
    SetViewer(viewer.Path());

    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddTitle("Map Information");
    report.AddLine("Streets: 12");
    report.Show();

    EXPECT_EQ(viewer.WaitForArguments(), (std::vector<std::string>{folder + "/VX000000.TMP"}));
    EXPECT_EQ(viewer.SeenText(), "Map Information\r\nStreets: 12\r\n");
    EXPECT_FALSE(platform::PathExists("hacked"));
    EXPECT_FALSE(platform::PathExists("hacked2"));
    EXPECT_FALSE(platform::PathExists(folder + "/hacked"));
}

// The bytes written at offset 416 are read back as the viewer field: 256 characters with no NUL,
// followed by 264 non-zero filler bytes. The viewer starts only if the name is taken from exactly
// those 256 bytes and nothing beyond them.
TEST_F(ReportFileTest, AViewerFieldFilledToTheLastByteIsReadWithinTheField) {
    // "Vx32.set" with a 256-character program (no NUL) and no zero byte after it to the end.
    const std::string program = "viewer/" + std::string(249, 'v');
    ASSERT_EQ(program.size(), 256u);
    const StandInViewer viewer("viewer", std::string(249, 'v'));
    InitProgramDir();
    testing_support::ByteWriter file;
    file.Zeros(416).Raw(program).Raw(std::string(264, '\x7F'));
    ASSERT_EQ(file.Size(), 936u);
    file.WriteTo("Vx32.set");
    g_Settings.Read();

    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddLine("Map Information");
    report.Show();
    EXPECT_EQ(viewer.WaitForArguments(), (std::vector<std::string>{report.FileName()}));
    // g_Settings was loaded from the file written here, so it is returned to its defaults for
    // later tests.
    g_Settings.SetDefaults();
}

// The stored program as the settings may hold it, none of which this system has.
struct NotFoundCase {
    const char* name;
    const char* program;
};

// Runs the not-found test once for each stored program in the cases below.
class ViewerNotFoundTest : public ReportFileTest,
                           public testing::WithParamInterface<NotFoundCase> {};

TEST_P(ViewerNotFoundTest, TheReportIsShownInTheOwnWindowAndNoDesktopViewerStarts) {
    const StandInViewer desktop("bin", "xdg-open");
    setenv("PATH", std::filesystem::absolute("bin").c_str(), 1);
    SetViewer(GetParam().program);
    std::vector<std::string> shown;
    SetOwnTextViewer([&shown](const std::string& file) {
        shown.push_back(file);
        shown.push_back(ReadFileText(file));  // the file is whole and closed by now
    });

    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddLine("Help topic");
    report.Show();

    EXPECT_EQ(shown, (std::vector<std::string>{report.FileName(), "Help topic\r\n"}));
    EXPECT_EQ(Watched(), 0);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(desktop.Starts(), 0);
}

// None of these programs resolve here: a bare Windows name absent from PATH, no name at all, a
// Windows path and a missing absolute path.
INSTANTIATE_TEST_SUITE_P(Programs, ViewerNotFoundTest,
                         testing::Values(NotFoundCase{"StoredDefault", "Notepad.exe"},
                                         NotFoundCase{"NoneSet", ""},
                                         NotFoundCase{"WindowsPath", "C:\\Windows\\Notepad.exe"},
                                         NotFoundCase{"MissingPath", "/no/such/folder/textview"}),
                         testing_support::CaseName());

// The first PATH entry does not exist, so the search goes on to "bin". Spaces around a bare name
// are trimmed. Unknown names, empty names, folders and Windows paths all give "".
TEST_F(ReportFileTest, ABareProgramNameIsFoundInThePath) {
    const StandInViewer viewer("bin", "textview");
    setenv("PATH", ("/nonexistent:" + std::filesystem::absolute("bin").string()).c_str(), 1);
    EXPECT_EQ(FindTextViewer("  textview "), std::filesystem::absolute("bin/textview").string());
    EXPECT_EQ(FindTextViewer("Notepad.exe"), "");
    EXPECT_EQ(FindTextViewer(""), "");
    std::filesystem::create_directories("bin/folder");
    EXPECT_EQ(FindTextViewer(std::filesystem::absolute("bin/folder").string()), "")
        << "a folder is no program";
    EXPECT_EQ(FindTextViewer("C:\\Windows\\Notepad.exe"), "");
}

// TearDown has cleared any own window, so with nothing found ShowTextFile returns Nowhere and
// shows no box.
TEST_F(ReportFileTest, NoViewerAndNoOwnWindowShowsNothingAndSaysNothing) {
    std::filesystem::create_directories("empty");
    setenv("PATH", std::filesystem::absolute("empty").c_str(), 1);
    EXPECT_EQ(ShowTextFile("Notepad.exe", "report.txt"), TextShown::Nowhere);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

// The script exists and is executable, but its interpreter is missing, so execvp fails with
// ENOENT. The box names the program, the file and that error, then the Options page. No process is
// left watched.
TEST_F(ReportFileTest, AViewerThatCannotStartIsToldWithTheProgramAndTheFile) {
    // Found (an executable file) but its interpreter is missing: the start itself fails.
    std::filesystem::create_directories("viewer");
    const std::string program = std::filesystem::absolute("viewer/textview").string();
    testing_support::WriteFileText(program, "#!/no/such/interpreter\n");
    chmod(program.c_str(), 0755);
    testing_support::WriteFileText("report.txt", "Streets: 12\r\n");
    const std::string file = std::filesystem::absolute("report.txt").string();

    EXPECT_EQ(ShowTextFile(program, file), TextShown::ProgramCannotStart);
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{"* Can't start the text display program \"" + program +
                                       "\" to show \"" + file +
                                       "\": execvp: No such file or directory\n"
                                       "The text display program is set on the Options page "
                                       "\"Misc.\"."});
    EXPECT_EQ(Watched(), 0);
}

// A viewer that starts and then ends: a failure is told when it ends, naming the program and
// the file; a viewer that ends well says nothing.
struct EndingCase {
    const char* name;
    const char* ending;  // the stand-in's last shell line
    const char* told;    // what the box says after the file's name, or nothing
};

class ViewerEndingTest : public ReportFileTest, public testing::WithParamInterface<EndingCase> {};

// Right after Show, the viewer is running and watched, and no box has been shown yet. The box
// follows from how the process ends, once it is gone.
TEST_P(ViewerEndingTest, AFailureIsToldWhenTheViewerEnds) {
    const StandInViewer viewer("viewer", "textview", GetParam().ending);
    SetViewer(viewer.Path());
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddLine("Total points searched: 4");
    report.Show();
    EXPECT_EQ(Watched(), 1) << "the viewer started and is watched";
    EXPECT_TRUE(seam.TakeBoxTexts().empty()) << "nothing is said before it ends";

    ASSERT_TRUE(WaitUntilNoneWatched());
    EXPECT_EQ(viewer.SeenText(), "Total points searched: 4\r\n");
    std::vector<std::string> expected;
    if (*GetParam().told) {
        expected.push_back("* The text display program \"" + viewer.Path() + "\" failed on \"" +
                           report.FileName() + "\": " + GetParam().told +
                           "\nThe text display program is set on the Options page \"Misc.\".");
    }
    EXPECT_EQ(seam.TakeBoxTexts(), expected);
}

// "exit 3" gives the exit-status text. "kill -KILL $$" kills the script's own shell by a signal,
// which gives the crashed text. "exit 0" gives no box.
INSTANTIATE_TEST_SUITE_P(Endings, ViewerEndingTest,
                         testing::Values(
                             // xdg-open's status when no program takes the file's type.
                             EndingCase{"NoHandler", "exit 3", "it ended with exit status 3."},
                             EndingCase{"Killed", "kill -KILL $$", "it crashed or was stopped."},
                             EndingCase{"ShownAndClosed", "exit 0", ""}),
                         testing_support::CaseName());

// Field 6 of /proc/PID/stat is the session id. The script waits a second so that it is still
// running when app_ is destroyed.
TEST_F(ReportFileTest, AViewerStillOpenWhenTheProgramEndsGoesOnInASessionOfItsOwn) {
    // The viewer notes its process and session ids, stays a while, then leaves a mark.
    const StandInViewer viewer("viewer", "textview",
                               "echo $$ > pid.txt\n"
                               "cut -d' ' -f6 /proc/$$/stat > sid.txt\n"
                               "sleep 1\n"
                               "echo done > after.txt");
    SetViewer(viewer.Path());
    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddLine("Map Information");
    report.Show();
    ASSERT_FALSE(viewer.WaitForArguments().empty());

    // The program ends while the viewer shows the file: no warning, and the viewer is not
    // ended with it.
    static std::vector<std::string> messages;
    messages.clear();
    // A capture-free lambda converts to the QtMessageHandler function pointer, so the messages are
    // collected in a static vector.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            messages.push_back(text.toStdString());
        });
    // Destroying the application while the viewer runs must log no Qt warning and must not end the
    // viewer.
    app_.reset();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(messages.empty()) << messages.front();

    // Polls every 10 ms for up to 20 s for the mark the viewer writes after its sleep. The mark
    // appears only if the viewer outlived the application.
    const std::string after = viewer.Folder() + "/after.txt";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(after) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(after)) << "the viewer was ended with the program";
    const std::string pid = ReadFileText(viewer.Folder() + "/pid.txt");
    EXPECT_FALSE(pid.empty());
    // A session id equal to the process id means the viewer leads a session of its own.
    EXPECT_EQ(ReadFileText(viewer.Folder() + "/sid.txt"), pid)
        << "a session of its own: a Ctrl+C meant for the map program passes it by";
}

}  // namespace
