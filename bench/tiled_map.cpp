/*
 * Copies a map's records into memory and writes them out again as a square grid of shifted tiles,
 * then sorts and indexes the result. ReadDemo fills DemoRecords from the three record files of a
 * map opened into slot 0. WriteTiledMap creates the new map and appends, tile by tile, the lines,
 * address blocks and names, with coordinates moved by the tile's offset and record links moved
 * past the records of earlier tiles. It then closes the map and reopens it in a fresh set for Sort
 * and BuildIndex.
 */
#include "bench/tiled_map.h"

#include <cmath>
#include <cstdio>

#include "mapdata/map_file.h"
#include "mapdata/tools.h"
#include "platform/native_file.h"

namespace bench {

namespace {

// A negative link means no link and is kept as is; any other moves by `by`, e.g. name link 5 in
// tile 2 of a 40-name map becomes 85.
int32_t Shift(int32_t link, int32_t by) {
    return link < 0 ? link : link + by;
}

// Sort and BuildIndex work on the map through a set, so the map written and closed by
// WriteTiledMap is opened again here; the set is closed whether they succeed or not.
bool SortAndIndex(const std::string& base) {
    MapSet set;
    if (!OpenInto(set, 0, base) || !set.SelectMap(0)) return false;
    const bool done = set.Sort() && set.BuildIndex();
    set.CloseAll();
    return done;
}

}  // namespace

// The path is copied into a 256-byte buffer, so longer paths are cut; only a result of 1 from
// OpenMap counts as opened.
bool OpenInto(MapSet& set, int16_t slot, const std::string& base) {
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    return set.OpenMap(slot, name) == 1;
}

bool ReadDemo(const std::string& base, DemoRecords& demo) {
    MapSet set;
    if (!OpenInto(set, 0, base) || !set.SelectMap(0)) return false;
    set.Mp1().Header().GetBounds(demo.minX, demo.minY, demo.maxX, demo.maxY);
    // Records are read in index order, so each vector position equals the index that links in
    // other records refer to.
    for (int32_t i = 0; i < set.Mp1().Count(); ++i) {
        LineRecord line;
        if (!set.Mp1().Read(i, line)) return false;
        demo.lines.push_back(line);
    }
    for (int32_t i = 0; i < set.Mp2().Count(); ++i) {
        AddressBlockRecord block;
        Zip4Record zip4;
        if (!set.ReadAddressBlock(i, block, zip4)) return false;
        demo.blocks.push_back(block);
        demo.zip4.push_back(zip4);
    }
    for (int32_t i = 0; i < set.Mp3().Count(); ++i) {
        NameRecord name;
        if (!set.Mp3().Read(i, name)) return false;
        demo.names.push_back(name);
    }
    set.CloseAll();
    return !demo.lines.empty();
}

bool WriteTiledMap(const DemoRecords& demo, int32_t tiles, const std::string& base) {
    MapFile map;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    if (!map.Create(name) || !map.Open(name, platform::GENERIC_READ | platform::GENERIC_WRITE, 0)) {
        return false;
    }
    // Column count of the grid: 5 tiles give ceil(sqrt 5) = 3 columns, so tile 4 lands at column
    // 1, row 1.
    const int32_t side = static_cast<int32_t>(std::ceil(std::sqrt(double(tiles))));
    // Each tile step is the demo's extent plus a 1000-unit gap, so neighbouring tiles never touch.
    const int32_t width = demo.maxX - demo.minX + 1000;
    const int32_t height = demo.maxY - demo.minY + 1000;
    const int32_t lineCount = static_cast<int32_t>(demo.lines.size());
    const int32_t nameCount = static_cast<int32_t>(demo.names.size());
    const int32_t blockCount = static_cast<int32_t>(demo.blocks.size());
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int32_t t = 0; t < tiles; ++t) {
        const int32_t dx = (t % side) * width;
        const int32_t dy = (t / side) * height;
        for (LineRecord line : demo.lines) {
            line.x1 += dx, line.x2 += dx, line.y1 += dy, line.y2 += dy;
            line.name1 = Shift(line.name1, t * nameCount);
            line.name2 = Shift(line.name2, t * nameCount);
            line.next1 = Shift(line.next1, t * lineCount);
            line.next2 = Shift(line.next2, t * lineCount);
            line.addressBlock = Shift(line.addressBlock, t * blockCount);
            Tools::ExtendBounds(line.x1, line.y1, x1, y1, x2, y2);
            Tools::ExtendBounds(line.x2, line.y2, x1, y1, x2, y2);
            if (!map.Mp1().Append(line)) return false;
        }
        for (size_t b = 0; b < demo.blocks.size(); ++b) {
            AddressBlockRecord block = demo.blocks[b];
            // The owner is a line index and the ZIP fields are name indexes, so each is shifted by
            // that file's record count.
            block.owner = Shift(block.owner, t * lineCount);
            block.leftZip = Shift(block.leftZip, t * nameCount);
            block.rightZip = Shift(block.rightZip, t * nameCount);
            if (map.AppendAddressBlock(block, demo.zip4[b]) < 0) return false;
        }
        for (NameRecord n : demo.names) {
            if (!n.Text().empty() &&
                (n.kind == NameRecord::KIND_STREET || n.kind == NameRecord::KIND_BOUNDARY)) {
                // Only street and boundary names get the tile tag; other kinds keep the demo's
                // text in every tile.
                n.SetText("T" + std::to_string(t) + " " + std::string(n.Text()));
            }
            n.nextBoundary = -1;
            n.firstItem = -1;  // the index build chains the lines again
            // A zero minX marks a name with no bounds, which stays unmoved.
            if (n.minX != 0) n.minX += dx, n.maxX += dx, n.minY += dy, n.maxY += dy;
            if (map.Mp3().Add(n, 0) < 0) return false;
        }
    }
    map.Mp1().Header().SetBounds(x1, y1, x2, y2);
    map.Mp1().MarkHeaderDirty();
    map.Close();
    return SortAndIndex(base);
}

}  // namespace bench
