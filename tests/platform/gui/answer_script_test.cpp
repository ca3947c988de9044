#include "platform/gui/answer_script.h"

#include <gtest/gtest.h>

#include "platform/modal_seam.h"
#include "tests/support/case_name.h"

namespace {

using platform::gui::AnswerScript;
using platform::gui::ParseButton;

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
    EXPECT_EQ(step.rest, "1001   Main St");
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

INSTANTIATE_TEST_SUITE_P(
    Words, ParseButtonTest,
    testing::Values(ButtonCase{"Ok", "ok", platform::IDOK},
                    ButtonCase{"Cancel", "CANCEL", platform::IDCANCEL},
                    ButtonCase{"Yes", "Yes", platform::IDYES}, ButtonCase{"No", "no", platform::IDNO},
                    ButtonCase{"ControlId", "1325", 1325}, ButtonCase{"Hex", "0x10", 16},
                    ButtonCase{"Word", "maybe", -1}, ButtonCase{"Negative", "-3", -1},
                    ButtonCase{"TooLarge", "70000", -1}),
    testing_support::CaseName());

}  // namespace
