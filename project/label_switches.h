// The two automatic-label bytes of the project. No control changes them.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct LabelSwitches {
    uint8_t autoLabelsOn;  // 0: the automatic-label pass runs and route stop labels are drawn
    uint8_t reserved;      // 1: never read

    void Init() {
        autoLabelsOn = 1;
        reserved = 0;
    }
};
#pragma pack(pop)

static_assert(sizeof(LabelSwitches) == 2);
