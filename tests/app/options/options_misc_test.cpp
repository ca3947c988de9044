// The "Misc." page of the Options sheet, worked by control id: the background colour and the two
// drawing switches of the settings (read from "Vx32.set" at bytes 0-3, 677 and 678, the text
// display program at 416), the remote switch (project byte 23849), the input file (23112), log
// file (1024) and bitmap (256) paths, the bitmap's corners as f64 at 23850, 23858, 23866 and
// 23874 within -180..180, and "Clear Log", which removes only a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/options/options_page_misc.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

constexpr char kTab[] = "Misc.";
using PageTest = testing_support::OptionsPageTest<kTab>;
using testing_support::Active;
constexpr const char* kRangeBox = "* The number must be between  -180.000 and   180.000";

class MiscPageTest : public PageTest {
  protected:
    // The settings as the program saves them at exit.
    static testing_support::ByteReader SavedSettings() {
        g_Settings.Write();
        return testing_support::ByteReader(testing_support::ReadFileBytes(ProgramPath("Vx32.set")));
    }
};

// The colour button's choice reaches "Vx32.set" in the end-to-end run (the script answers
// the colour dialog).
TEST_F(MiscPageTest, TheSwitchesAndTheTextDisplayProgramWriteTheSettings) {
    g_Settings.redrawOnResize = 0;
    g_Settings.quickDraw = 1;
    RunPage([](COptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.SetControlText(Page9::kRedrawOnResize, "1"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kQuickDraw, "0"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kTextViewer, "/usr/bin/less"), 1);
    });
    const testing_support::ByteReader settings = SavedSettings();
    ASSERT_EQ(settings.Size(), 936u);
    EXPECT_EQ(settings.U8(677), 1);
    EXPECT_EQ(settings.U8(678), 0);
    EXPECT_EQ(settings.Text(416, 256), "/usr/bin/less");
}

TEST_F(MiscPageTest, TheRemoteSwitchAndThePathsReachTheProject) {
    const std::string longPath = "/data/" + std::string(249, 'p');  // 255 characters
    RunPage([&longPath](COptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.SetControlText(Page9::kRemoteOn, "0"), 1);
        EXPECT_EQ(ProjectImage().U8(23849), 0);
        EXPECT_EQ(sheet.SetControlText(Page9::kRemoteOn, "1"), 1);
        EXPECT_EQ(ProjectImage().U8(23849), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kRemoteOn, "0"), 1);
        EXPECT_EQ(ProjectImage().U8(23849), 0);
        EXPECT_EQ(sheet.SetControlText(Page9::kRemoteOn, "1"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kInputFile, "C:\\GPS\\Vx32.TXT"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kLogFile, longPath + "xyz"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kBitmap, "town.bmp"), 1);
    });
    const testing_support::ByteReader saved = SavedProject();
    EXPECT_EQ(saved.U8(23849), 1);
    EXPECT_EQ(saved.Text(23112, 256), "C:\\GPS\\Vx32.TXT");
    // 255 characters are kept whole, the 256th cannot be typed.
    EXPECT_EQ(saved.Text(1024, 256), longPath);
    EXPECT_EQ(saved.U8(1024 + 255), 0);
    EXPECT_EQ(saved.Text(256, 256), "town.bmp");
}

TEST_F(MiscPageTest, TheCornersLandAsDoublesAndALatitudeOf200IsRefused) {
    g_Project.bitmapTopLatitude = 10.5;
    RunPage([this](COptionsPropertySheet& sheet) {
        Page9& page = Active<Page9>(sheet);
        EXPECT_EQ(page.GetDlgItemText(Page9::kTopLatitude), "10.50000000");
        sheet.SetControlText(Page9::kTopLatitude, "200");
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{kRangeBox});
        EXPECT_EQ(page.GetDlgItemText(Page9::kTopLatitude), "");
        EXPECT_EQ(ProjectImage().F64(23850), 10.5);
        EXPECT_EQ(sheet.SetControlText(Page9::kTopLatitude, "32.75"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kLeftLongitude, "-86.95"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kBottomLatitude, "-180"), 1);
        EXPECT_EQ(sheet.SetControlText(Page9::kRightLongitude, "180"), 1);
        sheet.SetControlText(Page9::kLeftLongitude, "-180.5");
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{kRangeBox});
    });
    const testing_support::ByteReader saved = SavedProject();
    EXPECT_EQ(saved.F64(23850), 32.75);
    EXPECT_EQ(saved.F64(23858), -86.95);
    EXPECT_EQ(saved.F64(23866), -180.0);
    EXPECT_EQ(saved.F64(23874), 180.0);
}

// What the log path names when "Clear Log" is pressed, and whether it is there afterwards.
struct ClearCase {
    const char* name;
    const char* kind;  // "file", "link", "folder", "fifo", "none"
    bool remains;
};

class ClearLogTest : public PageTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearLogTest, RemovesOnlyARegularFileWithoutAWord) {
    const std::string kind = GetParam().kind;
    const fs::path log = fs::current_path() / "remote.log";
    testing_support::WriteFileText("target.txt", "kept\n");
    if (kind == "file") testing_support::WriteFileText(log.string(), "an error\r\n");
    if (kind == "link") fs::create_symlink(fs::current_path() / "target.txt", log);
    if (kind == "folder") fs::create_directory(log);
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    }
    // The stored path is spelt in another case, as the project may hold it.
    const std::string stored = (fs::current_path() / "REMOTE.LOG").string();
    std::snprintf(g_Project.logFile, sizeof g_Project.logFile, "%s", stored.c_str());
    RunPage(
        [](COptionsPropertySheet& sheet) { EXPECT_EQ(sheet.PressButton(Page9::kClearLog), 1); });
    EXPECT_EQ(fs::symlink_status(log).type() != fs::file_type::not_found, GetParam().remains);
    // A link goes, the file it named stays.
    EXPECT_EQ(testing_support::ReadFileText("target.txt"), "kept\n");
    EXPECT_TRUE(fs::exists("Work.PJ1"));
}

INSTANTIATE_TEST_SUITE_P(Targets, ClearLogTest,
                         testing::Values(ClearCase{"RegularFile", "file", false},
                                         ClearCase{"LinkToAFile", "link", false},
                                         ClearCase{"EmptyFolder", "folder", true},
                                         ClearCase{"Fifo", "fifo", true},
                                         ClearCase{"Missing", "none", false}),
                         testing_support::CaseName());

}  // namespace
