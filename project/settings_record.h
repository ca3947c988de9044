// What belongs to the installation rather than to a project: background colour, distance units,
// address offset, the current project's path, the text display program and two drawing
// switches. Stored whole as "Vx32.set" in the program folder: 936 bytes, packed, little-endian,
// no header. Read when the main frame is created and written when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "project/units.h"

#pragma pack(push, 1)
struct SettingsRecord {
    static constexpr const char* kFileName = "Vx32.set";

    uint32_t backgroundColor;  // 0: erases the map view and the printed page
    Units units;               // 4: never changed while the program runs
    uint16_t reserved14;       // 14: never read
    double addressOffset;      // 16: address points are set off their street: feet (metres)
    uint8_t reserved24[48];    // 24
    char projectPath[256];     // 72: the current project file (.PJ1)
    uint8_t reserved328[64];   // 328
    double reserved392;        // 392: never read
    uint8_t reserved400[16];   // 400: never read or set
    char textViewer[256];      // 416: command that shows report files
    uint8_t reserved672;       // 672: never read
    uint8_t reserved673;       // 673: never read
    uint16_t reserved674;      // 674: never read
    uint8_t reserved676;       // 676: never read
    uint8_t redrawOnResize;    // 677: redraw the map after the view's size changed
    uint8_t quickDraw;         // 678: faster, coarser street drawing
    uint8_t reserved679;       // 679: never read
    uint8_t reserved680[256];  // 680: never read or set

    // Every field except the units (so a missing file leaves the program-load units in force)
    // and the two blocks that are never set.
    void SetDefaults();
    // Loads "Vx32.set" from the program folder; a missing, unreadable, short or long file gives
    // the defaults without a message. A current project path that names no file is emptied.
    void Read();
    // Saves the 936 bytes as "Vx32.set" in the program folder: the file's path when it could
    // not be written (the old file is left whole), nothing when it was.
    std::optional<std::string> Write() const;
};
#pragma pack(pop)

static_assert(sizeof(SettingsRecord) == 936);
static_assert(offsetof(SettingsRecord, units) == 4);
static_assert(offsetof(SettingsRecord, reserved14) == 14);
static_assert(offsetof(SettingsRecord, addressOffset) == 16);
static_assert(offsetof(SettingsRecord, reserved24) == 24);
static_assert(offsetof(SettingsRecord, projectPath) == 72);
static_assert(offsetof(SettingsRecord, reserved328) == 328);
static_assert(offsetof(SettingsRecord, reserved392) == 392);
static_assert(offsetof(SettingsRecord, reserved400) == 400);
static_assert(offsetof(SettingsRecord, textViewer) == 416);
static_assert(offsetof(SettingsRecord, reserved672) == 672);
static_assert(offsetof(SettingsRecord, reserved674) == 674);
static_assert(offsetof(SettingsRecord, reserved676) == 676);
static_assert(offsetof(SettingsRecord, redrawOnResize) == 677);
static_assert(offsetof(SettingsRecord, quickDraw) == 678);
static_assert(offsetof(SettingsRecord, reserved679) == 679);
static_assert(offsetof(SettingsRecord, reserved680) == 680);

// The program's settings. Static construction gives miles, no small units and scale 5.0.
extern SettingsRecord g_Settings;
