// The fuzz entry of the information links run over a corpus of hostile lines, so that the
// compilers without libFuzzer run it too.
#include "tests/fuzz/item_link_fuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

namespace {

// One corpus line with the result the entry must give: 1 for a link, 0 for none.
struct LinkLine {
    const char* name;
    std::string line;
    int16_t link;
};

class ItemLinkFuzzTest : public testing::TestWithParam<LinkLine> {};

// The entry aborts on a broken limit itself; the test adds only the comparison of its result.
TEST_P(ItemLinkFuzzTest, ParsesWithinItsLimits) {
    const LinkLine& c = GetParam();
    EXPECT_EQ(testing_support::ParseItemLinkOnce(reinterpret_cast<const uint8_t*>(c.line.data()),
                                                 c.line.size()),
              c.link);
}

// NulBytes is built with an explicit length so its embedded NUL bytes stay in the line; LowerCase
// gives 0 because only an exact "@FILE" or "@RUN" start makes a link; TabsOnly and BareRun are
// links with no label, target or parameters to read.
INSTANTIATE_TEST_SUITE_P(
    Corpus, ItemLinkFuzzTest,
    testing::Values(LinkLine{"Empty", "", 0}, LinkLine{"BareRun", "@RUN", 1},
                    LinkLine{"OpenParenthesisOnly", "@RUN(", 1},
                    LinkLine{"CloseBeforeOpen", "@FILE)x(y", 1},
                    LinkLine{"TwoOpenings", "@RUN((a) b c", 1},
                    LinkLine{"LongLabel", "@RUN(" + testing_support::Repeat("L", 300) + ") p q", 1},
                    LinkLine{"LongWords",
                             "@RUN(x) " + testing_support::Repeat("T", 300) + " " +
                                 testing_support::Repeat("P", 300),
                             1},
                    LinkLine{"ShellText", "@RUN(x) sh -c;rm${IFS}-rf|`id` $(id)", 1},
                    LinkLine{"NulBytes", std::string("@FILE(\0)\0 a\0b", 14), 1},
                    LinkLine{"TabsOnly", "@FILE\t\t\t", 1}, LinkLine{"LowerCase", "@file(x) a", 0}),
    testing_support::CaseName());

}  // namespace
