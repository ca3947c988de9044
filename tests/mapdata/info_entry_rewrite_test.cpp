// Removing and replacing entries of a .MP5 point information text, checked on the exact bytes
// of the text and of its backup copy.
#include "mapdata/info_entry_rewrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "mapdata/text_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ReadFileText;
using testing_support::WriteFileText;

const std::string kBanner = "VEXMOOR ROADATLAS MP5\r\n";
// Banner, one title and three entries.
const std::string kThree = kBanner + "Phone\r\n*---\r\na1\r\n*---\r\nb1\r\nb2\r\n*---\r\nc1\r\n";
// A line of 150 characters whose 100th character starts "*---": a reader that splits lines
// after 99 characters would see an entry mark there.
const std::string kLong = std::string(99, 'x') + "*---" + std::string(47, 'y');

struct DeleteCase {
    std::string name;
    std::string before;
    int32_t n;
    int16_t result;
    std::string after;  // the text afterwards (equal to before when left unchanged)
};

class DeleteEntryTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteEntryTest, RewritesTheText) {
    const DeleteCase& c = GetParam();
    WriteFileText("m.MP5", c.before);
    EXPECT_EQ(info_entry_rewrite::DeleteEntry("m.MP5", "m.BAK", c.n), c.result);
    EXPECT_EQ(ReadFileText("m.MP5"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    InfoEntryRewrite, DeleteEntryTest,
    testing::Values(
        DeleteCase{"Middle", kThree, 1, 1, kBanner + "Phone\r\n*---\r\na1\r\n*---\r\nc1\r\n"},
        DeleteCase{"First", kThree, 0, 1, kBanner + "Phone\r\n*---\r\nb1\r\nb2\r\n*---\r\nc1\r\n"},
        DeleteCase{"LastLeavesAnEmptyEntry", kThree, 2, 1,
                   kBanner + "Phone\r\n*---\r\na1\r\n*---\r\nb1\r\nb2\r\n*---\r\n"},
        DeleteCase{"NoSuchEntry", kThree, 3, 0, kThree},
        DeleteCase{"NegativeIsDoneAtOnce", kThree, -1, 1, kThree},
        DeleteCase{"LongLinesAreCopiedWhole",
                   kBanner + "*---\r\n" + kLong + "\r\n*---\r\nb1\r\n*---\r\n" + kLong + "\r\n", 1,
                   1, kBanner + "*---\r\n" + kLong + "\r\n*---\r\n" + kLong + "\r\n"},
        DeleteCase{"LineEndsBecomeCrLf", kBanner + "*---\na1\n*---\nb1\n*---\nc1", 1, 1,
                   kBanner + "*---\r\na1\r\n*---\r\nc1\r\n"}),
    testing_support::CaseName());

TEST(InfoEntryRewrite, TheOldTextStaysAsTheBackup) {
    WriteFileText("m.BAK", "an older backup\r\n");
    WriteFileText("m.MP5", kThree);
    ASSERT_EQ(info_entry_rewrite::DeleteEntry("m.MP5", "m.BAK", 0), 1);
    EXPECT_EQ(ReadFileText("m.BAK"), kThree);
}

TEST(InfoEntryRewrite, AMissingTextGivesZero) {
    EXPECT_EQ(info_entry_rewrite::CountEntries("m.MP5"), -1);
    EXPECT_EQ(info_entry_rewrite::DeleteEntry("m.MP5", "m.BAK", 0), 0);
    WriteFileText("t.txt", "x\r\n");
    EXPECT_EQ(info_entry_rewrite::WriteEntry("m.MP5", "m.BAK", "t.txt", 0), 0);
}

TEST(InfoEntryRewrite, CountsWholeLinesOnly) {
    WriteFileText("m.MP5", kBanner + "*---\r\n" + kLong + "\r\n*---\r\n");
    EXPECT_EQ(info_entry_rewrite::CountEntries("m.MP5"), 2);
}

// Lines far longer than one read of the rewrite, with "*---" at a read boundary inside them,
// and a text that has no line end at all: counted and copied whole, never as marks.
const std::string kHuge = std::string(TextFile::kChunk, 'x') + "*---" +
                          std::string(TextFile::kChunk - 2, 'y') + "*---" +
                          std::string(TextFile::kChunk, 'z');

TEST(InfoEntryRewrite, LinesLongerThanOneReadAreCountedAndCopiedWhole) {
    const std::string before =
        kBanner + "*---\r\n" + kHuge + "\r\n*---\r\nb1\r\n*---\r\n" + kHuge + "\r\n";
    WriteFileText("m.MP5", before);
    EXPECT_EQ(info_entry_rewrite::CountEntries("m.MP5"), 3);
    ASSERT_EQ(info_entry_rewrite::DeleteEntry("m.MP5", "m.BAK", 1), 1);
    EXPECT_EQ(ReadFileText("m.MP5"),
              kBanner + "*---\r\n" + kHuge + "\r\n*---\r\n" + kHuge + "\r\n");

    WriteFileText("t.txt", "*---" + kHuge);  // no line end at all
    ASSERT_EQ(info_entry_rewrite::WriteEntry("m.MP5", "m.BAK", "t.txt", 0), 1);
    EXPECT_EQ(ReadFileText("m.MP5"),
              kBanner + "*---\r\n *---" + kHuge + "\r\n*---\r\n" + kHuge + "\r\n");
    EXPECT_EQ(info_entry_rewrite::CountEntries("m.MP5"), 2);

    WriteFileText("m.MP5", "*---" + kHuge);
    EXPECT_EQ(info_entry_rewrite::CountEntries("m.MP5"), 1);
}

// Limits the size of the files this process writes while it lives: a write past the limit fails
// (EFBIG) as on a full disk, instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

struct FailCase {
    std::string name;
    size_t textSize;  // characters of the new entry's one line
};

class FailedRewriteTest : public testing::TestWithParam<FailCase> {};

// The new text cannot be written whole (the disk fills up): the old text is put back, whether
// the failure shows while the lines are written or only when the last of them are flushed.
TEST_P(FailedRewriteTest, PutsTheOldTextBack) {
    testing_support::RecordingSeam seam;
    WriteFileText("m.MP5", kThree);
    WriteFileText("t.txt", std::string(GetParam().textSize, 'n') + "\r\n");
    {
        FileSizeLimit limit(kThree.size() + 10);
        EXPECT_EQ(info_entry_rewrite::WriteEntry("m.MP5", "m.BAK", "t.txt", 1), 0);
    }
    EXPECT_EQ(ReadFileText("m.MP5"), kThree);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't write text line."});
}

INSTANTIATE_TEST_SUITE_P(InfoEntryRewrite, FailedRewriteTest,
                         testing::Values(FailCase{"WhileWriting", 8 * TextFile::kChunk},
                                         FailCase{"OnTheLastFlush", 200}),
                         testing_support::CaseName());

struct WriteCase {
    std::string name;
    std::string text;  // the new entry's lines
    int32_t n;
    int16_t result;
    std::string after;
};

class WriteEntryTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteEntryTest, RewritesTheText) {
    const WriteCase& c = GetParam();
    WriteFileText("m.MP5", kThree);
    WriteFileText("t.txt", c.text);
    EXPECT_EQ(info_entry_rewrite::WriteEntry("m.MP5", "m.BAK", "t.txt", c.n), c.result);
    EXPECT_EQ(ReadFileText("m.MP5"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    InfoEntryRewrite, WriteEntryTest,
    testing::Values(
        WriteCase{"ReplacesAMiddleEntry", "n1\r\nn2\r\n", 1, 1,
                  kBanner + "Phone\r\n*---\r\na1\r\n*---\r\nn1\r\nn2\r\n*---\r\nc1\r\n"},
        WriteCase{"ReplacesTheLastEntry", "n1\n", 2, 1,
                  kBanner + "Phone\r\n*---\r\na1\r\n*---\r\nb1\r\nb2\r\n*---\r\nn1\r\n"},
        WriteCase{"AppendsAtTheCount", "n1\r\n" + kLong + "\r\n", 3, 1,
                  kThree + "*---\r\nn1\r\n" + kLong + "\r\n"},
        WriteCase{"ALineLikeAMarkStaysText", "*--- closed\r\nn1\r\n", 1, 1,
                  kBanner + "Phone\r\n*---\r\na1\r\n*---\r\n *--- closed\r\nn1\r\n*---\r\nc1\r\n"},
        WriteCase{"ALineLikeAMarkStaysTextWhenAppended", "*---\r\n", 3, 1,
                  kThree + "*---\r\n *---\r\n"},
        WriteCase{"BeyondTheCountLeavesTheText", "n1\r\n", 4, 0, kThree},
        WriteCase{"NegativeLeavesTheText", "n1\r\n", -1, 0, kThree}),
    testing_support::CaseName());

TEST(InfoEntryRewrite, AMissingTextFileGivesZero) {
    testing_support::RecordingSeam seam;
    WriteFileText("m.MP5", kThree);
    EXPECT_EQ(info_entry_rewrite::WriteEntry("m.MP5", "m.BAK", "none.txt", 0), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: none.txt"});
    EXPECT_EQ(ReadFileText("m.MP5"), kThree);
}

}  // namespace
