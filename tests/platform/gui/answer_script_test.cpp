/*
 * Tests the reading of answer scripts. Parse splits text into steps made of a lowercased verb, the
 * rest of the line trimmed at both ends, and its line number. Take hands the steps out in order,
 * NextIs looks at the next verb, and lines with a verb that is not known go to Rejected.
 * ParseButton turns a word into a button id, and ParseNumber reads a decimal or hexadecimal long
 * long.
 */
#include "platform/gui/answer_script.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/modal_seam.h"
#include "tests/support/case_name.h"

namespace {

using platform::gui::AnswerScript;
using platform::gui::ParseButton;
using platform::gui::ParseNumber;

TEST(AnswerScriptTest, SkipsCommentsAndBlankLinesAndKeepsTheRestOfEachLine) {
    AnswerScript script;
    script.Parse("# start\r\n\n  PRESS  yes \r\nset 1001   Main St  \nfrobnicate 3\ncommand 57601");
    ASSERT_FALSE(script.Empty());
    auto step = script.Take();
    EXPECT_EQ(step.verb, "press");
    EXPECT_EQ(step.rest, "yes");
    EXPECT_EQ(step.lineNumber, 3);
    step = script.Take();
    EXPECT_EQ(step.verb, "set");
    // Runs of blanks inside the rest are kept.
    EXPECT_EQ(step.rest, "1001   Main St");
    // NextIs does not take the step: the following Take still gives command's 57601.
    EXPECT_TRUE(script.NextIs("command"));
    EXPECT_EQ(script.Take().rest, "57601");
    EXPECT_TRUE(script.Empty());
    ASSERT_EQ(script.Rejected().size(), 1u);
    EXPECT_EQ(script.Rejected()[0].lineNumber, 5);
}

TEST(AnswerScriptTest, AMissingFileGivesZeroAndAnEmptyScript) {
    AnswerScript script;
    EXPECT_EQ(script.Load("no-such-script.txt"), 0);
    EXPECT_TRUE(script.Empty());
}

struct ButtonCase {
    const char* name;
    const char* word;
    int id;
};

class ParseButtonTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(ParseButtonTest, GivesTheButtonId) {
    EXPECT_EQ(ParseButton(GetParam().word), GetParam().id);
}

// Button words match in any case. Other text is read as a number, decimal or 0x hexadecimal, and
// gives -1 when it is negative, too large as 70000 is, or not a number at all.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseButtonTest,
    testing::Values(ButtonCase{"Ok", "ok", platform::IDOK},
                    ButtonCase{"Cancel", "CANCEL", platform::IDCANCEL},
                    ButtonCase{"Yes", "Yes", platform::IDYES},
                    ButtonCase{"No", "no", platform::IDNO}, ButtonCase{"ControlId", "1325", 1325},
                    ButtonCase{"Hex", "0x10", 16}, ButtonCase{"Word", "maybe", -1},
                    ButtonCase{"Negative", "-3", -1}, ButtonCase{"TooLarge", "70000", -1}),
    testing_support::CaseName());

struct NumberCase {
    const char* name;
    const char* text;
    int ok;
    long long value;  // when ok
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsDecimalOrHexadecimal) {
    // 12345 is a value no row expects, so the check below proves that a failed parse leaves value
    // as it was.
    long long value = 12345;
    EXPECT_EQ(ParseNumber(GetParam().text, value), GetParam().ok);
    EXPECT_EQ(value, GetParam().ok ? GetParam().value : 12345);
}

// A leading zero still means decimal, so "010" is 10 and "08" is 8. Blanks are allowed only around
// the number, only "-" may lead it, and one past either end of long long fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    testing::Values(
        NumberCase{"Decimal", "57601", 1, 57601}, NumberCase{"LeadingZeroIsDecimal", "010", 1, 10},
        NumberCase{"LeadingZeroWithEight", "08", 1, 8}, NumberCase{"Zero", "0", 1, 0},
        NumberCase{"Negative", "-1", 1, -1}, NumberCase{"BlanksAround", " \t42 ", 1, 42},
        NumberCase{"Hex", "0x0000FF00", 1, 0xFF00}, NumberCase{"HexUpperCase", "0XfF", 1, 255},
        NumberCase{"Largest", "9223372036854775807", 1, 9223372036854775807LL},
        NumberCase{"Smallest", "-9223372036854775808", 1, std::numeric_limits<long long>::min()},
        NumberCase{"TooLarge", "9223372036854775808", 0, 0},
        NumberCase{"HexTooLarge", "0x10000000000000000", 0, 0}, NumberCase{"Empty", "", 0, 0},
        NumberCase{"HexWithoutDigits", "0x", 0, 0}, NumberCase{"HexDigitInDecimal", "12a", 0, 0},
        NumberCase{"Word", "ten", 0, 0}, NumberCase{"TwoSigns", "--5", 0, 0},
        NumberCase{"Plus", "+5", 0, 0}, NumberCase{"Blank", "4 2", 0, 0}),
    testing_support::CaseName());

}  // namespace
