// Position lists: the text that the position server and the serial host leave as the map
// program's input file, one position a line. This is the reading engine (no widgets): a line is
// split into its words, its coordinates become a map point, and RemoteInterface::LoadPositions
// (defined in position_list.cpp) writes the points into the GPS map.
//
// A line, at most 79 characters (a longer line is read as several):
//   word 1, word 2  latitude and longitude in degrees, decimal ("49.2731") or
//                   degrees:minutes:seconds ("49:16:23"), south and west negative; or, in an
//                   X/Y list, map X and map Y as decimal integers
//   word 3          the display type code, cut to 8 characters
//   words 4 ...     the item name to the end of the line: CR and LF as blanks, trailing blanks
//                   and control characters dropped, cut to 29 characters
// Words are separated by white space (blanks and tabs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class LambertProjection;

struct PositionLine {
    static constexpr size_t kTypeCodeLength = 8;
    static constexpr size_t kItemNameLength = 29;

    std::string first;   // word 1
    std::string second;  // word 2
    std::string typeCode;
    std::string itemName;
};

// The parts of one line; nothing for a line of fewer than two words.
std::optional<PositionLine> SplitPositionLine(const char* line);

// What the coordinates of a split line give.
struct PositionPoint {
    // Both coordinates were read: the line is the one that display modes 0 and 1 use, whether
    // or not it gives a point. A latitude or longitude that does not parse is not read.
    bool read = false;
    // The point lies in the map's range: latitude and longitude strictly inside +-90 and
    // +-360 and projected into map units, or map X and Y both above 0.
    bool valid = false;
    int32_t x = 0;
    int32_t y = 0;
};

// latLong 1: word 1 and 2 as latitude and longitude, projected with `projection`; 0: as map X
// and Y (a word that is no number, or a number outside 32 bits, counts as 0).
PositionPoint ReadPosition(const PositionLine& line, int16_t latLong,
                           const LambertProjection& projection);
