/*
 * Keeps twelve fixed 256-byte names, one per slot. Every accessor checks the slot with InRange, so
 * a slot outside 0..11 reads as empty and writes to it are ignored. CopyTable copies the whole
 * array byte for byte, empty slots included.
 */
#include "mapdata/map_name_table.h"

#include <cstring>

#include "mapdata/tools.h"

MapNameTable::MapNameTable() {
    std::memset(names_, 0, sizeof(names_));
}

void MapNameTable::Get(int16_t i, char* out) const {
    // out is zeroed first, so a slot outside 0..11 still yields an all-zero, empty name.
    std::memset(out, 0, sizeof(MapName::text));
    if (InRange(i)) std::memcpy(out, names_[i].text, sizeof(MapName::text));
}

const char* MapNameTable::Name(int16_t i) const {
    return InRange(i) ? names_[i].text : "";
}

void MapNameTable::Set(int16_t i, const char* name) {
    if (InRange(i)) Tools::CopyN(names_[i].text, name, sizeof(MapName::text));
}

void MapNameTable::Clear(int16_t i) {
    if (InRange(i)) std::memset(names_[i].text, 0, sizeof(MapName::text));
}

int16_t MapNameTable::IsUsed(int16_t i) const {
    return (InRange(i) && names_[i].text[0] != '\0') ? 1 : 0;
}

void MapNameTable::CopyTable(const MapNameTable& from, MapNameTable& to) {
    std::memcpy(to.names_, from.names_, sizeof(to.names_));
}
