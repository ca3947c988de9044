// A map set for project tests: a name table with scripted answers for selecting a slot and for
// the index flag, recording what the project asked of it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/project/project_map_slots.h"

class FakeMapSlots : public ProjectMapSlots {
public:
    std::string MapName(int slot) const override { return names[slot]; }
    void SetMapName(int slot, std::string_view name) override { names[slot] = name; }
    void CloseMap(int slot) override {
        names[slot].clear();
        current = -1;
        closed.push_back(slot);
    }
    void CloseAll() override {
        for (int slot = 0; slot < kSlotCount; ++slot) CloseMap(slot);
    }
    int16_t SelectMap(int slot) override {
        selected.push_back(slot);
        if (failingSelect.count(slot)) {
            names[slot].clear();  // the map set reports and empties a slot it cannot open
            current = -1;
            return 0;
        }
        current = slot;
        return 1;
    }
    int16_t IsCurrentMapIndexed() const override { return notIndexed.count(current) ? 0 : 1; }

    std::string names[kSlotCount];
    int current = -1;
    std::set<int> failingSelect;
    std::set<int> notIndexed;
    std::vector<int> selected;
    std::vector<int> closed;
};
