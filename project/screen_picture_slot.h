// One saved screen picture of the project: the world window and the map window's size. The
// sixteen slots ("@" scratch, "A".."O") are part of the project file; the pictures themselves
// are bitmap files named after the project.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ScreenPictureSlot {
    char description[32];  // 0: shown in the Draw menu, NUL-terminated
    int32_t x0;            // 32: world window, map units
    int32_t y0;            // 36
    int32_t x1;            // 40
    int32_t y1;            // 44
    int32_t clientLeft;    // 48: client rectangle, pixels
    int32_t clientTop;     // 52
    int32_t clientRight;   // 56
    int32_t clientBottom;  // 60
    uint32_t zoomed;       // 64: 1 when the map window was maximized

    // Description empty, window all 0, zoomed 1; the client rectangle is kept.
    void Clear();
};
#pragma pack(pop)

static_assert(sizeof(ScreenPictureSlot) == 68);
static_assert(offsetof(ScreenPictureSlot, x0) == 32);
static_assert(offsetof(ScreenPictureSlot, clientLeft) == 48);
static_assert(offsetof(ScreenPictureSlot, zoomed) == 64);
