// Why a line of the TIGER converter's input is not a usable range (tiger/convert.h).
#pragma once

#include <cstddef>

namespace tiger {

// Why a line is not a usable range.
enum class LineFault {
    kNone,
    kFieldCount,     // more or fewer fields than the header's (8 without one)
    kQuote,          // a quoted field not closed on its line, or text after its closing quote
    kHouseNumber,    // `from` or `to` not 0..kMaxHouseNumber in digits
    kInterpolation,  // not odd, even or all
    kStreet,         // an empty street text
    kGeometry,       // no LINESTRING or MULTILINESTRING of well-known text
    kSrid,           // "SRID=n;" before it with n neither 4326 (WGS 84) nor 4269 (NAD 83)
    kEmpty,          // an EMPTY geometry
    kPointCount,     // a line of one point, or more than kMaxPoints in all
    kCoordinate,     // a longitude outside -180..180 or a latitude outside -90..90
    kOffMap,         // a point that a new map's projection cannot hold
    kNoLength,       // all its points write alike
    kLongStep,       // a step longer than kMaxSegmentMetres
};
// The number of faults, kNone included (kLongStep is the last).
inline constexpr size_t kLineFaults = static_cast<size_t>(LineFault::kLongStep) + 1;

}  // namespace tiger
