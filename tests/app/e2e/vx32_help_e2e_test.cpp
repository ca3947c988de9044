// Help, Contents in the real VX32 with the help file of the demo (resources/demo/Vx32.HLP, which
// scripts/build-demo.sh puts into the program folder): the topics are offered in a list, and a
// chosen topic is shown through the report file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::Vx32Run;

constexpr const char* kHelpSource = VX_SOURCE_DIR "/resources/demo/Vx32.HLP";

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

TEST_F(Vx32Run, HelpContentsOffersTheDemosTopicsAndShowsTheChosenOne) {
    testing_support::WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::copy_file(kHelpSource, Prog() / "Vx32.HLP");
    Answer(
        "wait 1000\n"
        "command 32899\n"
        "set 1290 How to search\n"
        "press OK\n"
        "press CANCEL\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 164 2"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    // The transcript names the list by the title it opens with (its table's is "--- Select ---").
    const std::string list = "dialog 164 --- Help Information Topics --- \n";
    const size_t first = text.find(list);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("dialog-end 164 1\n" + list, first), std::string::npos)
        << "the list comes again after the topic: " << text;
    // The report file (the second temporary file) holds the topic.
    const std::string topic = TopicLines(ReadFileText(kHelpSource), "How to search");
    ASSERT_FALSE(topic.empty());
    EXPECT_EQ(ReadFileText((Prog() / "VX000001.TMP").string()), topic);
    Terminate(program);
}

}  // namespace
