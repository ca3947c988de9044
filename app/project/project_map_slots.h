// What the project needs of the map set: the table of twelve map names, closing maps, and
// selecting a slot to check its map. The map set itself lives in the map data engine; the
// application hands the project an adapter over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ProjectMapSlots {
public:
    static constexpr int kSlotCount = 12;  // slot 11 is the GPS map

    virtual ~ProjectMapSlots() = default;
    // The base name (no extension) of the map in a slot; empty for an unused slot.
    virtual std::string MapName(int slot) const = 0;
    // Puts a name into the name table without opening the map.
    virtual void SetMapName(int slot, std::string_view name) = 0;
    // Closes the slot's map: its name is emptied and no slot is current any more.
    virtual void CloseMap(int slot) = 0;
    virtual void CloseAll() = 0;
    // Makes the slot current and opens its map: 1, or 0 after the map set has reported the
    // failure and emptied the slot.
    virtual int16_t SelectMap(int slot) = 0;
    // 1 when the current map's .MP1 header says it is indexed.
    virtual int16_t IsCurrentMapIndexed() const = 0;
};
