// The postcode of a range: a ZIP of five digits, a ZIP+4 that gives its ZIP and add-on, and a
// postcode that is neither (a spreadsheet dropped its leading zero, a letter O for a zero),
// which leaves the range without a ZIP and is counted with its first line.
#include <gtest/gtest.h>

#include <string>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using testing_support::ImportRecords;

struct PostcodeCase {
    const char* name;
    const char* postcode;  // the field as in the file
    const char* zip;       // fields 18 and 19
    const char* plus4;     // fields 24 and 25
    bool unread;           // counted as no ZIP
};

class TigerPostcodeTest : public testing::TestWithParam<PostcodeCase> {};

TEST_P(TigerPostcodeTest, GivesItsZipOrIsCounted) {
    const PostcodeCase& c = GetParam();
    const std::string csv = std::string("from;to;interpolation;street;postcode;geometry\n") +
                            "1;9;all;Elm St;" + c.postcode +
                            ";LINESTRING(-86.4 32.5,-86.41 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.ranges, 1);
    EXPECT_EQ(counts.skipped, 0);
    EXPECT_EQ(counts.unreadPostcodes, c.unread ? 1 : 0);
    EXPECT_EQ(counts.firstUnreadPostcodeLine, c.unread ? 2 : 0);
    const auto records = ImportRecords(out);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 25u);
    EXPECT_EQ(records[0][17], c.zip);
    EXPECT_EQ(records[0][18], c.zip);
    EXPECT_EQ(records[0][23], c.plus4);
    EXPECT_EQ(records[0][24], c.plus4);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TigerPostcodeTest,
    testing::Values(PostcodeCase{"zip", "36067", "36067", "", false},
                    PostcodeCase{"zip_quoted", "\"36067\"", "36067", "", false},
                    PostcodeCase{"zip_plus_four", "36067-1234", "36067", "1234", false},
                    PostcodeCase{"zip_plus_four_run_together", "360671234", "36067", "1234", false},
                    PostcodeCase{"empty", "", "", "", false},
                    PostcodeCase{"four_digits", "3606", "", "", true},
                    PostcodeCase{"leading_zero_dropped", "6067", "", "", true},
                    PostcodeCase{"letters", "ABCDE", "", "", true},
                    PostcodeCase{"letter_o_for_zero", "36O67", "", "", true},
                    PostcodeCase{"add_on_cut_short", "36067-12", "", "", true},
                    PostcodeCase{"add_on_of_letters", "36067-12AB", "", "", true}),
    testing_support::CaseName());

// Every range with a postcode that is no ZIP is counted, with the first line of them; a range
// given twice is counted once.
TEST(TigerPostcode, CountsTheRangesWithoutAZipAndTheFirstLine) {
    const std::string csv =
        "from;to;interpolation;street;postcode;geometry\n"
        "1;9;all;Elm St;36067;LINESTRING(-86.4 32.5,-86.41 32.5)\n"
        "11;19;all;Elm St;6067;LINESTRING(-86.41 32.5,-86.42 32.5)\n"
        "21;29;all;Elm St;36O67;LINESTRING(-86.42 32.5,-86.43 32.5)\n"
        "21;29;all;Elm St;36O67;LINESTRING(-86.42 32.5,-86.43 32.5)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.ranges, 3);
    EXPECT_EQ(counts.duplicates, 1);
    EXPECT_EQ(counts.unreadPostcodes, 2);
    EXPECT_EQ(counts.firstUnreadPostcodeLine, 3);
}

}  // namespace
