/*
 * Tests TextFile, a file wrapper that reads comma-separated fields, whole lines, bounded line
 * pieces and line starts, and writes CRLF-ended lines. ReadField and ReadLine fill a caller's char
 * buffer, while ReadLinePiece and ReadLineStart fill a std::string. Each parameterized case writes
 * its content with WriteFileText, opens it in binary mode and reads until the reader reports the
 * end. Open failures and write failures are reported as message box texts, which RecordingSeam
 * captures.
 */
#include "mapdata/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/modal_seam.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ReadFileText;
using testing_support::WriteFileText;

// One ReadField call: its result code and the text left in the buffer.
struct Field {
    int16_t result;
    std::string text;
    bool operator==(const Field&) const = default;
};

// gtest uses PrintTo to show a Field in failure messages instead of raw bytes.
void PrintTo(const Field& f, std::ostream* os) {
    *os << "{" << f.result << ", \"" << f.text << "\"}";
}

struct FieldCase {
    std::string name;
    std::string content;
    std::vector<Field> fields;  // every ReadField result up to and including the first 0
};

class ReadFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadFieldTest, GivesFieldsAndResults) {
    const FieldCase& c = GetParam();
    WriteFileText("fields.txt", c.content);
    TextFile file;
    ASSERT_EQ(file.Open("fields.txt", "rb"), 1);
    std::vector<Field> got;
    // ReadField gets one byte more than the ReadLine buffers below.
    char buffer[TextFile::kLimit + 1];
    // The loop is bounded, so a reader that never returns 0 fails the comparison instead of
    // hanging.
    for (size_t k = 0; k < c.fields.size() + 5; ++k) {
        const int16_t result = file.ReadField(buffer);
        got.push_back({result, buffer});
        if (result == 0) break;
    }
    EXPECT_EQ(got, c.fields);
}

const std::string k150(150, 'x');

// ReadField returns 1 for a field ended by a comma, 2 for the last field of a line and 0 at the
// end of the file. ",," therefore gives 1, 1, 2. "a," at the end of the file gives no empty last
// field. An unclosed quote returns 0 but keeps "bc". A doubled quote stores nothing. A line feed
// inside quotes is dropped, but a carriage return ends the line.
INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadFieldTest,
    testing::Values(
        FieldCase{"QuotedComma", "\"a,b\",c\r\n", {{1, "a,b"}, {2, "c"}, {0, ""}}},
        FieldCase{"EmptyQuoted", "\"\",x\r\n", {{1, ""}, {2, "x"}, {0, ""}}},
        FieldCase{"EmptyFields", ",,\r\n", {{1, ""}, {1, ""}, {2, ""}, {0, ""}}},
        FieldCase{
            "LongFieldCutTo100", k150 + ",y\r\n", {{1, k150.substr(0, 100)}, {2, "y"}, {0, ""}}},
        FieldCase{"LastLineWithoutLineEnd",
                  "a,b\r\nc,d",
                  {{1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}, {0, ""}}},
        FieldCase{
            "OneFieldLastLineWithoutLineEnd", "a\r\nKiosk", {{2, "a"}, {2, "Kiosk"}, {0, ""}}},
        FieldCase{"TrailingCommaAtEndOfFile", "a,", {{1, "a"}, {0, ""}}},
        FieldCase{"UnclosedQuoteAtEndOfFileIsACutField", "a,\"bc", {{1, "a"}, {0, "bc"}}},
        FieldCase{"BareLineFeedEndsTheLine", "a\nb,c\n", {{2, "a"}, {1, "b"}, {2, "c"}, {0, ""}}},
        FieldCase{"LineFeedInsideQuotesIsSkipped", "\"a\nb\",c\n", {{1, "ab"}, {2, "c"}, {0, ""}}},
        FieldCase{"EmptyLineFeedLine", "\nq\n", {{2, ""}, {2, "q"}, {0, ""}}},
        FieldCase{"EmptyCrLfLine", "\r\nq\r\n", {{2, ""}, {2, "q"}, {0, ""}}},
        FieldCase{"DoubledQuoteStoresNothing", "\"x\"\"y\",z\r\n", {{1, "xy"}, {2, "z"}, {0, ""}}},
        FieldCase{"ByteFFIsACharacter", "\xFF\xE9,q\r\n", {{1, "\xFF\xE9"}, {2, "q"}, {0, ""}}},
        FieldCase{
            "CarriageReturnInsideQuotesEndsTheLine", "\"a\rb\"\r\n", {{2, "a"}, {2, "b"}, {0, ""}}},
        FieldCase{"EmptyFile", "", {{0, ""}}}),
    testing_support::CaseName());

struct LineCase {
    std::string name;
    std::string content;
    std::vector<std::string> lines;  // every line ReadLine gives before its 0
};

class ReadLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, GivesLinesWithoutLineEnds) {
    const LineCase& c = GetParam();
    WriteFileText("lines.txt", c.content);
    TextFile file;
    ASSERT_EQ(file.Open("lines.txt", "rb"), 1);
    std::vector<std::string> got;
    // ReadLine is given kLimit bytes, and the cases below show lines come back in pieces of at
    // most 99 characters.
    char buffer[TextFile::kLimit];
    for (size_t k = 0; k < c.lines.size() + 5; ++k) {
        // At the end ReadLine returns 0 and leaves the buffer empty.
        if (!file.ReadLine(buffer)) {
            EXPECT_STREQ(buffer, "") << "the buffer is emptied at the end";
            break;
        }
        got.emplace_back(buffer);
    }
    EXPECT_EQ(got, c.lines);
}

// A 150-character line gives 99 characters and then 51. A line of exactly 99 or 198 characters
// gives no empty piece after it, and a bare line feed ends a line just as CRLF does.
INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadLineTest,
    testing::Values(
        LineCase{"LongLineInPiecesOf99", k150 + "\r\n", {k150.substr(0, 99), k150.substr(99)}},
        LineCase{"TwoPiecesOfExactly99",
                 std::string(198, 'b') + "\r\nz\r\n",
                 {std::string(99, 'b'), std::string(99, 'b'), "z"}},
        LineCase{"Line99HasNoEmptyLineAfterIt",
                 std::string(99, 'c') + "\r\nz\r\n",
                 {std::string(99, 'c'), "z"}},
        LineCase{"Line98HasNoEmptyLineAfterIt",
                 std::string(98, 'd') + "\r\nz\r\n",
                 {std::string(98, 'd'), "z"}},
        LineCase{"LastLineWithoutLineEnd", "abc\r\ndef", {"abc", "def"}},
        LineCase{"EmptyLinesAreLines", "\r\n\r\nq\r\n", {"", "", "q"}},
        LineCase{"LineFeedAlone", "one\ntwo\n", {"one", "two"}}, LineCase{"EmptyFile", "", {}}),
    testing_support::CaseName());

// One ReadLinePiece result: the text and whether the line ended with it.
struct Piece {
    std::string text;
    bool lineEnded;
    bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", " << p.lineEnded << "}";
}

struct PieceCase {
    std::string name;
    std::string content;
    size_t max;
    std::vector<Piece> pieces;  // every piece ReadLinePiece gives before its 0
};

class ReadLinePieceTest : public testing::TestWithParam<PieceCase> {};

TEST_P(ReadLinePieceTest, GivesBoundedPiecesAndTheLineEnds) {
    const PieceCase& c = GetParam();
    WriteFileText("pieces.txt", c.content);
    TextFile file;
    ASSERT_EQ(file.Open("pieces.txt", "rb"), 1);
    std::vector<Piece> got;
    // The piece starts as "stale" and ended as false, so the test can see that reaching the end
    // clears the piece and sets ended.
    std::string piece = "stale";
    bool ended = false;
    for (size_t k = 0; k < c.pieces.size() + 5; ++k) {
        if (!file.ReadLinePiece(piece, c.max, ended)) {
            EXPECT_EQ(piece, "");
            EXPECT_TRUE(ended);
            break;
        }
        EXPECT_LE(piece.size(), c.max);
        got.push_back({piece, ended});
    }
    EXPECT_EQ(got, c.pieces);
}

// lineEnded is false while more of the line follows. A piece that fills max exactly before the
// line end is still marked as ended. A carriage return inside a line is dropped, so "a\rb\r"
// becomes "ab".
INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadLinePieceTest,
    testing::Values(
        PieceCase{"LongLineInPieces",
                  "abcdefg\r\nz\r\n",
                  3,
                  {{"abc", false}, {"def", false}, {"g", true}, {"z", true}}},
        PieceCase{"AFullPieceBeforeTheLineEndEndsTheLine",
                  "abc\r\nxyz\n",
                  3,
                  {{"abc", true}, {"xyz", true}}},
        PieceCase{"AFileWithoutLineEnds",
                  "abcdefghij",
                  4,
                  {{"abcd", false}, {"efgh", false}, {"ij", true}}},
        PieceCase{"EmptyLinesAreLines", "\r\n\nq", 3, {{"", true}, {"", true}, {"q", true}}},
        PieceCase{"CarriageReturnsInsideALineAreDropped", "a\rb\r\r\n", 5, {{"ab", true}}},
        PieceCase{"EmptyFile", "", 3, {}}),
    testing_support::CaseName());

TEST(TextFile, ReadLineStartKeepsOnlyTheStartOfEachLine) {
    // A line over three chunks long checks that the rest of a long line is skipped, not returned
    // as further lines. The size limit on got stops a reader that never ends.
    const std::string huge(3 * TextFile::kChunk + 7, 'h');
    WriteFileText("starts.txt", "abcdef\r\n" + huge + "\r\nxy\r\n");
    TextFile file;
    ASSERT_EQ(file.Open("starts.txt", "rb"), 1);
    std::string start;
    std::vector<std::string> got;
    while (file.ReadLineStart(start, 4) && got.size() < 10) got.push_back(start);
    EXPECT_EQ(got, (std::vector<std::string>{"abcd", "hhhh", "xy"}));
}

TEST(TextFile, WriteLineEndsLinesWithCrLf) {
    {
        TextFile file;
        ASSERT_EQ(file.Open("out.txt", "wb"), 1);
        // WriteLine appends CRLF and Write appends nothing, so "sec" and "ond" join on one line.
        // Byte 0xE9 is written unchanged, and an empty WriteLine writes only CRLF.
        EXPECT_EQ(file.WriteLine("first"), 1);
        EXPECT_EQ(file.Write("sec"), 1);
        EXPECT_EQ(file.WriteLine("ond \xE9"), 1);
        EXPECT_EQ(file.WriteLine(""), 1);
    }
    EXPECT_EQ(ReadFileText("out.txt"), "first\r\nsecond \xE9\r\n\r\n");
}

TEST(TextFile, ReadFieldAtReadsOneFieldOfALine) {
    WriteFileText("f.txt", "a,b,c\r\nd,\"e,f\"\r\nx,y");
    TextFile file;
    ASSERT_EQ(file.Open("f.txt", "rb"), 1);
    char buffer[TextFile::kLimit + 1];
    // Fields are numbered from 1, and the last argument is the byte offset of the line.
    // "a,b,c\r\n" is 7 bytes, so line two starts at 7. "d,\"e,f\"\r\n" is 9 more, so line three
    // starts at 16.
    EXPECT_EQ(file.ReadFieldAt(2, buffer, 0), 1);
    EXPECT_STREQ(buffer, "b");
    EXPECT_EQ(file.ReadFieldAt(3, buffer, 0), 1) << "the last field of the line";
    EXPECT_STREQ(buffer, "c");
    EXPECT_EQ(file.ReadFieldAt(4, buffer, 0), 0) << "the line has three fields";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(file.ReadFieldAt(2, buffer, 7), 1);
    EXPECT_STREQ(buffer, "e,f");
    EXPECT_EQ(file.ReadFieldAt(1, buffer, 16), 1);
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(file.ReadFieldAt(2, buffer, 16), 1) << "the end of the file ends the last field";
    EXPECT_STREQ(buffer, "y");
    EXPECT_EQ(file.ReadFieldAt(3, buffer, 16), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(TextFile, TellAndSeekGiveLineOffsets) {
    WriteFileText("t.txt", "abc\r\nde\r\n");
    TextFile file;
    ASSERT_EQ(file.Open("t.txt", "rb"), 1);
    char buffer[TextFile::kLimit];
    ASSERT_EQ(file.ReadLine(buffer), 1);
    // "abc\r\n" is 5 bytes, so Tell gives 5 after the first line. Seek(1) restarts in the middle
    // of that line, so the next line read is "bc".
    EXPECT_EQ(file.Tell(), 5);
    ASSERT_EQ(file.Seek(1), 1);
    ASSERT_EQ(file.ReadLine(buffer), 1);
    EXPECT_STREQ(buffer, "bc");
    file.Rewind();
    ASSERT_EQ(file.ReadLine(buffer), 1);
    EXPECT_STREQ(buffer, "abc");
    file.SeekEnd();
    // SeekEnd moves to the file length, 9, where ReadLine returns 0.
    EXPECT_EQ(file.Tell(), 9);
    EXPECT_EQ(file.ReadLine(buffer), 0);
}

TEST(TextFile, OpenFailureIsReported) {
    testing_support::RecordingSeam seam;
    TextFile file;
    EXPECT_EQ(file.Open("missing.txt", "rb"), 0);
    // A failed open is reported once as a box text. Every later call on the closed file returns 0,
    // ReadLine still empties the buffer, and Tell gives 0.
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: missing.txt"});
    char buffer[TextFile::kLimit + 1] = "junk";
    EXPECT_EQ(file.ReadLine(buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(file.ReadField(buffer), 0);
    EXPECT_EQ(file.Write("x"), 0);
    EXPECT_EQ(file.Tell(), 0);
}

TEST(TextFile, ReadOnlyFileCannotBeOpenedForWriting) {
    WriteFileText("ro.txt", "keep\r\n");
    chmod("ro.txt", 0444);
    testing_support::RecordingSeam seam;
    TextFile file;
    // Append mode "ab" fails on the read-only file, and its content stays as it was.
    EXPECT_EQ(file.Open("ro.txt", "ab"), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: ro.txt"});
    EXPECT_EQ(ReadFileText("ro.txt"), "keep\r\n");
}

TEST(TextFile, WriteFailureIsReportedOnce) {
    WriteFileText("r.txt", "data\r\n");
    testing_support::RecordingSeam seam;
    TextFile file;
    ASSERT_EQ(file.Open("r.txt", "rb"), 1);
    // The file was opened with "rb", so writing fails and reports a box text.
    EXPECT_EQ(file.WriteLine("more"), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't write text line."});
    EXPECT_EQ(file.WriteLine("more"), 0) << "the stream is in error now";
    char buffer[TextFile::kLimit];
    // After the failed write even reading returns 0, although the file still holds a line.
    EXPECT_EQ(file.ReadLine(buffer), 0);
    EXPECT_EQ(ReadFileText("r.txt"), "data\r\n");
}

TEST(TextFile, OpensThroughThePathResolver) {
    std::filesystem::create_directory("sub");
    WriteFileText("sub/list.txt", "found\r\n");
    TextFile file;
    // The backslash path in other letter case resolves to the existing sub/list.txt.
    ASSERT_EQ(file.Open("SUB\\List.TXT", "rb"), 1);
    char buffer[TextFile::kLimit];
    ASSERT_EQ(file.ReadLine(buffer), 1);
    EXPECT_STREQ(buffer, "found");
}

TEST(TextFile, RecreateEmptiesTheFile) {
    TextFile file;
    ASSERT_EQ(file.Open("re.txt", "wb"), 1);
    file.WriteLine("old");
    // Recreate empties the file and leaves it open, so only the line written afterward remains.
    file.Recreate();
    EXPECT_TRUE(file.IsOpen());
    file.WriteLine("new");
    file.Close();
    EXPECT_EQ(ReadFileText("re.txt"), "new\r\n");
}

TEST(TextFile, DeleteOnCloseRemovesTheFile) {
    {
        TextFile kept;
        ASSERT_EQ(kept.Open("kept.txt", "wb"), 1);
        TextFile work;
        ASSERT_EQ(work.Open("work.txt", "wb"), 1);
        // With delete-on-close set, the file is removed when work is destroyed at the end of the
        // block. kept.txt, opened the same way without it, stays.
        work.SetDeleteOnClose(1);
    }
    EXPECT_TRUE(std::filesystem::exists("kept.txt"));
    EXPECT_FALSE(std::filesystem::exists("work.txt"));
}

}  // namespace
