#include "report/report_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/settings_record.h"
#include "report/text_viewer.h"
#include "tests/report/stand_in_viewer.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ReadFileText;
using testing_support::StandInViewer;

void SetViewer(const std::string& program) {
    std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
    std::memcpy(g_Settings.textViewer, program.data(), program.size());
}

class ReportFileTest : public testing::Test {
  protected:
    void SetUp() override {
        InitStartDir();
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // Nothing may start a real viewer: no program set and no desktop viewer in reach.
        SetViewer("");
        std::filesystem::create_directories("nobin");
        setenv("PATH", std::filesystem::absolute("nobin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    testing_support::RecordingSeam seam;
    std::string savedPath_;
};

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
        report.Show();  // no viewer to start; the file is closed and kept
        EXPECT_EQ(ReadFileText(name),
                  std::string(99, 'T') + "\r\nfirst line\r\n" + std::string(149, 'x') + "\r\n");

        report.Reset();
        EXPECT_EQ(report.Title(), "");
        EXPECT_EQ(report.LineCount(), 0u);
        report.AddLine("second report");
        report.Show();
        EXPECT_EQ(ReadFileText(name), "second report\r\n");
    }
    EXPECT_FALSE(platform::PathExists(name)) << "the report file goes with the program";
}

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
    g_Settings.SetDefaults();
}

TEST_F(ReportFileTest, AProgramNotOnThisSystemGivesWayToTheDesktopViewer) {
    const StandInViewer desktop("bin", "xdg-open");
    setenv("PATH", std::filesystem::absolute("bin").c_str(), 1);
    SetViewer("Notepad.exe");  // the stored default of Windows installations

    ReportFile report;
    ASSERT_EQ(report.Open(), 1);
    report.Reset();
    report.AddLine("Help topic");
    report.Show();

    EXPECT_EQ(desktop.WaitForArguments(), (std::vector<std::string>{report.FileName()}));
    EXPECT_EQ(desktop.SeenText(), "Help topic\r\n");
}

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

TEST_F(ReportFileTest, NoViewerAtAllStartsNothingAndSaysNothing) {
    std::filesystem::create_directories("empty");
    setenv("PATH", std::filesystem::absolute("empty").c_str(), 1);
    EXPECT_EQ(StartTextViewer("Notepad.exe", "report.txt"), 0);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

}  // namespace
