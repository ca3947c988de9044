/*
 * Tests how messages are shown or logged. Outside a command ErrorBox shows a stop box captioned
 * VX32 with a star prefix. With g_InCommand set it writes the line to the log with CR LF and shows
 * no box, while InfoBox still shows. The log needs a command and a name from the name source, gets
 * its text normalized by NormalizeLogText, keeps lines of concurrent writers whole, and refuses a
 * pipe or socket with one status message. AskYesNo and ReportMessage are checked by answer and by
 * level. The fixture resets g_InCommand and points the name source at logName_, so a test can
 * change or clear the name.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ReadFileText;
using testing_support::RecordingSeam;

class MessagesTest : public testing::Test {
  protected:
    void SetUp() override {
        // g_InCommand is global, so it is reset in both SetUp and TearDown and no test's value
        // reaches the next.
        g_InCommand = 0;
        // The lambda reads logName_ at each write, so changing it during a test takes effect at
        // once; it captures this, so TearDown clears it.
        SetLogFileNameSource([this] { return logName_; });
    }
    void TearDown() override {
        g_InCommand = 0;
        SetLogFileNameSource(nullptr);
    }
    std::string logName_ = "Vx32.LOG";
    RecordingSeam seam_;
};

struct PrefixCase {
    const char* name;
    const char* text;
    const char* shown;
};

class ErrorBoxPrefixTest : public MessagesTest, public testing::WithParamInterface<PrefixCase> {};

TEST_P(ErrorBoxPrefixTest, ShowsTheTextWithItsPrefix) {
    ErrorBox(GetParam().text);
    auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().shown);
    EXPECT_EQ(boxes[0].style, platform::MB_OK | platform::MB_ICONSTOP);
    EXPECT_EQ(boxes[0].caption, "VX32");
    // Outside a command the log stays empty or is never created.
    EXPECT_FALSE(testing_support::ReadFileBytes("Vx32.LOG").size()) << "no log outside commands";
}

// A text already starting with a star is shown unchanged; any other, the empty one included, gets
// "* " in front.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxPrefixTest,
                         testing::Values(PrefixCase{"Plain", "Map not found", "* Map not found"},
                                         PrefixCase{"Starred", "*Stop", "*Stop"},
                                         PrefixCase{"Empty", "", "* "}),
                         testing_support::CaseName());

TEST_F(MessagesTest, DuringACommandErrorsGoOnlyToTheLogAndInfoBoxesStillShow) {
    g_InCommand = 1;
    ErrorBox("Street not found: OAK");
    InfoBox("Done");
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"Done"});
    // The log line carries the same "* " prefix and ends in CR LF.
    EXPECT_EQ(ReadFileText("Vx32.LOG"), "* Street not found: OAK\r\n");
}

TEST_F(MessagesTest, LongTextsAreKeptWhole) {
    g_InCommand = 1;
    // The path alone is over 300 characters, so a text cut at a fixed length would show in both
    // the log and the box.
    const std::string path = "/very/long/" + std::string(300, 'p') + "/base.MP1";
    ErrorBox("Can't open file: " + path);
    EXPECT_EQ(ReadFileText("Vx32.LOG"), "* Can't open file: " + path + "\r\n");
    g_InCommand = 0;
    ErrorBox("Can't open file: " + path);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: " + path});
}

struct LogCase {
    const char* name;
    const char* text;
    const char* line;
};

class LogTextTest : public testing::TestWithParam<LogCase> {};

TEST_P(LogTextTest, NormalizesWhiteSpace) {
    EXPECT_EQ(NormalizeLogText(GetParam().text), GetParam().line);
}

// Line breaks become blanks, both ends are trimmed, and a run of blanks and tabs becomes one
// blank: "a\t \tb  c" gives "a b c".
INSTANTIATE_TEST_SUITE_P(Cases, LogTextTest,
                         testing::Values(LogCase{"LineBreaksBecomeBlanks", "-->12 Oak\r\nSt",
                                                 "-->12 Oak St"},
                                         LogCase{"TrimmedBothEnds", "  \t text \n", "text"},
                                         LogCase{"RunKeepsFirstCharacter", "a\t \tb  c", "a b c"},
                                         LogCase{"Empty", "", ""}),
                         testing_support::CaseName());

// Nothing is written outside the command, the newline of the second line becomes a blank, and once
// the name is empty the line is dropped.
TEST_F(MessagesTest, LogAppendsAndNeedsACommandAndAName) {
    LogMessage("outside a command");
    g_InCommand = 1;
    LogMessage("first");
    LogMessage("second\nline");
    logName_.clear();
    LogMessage("no log name");
    EXPECT_EQ(ReadFileText("Vx32.LOG"), "first\r\nsecond line\r\n");
}

TEST_F(MessagesTest, LinesOfWritersAtTheSameTimeStayWhole) {
    // Lines far longer than a stream's buffer, from four writers at once: each line reaches
    // the log in one piece, so a reader never sees two lines mixed.
    constexpr int kWriters = 4;
    constexpr int kLines = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            const std::string line(40000, static_cast<char>('a' + w));
            for (int i = 0; i < kLines; ++i) WriteLogLine(line);
        });
    }
    for (std::thread& t : writers) t.join();
    const std::string log = ReadFileText("Vx32.LOG");
    // Each line is 40000 letters plus CR LF, 40002 bytes; 4 writers of 50 lines make 200 lines,
    // 8,000,400 bytes in all.
    ASSERT_EQ(log.size(), static_cast<size_t>(kWriters * kLines) * 40002);
    // Steps through the log one 40002-byte slot at a time: each slot must be one letter 40000
    // times and then CR LF, so a line split by another writer would fail at its offset.
    for (size_t at = 0; at < log.size(); at += 40002) {
        const char c = log[at];
        ASSERT_EQ(log.find_first_not_of(c, at), at + 40000) << "line at " << at << " mixed";
        ASSERT_EQ(log.compare(at + 40000, 2, "\r\n"), 0);
    }
}

TEST_F(MessagesTest, LogThatCannotBeOpenedLosesTheLineSilently) {
    g_InCommand = 1;
    logName_ = "no-such-folder/Vx32.LOG";
    // The folder does not exist, so the log cannot be opened; the line is lost and no box shows in
    // its place.
    ErrorBox("lost");
    EXPECT_TRUE(seam_.TakeBoxes().empty());
}

// The log named as a file of each kind of the shared table: a pipe or a socket is refused at
// once and said once in the status bar until the log is written again; a device takes the
// lines (or loses them, /dev/full); a folder loses them silently. No line waits for a reader.
class LogKindTest : public MessagesTest,
                    public testing::WithParamInterface<testing_support::WrittenKindCase> {};

TEST_P(LogKindTest, IsWrittenOrRefusedAtOnce) {
    const testing_support::WrittenKind kind = GetParam().kind;
    logName_ = testing_support::MakeWrittenFile(kind, "named.log");
    ASSERT_FALSE(logName_.empty());
    g_InCommand = 1;
    ErrorBox("first");
    ErrorBox("second");
    const bool refused =
        kind == testing_support::WrittenKind::Fifo || kind == testing_support::WrittenKind::Socket;
    const std::vector<std::string> said = {"\"named.log\" is a pipe or a socket: not written."};
    // Two refused lines give one status message, not one per line.
    EXPECT_EQ(seam_.StatusHistory(), refused ? said : std::vector<std::string>{});
    EXPECT_TRUE(seam_.TakeBoxes().empty());
    if (!refused) return;
    // Written again once it is a file: then a new refusal is said again.
    std::filesystem::remove("named.log");
    ErrorBox("third");
    EXPECT_EQ(ReadFileText("named.log"), "* third\r\n");
    std::filesystem::remove("named.log");
    ASSERT_EQ(testing_support::MakeWrittenFile(kind, "named.log"), "named.log");
    ErrorBox("fourth");
    EXPECT_EQ(seam_.StatusHistory(), (std::vector<std::string>{said[0], said[0]}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogKindTest, testing::ValuesIn(testing_support::WrittenKinds()),
                         testing_support::CaseName());

struct AnswerCase {
    const char* name;
    int answer;
    int16_t result;
};

class AskYesNoTest : public MessagesTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AskYesNoTest, OnlyYesIsTrue) {
    // The seam answers the next box with the given reply: only IDYES gives 1, while No and Cancel
    // both give 0.
    seam_.Answer(GetParam().answer);
    EXPECT_EQ(AskYesNo("Delete map?"), GetParam().result);
    auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
}

INSTANTIATE_TEST_SUITE_P(Cases, AskYesNoTest,
                         testing::Values(AnswerCase{"Yes", platform::IDYES, 1},
                                         AnswerCase{"No", platform::IDNO, 0},
                                         AnswerCase{"Cancel", platform::IDCANCEL, 0}),
                         testing_support::CaseName());

struct LevelCase {
    const char* name;
    int level;
    bool status;
    bool box;
};

class ReportMessageTest : public MessagesTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(ReportMessageTest, RoutesByLevel) {
    ReportMessage("Sorting 5%", GetParam().level);
    EXPECT_EQ(seam_.Status(0), GetParam().status ? "Sorting 5%" : "");
    EXPECT_EQ(seam_.TakeBoxes().size(), GetParam().box ? 1u : 0u);
}

// Levels 0, 1 and 4 set the status text, 2 and 3 show a box, and 5 and -1 do neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportMessageTest,
    testing::Values(LevelCase{"Progress0", 0, true, false}, LevelCase{"Progress1", 1, true, false},
                    LevelCase{"Error2", 2, false, true}, LevelCase{"Error3", 3, false, true},
                    LevelCase{"Countdown4", 4, true, false}, LevelCase{"Nowhere5", 5, false, false},
                    LevelCase{"NowhereNegative", -1, false, false}),
    testing_support::CaseName());

}  // namespace
