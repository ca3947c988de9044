// The real-time block of the project: the polled input file, how positions are shown and the
// item followed on the map. 348 bytes of the project file. The polling, the position lists and
// the GPS map are declared here and defined with the remote interface (remote/, library
// vx_remote), which a program links when it polls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "styles/line_style_record.h"

class MapSet;
struct ProjectRecord;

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

    // In each of the following, `project` is the record that holds this block: its remote
    // switch (byte 23849) and its Save.

    // While the switch is on: creates the GPS map "GPS\GPS" in the program folder (folder and
    // six part files) when its .MP1 is missing, and puts it into an empty slot 11, saving the
    // project. A slot 11 that names a map keeps it.
    void OpenGpsMap(ProjectRecord& project, MapSet& mapSet);
    // Removes every point of the GPS map; "File is EDIT protected." when it is read-only.
    void ClearGpsData(MapSet& mapSet);
    // One look at the input file: 1 when it held a position list, which was read and deleted;
    // 0 in every other case (switch off, no file, a writer holds it, empty, a command file).
    uint8_t PollInputFile(ProjectRecord& project, MapSet& mapSet);
    // Reads position lines from the stream into the GPS map (latLong 1: latitude and
    // longitude, 0: map X and Y): 1 when a point was added.
    int32_t LoadPositions(FILE* stream, int16_t latLong, ProjectRecord& project, MapSet& mapSet);
};
#pragma pack(pop)

static_assert(sizeof(RemoteInterface) == 348);
static_assert(offsetof(RemoteInterface, DisplayMode) == 48);
static_assert(offsetof(RemoteInterface, InputFile) == 52);
static_assert(offsetof(RemoteInterface, ItemName) == 308);
static_assert(offsetof(RemoteInterface, ItemX) == 338);
static_assert(offsetof(RemoteInterface, ItemY) == 342);
static_assert(offsetof(RemoteInterface, reserved346) == 346);
