// `vxmap tiger` run as a user runs it: an input over the converter's bound is refused with
// status 1 and nothing written; the county's file with its columns in another order, CR line
// ends and a byte order mark gives the demo's import text; a run that converts no range, or
// passes over most lines, or lacks a column, fails naming the first line passed over and why;
// a row whose longitude and latitude are the wrong way round is passed over, so that the import
// of the text takes it whole; a county excerpt separated by commas or tabs gives the import text
// of its ";" file; rows passed over for their quotes or spatial reference are named;
// postcodes that are no ZIP are counted with their first line, a ZIP+4 gives its ZIP and add-on,
// and only an interstate passes over the streets it crosses.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/tool_run.h"
#include "tests/tiger/inputs.h"

namespace {

using testing_support::ReadFileText;
using testing_support::RunTool;
using testing_support::ToolRun;
using testing_support::WriteFileText;

TEST(VxmapTiger, RefusesAnInputOverTheBoundAndWritesNothing) {
    testing_support::WriteFileText("lines.csv", testing_support::LongTigerLinesInABox(200));
    const testing_support::ToolRun run =
        testing_support::RunTool(VXMAP_PATH, {"tiger", "lines.csv", "lines.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "vxmap: lines.csv is more than the converter takes: a file of at most 1 GiB, "
              "whose lines lie no more densely and cross no more often than a county's streets "
              "a hundred times over\n");
    EXPECT_FALSE(std::filesystem::exists("lines.txt"));
}

// The demo's CSV, its header first, each line as its fields (split at ";": it quotes none).
std::vector<std::vector<std::string>> DemoRows() {
    std::istringstream lines(ReadFileText(VX_DEMO_CSV));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string>& row = rows.emplace_back();
        for (std::string field; std::getline(fields, field, ';');) row.push_back(field);
    }
    return rows;
}

// The demo's CSV with its fields in the order given (indices into the file's order), each
// line ended by `end`, after a byte order mark.
std::string Reordered(const std::vector<size_t>& order, const std::string& end) {
    std::string csv = "\xEF\xBB\xBF";
    for (const std::vector<std::string>& f : DemoRows()) {
        if (f.size() != 8) continue;
        for (size_t i = 0; i < order.size(); ++i) csv += (i ? ";" : "") + f[order[i]];
        csv += end;
    }
    return csv;
}

// The county's file as a GIS tool may write it: columns in another order (city and state left
// out), CR line ends, a byte order mark. The same import text as the demo's.
TEST(VxmapTiger, TheCountyWithItsColumnsReorderedAndCrLineEndsGivesTheDemosImportText) {
    const ToolRun plain = RunTool(VXMAP_PATH, {"tiger", VX_DEMO_CSV, "demo.txt"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    WriteFileText("reordered.csv", Reordered({7, 3, 6, 2, 0, 1}, "\r"));
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "reordered.csv", "reordered.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);
    EXPECT_TRUE(run.out.starts_with("converted 6213 ranges (0 lines passed over, 0 given twice"))
        << run.out;
    const std::string text = ReadFileText("reordered.txt");
    EXPECT_GT(text.size(), 1000000u);
    EXPECT_TRUE(text == ReadFileText("demo.txt")) << "the import texts differ";
}

// The first `rows` ranges of the demo's CSV (and its header) with `separator` between the
// fields, each field quoted as RFC 4180 writes it when it holds the separator, and every field
// when `quoteAll`.
std::string Separated(size_t rows, char separator, bool quoteAll) {
    const std::vector<std::vector<std::string>> demo = DemoRows();
    std::string csv;
    for (size_t n = 0; n <= rows && n < demo.size(); ++n) {
        bool first = true;
        for (std::string field : demo[n]) {
            if (!first) csv += separator;
            first = false;
            if (quoteAll || field.find(separator) != std::string::npos) {
                std::string quoted = "\"";
                for (const char c : field)
                    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                field = quoted + "\"";
            }
            csv += field;
        }
        csv += "\n";
    }
    return csv;
}

struct SeparatorCase {
    const char* name;
    char separator;
    bool quoteAll;
};

class VxmapTigerSeparatorTest : public testing::TestWithParam<SeparatorCase> {};

// The county's first thousand ranges as a GIS tool exports them with commas or tabs between the
// fields: the separator is the header's, and the import text that of the ";" file byte for byte.
TEST_P(VxmapTigerSeparatorTest, AnExcerptOfTheCountyGivesTheImportTextOfItsSemicolonFile) {
    const SeparatorCase& c = GetParam();
    WriteFileText("plain.csv", Separated(1000, ';', false));
    const ToolRun plain = RunTool(VXMAP_PATH, {"tiger", "plain.csv", "plain.txt"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_TRUE(plain.out.starts_with("converted 1000 ranges (0 lines passed over")) << plain.out;
    WriteFileText("in.csv", Separated(1000, c.separator, c.quoteAll));
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "in.csv", "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);
    const std::string text = ReadFileText("out.txt");
    EXPECT_GT(text.size(), 100000u);
    EXPECT_TRUE(text == ReadFileText("plain.txt")) << "the import texts differ";
}

INSTANTIATE_TEST_SUITE_P(Separators, VxmapTigerSeparatorTest,
                         testing::Values(SeparatorCase{"commas", ',', false},
                                         SeparatorCase{"commas_every_field_quoted", ',', true},
                                         SeparatorCase{"tabs", '\t', false},
                                         SeparatorCase{"semicolons_every_field_quoted", ';', true}),
                         testing_support::CaseName());

// Rows passed over for their quotes or their spatial reference are named with their reason.
TEST(VxmapTiger, SaysWhichRowsItPassedOverForTheirQuotesOrTheirSpatialReference) {
    WriteFileText("in.csv",
                  "street,from,to,interpolation,postcode,wkt\n"
                  "\"Oak St, Rear\",1,9,odd,36066,\"LINESTRING(-86.6 32.49,-86.61 32.49)\"\n"
                  "\"Elm St,1,9,odd,36066,\"LINESTRING(-86.6 32.5,-86.61 32.5)\"\n"
                  "Ash St,1,9,odd,36066,\"SRID=3857;LINESTRING(-86.6 32.51,-86.61 32.51)\"\n"
                  "Fir St,1,9,odd,36066,\"SRID=4269;LINESTRING(-86.6 32.52,-86.61 32.52)\"\n");
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "in.csv", "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("converted 2 ranges (2 lines passed over")) << run.out;
    EXPECT_NE(run.out.find("passed over: 1 lines (the first line 3) with a quoted field that its "
                           "line does not close, or text after a field's closing quote\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("passed over: 1 lines (the first line 4) with a spatial reference "
                           "(SRID) other than 4326 (WGS 84) or 4269 (NAD 83): longitude/latitude "
                           "only is read\n"),
              std::string::npos)
        << run.out;
}

struct FailingRunCase {
    const char* name;
    std::string csv;
    std::string err;
    bool written;
};

class VxmapTigerFailingRunTest : public testing::TestWithParam<FailingRunCase> {};

TEST_P(VxmapTigerFailingRunTest, EndsWithStatusOneNamingTheFirstLinePassedOver) {
    const FailingRunCase& c = GetParam();
    WriteFileText("in.csv", c.csv);
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "in.csv", "out.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(std::filesystem::exists("out.txt"), c.written);
}

const std::string kRange =
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)\n";
const std::string kHeader = "from;to;interpolation;street;city;state;postcode;geometry\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, VxmapTigerFailingRunTest,
    testing::Values(
        FailingRunCase{"empty", "", "vxmap: in.csv: no range converted (no line)\n", true},
        FailingRunCase{"no_range",
                       kHeader + "1;3;odd;A St;X;AL;36066;LINESTRING EMPTY\n" +
                           "5;7;odd;B St;X;AL;36066;LINESTRING (-86.4 32.4, -86.41 32.41\n",
                       "vxmap: in.csv: no range converted (line 2 passed over: an EMPTY "
                       "geometry)\n",
                       true},
        FailingRunCase{"most_lines_passed_over",
                       kRange + "1;3;odd;A St;X;AL;36066;POINT (-86.4 32.4)\r\n" +
                           "1;3;all;A St;X;AL;36066;LINESTRING (-86.4 32.4)\r\n",
                       "vxmap: in.csv: 2 of 3 lines passed over, the first line 2 with no "
                       "LINESTRING or MULTILINESTRING of longitude/latitude pairs\n",
                       true},
        // Without a header the fields are split at ";": a comma-separated file says so.
        FailingRunCase{"comma_separated_without_a_header",
                       "199,101,odd,Glenbrooke Ln,Autauga,AL,36066,\"LINESTRING(-86.418881 "
                       "32.490945,-86.420629 32.490954)\"\n",
                       "vxmap: in.csv: no range converted (line 1 passed over: its fields are "
                       "not as many as the header's (8 separated by \";\" without a header))\n",
                       true},
        FailingRunCase{"column_missing",
                       "from;to;interpolation;street;city;state;geometry\n" + kRange,
                       "vxmap: in.csv: the header names no column \"postcode\", which a range "
                       "needs (from, to, interpolation, street, postcode and geometry, in any "
                       "order): nothing converted\n",
                       false}),
    testing_support::CaseName());

// Longitude and latitude the wrong way round in one row: the converter passes it over, says so,
// and the import takes the rest whole.
TEST(VxmapTiger, ARowThatNoMapCanHoldIsPassedOverAndTheImportTakesTheRest) {
    WriteFileText("in.csv", kHeader + kRange +
                                "1;9;odd;Oak St;X;AL;36066;LINESTRING(32.49 -86.41,32.5 -86.42)\n" +
                                "1;9;all;Elm St;X;AL;36066;LINESTRING(-86.6 32.49,-86.61 32.49)\n");
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "in.csv", "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("converted 2 ranges (1 lines passed over")) << run.out;
    EXPECT_NE(run.out.find("passed over: 1 lines (the first line 3) with a point that a map's "
                           "projection cannot hold (are longitude and latitude the wrong way "
                           "round?)\n"),
              std::string::npos)
        << run.out;
    ASSERT_EQ(RunTool(VXMAP_PATH, {"create", "M"}).status, 0);
    const ToolRun import = RunTool(VXMAP_PATH, {"import", "--latlong", "M", "out.txt"});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "");
    EXPECT_TRUE(import.out.starts_with("Imported 2 streets/lines.\n")) << import.out;
}

struct ReadCase {
    const char* name;
    std::string csv;
    const char* says;     // a line `vxmap tiger` prints
    const char* silent;   // what it must not print
    const char* written;  // what the import text holds
};

class VxmapTigerReadTest : public testing::TestWithParam<ReadCase> {};

// What the user reads of a run, and the import takes the text whole.
TEST_P(VxmapTigerReadTest, SaysWhatItDidAndTheImportTakesTheText) {
    const ReadCase& c = GetParam();
    WriteFileText("in.csv", c.csv);
    const ToolRun run = RunTool(VXMAP_PATH, {"tiger", "in.csv", "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(c.silent), std::string::npos) << run.out;
    EXPECT_NE(ReadFileText("out.txt").find(c.written), std::string::npos);
    ASSERT_EQ(RunTool(VXMAP_PATH, {"create", "M"}).status, 0);
    const ToolRun import = RunTool(VXMAP_PATH, {"import", "--latlong", "M", "out.txt"});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "");
}

std::string Crossing(const std::string& street) {
    return "101;199;all;" + street +
           ";X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n"
           "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.41 32.49,-86.41 32.51)\n";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VxmapTigerReadTest,
    testing::Values(
        // A postcode column whose leading zeros a spreadsheet dropped: the ranges are kept
        // without a ZIP, and the run says so.
        ReadCase{"postcodes_that_are_no_zip",
                 kHeader + kRange +
                     "1;9;odd;Oak St;X;AL;6067;LINESTRING(-86.41 32.49,-86.42 32.5)\n" +
                     "1;9;all;Elm St;X;AL;36O67;LINESTRING(-86.6 32.49,-86.61 32.49)\n",
                 "without a ZIP: 2 lines (the first line 3) with a postcode that is no ZIP of "
                 "five digits or ZIP+4\n",
                 "passed over:", "\"ELM ST\",0,0,\"\",0,0,3,0,0,0,3,2,8,1,9,,,\"\",\"\","},
        ReadCase{"zip_plus_four",
                 kHeader + "1;9;all;Elm St;X;AL;36067-1234;LINESTRING(-86.6 32.49,-86.61 32.49)\n",
                 "converted 1 ranges (0 lines passed over", "without a ZIP",
                 ",\"36067\",\"36067\",32.490000,-86.600000,32.490000,-86.610000,\"1234\","
                 "\"1234\"\r\n"},
        ReadCase{"street_named_after_the_interstate", Crossing("Interstate Dr"),
                 "1 crossings split, 0 overpasses", "1 overpasses", "\"INTERSTATE DR\""},
        ReadCase{"interstate_spelled_out", Crossing("Interstate 65"),
                 "0 crossings split, 1 overpasses", "1 crossings split", "\"I- 65\",0,0"}),
    testing_support::CaseName());

}  // namespace
