// The house numbers of a street's sides as the converter writes them (tiger/convert.h): a side
// holds every other number from `from` to `to` (both of one parity) in its ZIP, and its
// numbers are shared out along the street's segments by length, each number to one segment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tiger/postcode.h"

namespace tiger {

struct Side {
    int32_t from = 0;
    int32_t to = 0;
    bool numbered = false;
    std::string zip;
    std::string plus4;
};

// The numbers of one parity from `from` to `to`: from the first of them, counted from `from`,
// to the last, counted back from `to`. None when no number of that parity lies between them
// (0 is no house number).
Side SideOf(int32_t from, int32_t to, bool odd, const Postcode& code);

// The fractions of a line's length where its pieces end, given their lengths: 0 first, then
// one after each piece, the last 1 (the others 0 when the line has no length).
std::vector<double> LengthFractions(const std::vector<double>& lengths);

// The share of piece i of `numbers` numbers (indices 0 .. numbers - 1) laid along a line by
// length, given its LengthFractions: the indices from `begin` up to `end`, none when end <= begin.
// Each index lies in the share of exactly one piece.
void ShareOf(int64_t numbers, const std::vector<double>& fractions, size_t i, int64_t& begin,
             int64_t& end);

// The numbers of segment i of a side, given the LengthFractions of the line's segments: a
// segment whose share holds no number has none (0, 0).
void SegmentNumbers(const Side& s, const std::vector<double>& fractions, size_t i, int32_t& from,
                    int32_t& to);

// A side to keep each of its numbers once: `street` is the street as the map names it (name,
// prefix and suffix together), `given` its text as in the file.
struct NumberedSide {
    std::string street;
    std::string given;
    Side* side;
};

// Gives each house number of a street and ZIP to the lines of one name as given: TIGER gives
// some numbers under two names that the map writes as one ("Autauga County 70" 459-407 and
// "Co Rd 70" 400-498, both "CO-70"), each holding it once, and the map would hold it twice.
// Of sides of one street, ZIP and parity but of different names, the side of more numbers
// keeps them (the earlier in `sides` of two alike) and the other loses every number that it
// holds; so a side loses numbers at its ends only, and what it keeps is still a run from one
// number to another (or none). Numbers that one name holds twice stay as given (two streets of
// one name in one ZIP).
void KeepEachNumberOnce(std::vector<NumberedSide>& sides);

}  // namespace tiger
