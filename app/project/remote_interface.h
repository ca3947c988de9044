// The real-time block of the project: the polled input file, how positions are shown and the
// item followed on the map. 348 bytes of the project file; the polling and the commands that
// work on it live with the remote interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "draw/styles/line_style_record.h"

#pragma pack(push, 1)
struct RemoteInterface {
    LineStyleRecord TailStyle;  // 0: line between the points of the GPS map in display mode 1
    int32_t DisplayMode;        // 48: 0 single, 1 single with tail, 2 multiple
    char InputFile[256];        // 52: full path of the input file
    char ItemName[30];          // 308: followed item, at most 29 characters
    int32_t ItemX;              // 338: map X at its last report, 0 = none
    int32_t ItemY;              // 342
    uint8_t reserved346;        // 346: written 0
    uint8_t reserved347;        // 347: written 0

    // The whole block: a solid tail of width 4 in colour 12, display mode 2, input file
    // "Vx32.TXT" in the program folder, no item; every other byte 0.
    void SetDefaults();
};
#pragma pack(pop)

static_assert(sizeof(RemoteInterface) == 348);
static_assert(offsetof(RemoteInterface, DisplayMode) == 48);
static_assert(offsetof(RemoteInterface, InputFile) == 52);
static_assert(offsetof(RemoteInterface, ItemName) == 308);
static_assert(offsetof(RemoteInterface, ItemX) == 338);
static_assert(offsetof(RemoteInterface, ItemY) == 342);
static_assert(offsetof(RemoteInterface, reserved346) == 346);
