// The demo county's map read into memory and written again as a map of several tiles side by
// side (the address search benchmark's generated maps). Each tile is a county of its own: its
// street and boundary names carry the tile's tag ("T17 SPRING ST"), its ZIP names and address
// blocks are copies of the demo's; the written map is sorted and indexed as vxmap does it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapdata/address_block_record.h"
#include "mapdata/line_record.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/zip4_record.h"

namespace bench {

// Opens the map of base path `base` into `slot` of `set`; false when it cannot be opened.
bool OpenInto(MapSet& set, int16_t slot, const std::string& base);

// Everything of a map that the tiles copy.
struct DemoRecords {
    std::vector<LineRecord> lines;
    std::vector<AddressBlockRecord> blocks;
    std::vector<Zip4Record> zip4;
    std::vector<NameRecord> names;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The records of the map at `base`; false when one cannot be read or it has no line.
bool ReadDemo(const std::string& base, DemoRecords& demo);

// Writes the map `base` of `tiles` tiles (tile t at column t % side, row t / side of a square
// grid), then sorts and indexes it (MapSet::Sort, MapSet::BuildIndex).
bool WriteTiledMap(const DemoRecords& demo, int32_t tiles, const std::string& base);

}  // namespace bench
