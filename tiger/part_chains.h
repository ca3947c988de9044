// The parts of a MULTILINESTRING joined where their ends meet (tiger/wkt.h): GIS tools write a
// street's parts in any order and direction.
#pragma once

#include <vector>

#include "tiger/network.h"

namespace tiger {

// The parts joined into chains through every point where the ends of exactly two parts meet
// (write alike), whatever the order and direction in which they are given. A chain runs in the
// direction of its first part as given, and the chains come in the order of their first parts.
// Where three or more ends meet (a fork) no line can go on through all of them: each part
// ending there ends its chain, so the branches stay lines of their own. Parts that meet at both
// ends (a ring) make one chain that ends where it starts. Each part needs two or more points.
std::vector<std::vector<LonLat>> JoinedParts(std::vector<std::vector<LonLat>> parts);

}  // namespace tiger
