#include "report/help_viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "picklist/pick_list_dlg.h"
#include "platform/modal_seam.h"
#include "project/program_folders.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "tests/report/stand_in_viewer.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/core_app.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ReadFileText;
using testing_support::StandInViewer;
using testing_support::WriteFileText;

// A title one character over the 46 kept whole in the list, so it is listed as its first 46
// characters followed by "...".
const std::string kTitle47 = "Searching for a street address in several maps.";
// sizeof a string literal counts its closing NUL, hence the minus one.
static_assert(sizeof "Searching for a street address in several maps." - 1 == 47);

struct TitleCase {
    const char* name;
    std::string title;
    std::string listed;
};

class HelpTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(HelpTitleTest, TitlesAreCutForTheList) {
    EXPECT_EQ(HelpTopicListText(GetParam().title), GetParam().listed);
}

// The cases trace the cut at 46: exactly 46 characters stay whole, 47 or 96 become the first 46
// plus "...", and an empty title stays empty.
INSTANTIATE_TEST_SUITE_P(
    Help, HelpTitleTest,
    testing::Values(TitleCase{"Short", "Printing", "Printing"},
                    TitleCase{"FortySixStayWhole", std::string(46, 'a'), std::string(46, 'a')},
                    TitleCase{"FortySeven", std::string(46, 'a') + "b",
                              std::string(46, 'a') + "..."},
                    TitleCase{"Long", std::string(46, 'a') + std::string(50, 'b'),
                              std::string(46, 'a') + "..."},
                    TitleCase{"Empty", "", ""}),
    testing_support::CaseName());

// The help file's topics, as the list window is given them, and the choices it makes in turn
// (an index into its entries, or -1 to cancel).
class HelpViewerTest : public testing::Test {
  protected:
    // The app comes first because it watches the viewer process. The start folder decides where
    // the report file is made. PATH points at an empty "nobin", so nothing in it can be found by
    // name.
    void SetUp() override {
        app_ = std::make_unique<testing_support::TestCoreApp>();  // it watches the viewer
        InitStartDir();
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        std::filesystem::create_directories("nobin");
        setenv("PATH", std::filesystem::absolute("nobin").c_str(), 1);
        const std::string program = viewer.Path();
        // The field is zeroed before the copy, so the bytes after a shorter path are NUL.
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        std::memcpy(g_Settings.textViewer, program.data(), program.size());
        // ShowHelpContents and ShowHelpTopic write through the global report file, so it must be
        // open before any test runs.
        ASSERT_EQ(g_ReportFile.Open(), 1);
        // Each list shown is recorded, then answered from the front of choices. An empty queue or
        // a negative front cancels without using it up. Otherwise the chosen entry's own index,
        // not its position in the list, is set. For example, with {1, -1} the second listed entry
        // is chosen, then the next list is cancelled.
        CPickListDlg::SetRunner([this](CPickListDlg& list) {
            title = list.Title();
            entries = list.ListEntries();
            std::vector<std::string> texts;
            for (const auto& e : entries) texts.push_back(e.text);
            shownLists.push_back(texts);
            if (choices.empty() || choices.front() < 0) return platform::IDCANCEL;
            list.SetChosen(entries[choices.front()].index);
            choices.erase(choices.begin());
            return platform::IDOK;
        });
    }
    // The runner is cleared first because the lambda captures this fixture, and the fixture is
    // about to be destroyed.
    void TearDown() override {
        CPickListDlg::SetRunner(nullptr);
        setenv("PATH", savedPath_.c_str(), 1);
        app_.reset();
    }

    std::unique_ptr<testing_support::TestCoreApp> app_;
    testing_support::RecordingSeam seam;
    StandInViewer viewer{"viewer", "show-text"};
    std::string savedPath_;
    std::string title;
    std::vector<CPickListDlg::ListEntry> entries;
    std::vector<std::vector<std::string>> shownLists;
    std::vector<int> choices;
};

// Text before the first "*---" line belongs to no topic. Each "*---" line, even with words after
// it, starts a topic whose next line is its title. The closing "*---" starts a fourth, empty topic
// numbered 3.
const std::string kHelp =
    "Vx32 help, version 3\r\n"
    "*---\r\n"
    "Zoom and Scroll\r\n"
    "Use the Zoom tool.\r\n"
    "\r\n"
    "*--- second topic\r\n" +
    kTitle47 +
    "\r\n"
    "Type the address.\r\n"
    "*---\r\n"
    "About\r\n"
    "Vexmoor street atlas.\r\n"
    "*---\r\n";

// Position 1 in the alphabetical list is the topic numbered 1 in file order, which has the
// 47-character title. After it is shown the list comes back, and -1 closes it.
TEST_F(HelpViewerTest, ContentsListsTheTopicTitlesAndShowsTheChosenTopic) {
    WriteFileText("Vx32.HLP", kHelp);
    choices = {1, -1};  // entries are alphabetical: About, Search..., Zoom...
    ShowHelpContents("Vx32.HLP");

    EXPECT_EQ(title, "--- Help Information Topics --- ");
    ASSERT_EQ(shownLists.size(), 2u) << "the list is offered again after a choice";
    EXPECT_EQ(shownLists[0], (std::vector<std::string>{"About", kTitle47.substr(0, 46) + "...",
                                                       "Zoom and Scroll"}));
    EXPECT_EQ(viewer.WaitForArguments(), (std::vector<std::string>{g_ReportFile.FileName()}));
    EXPECT_EQ(viewer.SeenText(), kTitle47 + "\r\nType the address.\r\n");
}

// With a single topic, the topic is shown directly and no list is built.
TEST_F(HelpViewerTest, AFileWithOneTopicShowsItOnceWithoutAList) {
    WriteFileText("Vx32.HLP", "*---\r\nOnly topic\r\nIts text.\r\n");
    ShowHelpContents("Vx32.HLP");
    EXPECT_TRUE(shownLists.empty());
    EXPECT_EQ(viewer.WaitForArguments(), (std::vector<std::string>{g_ReportFile.FileName()}));
    EXPECT_EQ(viewer.SeenText(), "Only topic\r\nIts text.\r\n");
    // A second start would have been made before ShowHelpContents returned; it logs itself
    // first thing, long before the first run has copied the file and renamed its arguments.
    EXPECT_EQ(viewer.Starts(), 1);
}

// The last "*---" has no line after it, so it gives no title and the list is never offered.
TEST_F(HelpViewerTest, AFileWithoutTopicsOffersNothing) {
    WriteFileText("Vx32.HLP", "no topics here\r\n*---");  // a last "*---" with no title
    ShowHelpContents("Vx32.HLP");
    EXPECT_TRUE(shownLists.empty());
}

struct TopicCase {
    const char* name;
    int32_t topic;
    std::string shown;
};

class HelpTopicTest : public HelpViewerTest, public testing::WithParamInterface<TopicCase> {};

// Topics are numbered from 0 in file order. The report file holds each topic's title line and the
// lines up to the next marker.
TEST_P(HelpTopicTest, ShowsTheLinesOfOneTopic) {
    WriteFileText("Vx32.HLP", kHelp);
    ShowHelpTopic(GetParam().topic, "Vx32.HLP");
    EXPECT_EQ(ReadFileText(g_ReportFile.FileName()), GetParam().shown);
    EXPECT_EQ(viewer.WaitForArguments(), (std::vector<std::string>{g_ReportFile.FileName()}));
}

// Even the empty topic 3 starts the viewer, on an empty report file.
INSTANTIATE_TEST_SUITE_P(
    Help, HelpTopicTest,
    testing::Values(TopicCase{"First", 0, "Zoom and Scroll\r\nUse the Zoom tool.\r\n\r\n"},
                    TopicCase{"Middle", 1, kTitle47 + "\r\nType the address.\r\n"},
                    // The file ends with a "*---" line: the last topic is still shown.
                    TopicCase{"Last", 2, "About\r\nVexmoor street atlas.\r\n"},
                    TopicCase{"EmptyTopicAfterTheLastMarker", 3, ""}),
    testing_support::CaseName());

// A 150-character line is written as 99 characters and then 51, each piece ending in CRLF.
TEST_F(HelpViewerTest, LongLinesAreShownInPiecesOf99) {
    WriteFileText("Vx32.HLP", "*---\r\nTitle\r\n" + std::string(150, 'w') + "\r\n");
    ShowHelpTopic(0, "Vx32.HLP");
    EXPECT_EQ(ReadFileText(g_ReportFile.FileName()),
              "Title\r\n" + std::string(99, 'w') + "\r\n" + std::string(51, 'w') + "\r\n");
    EXPECT_FALSE(viewer.WaitForArguments().empty());
}

// Topic 5 lies past the last topic (3), which gives the not-found box.
TEST_F(HelpViewerTest, AMissingTopicIsReported) {
    WriteFileText("Vx32.HLP", kHelp);
    ShowHelpTopic(5, "Vx32.HLP");
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Help information not found."}));
}

// For a missing file, the contents give one box, while a single topic gives two: the open failure
// and then the not-found message.
TEST_F(HelpViewerTest, AMissingHelpFileIsReported) {
    ShowHelpContents("Vx32.HLP");
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Can't open file: Vx32.HLP"}));
    ShowHelpTopic(0, "Vx32.HLP");
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Can't open file: Vx32.HLP",
                                                             "* Help file cannot be found."}));
}

}  // namespace
