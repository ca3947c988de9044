// What the TIGER converter reads as GIS tools write it: well-known text in any case and spacing,
// MULTILINESTRINGs, columns found by the header's names, LF, CR LF and CR line ends, a byte
// order mark, quoted fields and the separators ",", ";" and tab (each form the plain file's
// import text); and each line it passes over, with its fault, among them a point that a new
// map's projection cannot hold (longitude and latitude the wrong way round), and a quote its
// line does not close, which takes no line after it along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using tiger::LineFault;

// ---- Well-known text ----

struct GeometryCase {
    const char* name;
    // The geometry field alone; the test puts it after the fixed fields "1;99;odd;Oak
    // St;X;AL;36066;", so each row changes nothing but the well-known text.
    std::string geometry;
    // What ReadRanges returns for the line: kNone when it is read, else the fault for which it
    // passes the line over.
    LineFault fault;
    // Empty for every row whose fault is not kNone, since a line passed over must leave no range;
    // {2, 3} means two ranges of two and three points.
    std::vector<size_t> points;  // of each range read
};

class TigerGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(TigerGeometryTest, ReadsTheLinesOrGivesTheFault) {
    const GeometryCase& c = GetParam();
    // The default Columns read these semicolon-separated fields in the order of kHeader below.
    std::vector<tiger::Range> ranges;
    EXPECT_EQ(
        tiger::ReadRanges("1;99;odd;Oak St;X;AL;36066;" + c.geometry, tiger::Columns{}, ranges),
        c.fault);
    // One entry per range, in the order ReadRanges appended them, so a MULTILINESTRING split in
    // two must give its lines in the order written.
    std::vector<size_t> points;
    for (const tiger::Range& r : ranges) points.push_back(r.points.size());
    EXPECT_EQ(points, c.points);
    // Every row that is read starts at -86.4 32.4, so this checks that the first number is taken
    // as longitude; in "exponent" -8.64e1 and 3.24E1 must come out as those same values, and in
    // the Z and ZM rows the third and fourth numbers are dropped rather than shifted into place.
    if (!ranges.empty()) {
        EXPECT_DOUBLE_EQ(ranges[0].points[0].lon, -86.4);
        EXPECT_DOUBLE_EQ(ranges[0].points[0].lat, 32.4);
    }
}

// The rows run from spellings that must all read as the packed form (case, blanks, tabs, quotes,
// exponents, Z and M values, dimensions run on to the keyword), through EMPTY forms (kEmpty), to
// shapes and texts that are no line string (kGeometry), and to values refused after parsing: one
// point, a latitude over 90, a point off the map, and "no_length", whose two points differ by
// 0.0000001 degrees of longitude, about one centimetre at 32.4 N.
INSTANTIATE_TEST_SUITE_P(
    Wkt, TigerGeometryTest,
    testing::Values(
        GeometryCase{"packed", "LINESTRING(-86.4 32.4,-86.41 32.41)", LineFault::kNone, {2}},
        GeometryCase{"space_before_the_parenthesis",
                     "LINESTRING (-86.4 32.4, -86.41 32.41)",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"lower_case", "linestring(-86.4 32.4,-86.41 32.41)", LineFault::kNone, {2}},
        GeometryCase{"blanks_and_tabs_between_tokens",
                     " LineString\t(  -86.4\t32.4 ,-86.41   32.41 ) ",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"quoted", "\"LINESTRING (-86.4 32.4, -86.41 32.41)\"", LineFault::kNone, {2}},
        GeometryCase{"exponent", "LINESTRING(-8.64e1 3.24E1,-86.41 32.41)", LineFault::kNone, {2}},
        GeometryCase{"z_coordinates",
                     "LINESTRING Z (-86.4 32.4 10, -86.41 32.41 12)",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"zm_coordinates",
                     "LINESTRING ZM (-86.4 32.4 10 0, -86.41 32.41 12 5)",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"multi_of_one_line",
                     "MULTILINESTRING ((-86.4 32.4, -86.41 32.41))",
                     LineFault::kNone,
                     {2}},
        // Lines whose ends meet are one line.
        GeometryCase{"multi_of_lines_that_meet",
                     "MULTILINESTRING((-86.4 32.4,-86.41 32.41),(-86.41 32.41,-86.42 32.41))",
                     LineFault::kNone,
                     {3}},
        GeometryCase{"multi_of_lines_apart",
                     "MultiLineString ((-86.4 32.4, -86.41 32.41), EMPTY, (-86.5 32.5, -86.51 "
                     "32.51, -86.52 32.52))",
                     LineFault::kNone,
                     {2, 3}},
        GeometryCase{"empty", "LINESTRING EMPTY", LineFault::kEmpty, {}},
        GeometryCase{"multi_empty", "MULTILINESTRING EMPTY", LineFault::kEmpty, {}},
        GeometryCase{
            "multi_of_empty_lines", "MULTILINESTRING (EMPTY, EMPTY)", LineFault::kEmpty, {}},
        GeometryCase{"point", "POINT (-86.4 32.4)", LineFault::kGeometry, {}},
        GeometryCase{"no_closing_parenthesis",
                     "LINESTRING (-86.4 32.4, -86.41 32.41",
                     LineFault::kGeometry,
                     {}},
        GeometryCase{
            "text_after_it", "LINESTRING (-86.4 32.4, -86.41 32.41) x", LineFault::kGeometry, {}},
        GeometryCase{"points_of_two_and_three_numbers",
                     "LINESTRING (-86.4 32.4, -86.41 32.41 3)",
                     LineFault::kGeometry,
                     {}},
        GeometryCase{
            "keyword_run_on", "LINESTRINGZ (-86.4 32.4 1, -86.41 32.41 2)", LineFault::kNone, {2}},
        GeometryCase{"one_point", "LINESTRING (-86.4 32.4)", LineFault::kPointCount, {}},
        GeometryCase{"latitude_over_90",
                     "LINESTRING (-86.4 132.4, -86.41 32.41)",
                     LineFault::kCoordinate,
                     {}},
        // Longitude and latitude the wrong way round: a point 9,500 km from the map's origin.
        GeometryCase{"longitude_and_latitude_swapped",
                     "LINESTRING (32.4 -86.4, 32.41 -86.41)",
                     LineFault::kOffMap,
                     {}},
        GeometryCase{
            "one_point_swapped", "LINESTRING (-86.4 32.4, 32.41 -86.41)", LineFault::kOffMap, {}},
        GeometryCase{
            "no_length", "LINESTRING (-86.4 32.4, -86.4000001 32.4)", LineFault::kNoLength, {}},
        // A dimension run on to the keyword, as one desktop GIS writes it.
        GeometryCase{
            "linestringz", "LineStringZ (-86.4 32.4 1, -86.41 32.41 2)", LineFault::kNone, {2}},
        GeometryCase{
            "linestringm", "LINESTRINGM(-86.4 32.4 1,-86.41 32.41 2)", LineFault::kNone, {2}},
        GeometryCase{"linestringzm",
                     "linestringzm (-86.4 32.4 1 0, -86.41 32.41 2 0)",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"multilinestringz",
                     "MULTILINESTRINGZ ((-86.4 32.4 1, -86.41 32.41 2))",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"multilinestringm",
                     "MultiLineStringM((-86.4 32.4 1,-86.41 32.41 2))",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"multilinestringzm",
                     "MULTILINESTRINGZM ((-86.4 32.4 1 0, -86.41 32.41 2 0))",
                     LineFault::kNone,
                     {2}},
        GeometryCase{"run_on_dimension_then_empty", "LINESTRINGZ EMPTY", LineFault::kEmpty, {}},
        GeometryCase{"dimension_twice",
                     "LINESTRINGZ Z (-86.4 32.4 1, -86.41 32.41 2)",
                     LineFault::kGeometry,
                     {}},
        GeometryCase{"unknown_dimension",
                     "LINESTRINGX (-86.4 32.4, -86.41 32.41)",
                     LineFault::kGeometry,
                     {}},
        GeometryCase{"dimension_doubled",
                     "LINESTRINGZZ (-86.4 32.4, -86.41 32.41)",
                     LineFault::kGeometry,
                     {}},
        GeometryCase{"multi_alone", "MULTI ((-86.4 32.4, -86.41 32.41))", LineFault::kGeometry, {}},
        GeometryCase{
            "multipoint", "MULTIPOINT ((-86.4 32.4), (-86.41 32.41))", LineFault::kGeometry, {}}),
    testing_support::CaseName());

// The lines of a MULTILINESTRING that do not meet share the range's numbers by length, each
// number to one line: the first, a third of the length, 1 to 33; the second 34 to 99.
TEST(TigerGeometry, TheLinesOfAMultiLineStringShareItsNumbers) {
    std::vector<tiger::Range> ranges;
    // The first line is 0.01 degree of latitude long and the second 0.02, so the first takes a
    // third of 1 to 99; 1 + 98 / 3 is about 33.7, and 33 is its last number.
    ASSERT_EQ(tiger::ReadRanges("1;99;odd;Oak St;X;AL;36066;MULTILINESTRING ((-86.4 32.4, -86.4 "
                                "32.41), (-86.5 32.4, -86.5 32.42))",
                                tiger::Columns{}, ranges),
              LineFault::kNone);
    // Two ranges, not one: the first line ends at -86.4 32.41 and the second starts at -86.5 32.4,
    // so their ends do not meet.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].from, 1);
    EXPECT_EQ(ranges[0].to, 33);
    EXPECT_EQ(ranges[1].from, 34);
    EXPECT_EQ(ranges[1].to, 99);
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(
        "1;99;odd;Oak St;X;AL;36066;MULTILINESTRING ((-86.4 32.4, -86.4 32.41), (-86.5 32.4, "
        "-86.5 32.42))\n",
        out);
    // counts.ranges counts ranges after the split, one per line of the MULTILINESTRING, not lines
    // of the file.
    EXPECT_EQ(counts.ranges, 2);
    const auto records = testing_support::ImportRecords(out);
    // The two lines, 9 km apart: no gap line joins them.
    ASSERT_EQ(records.size(), 2u);
    // Fields 13 and 14 hold the right side's first and last numbers, where a range with no partner
    // side puts them.
    EXPECT_EQ(records[0][13] + "-" + records[0][14], "1-33");
    // The range read begins at 34, an even number; with odd interpolation the segment's first
    // number becomes 35, the next odd one, while 99 is already odd.
    EXPECT_EQ(records[1][13] + "-" + records[1][14], "35-99");
}

// ---- Columns, line ends, byte order mark ----

const char* const kRows[] = {
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)",
    "198;100;even;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418882 32.49078,-86.42063 "
    "32.490789)",
    "1047;1075;all;Spring St;Autauga;AL;36067;LINESTRING(-86.466995 32.428956,-86.466923 "
    "32.428933,-86.466861 32.428877)",
};
// The header's names in the default order; Csv splits it like a row, so any reordering or dropping
// of columns applies to header and rows alike.
const char kHeader[] = "from;to;interpolation;street;city;state;postcode;geometry";

// The rows with their fields in the order given (indices into the default order), each line
// ended by `end`.
std::string Csv(const std::vector<size_t>& order, const std::string& end, bool header = true) {
    // Splits at every ';' with no regard to quotes, which holds only because kHeader and kRows
    // have no quoted fields and no ';' inside a field; each index in `order` must be below the
    // eight fields a row has.
    auto pick = [&](const std::string& line) {
        std::vector<std::string> f;
        size_t start = 0;
        for (size_t semi = line.find(';'); semi != std::string::npos;
             semi = line.find(';', start)) {
            f.push_back(line.substr(start, semi - start));
            start = semi + 1;
        }
        // The text after the last ';', the geometry in the default order, is the eighth field.
        f.push_back(line.substr(start));
        std::string out;
        // Joins the chosen fields with ';' again, none before the first; {7, 6, 5, 4, 3, 2, 1, 0}
        // turns kRows[0] into its geometry first and "199" last, and leaving an index out drops
        // that column.
        for (size_t i = 0; i < order.size(); ++i) out += (i ? ";" : "") + f[order[i]];
        return out;
    };
    // Without the header the file is records alone, read in the default order.
    std::string csv = header ? pick(kHeader) + end : "";
    // `end` follows every line, the last one too, so the "\r" forms end in a CR and "blank_lines"
    // doubles each line end.
    for (const char* row : kRows) csv += pick(row) + end;
    return csv;
}

// The identity order: Csv(kDefaultOrder, "\n") is the plain file every other form is compared
// with.
const std::vector<size_t> kDefaultOrder = {0, 1, 2, 3, 4, 5, 6, 7};

// Returns the import text and fills `counts`, so a test gets both from one conversion.
std::string Converted(const std::string& csv, tiger::ConvertCounts& counts) {
    std::string out;
    counts = tiger::Convert(csv, out);
    return out;
}

struct InputCase {
    const char* name;
    std::string csv;
};

class TigerInputTest : public testing::TestWithParam<InputCase> {};

// Every form of the file gives the import text of the plain one: three ranges, a pair.
TEST_P(TigerInputTest, GivesTheSameImportTextAsThePlainFile) {
    tiger::ConvertCounts plain, counts;
    // The plain file is converted afresh for each row; asserting its three ranges first keeps a
    // broken reference from making every row fail for the wrong reason.
    const std::string expected = Converted(Csv(kDefaultOrder, "\n"), plain);
    ASSERT_EQ(plain.ranges, 3);
    const std::string out = Converted(GetParam().csv, counts);
    // Byte for byte: line ends, header, column order, quotes and byte order mark must leave no
    // trace in the import text.
    EXPECT_EQ(out, expected);
    EXPECT_EQ(counts.ranges, 3);
    // counts.lines leaves out the header and empty lines, so "blank_lines" also counts three.
    EXPECT_EQ(counts.lines, 3);
    EXPECT_EQ(counts.skipped, 0);
    // The odd and even Glenbrooke Ln ranges, 199 to 101 and 198 to 100 with the same postcode,
    // make the one pair; Spring St stays alone.
    EXPECT_EQ(counts.pairs, 1);
    EXPECT_FALSE(counts.MostlyPassedOver());
}

// "columns_shuffled_cr" puts street, geometry, from, postcode, interpolation, to, state and city
// in that order, so columns must be found by their names; "city_and_state_left_out" shows the
// output needs neither. In "comma_header_with_semicolons_in_a_note" the header holds seven of each
// separator, but ',' splits it into six known names and ';' into none, so ',' is taken and the
// unquoted ";" of the last row's note is plain text.
INSTANTIATE_TEST_SUITE_P(
    Files, TigerInputTest,
    testing::Values(
        InputCase{"crlf", Csv(kDefaultOrder, "\r\n")}, InputCase{"cr", Csv(kDefaultOrder, "\r")},
        InputCase{"no_header", Csv(kDefaultOrder, "\n", false)},
        InputCase{"columns_reversed", Csv({7, 6, 5, 4, 3, 2, 1, 0}, "\n")},
        InputCase{"columns_shuffled_cr", Csv({3, 7, 0, 6, 2, 1, 5, 4}, "\r")},
        InputCase{"city_and_state_left_out", Csv({0, 1, 2, 3, 6, 7}, "\n")},
        InputCase{"header_in_upper_case_and_quoted",
                  "\"FROM\";\"TO\";\"INTERPOLATION\";\"STREET\";\"CITY\";\"STATE\";\"POSTCODE\";"
                  "\"GEOMETRY\"\n" +
                      Csv(kDefaultOrder, "\n", false)},
        InputCase{"geometry_named_wkt", "from;to;interpolation;street;city;state;postcode;WKT\n" +
                                            Csv(kDefaultOrder, "\n", false)},
        InputCase{"byte_order_mark_before_the_header", "\xEF\xBB\xBF" + Csv(kDefaultOrder, "\n")},
        InputCase{"byte_order_mark_before_a_record",
                  "\xEF\xBB\xBF" + Csv(kDefaultOrder, "\r\n", false)},
        InputCase{"blank_lines", "\n\n" + Csv(kDefaultOrder, "\n\n")},
        InputCase{"interpolation_in_upper_case",
                  std::string(kHeader) + "\n" + kRows[0] + "\n" +
                      "198;100;EVEN;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418882 "
                      "32.49078,-86.42063 32.490789)\n" +
                      kRows[2] + "\n"},
        // ---- Quoted fields (RFC 4180) and other separators ----
        // A column more whose quoted text holds the separator.
        InputCase{"quoted_note_holding_the_separator",
                  "from;to;interpolation;street;note;postcode;geometry\n"
                  "199;101;odd;Glenbrooke Ln;\"see; note\";36066;LINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\n"
                  "198;100;even;Glenbrooke Ln;\"a;b;c\";36066;LINESTRING(-86.418882 "
                  "32.49078,-86.42063 32.490789)\n"
                  "1047;1075;all;Spring St;\"\";36067;LINESTRING(-86.466995 32.428956,-86.466923 "
                  "32.428933,-86.466861 32.428877)\n"},
        InputCase{"every_field_quoted_crlf",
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
        InputCase{"comma_separated_geometry_first",
                  "WKT,from,to,interpolation,street,city,state,postcode\n"
                  "\"LINESTRING (-86.418881 32.490945, -86.420629 32.490954)\",199,101,odd,"
                  "Glenbrooke Ln,Autauga,AL,36066\n"
                  "\"LINESTRING (-86.418882 32.49078, -86.42063 32.490789)\",198,100,even,"
                  "Glenbrooke Ln,Autauga,AL,36066\n"
                  "\"LINESTRING (-86.466995 32.428956, -86.466923 32.428933, -86.466861 "
                  "32.428877)\",1047,1075,all,Spring St,Autauga,AL,36067\n"},
        InputCase{"tab_separated",
                  "from\tto\tinterpolation\tstreet\tcity\tstate\tpostcode\tgeometry\n"
                  "199\t101\todd\tGlenbrooke Ln\tAutauga\tAL\t36066\tLINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\n"
                  "198\t100\teven\tGlenbrooke Ln\tAutauga\tAL\t36066\tLINESTRING(-86.418882 "
                  "32.49078,-86.42063 32.490789)\n"
                  "1047\t1075\tall\tSpring St\tAutauga\tAL\t36067\tLINESTRING(-86.466995 "
                  "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // The street with doubled quotes inside: the import text holds none, as of the plain
        // name.
        InputCase{"doubled_quotes_in_the_street",
                  "from;to;interpolation;street;city;state;postcode;geometry\n"
                  "199;101;odd;\"Glenbrooke \"\"Ln\"\"\";Autauga;AL;36066;LINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\n"
                  "198;100;even;\"Glenbrooke Ln\"\"\";Autauga;AL;36066;LINESTRING(-86.418882 "
                  "32.49078,-86.42063 32.490789)\n"
                  "1047;1075;all;Spring St;Autauga;AL;36067;LINESTRING(-86.466995 "
                  "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // PostGIS's extended well-known text, in WGS 84 and in NAD 83.
        InputCase{"srid_before_the_geometry",
                  "from;to;interpolation;street;city;state;postcode;geometry\n"
                  "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;\"SRID=4326;LINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\"\n"
                  "198;100;even;Glenbrooke Ln;Autauga;AL;36066;\"srid = 4269 ; "
                  "LineString(-86.418882 32.49078,-86.42063 32.490789)\"\n"
                  "1047;1075;all;Spring St;Autauga;AL;36067;\"SRID=4326;LINESTRING(-86.466995 "
                  "32.428956,-86.466923 32.428933,-86.466861 32.428877)\"\n"},
        // With tabs between the fields the SRID's ";" needs no quotes.
        InputCase{"tab_separated_srid_unquoted",
                  "from\tto\tinterpolation\tstreet\tpostcode\tgeometry\n"
                  "199\t101\todd\tGlenbrooke Ln\t36066\tSRID=4326;LINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\n"
                  "198\t100\teven\tGlenbrooke Ln\t36066\tSRID=4326;LINESTRING(-86.418882 "
                  "32.49078,-86.42063 32.490789)\n"
                  "1047\t1075\tall\tSpring St\t36067\tSRID=4326;LINESTRING(-86.466995 "
                  "32.428956,-86.466923 32.428933,-86.466861 32.428877)\n"},
        // A header's separator, not the first line's count of each character, decides.
        InputCase{"comma_header_with_semicolons_in_a_note",
                  "from,to,interpolation,street,note;a;b;c;d;e;f;g,postcode,geometry\n"
                  "199,101,odd,Glenbrooke Ln,x;y,36066,\"LINESTRING(-86.418881 "
                  "32.490945,-86.420629 32.490954)\"\n"
                  "198,100,even,Glenbrooke Ln,,36066,\"LINESTRING(-86.418882 32.49078,-86.42063 "
                  "32.490789)\"\n"
                  "1047,1075,all,Spring St,;,36067,\"LINESTRING(-86.466995 32.428956,-86.466923 "
                  "32.428933,-86.466861 32.428877)\"\n"}),
    testing_support::CaseName());

// A quoted field does not run on over a line end: the line that opens it and the one after
// are passed over, with their own line numbers, and every line after them is read.
TEST(TigerInput, AQuoteNotClosedOnItsLineTakesNoLineAfterIt) {
    const std::string csv = Csv(kDefaultOrder, "\n") +
                            "1;3;odd;\"Main St\n"
                            "Rear\";X;AL;36066;LINESTRING(-86.5 32.4,-86.51 32.41)\n"
                            "5;7;odd;\"Elm St;X;AL;36066;LINESTRING(-86.6 32.4,-86.61 32.41)\n"
                            "1;9;all;Oak St;X;AL;36066;LINESTRING(-86.7 32.4,-86.71 32.41)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    // Seven record lines, the header left out: four ranges read and three passed over.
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

// A column that a range needs and the header does not name: nothing is converted, the column
// is named.
TEST(TigerInput, AHeaderWithoutAColumnARangeNeedsConvertsNothing) {
    // Each order leaves out one index, 7, 0, 3 or 6, so both the header and the rows lack that
    // column.
    for (const auto& [order, missing] : std::vector<std::pair<std::vector<size_t>, std::string>>{
             {{0, 1, 2, 3, 4, 5, 6}, "geometry"},
             {{1, 2, 3, 4, 5, 6, 7}, "from"},
             {{0, 1, 2, 4, 5, 6, 7}, "street"},
             {{0, 1, 2, 3, 4, 5, 7}, "postcode"}}) {
        SCOPED_TRACE(missing);
        tiger::ConvertCounts counts;
        // The whole file is refused, not each line: no import text at all, though every row is
        // otherwise the plain one.
        EXPECT_EQ(Converted(Csv(order, "\n"), counts), "");
        EXPECT_EQ(counts.missingColumn, missing);
        EXPECT_EQ(counts.ranges, 0);
    }
}

// Each line passed over is counted with its fault; the first of each fault and of all is named
// by its line number (from 1, the header's included, empty lines too).
TEST(TigerInput, CountsEachLinePassedOverWithItsFaultAndLine) {
    // Line by line: 1 header, 2 kRows[0], 3 empty, 4 longitude and latitude swapped (kOffMap), 5
    // kRows[2], 6 a house number of "x" (kHouseNumber), 7 only seven fields (kFieldCount), 8
    // swapped again (kOffMap).
    const std::string csv = std::string(kHeader) + "\n" + kRows[0] +
                            "\n\n"
                            "1;3;odd;A St;X;AL;36066;LINESTRING(32.4 -86.4,32.41 -86.41)\n" +
                            kRows[2] +
                            "\n"
                            "x;3;odd;A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.41 32.41)\n"
                            "1;3;odd;A St;X;AL;36066\n"
                            "3;5;odd;B St;X;AL;36066;LINESTRING(32.5 -86.5,32.51 -86.51)\n";
    tiger::ConvertCounts counts;
    Converted(csv, counts);
    EXPECT_EQ(counts.lines, 6);
    EXPECT_EQ(counts.ranges, 2);
    EXPECT_EQ(counts.skipped, 4);
    EXPECT_EQ(counts.FirstSkippedLine(), 4);
    EXPECT_EQ(counts.FirstFault(), LineFault::kOffMap);
    const auto offMap = static_cast<size_t>(LineFault::kOffMap);
    EXPECT_EQ(counts.faults[offMap], 2);
    EXPECT_EQ(counts.firstLineOf[offMap], 4);
    EXPECT_EQ(counts.faults[static_cast<size_t>(LineFault::kHouseNumber)], 1);
    EXPECT_EQ(counts.firstLineOf[static_cast<size_t>(LineFault::kHouseNumber)], 6);
    EXPECT_EQ(counts.faults[static_cast<size_t>(LineFault::kFieldCount)], 1);
    EXPECT_EQ(counts.firstLineOf[static_cast<size_t>(LineFault::kFieldCount)], 7);
    // Four of six lines passed over: most of them.
    EXPECT_TRUE(counts.MostlyPassedOver());
}

struct MostlyCase {
    const char* name;
    std::string csv;
    bool mostly;
};

class TigerMostlyPassedOverTest : public testing::TestWithParam<MostlyCase> {};

TEST_P(TigerMostlyPassedOverTest, SaysWhenNoRangeOrMostLinesWerePassedOver) {
    tiger::ConvertCounts counts;
    Converted(GetParam().csv, counts);
    EXPECT_EQ(counts.MostlyPassedOver(), GetParam().mostly);
}

// A POINT is no line string: each such line is passed over with kGeometry, as in the geometry
// table.
const std::string kBad = "1;3;odd;A St;X;AL;36066;POINT(-86.4 32.4)\n";

// No range at all, as in the empty file and the header alone, counts as mostly passed over;
// otherwise two bad lines of three count as most, while one of two does not.
INSTANTIATE_TEST_SUITE_P(
    Runs, TigerMostlyPassedOverTest,
    testing::Values(MostlyCase{"empty_file", "", true},
                    MostlyCase{"header_alone", std::string(kHeader) + "\n", true},
                    MostlyCase{"every_line_bad", kBad + kBad, true},
                    MostlyCase{"two_of_three_bad", kBad + kBad + kRows[2] + "\n", true},
                    MostlyCase{"half_bad", kBad + kRows[2] + "\n", false},
                    MostlyCase{"all_good", Csv(kDefaultOrder, "\n"), false}),
    testing_support::CaseName());

}  // namespace
