/*
 * Checks the in-place string helpers of Tools, which edit caller-owned NUL-terminated buffers, and
 * the word, count and prefix lookups that share their blank rules. Most edits run through one
 * table whose entries carry an input, a function pointer doing the edit and the text it must
 * leave. Separate tests pin the NUL padding of CopyN, texts of several hundred characters, and how
 * FindPrefix upper-cases its text and table in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/tools.h"
#include "tests/support/case_name.h"

namespace {

// An in-place edit of a string: the input, the edit, and the text it must leave.
struct EditCase {
    const char* name;
    const char* input;
    // A lambda without captures converts to this pointer, so edits that need extra arguments fit
    // the same table as plain one-argument helpers.
    void (*edit)(char*);
    const char* expected;
};

class ToolsEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(ToolsEditTest, LeavesTheExpectedText) {
    // The 64-byte buffer is zero-filled so an edit that lengthens the text, such as InsertChar,
    // still finds a terminator after it.
    std::vector<char> buffer(64, '\0');
    std::strcpy(buffer.data(), GetParam().input);
    GetParam().edit(buffer.data());
    EXPECT_STREQ(buffer.data(), GetParam().expected);
}

// CopyN keeps at most size minus one characters; replacing by NUL ends the text at the first
// match; trimming drops non-graphic bytes and the 0xA0 byte but keeps 0xC9; CollapseBlanks trims
// both ends and shrinks each blank run to its first character, writing a tab as a blank;
// InsertChar does nothing at the end or a negative place, DeleteCharAt nothing past the last
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsEditTest,
    testing::Values(
        EditCase{"CopyNCutsToSizeMinusOne", "", [](char* s) { Tools::CopyN(s, "ABCDEFGH", 5); },
                 "ABCD"},
        EditCase{"CopyNOfAShortText", "xxxxxxxx", [](char* s) { Tools::CopyN(s, "AB", 5); }, "AB"},
        EditCase{"CopyNOfSizeOne", "xxxx", [](char* s) { Tools::CopyN(s, "AB", 1); }, ""},
        EditCase{"ReplaceChar", "a-b-c", [](char* s) { Tools::ReplaceChar(s, '-', ' '); }, "a b c"},
        EditCase{"ReplaceCharByNulCutsAtTheFirst", "a-b-c",
                 [](char* s) { Tools::ReplaceChar(s, '-', '\0'); }, "a"},
        EditCase{"PadRightAddsBlanks", "ab", [](char* s) { Tools::PadRight(s, 5); }, "ab   "},
        EditCase{"PadRightLeavesALongerText", "abcdef", [](char* s) { Tools::PadRight(s, 3); },
                 "abcdef"},
        EditCase{"RemoveSpaces", " a b\tc\r\n\v\fd ", Tools::RemoveSpaces, "abcd"},
        EditCase{"TrimLeftDropsNonGraphicCharacters", " \t\x01\r\nabc d ", Tools::TrimLeft,
                 "abc d "},
        EditCase{"TrimLeftOfOnlyBlanks", "   ", Tools::TrimLeft, ""},
        EditCase{"TrimLeftKeepsWindows1252Letters",
                 "\xA0 \xC9"
                 "COLE",
                 Tools::TrimLeft,
                 "\xC9"
                 "COLE"},
        EditCase{"TrimRightKeepsWindows1252Letters", "CAF\xC9 \xA0", Tools::TrimRight, "CAF\xC9"},
        EditCase{"TrimRightDropsNonGraphicCharacters", " abc d \t\r\n\x7f", Tools::TrimRight,
                 " abc d"},
        EditCase{"CollapseBlanksOfTheEdgeCase", "  a \t b  ", Tools::CollapseBlanks, "a b"},
        EditCase{"CollapseBlanksStoresATabAsABlank", "a\tb", Tools::CollapseBlanks, "a b"},
        EditCase{"CollapseBlanksKeepsTheFirstOfARun", "a\n\t b", Tools::CollapseBlanks, "a\nb"},
        EditCase{"CollapseBlanksOfOnlyBlanks", " \t ", Tools::CollapseBlanks, ""},
        EditCase{"CollapseBlanksOfAddressFields", "12 N  OAK  ST ", Tools::CollapseBlanks,
                 "12 N OAK ST"},
        EditCase{"RemoveChar", "1,234,5", [](char* s) { Tools::RemoveChar(s, ','); }, "12345"},
        EditCase{"ReplaceVowels", "Oak Avenue", [](char* s) { Tools::ReplaceVowels(s, '*'); },
                 "**k *v*n**"},
        EditCase{"InsertCharInside", "abc", [](char* s) { Tools::InsertChar('X', s, 1); }, "aXbc"},
        EditCase{"InsertCharAtTheStart", "abc", [](char* s) { Tools::InsertChar('X', s, 0); },
                 "Xabc"},
        EditCase{"InsertCharAtTheEndDoesNothing", "abc",
                 [](char* s) { Tools::InsertChar('X', s, 3); }, "abc"},
        EditCase{"InsertCharAtANegativePlaceDoesNothing", "abc",
                 [](char* s) { Tools::InsertChar('X', s, -1); }, "abc"},
        EditCase{"DeleteCharAt", "abc", [](char* s) { Tools::DeleteCharAt(s, 1); }, "ac"},
        EditCase{"DeleteCharAtTheLast", "abc", [](char* s) { Tools::DeleteCharAt(s, 2); }, "ab"},
        EditCase{"DeleteCharPastTheEndDoesNothing", "abc",
                 [](char* s) { Tools::DeleteCharAt(s, 3); }, "abc"}),
    testing_support::CaseName());

TEST(Tools, CopyNPadsWithNulAndAlwaysEndsTheBuffer) {
    char buffer[6];
    // Filling with 'x' shows that every byte after the copied text becomes NUL, and that a
    // too-long source still leaves the last byte NUL.
    std::memset(buffer, 'x', sizeof buffer);
    Tools::CopyN(buffer, "AB", 6);
    EXPECT_EQ(std::string(buffer, 6), std::string("AB\0\0\0\0", 6));
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Tools::CopyN(buffer, "ABCDEFGH", 6), buffer);
    EXPECT_EQ(std::string(buffer, 6), std::string("ABCDE\0", 6));
}

TEST(Tools, CountChar) {
    EXPECT_EQ(Tools::CountChar("12-345-6", '-'), 2);
    EXPECT_EQ(Tools::CountChar("", '-'), 0);
}

struct WordCase {
    const char* name;
    const char* line;
    int16_t n;
    int16_t toEnd;
    const char* word;
};

class ToolsGetWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(ToolsGetWordTest, CopiesTheWord) {
    char out[64];
    // Prefilling with 'x' shows that GetWord writes a terminator even when it copies nothing.
    std::memset(out, 'x', sizeof out);
    Tools::GetWord(GetParam().line, out, GetParam().n, GetParam().toEnd);
    EXPECT_STREQ(out, GetParam().word);
}

// Words are numbered from 1 and separated by blanks, tabs, CR or LF; with toEnd set the copy runs
// from word n to the end of the line, trailing blanks included, and asking past the last word
// gives "".
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsGetWordTest,
    testing::Values(WordCase{"First", "  12  Oak  Road", 1, 0, "12"},
                    WordCase{"Second", "  12  Oak  Road", 2, 0, "Oak"},
                    WordCase{"Last", "  12  Oak  Road", 3, 0, "Road"},
                    WordCase{"SecondToTheEnd", "  12  Oak  Road", 2, 1, "Oak  Road"},
                    WordCase{"ToTheEndKeepsTrailingBlanks", "a b  ", 2, 1, "b  "},
                    WordCase{"BeyondTheLast", "  12  Oak  Road", 4, 0, ""},
                    WordCase{"BeyondTheLastToTheEnd", "12 Oak", 3, 1, ""},
                    WordCase{"TabsSeparate", "a\tb\r\nc", 2, 0, "b"},
                    WordCase{"EmptyLine", "", 1, 0, ""}),
    testing_support::CaseName());

struct CountWordsCase {
    const char* name;
    std::string text;
    int16_t words;
};

class ToolsCountWordsTest : public testing::TestWithParam<CountWordsCase> {};

TEST_P(ToolsCountWordsTest, CountsBlankSeparatedTokens) {
    const std::string before = GetParam().text;
    EXPECT_EQ(Tools::CountWords(GetParam().text.c_str()), GetParam().words);
    // The comparison with the saved copy confirms that counting leaves the text unchanged.
    EXPECT_EQ(GetParam().text, before) << "the text itself is not changed";
}

std::string ManyWords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    return text;
}

// ManyWords(40) builds 40 words in 200 characters, each word followed by one blank.
INSTANTIATE_TEST_SUITE_P(Cases, ToolsCountWordsTest,
                         testing::Values(CountWordsCase{"EdgeCase", "\t a  b \t", 2},
                                         CountWordsCase{"Empty", "", 0},
                                         CountWordsCase{"OnlyBlanks", " \t  ", 0},
                                         CountWordsCase{"One", "Oak", 1},
                                         CountWordsCase{"TabsSeparate", "12\tOak\tRoad", 3},
                                         CountWordsCase{"LongerThanAHundred", ManyWords(40), 40}),
                         testing_support::CaseName());

TEST(Tools, InPlaceEditsTakeStringsOfAnyLength) {
    std::string text = "  " + std::string(400, 'a') + " \t " + std::string(200, 'b') + "  ";
    Tools::CollapseBlanks(text.data());
    EXPECT_STREQ(text.c_str(), (std::string(400, 'a') + " " + std::string(200, 'b')).c_str());
    std::string spaced = std::string(350, ' ') + "x";
    Tools::TrimLeft(spaced.data());
    EXPECT_STREQ(spaced.c_str(), "x");
}

TEST(Tools, FindPrefixUpperCasesAndSkipsEntryZero) {
    char e0[] = "Skip", e1[] = "North", e2[] = "Northeast", e3[] = "South";
    char* table[] = {e0, e1, e2, e3};
    char out[32];
    char text[] = "nor";
    // Entry 0 is never compared, so "sk" finds nothing; the first matching index is returned, 1
    // for "nor" though "Northeast" also starts so, and both the text and the matched entry are
    // upper-cased in place, which is why they are writable arrays.
    EXPECT_EQ(Tools::FindPrefix(4, table, text, out), 1);
    EXPECT_STREQ(out, "NORTH");
    EXPECT_STREQ(text, "NOR");
    EXPECT_STREQ(e1, "NORTH");

    char south[] = "so";
    EXPECT_EQ(Tools::FindPrefix(4, table, south, out), 1);
    EXPECT_STREQ(out, "SOUTH");

    char skip[] = "sk";
    std::strcpy(out, "old");
    EXPECT_EQ(Tools::FindPrefix(4, table, skip, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(e0, "Skip") << "entry 0 is neither compared nor changed";
}

}  // namespace
