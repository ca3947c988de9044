// The converter of US Census TIGER address ranges into the street and line import text (the
// latitude/longitude form of mapdata/line_import.h), which builds the demo map.
//
// Input: one range per line, `from;to;interpolation;street;city;state;postcode;geometry`, with
// `interpolation` odd, even or all and `geometry` a WKT LINESTRING of longitude/latitude pairs.
// The odd and even sides of a street come as separate lines drawn slightly to either side of
// the street; the converter makes one line of them (docs/demo-map.md):
//
// - Pairing: an odd and an even range of the same street text whose LINESTRINGs have the same
//   number of vertices and lie vertex by vertex within kPairTolerance degrees of each other (in
//   the same or in reverse order) become one street: its centre line is the mean of the two,
//   the odd range is on the side where its offset line lies (left or right of the centre line
//   in the odd line's direction), the even range on the other side, turned to the same
//   direction. A range without a partner ("all" ranges and unmatched sides) is a street of its
//   own along its own line, with its numbers on the right side.
// - Network: the lines are made one street network (mapdata/tiger_network.h: shared end points,
//   T junctions, crossings split, gap lines, simplification); a gap line continues its street's
//   name and line type without house numbers. Only streets with house numbers that are not
//   interstates are split where they cross.
// - Segments: every vertex pair of the (centre) line is one segment; the house numbers of a side
//   are shared out along the segments by length, each number to one segment (a segment whose
//   share holds no number has none on that side). A side holds the numbers of one parity: an
//   odd or even range's, or, of an "all" range, those of its first number's parity on the right
//   and the others on the left, so every number of the range is found.
// - Names: highway names (US Hwy, Interstate, State Rte/Hwy, "<county> County <number>") are
//   kept whole in upper case, in the forms that the default highway signs look for ("State Rte"
//   becomes "STATE HWY", "<county> County <number>" becomes "CO-<number>"), US highways and
//   interstates on line type 0 ("highway1"), the others on line type 1 ("highway2"): both have
//   the highway-sign switch set in the default styles. Every other name goes through the address
//   parser (AddressRecord::Parse): the text is its name and street type in upper case
//   ("SPRING ST"), the direction prefix and suffix go to fields 16 and 17, and the line type is
//   3 ("local street").
// - ZIP: the postcode (five digits, else none) is the ZIP of the side of its range; a street of
//   one range has it on both sides.
//
// A line that is not a usable range (the header, too few or too many fields, a number that is
// not a house number, an unknown interpolation, no LINESTRING or one of fewer than two points,
// with coordinates outside longitude/latitude, with no length or a step over kMaxSegmentMetres)
// is passed over and counted as skipped; a line given again word for word is passed over and
// counted as a duplicate. A street text is cut to 100 characters (its name to 29).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/tiger_network.h"

namespace tiger {

inline constexpr double kPairTolerance = 0.0006;  // degrees, about 60 m
inline constexpr int32_t kMaxHouseNumber = 99999999;
inline constexpr size_t kMaxPoints = 5000;
// No step of a street is longer: a longer one is a damaged line, and would cost the network
// passes a cell of their grids for every 200 m of it.
inline constexpr double kMaxSegmentMetres = 200000.0;

enum class Parity { kOdd, kEven, kAll };

struct Range {
    int32_t from = 0;
    int32_t to = 0;
    Parity parity = Parity::kAll;
    std::string street;    // as in the file, without control characters and double quotes
    std::string postcode;  // five digits, or empty
    std::vector<LonLat> points;
};

// Reads one line (without its line end). False when it is not a usable range.
bool ParseRange(std::string_view line, Range& out);

// The name fields of a street text: `name` upper case (at most 29 characters), `prefix` and
// `suffix` (at most 2 characters), and the line type.
struct StreetName {
    std::string name;
    std::string prefix;
    std::string suffix;
    int lineType = 3;
};
StreetName NameOf(std::string_view street);

struct ConvertCounts {
    int32_t ranges = 0;      // usable ranges read
    int32_t skipped = 0;     // lines passed over (the header included)
    int32_t duplicates = 0;  // ranges given again, word for word, and passed over
    int32_t pairs = 0;       // odd and even ranges made into one street
    int32_t segments = 0;    // records written
    NetworkCounts network;   // what the network rebuild did (mapdata/tiger_network.h)
    bool overBound = false;  // a file over kMaxCsvBytes, or lines over the rebuild's budget
};

// The largest CSV read: ten times a state's ranges.
inline constexpr size_t kMaxCsvBytes = size_t{1} << 30;

// Converts the whole CSV text into import text appended to `out`; nothing when the lines need
// more work than the network rebuild's budget (`overBound`: time and memory grow as the input
// does, mapdata/tiger_network.h).
ConvertCounts Convert(std::string_view csv, std::string& out);

// Reads the file `csvPath` and writes the import text as the file `outPath`. False, with an
// error naming the file, when either cannot be opened, read or written (the input must be a
// regular file and the output no pipe or socket, platform/native_file.h); false without one when
// the input is over a bound (`overBound`; nothing is written then).
bool ConvertFile(std::string_view csvPath, std::string_view outPath, ConvertCounts& counts);

}  // namespace tiger
