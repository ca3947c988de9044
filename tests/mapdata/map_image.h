// Whole maps for the sort and index tests, as testing_support::MapContent (written byte by byte by
// testing_support::WriteMap, never through the map classes): RandomMap builds a large one, and the
// Check functions read a map back and name every broken reference they find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/map_fixture.h"

class Mp1File;
class Mp2File;
class Mp3File;
class Mp4File;

namespace testing_support {

using MapImage = MapContent;

// `lineCount` segments at random places, unsorted, each near the centre of its first name (the
// map's extent grows with the count). About one name in two is indexed: its chain
// links its lines in increasing index order; the others have no first item, as the street
// import leaves them. Every name's box is the box of its lines; about half the lines have an
// address block; a few lines are taller than the sort size. There are `lineCount / 20` points,
// each with its point name.
MapImage RandomMap(int32_t lineCount, unsigned seed);

// Nine tiles of a town in a 3 x 3 grid, 541 segments unsorted (a fixed generator, the same on
// every library). Each tile has streets of its own; "MAIN ST" and "RIVER RD" run through
// several tiles and the boundary "COUNTY LINE" through all of them, so their windows take in
// most of the map. Some lines carry a second name (a shared one, or their first name again),
// some are deleted, some are taller than the sort size (they end up in the unsorted tail); half
// of the names come indexed, with chains. "GHOST ST" has no line and "GONE AVE" only a deleted
// one. Forty points with names of their own. With `sortHead`, the first lines (all but the last
// 40) are put in key order and counted as sorted in the header, the last ones forming an
// unsorted tail of ordinary lines, as a street import after a sort leaves it.
MapImage TiledTown(bool sortHead);

// Each street or boundary name with a text: its chain from its first item, by the next links,
// visits exactly the live lines that carry it, in increasing index order. indexedOnly skips
// the names without a first item.
std::vector<std::string> CheckNameChains(Mp1File& lines, Mp3File& names, bool indexedOnly);
// Each address block with an owner is the block of its owner line, and each line's block is
// owned by it.
std::vector<std::string> CheckBlockOwners(Mp1File& lines, Mp2File& blocks);
// Each point name's first item is a point that carries it, and each point's name has the point
// as its first item.
std::vector<std::string> CheckPointNames(Mp4File& points, Mp3File& names);

}  // namespace testing_support
