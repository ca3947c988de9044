// The converter of US Census TIGER address ranges into the street and line import text (the
// latitude/longitude form of mapdata/line_import.h), which builds the demo map.
//
// Input: a CSV file of one range per line, with the columns `from`, `to`, `interpolation` (odd,
// even or all, in any case), `street`, `postcode` and `geometry` (also named `wkt`): in any
// order when a header line names them (`city`, `state` and other columns are passed over), its
// fields separated by ";", "," or a tab, whichever names the most of them; else separated by
// ";" in the order `from;to;interpolation;street;city;state;postcode;geometry`.
// Lines end in LF, CR LF or CR; a UTF-8 byte order mark before the first line is passed over;
// fields are read as RFC 4180 writes them (tiger/csv_line.h), except that a record ends with its
// line. The geometry is well-known text of longitude/latitude pairs as GIS tools write it
// (tiger/wkt.h): a LINESTRING or a MULTILINESTRING, in any case, with blanks between its tokens,
// Z, M or ZM coordinates (the third and fourth numbers are left out) or EMPTY, after "SRID=n;"
// of WGS 84 or NAD 83. The odd and even sides of a street come as separate lines drawn slightly
// to either side of the street; the converter makes one line of them (docs/demo-map.md):
//
// - Pairing: an odd and an even range of the same street text whose LINESTRINGs have the same
//   number of vertices and lie vertex by vertex within kPairTolerance degrees of each other (in
//   the same or in reverse order) become one street: its centre line is the mean of the two,
//   the odd range is on the side where its offset line lies (left or right of the centre line
//   in the odd line's direction), the even range on the other side, turned to the same
//   direction. A range without a partner ("all" ranges and unmatched sides) is a street of its
//   own along its own line, with its numbers on the right side.
// - MULTILINESTRING: lines whose ends meet (write alike) are one line, whatever their order and
//   direction, except at a fork (tiger/part_chains.h); the range's numbers are shared out along
//   the lines left by length, each number to one line, each line a range.
// - Network: the lines are made one street network (tiger/network.h: shared end points,
//   T junctions, crossings split, gap lines, simplification); a gap line continues its street's
//   name and line type without house numbers. Only streets with house numbers that are not
//   interstates are split where they cross.
// - Segments: every vertex pair of the (centre) line is one segment; the house numbers of a side
//   are shared out along the segments by length, each number to one segment (a segment whose
//   share holds no number has none on that side). A side holds the numbers of one parity: an
//   odd or even range's, or, of an "all" range, those of its first number's parity on the right
//   and the others on the left, so every number of the range is found.
// - Names (tiger/street_name.h): a highway, known by its whole form (a route spelling and its
//   number), is named in the form that the default highway signs look for: every spelling of
//   an interstate is "I- 65", of a US highway "US HWY 82", of a state route ("State Rte 14",
//   "State Highway 14") "STATE HWY 14", of a county road ("Co Rd 7", "County Road 7",
//   "Autauga County 7") "CO-7"; a direction before it is the prefix (field 16), one after its
//   number is kept in the name ("CO-40 W") and is the suffix (field 17), so that a search for
//   "CO-40 W" finds that road alone. US highways and interstates are line type 0 ("highway1"),
//   the others line type 1 ("highway2"): both have the highway-sign switch set in the default
//   styles. Every other name goes through the address parser (AddressRecord::Parse): the text
//   is its name and street type in upper case ("SPRING ST"), the direction prefix and suffix
//   go to fields 16 and 17, and the line type is 3 ("local street").
// - Each number of a street and ZIP, as the map names them, on one line: of ranges of two
//   names that the map writes alike ("Autauga County 70", "Co Rd 70") the wider keeps a number
//   both hold (tiger/house_numbers.h).
// - ZIP: the postcode's ZIP is the ZIP of the side of its range (a street of one range has it
//   on both sides), a ZIP+4's add-on that side's add-on (fields 24 and 25); a postcode that is
//   neither (tiger/postcode.h) leaves the range without a ZIP and is counted.
//
// A line that is not a usable range is passed over and counted with its fault (`LineFault`),
// the first line of each fault by its number; a line given again word for word is passed over
// and counted as a duplicate. A point that the projection of a new map (`vxmap create`'s, the
// Mp1Header defaults) cannot hold, such as longitude and latitude given the wrong way round,
// is such a fault: the import would stop at it. A street text is cut to 100 characters (its
// name to 29).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tiger/csv_line.h"
#include "tiger/line_fault.h"
#include "tiger/network.h"
#include "tiger/postcode.h"
#include "tiger/street_name.h"
#include "tiger/wkt.h"

namespace tiger {

inline constexpr double kPairTolerance = 0.0006;  // degrees, about 60 m
inline constexpr int32_t kMaxHouseNumber = 99999999;
enum class Parity { kOdd, kEven, kAll };

struct Range {
    int32_t from = 0;
    int32_t to = 0;
    Parity parity = Parity::kAll;
    std::string street;           // as in the file, without control characters and double quotes
    std::string postcode;         // five digits, or empty
    std::string plus4;            // the ZIP+4 add-on: four digits, or empty
    bool postcodeUnread = false;  // a postcode that is no ZIP (tiger/postcode.h): none taken
    std::vector<LonLat> points;
};

// Reads one line (without its line end) into its ranges: one of a LINESTRING, one for each line
// of a MULTILINESTRING. Its fault when it is no usable range (`out` is then empty).
LineFault ReadRanges(std::string_view line, const Columns& columns, std::vector<Range>& out);

// One line in the columns' default order; false unless it is one usable range.
bool ParseRange(std::string_view line, Range& out);

struct ConvertCounts {
    int32_t lines = 0;       // lines read that are not empty, the header not counted
    int32_t ranges = 0;      // usable ranges read (a MULTILINESTRING's lines each one)
    int32_t skipped = 0;     // lines passed over
    int32_t duplicates = 0;  // ranges given again, word for word, and passed over
    int32_t pairs = 0;       // odd and even ranges made into one street
    int32_t segments = 0;    // records written
    // Of the lines passed over: how many of each fault (by LineFault), and the number (from 1)
    // of the first line of each fault.
    std::array<int32_t, kLineFaults> faults{};
    std::array<int64_t, kLineFaults> firstLineOf{};
    // Ranges converted without a ZIP because their postcode is none (a ZIP of four digits, a
    // spreadsheet having dropped its leading zero), and the number of the first such line.
    int32_t unreadPostcodes = 0;
    int64_t firstUnreadPostcodeLine = 0;
    // A column that the header does not name and a range needs; nothing is converted then.
    std::string missingColumn;
    NetworkCounts network;   // what the network rebuild did (tiger/network.h)
    bool overBound = false;  // a file over kMaxCsvBytes, or lines over the rebuild's budget

    // No range converted, or more than half of the lines passed over: not the file meant.
    bool MostlyPassedOver() const { return ranges == 0 || 2 * skipped > lines; }
    // The fault of the first line passed over, and that line's number (kNone and 0: none was).
    LineFault FirstFault() const;
    int64_t FirstSkippedLine() const { return firstLineOf[static_cast<size_t>(FirstFault())]; }
};

// The largest CSV read: ten times a state's ranges.
inline constexpr size_t kMaxCsvBytes = size_t{1} << 30;

// Converts the whole CSV text into import text appended to `out`; nothing when the lines need
// more work than the network rebuild's budget (`overBound`: time and memory grow as the input
// does, tiger/network.h) or the header lacks a column (`missingColumn`).
ConvertCounts Convert(std::string_view csv, std::string& out);

// Reads the file `csvPath` and writes the import text as the file `outPath`. False, with an
// error naming the file, when either cannot be opened, read or written (the input must be a
// regular file and the output no pipe or socket, platform/native_file.h); false without one when
// the input is over a bound (`overBound`) or lacks a column (`missingColumn`): nothing is
// written then. A file whose lines were mostly passed over is written (`MostlyPassedOver`).
bool ConvertFile(std::string_view csvPath, std::string_view outPath, ConvertCounts& counts);

}  // namespace tiger
