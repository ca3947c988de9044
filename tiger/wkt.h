// The geometry of a TIGER range (tiger/convert.h): well-known text of longitude/latitude
// pairs (WGS 84, or NAD 83) as GIS tools write it, checked to be a street a new map can hold.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tiger/line_fault.h"
#include "tiger/network.h"

namespace tiger {

inline constexpr size_t kMaxPoints = 5000;
// No step of a street is longer: a longer one is a damaged line, and would cost the network
// passes a cell of their grids for every 200 m of it.
inline constexpr double kMaxSegmentMetres = 200000.0;

// The geometry's lines: a LINESTRING's, or a MULTILINESTRING's with those of no length left out
// (unless all are) and the others joined where their ends meet (tiger/part_chains.h). Each line's
// points lie in longitude/latitude on a new map (`vxmap create`'s projection), with a length and
// no step longer than kMaxSegmentMetres; the fault of the first that does not.
LineFault ReadGeometry(std::string_view text, std::vector<std::vector<LonLat>>& lines);

}  // namespace tiger
