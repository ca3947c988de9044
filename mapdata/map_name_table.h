// The base names of the maps in the twelve slots of the map set (slot 11 is the GPS map). A
// name of all zero bytes marks an empty slot. The table is copied whole between the map set and
// the project record.
#pragma once

#include <cstdint>

struct MapName {
    char text[256];
};

class MapNameTable {
  public:
    static constexpr int16_t SLOTS = 12;
    static constexpr int16_t GPS_SLOT = 11;

    MapNameTable();

    // Copies the name of slot i into out (256 bytes); an empty name for a slot outside 0..11.
    void Get(int16_t i, char* out) const;
    const char* Name(int16_t i) const;  // "" for a slot outside 0..11
    // Only for slots 0..11; the name is cut to 255 characters.
    void Set(int16_t i, const char* name);
    void Clear(int16_t i);
    // 1 when the slot's name is not empty (0 for a slot outside 0..11).
    int16_t IsUsed(int16_t i) const;
    static void CopyTable(const MapNameTable& from, MapNameTable& to);

  private:
    static bool InRange(int16_t i) { return i >= 0 && i < SLOTS; }

    MapName names_[SLOTS];
};

// The table is kept whole inside the project record: twelve names of 256 bytes, nothing else.
static_assert(sizeof(MapName) == 256);
static_assert(sizeof(MapNameTable) == 12 * 256);
