// Help, Contents in the real VX32 with the help file of the demo (resources/demo/Vx32.HLP, which
// scripts/build-demo.sh puts into the program folder): the topics are offered in a list, and a
// chosen topic is shown through the report file: in the program's own text window where the
// settings name no text display program that this system has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/report/stand_in_viewer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::Vx32Run;

constexpr const char* kHelpSource = VX_SOURCE_DIR "/resources/demo/Vx32.HLP";
constexpr size_t kTextViewerAt = 416;  // the text display program in "Vx32.set", 256 characters

// Help, Contents: the topic "How to search" chosen, then the list (offered again) cancelled.
constexpr const char* kShowHowToSearch =
    "wait 1000\n"
    "command 32899\n"
    "set 1290 How to search\n"
    "press OK\n"
    "press CANCEL\n";

// The lines of topic `title` of a help file, as the report shows them: from its title up to the
// next "*---" line, each ending in CR LF.
std::string TopicLines(const std::string& help, const std::string& title) {
    const size_t start = help.find("*---\n" + title + "\n");
    if (start == std::string::npos) return {};
    const size_t from = start + 5;
    const size_t next = help.find("\n*---", from);
    const std::string lines = help.substr(from, next == std::string::npos ? next : next + 1 - from);
    std::string topic;
    for (char c : lines) topic += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return topic;
}

// The transcript's form of a text: each line break written as the two characters "\n".
std::string TranscriptText(const std::string& text) {
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        escaped += text[i] == '\n' ? std::string("\\n") : std::string(1, text[i]);
    }
    return escaped;
}

// No text display program of the settings is found here (the stored default "Notepad.exe"):
// the topic shows in the program's own text window, which the script then copies and closes.
TEST_F(Vx32Run, HelpContentsOffersTheDemosTopicsAndShowsTheChosenOne) {
    testing_support::WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::copy_file(kHelpSource, Prog() / "Vx32.HLP");
    Answer(std::string(kShowHowToSearch) +
           "dialog 30800 press 57634\n"
           "dialog 30800 press CANCEL\n"
           "dialog 30800 press CANCEL\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] {
        return TranscriptHas("dialog-control 30800 press CANCEL -> no shown dialog");
    })) << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    // The transcript names the list by the title it opens with (its table's is "--- Select ---").
    const std::string list = "dialog 164 --- Help Information Topics --- \n";
    const size_t first = text.find(list);
    ASSERT_NE(first, std::string::npos) << text;
    // The report file (the second temporary file) holds the topic, and the text window shows
    // it under the file's name before the list comes again.
    const std::string topic = TopicLines(ReadFileText(kHelpSource), "How to search");
    ASSERT_FALSE(topic.empty());
    EXPECT_EQ(ReadFileText((Prog() / "VX000001.TMP").string()), topic);
    const std::string window = "text-window 30800 [VX000001.TMP] " + TranscriptText(topic) + "\n";
    EXPECT_NE(text.find("dialog-end 164 1\n" + window + list, first), std::string::npos)
        << "the topic's window, then the list again: " << text;
    // Copy leaves it open, Close closes it.
    EXPECT_NE(text.find("dialog-control 30800 press 57634\n"
                        "dialog-control 30800 press CANCEL\n"
                        "dialog-control 30800 press CANCEL -> no shown dialog\n"),
              std::string::npos)
        << text;
    Terminate(program);
}

// A text display program set by the user that starts but fails on the file (as "xdg-open"
// without a handler for text does) is told in a box naming it and the file.
TEST_F(Vx32Run, AViewerThatFailsOnTheHelpTopicIsTold) {
    testing_support::WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::copy_file(kHelpSource, Prog() / "Vx32.HLP");
    Terminate(StartUp());  // writes "Vx32.set"
    const testing_support::StandInViewer viewer("viewer", "textview", "exit 3");
    std::string settings = ReadFileText((Prog() / "Vx32.set").string());
    ASSERT_EQ(settings.size(), testing_support::kSettingsSize);
    ASSERT_LT(viewer.Path().size(), 256u);
    settings.replace(kTextViewerAt, 256,
                     viewer.Path() + std::string(256 - viewer.Path().size(), '\0'));
    testing_support::WriteFileText((Prog() / "Vx32.set").string(), settings);

    fs::remove(TranscriptPath());
    Answer(std::string(kShowHowToSearch) + "wait 3000\npress OK\n");
    QProcess& program = StartUp();
    const std::string report = (Prog() / "VX000001.TMP").string();
    const std::string box = "box OK [VX32] * The text display program \"" + viewer.Path() +
                            "\" failed on \"" + report +
                            "\": it ended with exit status 3.\\nThe text display program is set on "
                            "the Options page \"Misc.\".";
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas(box); })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(viewer.WaitForArguments(), std::vector<std::string>{report});
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("text-window"), std::string::npos) << "the set program shows it: " << text;
    Terminate(program);
}

}  // namespace
