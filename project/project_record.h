// Everything the map program remembers about one piece of work: the map list, the screen
// picture slots, every drawing style, the real-time block and the tool switches. Stored on disk
// byte for byte as the project file (.PJ1): exactly 24,106 bytes, packed, little-endian, no
// header. Two label files sit beside it (.PJ2 automatic labels, .PJ3 user labels), and the
// screen pictures take its name (".Save@.bmp1" ... ".SaveO.bmp2").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mapdata/map_name_table.h"
#include "project/label_switches.h"
#include "project/point_import_settings.h"
#include "project/remote_interface.h"
#include "project/screen_picture_slot.h"
#include "styles/composite_styles.h"
#include "styles/line_style_record.h"
#include "styles/spare_records.h"
#include "styles/style_default_tables.h"
#include "styles/token_style_record.h"

#pragma pack(push, 1)

// 424 spare bytes at 22602: eight SpareEntry records, then fixed values; never read.
struct SpareStyleBlock {
    SpareEntry entries[8];  // 0
    uint16_t values368[4];  // 368: 500, 900, 200, 200
    uint8_t zero376[38];    // 376
    uint16_t values414[4];  // 414: 1, 1, 10, 8
    uint8_t zero422[2];     // 422

    void Init();
};

struct ProjectRecord {
    static constexpr int kPictureSlots = 16;
    static constexpr int kMapSlots = MapNameTable::SLOTS;
    static constexpr int kPathSize = 256;

    char routeFile[kPathSize];                       // 0: the travel route's path file (.RT1)
    char backgroundBitmap[kPathSize];                // 256: a .BMP drawn under the map
    char reserved512[kPathSize];                     // 512: never read
    char macroFile[kPathSize];                       // 768: never read
    char logFile[kPathSize];                         // 1024: where remote commands log their errors
    char mapList[kMapSlots][kPathSize];              // 1280: base names of the maps in slots 0..11
    ScreenPictureSlot pictures[kPictureSlots];       // 4352: "@" and "A".."O"
    TokenStyleRecord pointSymbols[kPointTypeCount];  // 5440: display types 0..63, 64 = others
    TypeLabelEntry pointLabels[kPointTypeCount];     // 7910
    LineStyleRecord lineStyles[kStreetTypeCount];    // 13370: by the line type of a line
    TypeLabelEntry lineLabels[kStreetTypeCount];     // 14906
    AreaFillRecord areaFills[kAreaTypeCount];        // 17594: by boundary type
    TypeLabelEntry areaLabels[kAreaTypeCount];       // 18874
    HighwaySignRecord highwaySigns[kHighwaySignCount];  // 21562
    SpareBlock16 spareBlockA;                           // 22522: never read
    SpareBlock16 spareBlockB;                           // 22538: never read
    LineStyleRecord spareLine;                          // 22554: never read
    SpareStyleBlock spareStyles;                        // 22602: never read
    LabelSwitches labelSwitches;                        // 23026
    PointImportSettings pointImport;                    // 23028
    RemoteInterface remote;                             // 23060
    HighlightStyleRecord highlight;                     // 23408: how search results are drawn
    TokenStyleRecord wideStreet;   // 23602: fill pattern, lane and centre lines of widened
                                   //        streets; its show range is "Display at:"
    RouteStyleRecord route;        // 23640
    TokenStyleRecord oneWayArrow;  // 23794
    char importDisplayType[10];    // 23832: display type of imported points without one
    uint8_t reserved23842;         // 23842: never read
    uint8_t autoSearch;            // 23843: address searches relax the address step by step
    uint8_t reserved23844;         // 23844: never read
    uint8_t drawSmallText;         // 23845: text and symbols under 4 pixels are drawn
    uint8_t drawMode;              // 23846: 0 all line types, 1 major only, 2 by type
    uint8_t halfStepScroll;        // 23847: scrolling moves by half a window
    uint8_t idMode;                // 23848: 0..7, the identify tool's mode
    uint8_t remoteOn;              // 23849: the input file is polled
    double bitmapTopLatitude;      // 23850: background bitmap, upper-left corner
    double bitmapLeftLongitude;    // 23858
    double bitmapBottomLatitude;   // 23866: lower-right corner
    double bitmapRightLongitude;   // 23874
    uint8_t reserved23882[224];    // 23882: zero

    // What building the program's project does: every sub-record takes its own default, all
    // sixteen picture slots are cleared, then SetDefaults.
    void Initialize();
    // File names emptied (macro and log names in the program folder), every map closed and the
    // map list emptied, picture slots 1..15 cleared (slot 0 is kept), then SetStyleDefaults.
    void SetDefaults();
    // Every style, spare block and tool byte to its default, in the current distance units and
    // with the current colour table.
    void SetStyleDefaults();
    // The sections that the options pages reset.
    void SetStreetStyleDefaults();  // line styles, street labels and the wide-street style
    void SetPointStyleDefaults();   // point symbols and labels
    void SetAreaStyleDefaults();    // area fills and labels
    void SetHighwaySignDefaults();

    // Loads a project file whole; falls back to SetDefaults (see project_file.cpp).
    void Read(std::string_view path);
    // Saves the record as the file `path`; nothing when the path is empty, silent on failure.
    // 1 when the file was written.
    int16_t Write(std::string_view path) const;
    // Takes the map names of the map set into the map list and writes the current project:
    // the project file's path when it could not be written (the old file is left whole),
    // nothing when it was written or no project is current.
    std::optional<std::string> Save();
    // Opens a project as the current one; `path` is updated to the project actually opened.
    // A path that names no project (a foreign file, a device, a pipe, a socket or a folder) is
    // reported and the program folder's "Default.PJ1" is opened instead, as for a missing one.
    void OpenAtStart(std::string& path);
    // Checks the maps of g_MapSet's name table against the disk: a missing or not indexed map
    // is dropped with its message; then Save.
    void OpenMaps();
    // Creates the project's two label files when they are missing and opens them as
    // g_AutoLabelFile (.PJ2) and g_UserLabelFile (.PJ3).
    static void OpenLabelFiles(std::string_view path);
    // Opens the project's label files as they are: a missing one is not created (the first
    // label written to it is).
    static void BindLabelFiles(std::string_view path);
    // Deletes every file of a project: .PJ1, .PJ2, .PJ3 and the 32 picture files.
    static void DeleteFiles(std::string_view path);
};

#pragma pack(pop)

// The show range of items shown at every width (10000 miles or km in map units, in the current
// units), as the style defaults use it.
int32_t AlwaysShowRange();

static_assert(sizeof(SpareStyleBlock) == 424);
static_assert(offsetof(SpareStyleBlock, values368) == 368);
static_assert(offsetof(SpareStyleBlock, values414) == 414);

static_assert(sizeof(ProjectRecord) == 24106);
static_assert(offsetof(ProjectRecord, backgroundBitmap) == 256);
static_assert(offsetof(ProjectRecord, reserved512) == 512);
static_assert(offsetof(ProjectRecord, macroFile) == 768);
static_assert(offsetof(ProjectRecord, logFile) == 1024);
static_assert(offsetof(ProjectRecord, mapList) == 1280);
static_assert(offsetof(ProjectRecord, pictures) == 4352);
static_assert(offsetof(ProjectRecord, pointSymbols) == 5440);
static_assert(offsetof(ProjectRecord, pointLabels) == 7910);
static_assert(offsetof(ProjectRecord, lineStyles) == 13370);
static_assert(offsetof(ProjectRecord, lineLabels) == 14906);
static_assert(offsetof(ProjectRecord, areaFills) == 17594);
static_assert(offsetof(ProjectRecord, areaLabels) == 18874);
static_assert(offsetof(ProjectRecord, highwaySigns) == 21562);
static_assert(offsetof(ProjectRecord, spareBlockA) == 22522);
static_assert(offsetof(ProjectRecord, spareBlockB) == 22538);
static_assert(offsetof(ProjectRecord, spareLine) == 22554);
static_assert(offsetof(ProjectRecord, spareStyles) == 22602);
static_assert(offsetof(ProjectRecord, labelSwitches) == 23026);
static_assert(offsetof(ProjectRecord, pointImport) == 23028);
static_assert(offsetof(ProjectRecord, remote) == 23060);
static_assert(offsetof(ProjectRecord, remote) + offsetof(RemoteInterface, InputFile) == 23112);
static_assert(offsetof(ProjectRecord, highlight) == 23408);
static_assert(offsetof(ProjectRecord, wideStreet) == 23602);
static_assert(offsetof(ProjectRecord, route) == 23640);
static_assert(offsetof(ProjectRecord, oneWayArrow) == 23794);
static_assert(offsetof(ProjectRecord, importDisplayType) == 23832);
static_assert(offsetof(ProjectRecord, reserved23842) == 23842);
static_assert(offsetof(ProjectRecord, autoSearch) == 23843);
static_assert(offsetof(ProjectRecord, reserved23844) == 23844);
static_assert(offsetof(ProjectRecord, drawSmallText) == 23845);
static_assert(offsetof(ProjectRecord, drawMode) == 23846);
static_assert(offsetof(ProjectRecord, halfStepScroll) == 23847);
static_assert(offsetof(ProjectRecord, idMode) == 23848);
static_assert(offsetof(ProjectRecord, remoteOn) == 23849);
static_assert(offsetof(ProjectRecord, bitmapTopLatitude) == 23850);
static_assert(offsetof(ProjectRecord, bitmapLeftLongitude) == 23858);
static_assert(offsetof(ProjectRecord, bitmapBottomLatitude) == 23866);
static_assert(offsetof(ProjectRecord, bitmapRightLongitude) == 23874);
static_assert(offsetof(ProjectRecord, reserved23882) == 23882);

// The current project.
extern ProjectRecord g_Project;

// The two files of screen picture slot 0..15: the current project path without ".PJ1", then
// ".Save" + '@' + slot + ".bmp1" and the same with ".bmp2".
void PictureFileNames(int slot, std::string& name1, std::string& name2);
// Removes a trailing `extension` from the path (without regard to case), appends it, and
// deletes that file when it exists.
void DeleteProjectFile(std::string_view path, std::string_view extension);
