// The TIGER converter's CSV as RFC 4180 writes it: the fields of a line, quoted ones holding
// the separator or doubled quotes, the separator taken from the header (";", "," or tab); and
// the lines it passes over for their quotes or their spatial reference. (Whole files in these
// forms are rows of the input table in input_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using tiger::LineFault;

// ---- Fields of one line ----

struct SplitCase {
    const char* name;
    std::string line;
    char separator;
    bool read;
    std::vector<std::string> fields;  // when read
};

class TigerSplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(TigerSplitFieldsTest, SplitsAsRfc4180ReadsOrRefusesTheQuotes) {
    const SplitCase& c = GetParam();
    std::vector<std::string> fields;
    EXPECT_EQ(tiger::SplitFields(c.line, c.separator, 100, fields), c.read);
    if (c.read) EXPECT_EQ(fields, c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TigerSplitFieldsTest,
    testing::Values(
        SplitCase{"plain", "1;a b;", ';', true, {"1", "a b", ""}},
        SplitCase{
            "quoted_separator", "1;\"Main St; Rear\";x", ';', true, {"1", "Main St; Rear", "x"}},
        SplitCase{"doubled_quote", "\"a \"\"b\"\" c\";\"\"", ';', true, {"a \"b\" c", ""}},
        SplitCase{"only_a_doubled_quote", "\"\"\"\"", ';', true, {"\""}},
        SplitCase{"blanks_around_the_quotes", " \t\"a;b\" \t;c", ';', true, {"a;b", "c"}},
        SplitCase{"blanks_inside_the_quotes_kept", "\" a \"", ';', true, {" a "}},
        // A quote that does not start its field is one of its characters.
        SplitCase{
            "quote_inside_an_unquoted_field", "12\" Pipe;x\"", ';', true, {"12\" Pipe", "x\""}},
        SplitCase{"comma_separated",
                  "1,\"LINESTRING(1 2,3 4)\",x",
                  ',',
                  true,
                  {"1", "LINESTRING(1 2,3 4)", "x"}},
        // With tabs as the separator a tab is no blank around a quoted field.
        SplitCase{"tab_separated", "\"a\tb\"\t\tc", '\t', true, {"a\tb", "", "c"}},
        SplitCase{"semicolon_in_a_comma_file", "a;b,c", ',', true, {"a;b", "c"}},
        SplitCase{"unclosed", "1;\"Main St;x", ';', false, {}},
        SplitCase{"closed_by_a_doubled_quote_alone", "1;\"Main\"\"", ';', false, {}},
        SplitCase{"text_after_the_closing_quote", "1;\"Main\" St;x", ';', false, {}},
        SplitCase{"second_quoted_text_after_the_first", "\"a\" \"b\";x", ';', false, {}}),
    testing_support::CaseName());

TEST(TigerSplitFields, StopsSplittingPastTheLimit) {
    std::vector<std::string> fields;
    EXPECT_TRUE(tiger::SplitFields("a;b;c;d;e;f", ';', 2, fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b", "c"}));
}

// ---- What a header's separator is ----

struct HeaderCase {
    const char* name;
    std::string header;
    char separator;
    std::string missing;
};

class TigerHeaderSeparatorTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(TigerHeaderSeparatorTest, TakesTheSeparatorThatNamesTheMostColumns) {
    const HeaderCase& c = GetParam();
    tiger::Columns columns;
    std::string missing;
    ASSERT_TRUE(tiger::ReadHeader(c.header, columns, missing));
    EXPECT_EQ(missing, c.missing);
    if (c.missing.empty()) EXPECT_EQ(columns.separator, c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, TigerHeaderSeparatorTest,
    testing::Values(
        HeaderCase{"semicolons", "from;to;interpolation;street;postcode;geometry", ';', ""},
        HeaderCase{"commas", "from,to,interpolation,street,postcode,wkt", ',', ""},
        HeaderCase{"tabs", "from\tto\tinterpolation\tstreet\tpostcode\tgeometry", '\t', ""},
        HeaderCase{"quoted_commas",
                   "\"from\",\"to\",\"interpolation\",\"street\",\"postcode\","
                   "\"geometry\"",
                   ',', ""},
        // Three names split by ";", two by ",": ";" is taken, and the street is not named.
        HeaderCase{"mixed", "from;to;interpolation;street,postcode,geometry", ';', "street"}),
    testing_support::CaseName());

// ---- Lines passed over ----

struct FaultCase {
    const char* name;
    std::string line;
    LineFault fault;
};

class TigerQuoteFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(TigerQuoteFaultTest, PassesTheLineOverWithItsFault) {
    std::vector<tiger::Range> ranges;
    EXPECT_EQ(tiger::ReadRanges(GetParam().line, tiger::Columns{}, ranges), GetParam().fault);
    EXPECT_TRUE(ranges.empty());
}

const std::string kLine = "LINESTRING(-86.4 32.4,-86.41 32.41)";

INSTANTIATE_TEST_SUITE_P(
    Lines, TigerQuoteFaultTest,
    testing::Values(
        FaultCase{"unclosed_quote", "1;3;odd;\"Main St;X;AL;36066;" + kLine, LineFault::kQuote},
        FaultCase{"text_after_the_closing_quote", "1;3;odd;\"Main\" St;X;AL;36066;" + kLine,
                  LineFault::kQuote},
        FaultCase{"unquoted_separator_in_the_street", "1;3;odd;Main St; Rear;X;AL;36066;" + kLine,
                  LineFault::kFieldCount},
        // The well-known text of another spatial reference: not longitude/latitude.
        FaultCase{"web_mercator_srid", "1;3;odd;A St;X;AL;36066;\"SRID=3857;" + kLine + "\"",
                  LineFault::kSrid},
        FaultCase{"srid_of_many_digits",
                  "1;3;odd;A St;X;AL;36066;\"SRID=432600000000000000000;" + kLine + "\"",
                  LineFault::kSrid},
        FaultCase{"srid_without_a_number", "1;3;odd;A St;X;AL;36066;\"SRID=;" + kLine + "\"",
                  LineFault::kGeometry},
        FaultCase{"srid_without_its_semicolon", "1;3;odd;A St;X;AL;36066;SRID=4326 " + kLine,
                  LineFault::kGeometry},
        // Unquoted, the ";" of the SRID separates fields.
        FaultCase{"srid_unquoted", "1;3;odd;A St;X;AL;36066;SRID=4326;" + kLine,
                  LineFault::kFieldCount}),
    testing_support::CaseName());

// A quoted street that holds the separator is one field, the street's text.
TEST(TigerCsvQuoting, AStreetHoldingTheSeparatorIsReadWhole) {
    std::vector<tiger::Range> ranges;
    ASSERT_EQ(tiger::ReadRanges("1;3;odd;\"Main St; Rear\";X;AL;36066;" + kLine, tiger::Columns{},
                                ranges),
              LineFault::kNone);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].street, "Main St; Rear");
    EXPECT_EQ(ranges[0].postcode, "36066");
}

// A comma-separated file without a header is read with ";": each line has too few fields.
TEST(TigerCsvQuoting, WithoutAHeaderTheSeparatorIsASemicolon) {
    std::string out;
    const tiger::ConvertCounts counts =
        tiger::Convert("1,3,odd,A St,X,AL,36066,\"LINESTRING(-86.4 32.4,-86.41 32.41)\"\n", out);
    EXPECT_EQ(counts.ranges, 0);
    EXPECT_EQ(counts.FirstFault(), LineFault::kFieldCount);
    EXPECT_EQ(out, "");
}

}  // namespace
