#include "mapdata/street_editor.h"

#include <cstring>

#include "mapdata/map_file.h"
#include "mapdata/tools.h"

namespace {

// Widens the box (x1, y1)-(x2, y2) by both ends of the line.
void WidenBox(const LineRecord& line, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    Tools::ExtendBounds(line.x1, line.y1, x1, y1, x2, y2);
    Tools::ExtendBounds(line.x2, line.y2, x1, y1, x2, y2);
}

// Widens the name's box by both ends of the line (the packed fields go through copies).
void WidenBox(NameRecord& rec, const LineRecord& line) {
    int32_t x1 = rec.minX, y1 = rec.minY, x2 = rec.maxX, y2 = rec.maxY;
    WidenBox(line, x1, y1, x2, y2);
    rec.minX = x1;
    rec.minY = y1;
    rec.maxX = x2;
    rec.maxY = y2;
}

}  // namespace

StreetEditor::StreetEditor(MapFile& map) : map_(map), nameList_(map.Mp3()) {
    Clear();
}

void StreetEditor::Clear() {
    line.Clear();
    block.Clear();
    name.Clear();
    point.Clear();
    zip4.Clear();
    std::memset(leftZip, 0, sizeof(leftZip));
    std::memset(rightZip, 0, sizeof(rightZip));
    std::memset(name1, 0, sizeof(name1));
    std::memset(name2, 0, sizeof(name2));
}

void StreetEditor::GetBounds(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const {
    x1 = minX_;
    y1 = minY_;
    x2 = maxX_;
    y2 = maxY_;
}

int32_t StreetEditor::ZipIndex(const char* zip) {
    const int32_t found = nameList_.Find(zip, NameRecord::KIND_ZIP);
    if (found >= 0) return found;
    NameRecord rec;
    rec.SetText(zip);
    rec.kind = NameRecord::KIND_ZIP;
    return AddName(rec);
}

int32_t StreetEditor::LineNameIndex(const char* text) {
    const int32_t found = nameList_.Find(text, name.kind);
    NameRecord rec;
    if (found >= 0) {
        // The name's box must hold its new line too: the index build and the name's line walk
        // look for its lines only inside it.
        if (!map_.Mp3().ReadCached(found, rec)) return -1;
        const NameRecord before = rec;
        WidenBox(rec, line);
        if (std::memcmp(&before, &rec, sizeof rec) != 0 && !map_.Mp3().Write(found, rec)) {
            return -1;
        }
        return found;
    }
    rec.SetText(text);
    rec.kind = name.kind;
    rec.reserved = name.reserved;
    // A new name gets the box of its first line, so that indexing finds its lines.
    WidenBox(rec, line);
    return AddName(rec);
}

int32_t StreetEditor::AddName(const NameRecord& rec) {
    // Entry i of the list is record i: the entry follows only a record that was written.
    const int32_t index = map_.Mp3().Add(rec, 0);
    if (index < 0) return -1;
    // A full list still leaves the name in the map (the list shows why it could not take it).
    nameList_.Add(rec.Text(), rec.kind);
    return index;
}

bool StreetEditor::AddSegment() {
    if (line.x1 == 0 || line.y1 == 0 || line.x2 == 0 || line.y2 == 0) return true;
    if (line.x1 == line.x2 && line.y1 == line.y2) return true;

    if (block.HasData() || leftZip[0] != '\0' || rightZip[0] != '\0') {
        if (leftZip[0] != '\0' && (block.leftZip = ZipIndex(leftZip)) < 0) return false;
        if (rightZip[0] != '\0' && (block.rightZip = ZipIndex(rightZip)) < 0) return false;
        line.addressBlock = map_.Mp2().Count();
        block.owner = map_.Mp1().Count();  // the index the line gets below
        if (map_.AppendAddressBlock(block, zip4) < 0) return false;
    }
    if (name1[0] != '\0' && (line.name1 = LineNameIndex(name1)) < 0) return false;
    if (name2[0] != '\0' && (line.name2 = LineNameIndex(name2)) < 0) return false;

    WidenBox(line, minX_, minY_, maxX_, maxY_);
    return map_.Mp1().Append(line) == 1;
}
