// The TIGER converter's CSV as RFC 4180 writes it: quoted fields that hold the separator or
// doubled quotes, the separator taken from the header (";", "," or tab), PostGIS's "SRID=n;"
// before the well-known text; and the lines it passes over for their quotes or their spatial
// reference, none of them taking the lines after it along.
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

// ---- Whole files: the same import text as the plain file ----

// The plain file: ";" between fields, no quotes.
const char kPlain[] =
    "from;to;interpolation;street;city;state;postcode;geometry\n"
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)\n"
    "198;100;even;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418882 32.49078,-86.42063 "
    "32.490789)\n"
    "1047;1075;all;Spring St;Autauga;AL;36067;LINESTRING(-86.466995 32.428956,-86.466923 "
    "32.428933,-86.466861 32.428877)\n";

struct FileCase {
    const char* name;
    std::string csv;
};

class TigerCsvFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(TigerCsvFileTest, GivesThePlainFilesImportText) {
    std::string expected, out;
    const tiger::ConvertCounts plain = tiger::Convert(kPlain, expected);
    ASSERT_EQ(plain.ranges, 3);
    ASSERT_EQ(plain.pairs, 1);
    const tiger::ConvertCounts counts = tiger::Convert(GetParam().csv, out);
    EXPECT_EQ(counts.missingColumn, "");
    EXPECT_EQ(counts.skipped, 0) << "first line passed over: " << counts.FirstSkippedLine();
    EXPECT_EQ(counts.ranges, 3);
    EXPECT_EQ(out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TigerCsvFileTest,
    testing::Values(
        // A column more whose quoted text holds the separator.
        FileCase{"quoted_note_holding_the_separator",
                 "from;to;interpolation;street;note;postcode;geometry\n"
                 "199;101;odd;Glenbrooke Ln;\"see; note\";36066;LINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\n"
                 "198;100;even;Glenbrooke Ln;\"a;b;c\";36066;LINESTRING(-86.418882 "
                 "32.49078,-86.42063 32.490789)\n"
                 "1047;1075;all;Spring St;\"\";36067;LINESTRING(-86.466995 32.428956,-86.466923 "
                 "32.428933,-86.466861 32.428877)\n"},
        FileCase{"every_field_quoted_crlf",
                 "\"from\";\"to\";\"interpolation\";\"street\";\"city\";\"state\";\"postcode\";"
                 "\"geometry\"\r\n"
                 "\"199\";\"101\";\"odd\";\"Glenbrooke Ln\";\"Autauga\";\"AL\";\"36066\";"
                 "\"LINESTRING(-86.418881 32.490945,-86.420629 32.490954)\"\r\n"
                 "\"198\";\"100\";\"even\";\"Glenbrooke Ln\";\"Autauga\";\"AL\";\"36066\";"
                 "\"LINESTRING(-86.418882 32.49078,-86.42063 32.490789)\"\r\n"
                 "\"1047\";\"1075\";\"all\";\"Spring St\";\"Autauga\";\"AL\";\"36067\";"
                 "\"LINESTRING(-86.466995 32.428956,-86.466923 32.428933,-86.466861 "
                 "32.428877)\"\r\n"},
        // A GIS tool's comma-separated export: the geometry first, named WKT, quoted.
        FileCase{"comma_separated_geometry_first",
                 "WKT,from,to,interpolation,street,city,state,postcode\n"
                 "\"LINESTRING (-86.418881 32.490945, -86.420629 32.490954)\",199,101,odd,"
                 "Glenbrooke Ln,Autauga,AL,36066\n"
                 "\"LINESTRING (-86.418882 32.49078, -86.42063 32.490789)\",198,100,even,"
                 "Glenbrooke Ln,Autauga,AL,36066\n"
                 "\"LINESTRING (-86.466995 32.428956, -86.466923 32.428933, -86.466861 "
                 "32.428877)\",1047,1075,all,Spring St,Autauga,AL,36067\n"},
        FileCase{"tab_separated",
                 "from\tto\tinterpolation\tstreet\tcity\tstate\tpostcode\tgeometry\n"
                 "199\t101\todd\tGlenbrooke Ln\tAutauga\tAL\t36066\tLINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\n"
                 "198\t100\teven\tGlenbrooke Ln\tAutauga\tAL\t36066\tLINESTRING(-86.418882 "
                 "32.49078,-86.42063 32.490789)\n"
                 "1047\t1075\tall\tSpring St\tAutauga\tAL\t36067\tLINESTRING(-86.466995 "
                 "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // The street with doubled quotes inside: the import text holds none, as of the plain
        // name.
        FileCase{"doubled_quotes_in_the_street",
                 "from;to;interpolation;street;city;state;postcode;geometry\n"
                 "199;101;odd;\"Glenbrooke \"\"Ln\"\"\";Autauga;AL;36066;LINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\n"
                 "198;100;even;\"Glenbrooke Ln\"\"\";Autauga;AL;36066;LINESTRING(-86.418882 "
                 "32.49078,-86.42063 32.490789)\n"
                 "1047;1075;all;Spring St;Autauga;AL;36067;LINESTRING(-86.466995 "
                 "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // PostGIS's extended well-known text, in WGS 84 and in NAD 83.
        FileCase{"srid_before_the_geometry",
                 "from;to;interpolation;street;city;state;postcode;geometry\n"
                 "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;\"SRID=4326;LINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\"\n"
                 "198;100;even;Glenbrooke Ln;Autauga;AL;36066;\"srid = 4269 ; "
                 "LineString(-86.418882 32.49078,-86.42063 32.490789)\"\n"
                 "1047;1075;all;Spring St;Autauga;AL;36067;\"SRID=4326;LINESTRING(-86.466995 "
                 "32.428956,-86.466923 32.428933,-86.466861 32.428877)\"\n"},
        // With tabs between the fields the SRID's ";" needs no quotes.
        FileCase{"tab_separated_srid_unquoted",
                 "from\tto\tinterpolation\tstreet\tpostcode\tgeometry\n"
                 "199\t101\todd\tGlenbrooke Ln\t36066\tSRID=4326;LINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\n"
                 "198\t100\teven\tGlenbrooke Ln\t36066\tSRID=4326;LINESTRING(-86.418882 "
                 "32.49078,-86.42063 32.490789)\n"
                 "1047\t1075\tall\tSpring St\t36067\tSRID=4326;LINESTRING(-86.466995 "
                 "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // A header's separator, not the first line's count of each character, decides.
        FileCase{"comma_header_with_semicolons_in_a_note",
                 "from,to,interpolation,street,note;a;b;c;d;e;f;g,postcode,geometry\n"
                 "199,101,odd,Glenbrooke Ln,x;y,36066,\"LINESTRING(-86.418881 "
                 "32.490945,-86.420629 32.490954)\"\n"
                 "198,100,even,Glenbrooke Ln,,36066,\"LINESTRING(-86.418882 32.49078,-86.42063 "
                 "32.490789)\"\n"
                 "1047,1075,all,Spring St,;,36067,\"LINESTRING(-86.466995 32.428956,-86.466923 "
                 "32.428933,-86.466861 32.428877)\"\n"}),
    testing_support::CaseName());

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

// A quoted field does not run on over a line end: the line that opens it and the one after
// are passed over, with their own line numbers, and every line after them is read.
TEST(TigerCsvQuoting, AQuoteNotClosedOnItsLineTakesNoLineAfterIt) {
    const std::string csv = std::string(kPlain) +
                            "1;3;odd;\"Main St\n"
                            "Rear\";X;AL;36066;LINESTRING(-86.5 32.4,-86.51 32.41)\n"
                            "5;7;odd;\"Elm St;X;AL;36066;LINESTRING(-86.6 32.4,-86.61 32.41)\n"
                            "1;9;all;Oak St;X;AL;36066;LINESTRING(-86.7 32.4,-86.71 32.41)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.lines, 7);
    EXPECT_EQ(counts.ranges, 4);
    EXPECT_EQ(counts.skipped, 3);
    const auto quote = static_cast<size_t>(LineFault::kQuote);
    EXPECT_EQ(counts.faults[quote], 2);
    EXPECT_EQ(counts.firstLineOf[quote], 5);
    const auto fields = static_cast<size_t>(LineFault::kFieldCount);
    EXPECT_EQ(counts.faults[fields], 1);
    EXPECT_EQ(counts.firstLineOf[fields], 6);
    EXPECT_NE(out.find("\"OAK ST\""), std::string::npos) << out;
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
