// The fuzz entry of the TIGER address range converter run over a corpus of hostile inputs, so
// that the compilers without libFuzzer run it too: every input must give well-formed import
// text (the entry aborts otherwise) that imports without an error into the number of segments
// given here.
#include "tests/fuzz/tiger_convert_fuzz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/tiger/inputs.h"

namespace {

using namespace std::string_literals;

// A whole range of one segment.
const std::string kRange =
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)\n";
const std::string kHuge = "99999999999999999999999";

using testing_support::Repeat;

// 40 streets running west to east and 40 running south to north, each crossing every one of
// the others: every street is split at its 40 crossings into 41 segments.
std::string CrossingGrid() {
    std::string csv;
    char line[160];
    for (int i = 1; i <= 40; ++i) {
        std::snprintf(line, sizeof line,
                      "1;99;all;W%d St;X;AL;36066;LINESTRING(-86.5 %.4f,-86.45 %.4f)\n", i,
                      32.4 + 0.001 * i, 32.4 + 0.001 * i);
        csv += line;
        std::snprintf(line, sizeof line,
                      "1;99;all;N%d St;X;AL;36066;LINESTRING(%.4f 32.4,%.4f 32.45)\n", i,
                      -86.5 + 0.001 * i + 0.0005, -86.5 + 0.001 * i + 0.0005);
        csv += line;
    }
    return csv;
}

// 300 ranges of different numbers along one line.
std::string RangesOnOneLine(int count) {
    std::string csv;
    for (int i = 0; i < count; ++i) {
        csv += std::to_string(1 + 100 * i) + ";" + std::to_string(99 + 100 * i) +
               ";odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
               "32.490954)\n";
    }
    return csv;
}

// A MULTILINESTRING of `count` parts of one step each east along 32.4 N that meet end to end,
// given last first and every other one turned.
std::string MetParts(int count) {
    std::string multi = "MULTILINESTRING(";
    char part[96];
    for (int i = count - 1; i >= 0; --i) {
        const double a = -86.4 + 0.0001 * i, b = a + 0.0001;
        if (i % 2 == 0) {
            std::snprintf(part, sizeof part, "(%.4f 32.4,%.4f 32.4)", a, b);
        } else {
            std::snprintf(part, sizeof part, "(%.4f 32.4,%.4f 32.4)", b, a);
        }
        multi += std::string(i == count - 1 ? "" : ",") + part;
    }
    return multi + ")";
}

// A MULTILINESTRING of `count` parts from one point out in every direction: a fork of them all.
std::string Star(int count) {
    std::string multi = "MULTILINESTRING(";
    char part[96];
    for (int i = 0; i < count; ++i) {
        const double a = 6.283185 * i / count;
        std::snprintf(part, sizeof part, "%s(-86.4 32.4,%.6f %.6f)", i ? "," : "",
                      -86.4 + 0.001 * std::cos(a), 32.4 + 0.001 * std::sin(a));
        multi += part;
    }
    return multi + ")";
}

struct HostileCase {
    const char* name;
    std::string input;
    int32_t segments;
};

class TigerConvertFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(TigerConvertFuzzCorpus, WritesOnlyWholeRecords) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    EXPECT_EQ(testing_support::ConvertTigerOnce(data, c.input.size()), c.segments);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, TigerConvertFuzzCorpus,
    testing::Values(
        HostileCase{"empty", "", 0}, HostileCase{"one_good_range", kRange, 1},
        HostileCase{"cut_line", kRange.substr(0, 70), 0},
        HostileCase{"cut_in_the_geometry", kRange.substr(0, kRange.size() - 12), 0},
        HostileCase{"cut_line_then_good", kRange.substr(0, 50) + "\n" + kRange, 1},
        HostileCase{"no_geometry", "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;\n" + kRange, 1},
        HostileCase{"empty_linestring", "1;3;odd;A St;X;AL;1;LINESTRING()\n", 0},
        HostileCase{"huge_house_number",
                    kHuge + ";101;odd;A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 0},
        HostileCase{"huge_coordinate",
                    "1;3;odd;A St;X;AL;36066;LINESTRING(" + kHuge + " 32.4,-86.5 32.5)\n", 0},
        HostileCase{"nul_bytes_in_the_name",
                    "1;3;odd;A\0\0St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n"s, 1},
        HostileCase{"nul_bytes_in_the_geometry",
                    "1;3;odd;A St;X;AL;36066;LINESTRING(-86.4\0 32.4,-86.5 32.5)\n"s, 0},
        HostileCase{"ten_thousand_semicolons", Repeat(";", 10000) + "\n" + kRange, 1},
        HostileCase{"ten_thousand_commas",
                    "1;3;odd;A St;X;AL;36066;LINESTRING(" + Repeat(",", 10000) + ")\n", 0},
        // The quote that opens the name is never closed: the line is passed over.
        HostileCase{"quotes_and_commas_in_the_name",
                    "1;3;odd;\"A, \"\"B\"\" St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 0},
        HostileCase{"quotes_commas_and_the_separator_in_a_closed_name",
                    "1;3;odd;\"A; \"\"B\"\", St\";X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n",
                    1},
        HostileCase{"unclosed_quote_then_good",
                    "1;3;odd;\"A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n" + kRange, 1},
        HostileCase{"line_end_inside_quotes",
                    "1;3;odd;\"A\nSt\";X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n" + kRange, 1},
        HostileCase{"quote_in_the_middle_of_a_field",
                    "1;3;odd;A \"B\" St;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"text_after_a_closing_quote",
                    "1;3;odd;\"A\"B;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n" + kRange, 1},
        HostileCase{"ten_thousand_quotes", Repeat("\"", 10001) + "\n" + kRange, 1},
        HostileCase{"ten_thousand_quoted_separators", "\"" + Repeat(";", 10000) + "\"\n" + kRange,
                    1},
        // No separator names two columns: no header, each line a range (or not).
        HostileCase{"header_with_mixed_separators",
                    "from;to,interpolation\tstreet;postcode,geometry\n" + kRange, 1},
        // ";" names two columns, "," one: a header without the interpolation.
        HostileCase{"header_with_mixed_separators_naming_two", "from;to;street,postcode\n" + kRange,
                    0},
        HostileCase{"comma_separated",
                    "geometry,street,from,to,interpolation,postcode\n\"LINESTRING(-86.4 32.4,-86.5 "
                    "32.5)\",A St,1,3,odd,36066\n",
                    1},
        HostileCase{"tab_separated",
                    "from\tto\tinterpolation\tstreet\tpostcode\tgeometry\n1\t3\todd\t\"A\tSt\"\t"
                    "36066\tLINESTRING(-86.4 32.4,-86.5 32.5)\n",
                    1},
        HostileCase{"srid_of_nad_83",
                    "1;3;odd;A St;X;AL;36066;\"SRID=4269;LINESTRING(-86.4 32.4,-86.5 32.5)\"\n", 1},
        HostileCase{"srid_of_another_reference",
                    "1;3;odd;A St;X;AL;36066;\"SRID=3857;LINESTRING(-86.4 32.4,-86.5 32.5)\"\n", 0},
        HostileCase{"srid_without_a_number",
                    "1;3;odd;A St;X;AL;36066;\"SRID=;LINESTRING(-86.4 32.4,-86.5 32.5)\"\n", 0},
        HostileCase{"srid_alone", "1;3;odd;A St;X;AL;36066;\"SRID=4326;\"\n", 0},
        HostileCase{"ten_thousand_parts_that_meet",
                    "1;99;odd;A St;X;AL;36066;" + MetParts(10000) + "\n", 0},
        HostileCase{"two_thousand_parts_that_meet",
                    "1;99;odd;A St;X;AL;36066;" + MetParts(2000) + "\n", 1},
        HostileCase{"parts_forming_a_ring",
                    "1;99;odd;A St;X;AL;36066;MULTILINESTRING((-86.4 32.4,-86.41 32.4),(-86.41 "
                    "32.41,-86.4 32.4),(-86.41 32.4,-86.41 32.41))\n",
                    3},
        // The same part twice meets itself at both ends: one line there and back, a segment
        // each way.
        HostileCase{"the_same_part_twice",
                    "1;99;odd;A St;X;AL;36066;MULTILINESTRING((-86.4 32.4,-86.41 32.4),(-86.4 "
                    "32.4,-86.41 32.4))\n",
                    2},
        // A fork of a hundred branches: each a range of its own.
        HostileCase{"a_hundred_parts_at_one_point", "1;99;odd;A St;X;AL;36066;" + Star(100) + "\n",
                    100},
        HostileCase{"name_of_blanks", "1;3;odd;   ;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n",
                    0},
        HostileCase{"postcode_not_digits",
                    "1;3;odd;A St;X;AL;3606X,\";LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"postcode_plus_four_cut",
                    "1;3;odd;A St;X;AL;36066-;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"postcode_plus_four_only",
                    "1;3;odd;A St;X;AL;-1234;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"postcode_plus_four",
                    "1;3;odd;A St;X;AL;\" 36066-1234 \";LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"carriage_returns_only", Repeat("\r", 1000), 0},
        HostileCase{"high_bytes",
                    "1;3;odd;\xff\xfe\x80;X;AL;36066;LINESTRING(-86.4 32.4,-86.5 32.5)\n", 1},
        HostileCase{"equal_ends", "1;3;odd;A St;X;AL;36066;LINESTRING(-86.4 32.4,-86.4 32.4)\n", 0},
        HostileCase{"many_points",
                    "1;3;odd;A St;X;AL;36066;LINESTRING(" + Repeat("-86.4 32.4,-86.5 32.5,", 3000) +
                        "-86.4 32.4)\n",
                    0},
        // Hundreds of ends at one point: no shared point gathers more than a junction's ends.
        HostileCase{"three_hundred_ranges_on_one_line", RangesOnOneLine(300), 300},
        // A range given again is passed over.
        HostileCase{"three_hundred_equal_ranges", Repeat(kRange, 300), 1},
        // Lines that cross each other at every vertex: refused, nothing written.
        HostileCase{"over_the_bound", testing_support::TigerZigzags(10, 500), 0},
        HostileCase{"crossing_grid", CrossingGrid(), 80 * 41},
        // As GIS tools write it: each is read.
        HostileCase{"space_before_the_parenthesis",
                    "1;3;odd;A St;X;AL;36066;LINESTRING (-86.4 32.4, -86.5 32.5)\n", 1},
        HostileCase{"multilinestring",
                    "1;3;odd;A St;X;AL;36066;multilinestring((-86.4 32.4,-86.5 32.5),(-86.5 "
                    "32.5,-86.6 32.4))\n",
                    2},
        HostileCase{"cr_line_ends",
                    "from;to;interpolation;street;city;state;postcode;geometry\r" +
                        kRange.substr(0, kRange.size() - 1) + "\r",
                    1},
        HostileCase{"byte_order_mark_before_a_record", "\xEF\xBB\xBF" + kRange, 1},
        HostileCase{"columns_reordered",
                    "geometry;street;from;to;interpolation;postcode\nLINESTRING(-86.4 32.4,-86.5 "
                    "32.5);A St;1;3;odd;36066\n",
                    1},
        // A header without a column that a range needs: refused, nothing written.
        HostileCase{"header_without_a_column", "from;to;street;postcode\n" + kRange, 0},
        // Longitude and latitude swapped: passed over, the import takes the rest whole.
        HostileCase{"longitude_and_latitude_swapped",
                    kRange + "1;3;odd;A St;X;AL;36066;LINESTRING(32.4 -86.4,32.5 -86.5)\n", 1}),
    testing_support::CaseName());

}  // namespace
