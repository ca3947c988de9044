// The one table of user texts: every text that a user reads in a box, the status bar, a window,
// a log or on the console, in the section of the program and layer that shows it. A text with
// values in it is a function beside the constants that builds it; where the code formats with
// printf, the constant is the format (a char array, so the compiler still checks the arguments).
// Each std::string_view views a whole literal, so its data() ends in NUL where a C string is
// needed. Menu, dialog and toolbar texts stay in their resource tables (resources/<program>/).
#pragma once

#include <cinttypes>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

// --- Platform and painting (platform/, platform/paint/, platform/gui/) ---

// The caption of every box until a program names its own.
inline constexpr std::string_view kVx32Caption = "VX32";

// Bitmap files.
inline constexpr std::string_view kCantGetBmpHandle = "Can't get BMP handle";
inline constexpr std::string_view kNoBitmapToSave = "There's no Bitmap to save!";
inline constexpr std::string_view kFailedInOpenFile = "Failed in OpenFile!";
inline constexpr std::string_view kFailedInWriteFile = "Failed in WriteFile!";
inline std::string CantCreateBitArray(uint64_t bytes) {
    return "Can't create bit array (" + std::to_string(bytes) + ")";
}

// A file named for a program to read (an import list, a map, a route or label file, a picture,
// an archive) that stands for a device, a pipe, a socket or a folder: nothing of it is read.
inline std::string NotARegularFile(std::string_view path) {
    return "\"" + std::string(path) +
           "\" is not a regular file (a device, a pipe, a socket or a folder): not read.";
}
// A file named for a program to write (a picture, a map, an export, a log, a position file)
// that stands for a pipe or a socket: the program would wait for a pipe's reader for ever, and a
// socket takes no file. Nothing is written.
inline std::string PipeOrSocketNotWritten(std::string_view path) {
    return "\"" + std::string(path) + "\" is a pipe or a socket: not written.";
}

// The checks of typed dialog fields; the bounds come as the field shows them.
inline constexpr std::string_view kEnterInteger = "Please enter an integer.";
inline constexpr std::string_view kEnterPositiveInteger = "Please enter a positive integer.";
inline constexpr std::string_view kEnterNumber = "Please enter a number.";
inline std::string EnterIntegerBetween(std::string_view low, std::string_view high) {
    return "Please enter an integer between " + std::string(low) + " and " + std::string(high) +
           ".";
}
inline std::string EnterNumberBetween(std::string_view low, std::string_view high) {
    return "Please enter a number between " + std::string(low) + " and " + std::string(high) + ".";
}

// Printing to a PDF file when no printer is set up.
inline constexpr std::string_view kPrintToFileCaption = "Print";
inline constexpr std::string_view kPdfFileFilter = "PDF (*.pdf)";

// The print preview's window and its row of buttons.
inline constexpr std::string_view kPrintPreviewTitle = "Print Preview";
inline constexpr std::string_view kPreviewPrint = "&Print...";
inline constexpr std::string_view kPreviewNextPage = "&Next Page";
inline constexpr std::string_view kPreviewPrevPage = "Pre&v Page";
inline constexpr std::string_view kPreviewTwoPage = "&Two Page";
inline constexpr std::string_view kPreviewOnePage = "&One Page";
inline constexpr std::string_view kPreviewZoomIn = "Zoom &In";
inline constexpr std::string_view kPreviewZoomOut = "Zoom &Out";
inline constexpr std::string_view kPreviewClose = "&Close";

// The text window that shows a report file where no text display program is found.
inline constexpr std::string_view kTextWindowCopy = "&Copy";
inline constexpr std::string_view kTextWindowClose = "&Close";

// --- Map data and the map tool vxmap (mapdata/, mapdata/tool/) ---

// Part file headers.
inline constexpr std::string_view kNotValidVx1File = "Not a valid VX1 file.";
inline constexpr std::string_view kNotValidVx2File = "Not a valid VX2 file.";
inline constexpr std::string_view kNotValidVx3File = "Not a valid VX3 file.";
inline constexpr std::string_view kNotValidVx4File = "Not a valid VX4 file.";
inline constexpr std::string_view kNotValidVx6File = "Not a valid VX6 file.";
inline constexpr std::string_view kAddingEmptyZip4File =
    "Adding empty ZIP4 map file (.MP6) to older version.";
// A part file whose header counts records the file does not hold.
inline std::string MapPartCountNegative(std::string_view path, int32_t claimed) {
    return "Damaged map file: " + std::string(path) + " claims " + std::to_string(claimed) +
           " records.";
}
inline std::string MapPartCountCut(std::string_view path, int32_t claimed, int32_t held) {
    return "Damaged map file: " + std::string(path) + " claims " + std::to_string(claimed) +
           " records but holds " + std::to_string(held) + "; only those are used.";
}

// Record files (Bfile) and text files.
inline constexpr std::string_view kNotEnoughMemoryForBfile = "Not enough memory for Bfile.";
inline std::string CantCreateFile(std::string_view path) {
    return "Can't create file: " + std::string(path);
}
inline std::string CantOpenFile(std::string_view path) {
    return "Can't open file: " + std::string(path);
}
inline std::string CantReadFileHeader(std::string_view path) {
    return "Can't read file header: " + std::string(path);
}
inline std::string CantReadFileHeaderE02(std::string_view path) {
    return "Can't read file header (E02): " + std::string(path);
}
inline std::string CantWriteFileHeader(std::string_view path) {
    return "Can't write file header: " + std::string(path);
}
inline std::string CantWriteFileHeaderE02(std::string_view path) {
    return "Can't write file header (E02): " + std::string(path);
}
inline std::string CantReadFileE02(std::string_view path) {
    return "Can't read file (E02): " + std::string(path);
}
inline std::string CantReadFileE04(std::string_view path) {
    return "Can't read file (E04): " + std::string(path);
}
inline std::string CantWriteFile(std::string_view path) {
    return "Can't write file: " + std::string(path);
}
inline std::string CantReadFileSize(std::string_view path) {
    return "Can't read file size: " + std::string(path);
}
inline constexpr std::string_view kCantWriteTextLine = "Can't write text line.";

// Memory.
inline constexpr std::string_view kVxArrayNoMemory = "\nVX_ARRAY: Not enough memory available.";
inline constexpr std::string_view kNameListOutOfMemory = "Compressed name list -out of memory.";

// Sorting and indexing a map; the sort's countdown in the status bar, blanked at the end.
inline constexpr char kSortCountdownFormat[] = " [%5ld] ";
inline constexpr std::string_view kSortCountdownCleared = "       ";
inline std::string CannotSortUnreadable(std::string_view path) {
    return "Cannot sort " + std::string(path) + ": a record cannot be read.";
}
inline std::string NotEnoughMemoryToSort(std::string_view path) {
    return "Not enough memory to sort " + std::string(path) + ".";
}
inline std::string IndexingName(std::string_view name) {
    return "Indexing \"" + std::string(name) + "\"...";
}

// The street and line import: a record it refuses stops it.
inline std::string ImportLineTypeInvalid(long line, std::string_view type) {
    return "Line " + std::to_string(line) + " of the import file: line type \"" +
           std::string(type) + "\" is not 0 to 31. The import stops there.";
}
inline std::string ImportNameKindInvalid(long line, std::string_view kind) {
    return "Line " + std::to_string(line) + " of the import file: name kind \"" +
           std::string(kind) + "\" is not 0 to 3. The import stops there.";
}
inline std::string ImportRecordCut(long line, int fields) {
    return "Line " + std::to_string(line) + " of the import file: the record ends after " +
           std::to_string(fields) + " of its 25 fields. The import stops there.";
}
inline std::string ImportDegreesInvalid(long line, int field, std::string_view text) {
    return "Line " + std::to_string(line) + " of the import file: field " + std::to_string(field) +
           " \"" + std::string(text) + "\" is no latitude or longitude. The import stops there.";
}
inline std::string ImportPositionOffMap(long line, std::string_view latitude,
                                        std::string_view longitude) {
    return "Line " + std::to_string(line) + " of the import file: latitude \"" +
           std::string(latitude) + "\", longitude \"" + std::string(longitude) +
           "\" cannot be converted to the map. The import stops there.";
}
inline std::string ImportWriteFailed(long line) {
    return "Line " + std::to_string(line) +
           " of the import file: the map could not be written. The import stops there.";
}
// The street and line import leaves the map as it was when it stops: it copies the part files
// that it writes beside them first and puts the copies back. The line after the stop's text:
inline constexpr std::string_view kImportMapAsBefore = "The map is as it was before the import.";
// A copy of a part file and the part file it keeps, as named on the disk.
struct ImportCopyName {
    std::string copy;
    std::string part;
};
// "rename "A" to "B", rename "C" to "D"".
inline std::string ImportRenames(const std::vector<ImportCopyName>& copies) {
    std::string text;
    for (const ImportCopyName& c : copies) {
        if (!text.empty()) text += ", ";
        text += "rename \"" + c.copy + "\" to \"" + c.part + "\"";
    }
    return text;
}
inline std::string ImportCopyFailed(std::string_view copy) {
    return "The copy \"" + std::string(copy) +
           "\" of the map's file could not be made (a full disk, or a folder that cannot be "
           "written): the import does not start.";
}
inline std::string ImportNotPutBack(int32_t segments, long stopLine,
                                    const std::vector<ImportCopyName>& copies) {
    return "The map could not be put back whole as it was before the import, which had added " +
           std::to_string(segments) + " segments from the lines before line " +
           std::to_string(stopLine) +
           " of the import file. To have the map as before the import, " + ImportRenames(copies) +
           ".";
}
// A whole import whose records could not be made lasting: it is put back as one that stopped.
inline constexpr std::string_view kImportNotLasting =
    "The import's records could not be put on the disk for good (the map's files could not be "
    "synced, or the copy of its .MP1 file from before the import could not be removed).";
// A map that an import did not finish (a crash, a kill, a power cut), found by whoever opens it
// next: put back from the import's copies, said once.
inline std::string UnfinishedImportPutBack(std::string_view map) {
    return std::string(map) +
           ": An import into this map did not finish; the map is as it was before that import.";
}
inline std::string UnfinishedImportReadOnly(std::string_view map) {
    return std::string(map) +
           ": An import into this map did not finish, and the map cannot be put back as it was "
           "before that import: its files or its folder cannot be written. The map is not "
           "opened until they can be.";
}
inline std::string UnfinishedImportNotPutBack(std::string_view map,
                                              const std::vector<ImportCopyName>& copies) {
    return std::string(map) +
           ": An import into this map did not finish, and the map could not be put back as it "
           "was before that import. The map is not opened; to put it back, " +
           ImportRenames(copies) + ".";
}
// The count of the street and line import's closing notice.
inline constexpr char kImportedStreetsLinesFormat[] = "Imported %ld streets/lines.\n";

// vxmap: its command line, results and messages.
inline constexpr std::string_view kVxmapUsage =
    "usage: vxmap create MAP\n"
    "       vxmap header MAP\n"
    "       vxmap tomap MAP LAT LON\n"
    "       vxmap tolatlong MAP X Y\n"
    "       vxmap sort MAP\n"
    "       vxmap index MAP\n"
    "       vxmap import [--latlong] MAP FILE\n"
    "       vxmap tiger CSV FILE\n"
    "MAP is a map's base name without extension: its part files are MAP.mp1 to MAP.mp6\n"
    "(the name of one of them is taken as its base name). LAT and LON are degrees, decimal\n"
    "(48.1173, -11.51667) or degrees:minutes:seconds (48:7:2.28, -11:31:0); a leading '-'\n"
    "is south or west. X and Y are map units. create refuses a map that exists already.\n";
inline constexpr char kVxmapNameTooLongFormat[] = "vxmap: map name too long: %s\n";
inline constexpr char kVxmapCannotOpenMapFormat[] = "vxmap: cannot open the map %s\n";
inline constexpr char kVxmapMapExistsFormat[] =
    "vxmap: the map %s exists already (%s): nothing was changed\n";
inline constexpr char kVxmapCannotCreateMapFormat[] = "vxmap: cannot create the map %s\n";
inline constexpr char kVxmapCannotSortFormat[] = "vxmap: cannot sort the map %s\n";
inline constexpr char kVxmapCannotIndexFormat[] = "vxmap: cannot index the map %s\n";
// A message of the map engine (a box of the map program) as vxmap prints it.
inline constexpr char kVxmapMessageFormat[] = "vxmap: %.*s\n";
// What `vxmap header` says of a map whose header counts were cut to the records held.
inline constexpr std::string_view kVxmapCountsCut = "no (header counts past the records held)";
inline constexpr char kVxmapCreatedFormat[] = "created %s\n";
inline constexpr char kVxmapMagicFormat[] = "magic:          %s\n";
inline constexpr char kVxmapVersionFormat[] = "version:        %s\n";
inline constexpr char kVxmapTitleFormat[] = "title:          %s\n";
inline constexpr char kVxmapLinesFormat[] = "lines:          %" PRId32 " (sorted %" PRId32 ")\n";
inline constexpr char kVxmapMileScaleFormat[] = "mile scale:     %g\n";
inline constexpr char kVxmapParallelsFormat[] = "parallels:      %g %g\n";
inline constexpr char kVxmapOriginFormat[] = "origin:         %g %g\n";
inline constexpr char kVxmapBoundsFormat[] =
    "bounds:         %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 "\n";
inline constexpr char kVxmapSortSizeFormat[] = "sort size:      %" PRId32 "\n";
inline constexpr char kVxmapIndexedFlagFormat[] = "indexed:        %u\n";
inline constexpr char kVxmapAddressBlocksFormat[] = "address blocks: %" PRId32 "\n";
inline constexpr char kVxmapNamesFormat[] =
    "names:          %" PRId32 " (first editable %" PRId32 ", boundary chain %" PRId32 ")\n";
inline constexpr char kVxmapPointsFormat[] = "points:         %" PRId32 " (sorted %" PRId32 ")\n";
inline constexpr char kVxmapZip4RecordsFormat[] = "zip+4 records:  %" PRId32 "\n";
inline constexpr char kVxmapInformationFormat[] = "information:    %" PRId32 " entries\n";
inline constexpr char kVxmapValidFormat[] = "valid:          %s\n";
inline constexpr char kVxmapYes[] = "yes";
inline constexpr char kVxmapNo[] = "no";
inline constexpr char kVxmapSortedLinesFormat[] = "lines:  %" PRId32 " (sorted %" PRId32 ")\n";
inline constexpr char kVxmapSortedPointsFormat[] = "points: %" PRId32 " (sorted %" PRId32 ")\n";
inline constexpr std::string_view kVxmapIndexNext = "sorted: index the map next";
inline constexpr char kVxmapIndexedNamesFormat[] = "indexed: %" PRId32 " names\n";
inline constexpr char kVxmapCannotOpenImportFormat[] = "vxmap: cannot open the import file %s\n";
inline constexpr std::string_view kVxprojectUsage =
    "usage: vxproject [--sign-range PREFIX DISTANCE]... PROJECT MAP [MAP ...]\n";
inline constexpr char kVxprojectNoSignFormat[] = "vxproject: no highway sign has the prefix %s\n";
inline constexpr char kVxprojectNameTooLongFormat[] = "vxproject: map name too long: %s\n";
inline constexpr char kVxprojectCannotWriteFormat[] = "vxproject: cannot write %s\n";
inline constexpr char kVxprojectWrittenFormat[] = "wrote %s with %d maps\n";
inline constexpr char kVxmapTigerFailedFormat[] = "vxmap: cannot convert %s into %s\n";
inline constexpr char kVxmapTigerOverBoundFormat[] =
    "vxmap: %s is more than the converter takes: a file of at most 1 GiB, whose lines lie no "
    "more densely and cross no more often than a county's streets a hundred times over\n";
inline constexpr char kVxmapTigerDoneFormat[] =
    "converted %" PRId32 " ranges (%" PRId32 " lines passed over, %" PRId32 " given twice, %" PRId32
    " odd/even pairs) into %" PRId32 " segments\n";
// Why `vxmap tiger` passed over a line, by tiger::LineFault (kNone first).
inline constexpr std::string_view kVxmapTigerFaults[] = {
    "",
    "its fields are not as many as the header's (8 separated by \";\" without a header)",
    "a quoted field that its line does not close, or text after a field's closing quote",
    "a house number that is not 0 to 99999999 in digits",
    "an interpolation other than odd, even or all",
    "no street",
    "no LINESTRING or MULTILINESTRING of longitude/latitude pairs",
    "a spatial reference (SRID) other than 4326 (WGS 84) or 4269 (NAD 83): longitude/latitude "
    "only is read",
    "an EMPTY geometry",
    "a line of one point, or of more than 5000 points",
    "a longitude outside -180 to 180 or a latitude outside -90 to 90",
    "a point that a map's projection cannot hold (are longitude and latitude the wrong way "
    "round?)",
    "a line of no length",
    "a step longer than 200 km",
};
// A fault's count and the first line of it, after the converter's counts.
inline constexpr char kVxmapTigerPassedOverFormat[] =
    "passed over: %" PRId32 " lines (the first line %" PRId64 ") with %.*s\n";
// Ranges converted without a ZIP, their postcode being none, and the first line of them.
inline constexpr char kVxmapTigerUnreadPostcodeFormat[] =
    "without a ZIP: %" PRId32 " lines (the first line %" PRId64
    ") with a postcode that is no ZIP of five digits or ZIP+4\n";
// No range converted, or most lines passed over: the first line passed over and why.
inline constexpr char kVxmapTigerNoRangeFormat[] =
    "vxmap: %s: no range converted (line %" PRId64 " passed over: %.*s)\n";
inline constexpr char kVxmapTigerEmptyFormat[] = "vxmap: %s: no range converted (no line)\n";
inline constexpr char kVxmapTigerMostlyPassedOverFormat[] =
    "vxmap: %s: %" PRId32 " of %" PRId32 " lines passed over, the first line %" PRId64
    " with %.*s\n";
inline constexpr char kVxmapTigerMissingColumnFormat[] =
    "vxmap: %s: the header names no column \"%s\", which a range needs (from, to, "
    "interpolation, street, postcode and geometry, in any order): nothing converted\n";
inline constexpr char kVxmapTigerNetworkFormat[] =
    "network: %" PRId32 " ends joined at %" PRId32 " shared end points, %" PRId32
    " T junctions, %" PRId32 " crossings split, %" PRId32 " overpasses, %" PRId32
    " gap lines between parts (%.0f m), %" PRId32
    " gap lines in place of detours (%.0f m), %" PRId32 " short links joined (%" PRId32
    " numbered lines kept apart), %" PRId32 " vertices left out\n";
// After an import: the closing notice's advice, with the sort and index of this tool.
inline constexpr char kVxmapImportNextFormat[] =
    "For best results, run \"vxmap sort %s\" and then\n"
    "\"vxmap index %s\" on the map.\n"
    "This will also complete boundary areas.\n";
inline constexpr std::string_view kLatLongParametersInvalid = "Lat/Long parameters invalid.";
inline constexpr std::string_view kLatitudeInvalid = "Latitude number invalid.";
inline constexpr std::string_view kLongitudeInvalid = "Longitude number invalid.";
inline constexpr std::string_view kCantConvertToXY = "Can't convert to X,Y coordinates.";
inline constexpr std::string_view kConversionError = "Conversion Error";

// --- Symbols (draw/symbols/) ---

inline constexpr std::string_view kLoadingTokenFile = "Loading token file...";
inline constexpr std::string_view kCantFindTok = "Can't find Vx32.TOK";
inline constexpr std::string_view kUserSymbolMemoryFull = "User symbol memory is full.";
inline constexpr std::string_view kUserSymbolsLimit = "User symbols cannot exceed 127.";

// --- Map drawing (draw/) ---

// A boundary with more lines in the drawn band than the area filler holds.
inline std::string StreetBoundaryTooLarge(int32_t edges, std::string_view name) {
    return "Street boundary is too large (" + std::to_string(edges) + ") \"" + std::string(name) +
           "\".";
}

// --- The map program: shell, project, report, pick list, dialogs (app/) ---

// Shell.
inline constexpr std::string_view kReady = "Ready";
inline constexpr std::string_view kMapWindowTitle = "Vx32";
inline constexpr std::string_view kSplashVersion = "Version 2.0X";
inline constexpr std::string_view kSplashSubtitle = "Street maps and vehicle tracking";

// Errors of starting a program or opening a document (ShellExecute's codes 0 to 32).
inline constexpr std::string_view kShellOutOfResources =
    "The operating system is out of memory or resources.";
inline constexpr std::string_view kShellFileNotFound = "The specified file was not found.";
inline constexpr std::string_view kShellPathNotFound = "The specified path was not found.";
inline constexpr std::string_view kShellAccessDenied =
    "The operating system denied access to the specified file.";
inline constexpr std::string_view kShellOutOfMemory =
    "There was not enough memory to complete the operation.";
inline constexpr std::string_view kShellBadFormat =
    "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
inline constexpr std::string_view kShellSharingViolation = "A sharing violation occurred.";
inline constexpr std::string_view kShellAssociationIncomplete =
    "The filename association is incomplete or invalid.";
inline constexpr std::string_view kShellDdeTimeout =
    "The DDE transaction could not be completed because the request timed out.";
inline constexpr std::string_view kShellDdeFailed = "The DDE transaction failed.";
inline constexpr std::string_view kShellDdeBusy =
    "The DDE transaction could not be completed because other DDE transactions were being "
    "processed.";
inline constexpr std::string_view kShellNoAssociation =
    "There is no application associated with the given filename extension.";
inline constexpr std::string_view kShellDllNotFound =
    "The specified dynamic-link library was not found. ";

// Project.
inline constexpr std::string_view kProjectFileCleared = "* Project file cleared for new version.";
inline constexpr std::string_view kProblemReadingProjectFile = "Problem reading project file.";
// A save at exit that failed: the file named keeps what it held before.
inline std::string CannotSaveAtExit(std::string_view path) {
    return "Cannot save " + std::string(path) + ". The file keeps what it held before.";
}
inline constexpr std::string_view kCreatingNewProject = "Creating new project...";
inline std::string NotAProjectFile(std::string_view path) {
    return "File \"" + std::string(path) + "\" is not a project file.";
}
inline std::string MapFileNotFound(std::string_view name) {
    return "File \"" + std::string(name) + "\" not found.";
}
inline std::string MapNeedsIndexing(std::string_view name) {
    return "File \"" + std::string(name) + "\" needs to be indexed before it can be used.";
}

// The Files dialog: popups, file dialogs and questions.
inline constexpr std::string_view kMapSlotNew = "&New...";
inline constexpr std::string_view kMapSlotOpen = "&Open...";
inline constexpr std::string_view kMapSlotClose = "&Close...";
inline constexpr std::string_view kMapSlotInformation = "&Information... ";
inline constexpr std::string_view kMapSlotInstall = "In&stall a new map...";
inline constexpr std::string_view kMapSlotDelete = "&Delete a map...";
inline constexpr std::string_view kProjectNew = "&New...";
inline constexpr std::string_view kProjectOpen = "&Open...";
inline constexpr std::string_view kProjectInformation = "&Information...";
inline constexpr std::string_view kProjectClear = "&Clear...";
inline constexpr std::string_view kProjectDelete = "&Delete a Project...";
inline constexpr std::string_view kMapFileFilter = "Map Files: (*.mp1)|*.mp1|All Files (*.*)|*.*||";
inline constexpr std::string_view kMapArchiveFilter =
    "New Map Files: (*.zip)|*.zip|All Files (*.*)|*.*||";
inline constexpr std::string_view kProjectFileFilter =
    "Project Files: (*.PJ1)|*.PJ1|All Files (*.*)|*.*||";
inline constexpr std::string_view kProjectDeleteFilter =
    "Project Files: (*.pj1)|*.pj1|All Files (*.*)|*.*||";
inline constexpr std::string_view kCreateMapTitle = "Create a new map file:";
inline constexpr std::string_view kOpenMapTitle = "Open a map file:";
inline constexpr std::string_view kInstallMapTitle = "Install a map from disk to your computer:";
inline constexpr std::string_view kDeleteMapTitle = "Select A File To Delete:";
inline constexpr std::string_view kCreateProjectTitle = "Create a new project:";
inline constexpr std::string_view kOpenProjectTitle = "Open a project:";
inline constexpr std::string_view kDeleteProjectTitle = "Select A Project To Delete:";
inline constexpr std::string_view kMapNotIndexed = "Map file needs to be indexed before use.";
inline constexpr std::string_view kUseMapNow = "Do you want to use this map now?";
inline constexpr std::string_view kDeleteMapWarning =
    "WARNING: DELETING a map will permanently remove it from your computer! Proceed?";
inline constexpr std::string_view kClearProjectQuestion =
    "Do you want to clear all files,colors, and all settings for this project?";
inline constexpr std::string_view kDeleteProjectWarning =
    "WARNING: DELETING a project will permanently remove it from your computer! Proceed?";
inline constexpr std::string_view kSelectMapTitle = "Select a map file:";
// Map Parameters.
inline constexpr std::string_view kFileEditProtected = " File is EDIT protected.";

// The map information report.
inline constexpr char kMapInfoTitleFormat[] = "\t --- Map Data for \"%s\" ---";
inline constexpr char kMapInfoDescriptionFormat[] = "\t Description: %s";
inline constexpr std::string_view kMapInfoStreetsHeading = "\t --- Streets/lines ---";
inline constexpr std::string_view kMapInfoStreetsColumns =
    "\t Type               Lines   Address blocks";
inline constexpr char kMapInfoStreetRowFormat[] = "\t %-18s %5ld  %5ld";
inline constexpr std::string_view kMapInfoTotalsHeading = "\t --- Total Features ---";
inline constexpr char kMapInfoLinesFormat[] = "\t Lines:          %ld   (%ld deleted)";
inline constexpr char kMapInfoPointsFormat[] =
    "\t Points:         %ld  (%ld deleted) (%ld lost points)  ";
inline constexpr char kMapInfoNamesFormat[] = "\t Unique names:   %ld   (%ld deleted)";
inline constexpr char kMapInfoBlocksFormat[] = "\t Address blocks: %ld";
inline constexpr std::string_view kMapInfoNamesHeading = "\t --- Names in Use ---";
inline constexpr char kMapInfoStreetNamesFormat[] = "\t Lines:       %ld";
inline constexpr char kMapInfoPointNamesFormat[] = "\t Points:      %ld";
inline constexpr char kMapInfoBoundaryNamesFormat[] = "\t Boundaries:  %ld";
inline constexpr char kMapInfoZipNamesFormat[] = "\t Zip Codes:   %ld";
inline constexpr char kMapInfoFileSizeFormat[] = "\t Total filesize = %ld";
// The project information report.
inline constexpr std::string_view kProjectInfoTitle = "--- Project Information ---";
inline constexpr std::string_view kProjectInfoMapFiles = "Map Files";
inline constexpr char kProjectInfoMapFormat[] = "%d. %-20s %s";
inline constexpr std::string_view kProjectInfoReadOnly = "(READ ONLY) ";
inline constexpr std::string_view kProjectInfoReadWrite = "(READ/WRITE)";
inline constexpr char kProjectInfoDescriptionFormat[] = "     Description: %s";
inline constexpr char kProjectInfoLinesFormat[] = "     Lines: %ld,  (%ld sorted)";
inline constexpr char kProjectInfoPointsFormat[] = "     Points: %ld, (%ld sorted)";
inline constexpr char kProjectInfoNamesFormat[] = "     Unique names: %ld";
inline constexpr char kProjectInfoSortSizeFormat[] = "     Sort size = %ld";
inline constexpr char kProjectInfoAddressFormat[] = "     Address total = %ld";
inline constexpr char kProjectInfoEmptySlotFormat[] = "%d. ...";
inline constexpr char kProjectInfoRouteFormat[] = "Route filename: %s";
inline constexpr std::string_view kProjectInfoNoRoute = "No route file is in use.";

// Report and help.
inline constexpr std::string_view kHelpFileCannotBeFound = "Help file cannot be found.";
inline constexpr std::string_view kHelpInformationNotFound = "Help information not found.";
inline constexpr std::string_view kHelpContentsTitle = "--- Help Information Topics --- ";
// A text display program that was found but cannot start, or ended with a failure, on a report
// file; the start's error is the system's.
inline constexpr std::string_view kTextViewerWhere =
    "The text display program is set on the Options page \"Misc.\".";
inline std::string TextViewerCannotStart(std::string_view program, std::string_view file,
                                         std::string_view reason) {
    return "Can't start the text display program \"" + std::string(program) + "\" to show \"" +
           std::string(file) + "\": " + std::string(reason) + "\n" + std::string(kTextViewerWhere);
}
inline std::string TextViewerEndedWithStatus(std::string_view program, std::string_view file,
                                             int status) {
    return "The text display program \"" + std::string(program) + "\" failed on \"" +
           std::string(file) + "\": it ended with exit status " + std::to_string(status) + ".\n" +
           std::string(kTextViewerWhere);
}
inline std::string TextViewerCrashed(std::string_view program, std::string_view file) {
    return "The text display program \"" + std::string(program) + "\" failed on \"" +
           std::string(file) + "\": it crashed or was stopped.\n" + std::string(kTextViewerWhere);
}

// Pick list.
inline constexpr std::string_view kPickListTitle = "--- Select ---";
inline constexpr std::string_view kPickListLimit = "The list size is limited to approx. 32,767";

// Dialogs: the bound controls.
inline constexpr char kNumberRangeFormat[] = "The number must be between %9.3lf and %9.3lf";

// Map view: the redraw, its off-screen picture and the screen picture slots.
inline constexpr std::string_view kDrawingBoundaries = "Drawing boundaries...";
inline constexpr std::string_view kDrawingStreets = "Drawing streets...";
inline constexpr std::string_view kWideningStreets = "widening streets...";
inline constexpr std::string_view kStreetFillSkipped = "low memory: street fill pattern skipped";
inline constexpr std::string_view kDeleteObjectError = "DeleteObject error";
inline constexpr std::string_view kCreateCompatibleBitmapError = "CreateCompatibleBitmap error";
inline constexpr std::string_view kPictureFileNotFound = "Picture file not found";
inline constexpr std::string_view kBackgroundTooManyColours =
    "Image must have less than 256 colors";
inline constexpr std::string_view kSaveScreenPictureTitle = "Save Screen Picture";
inline constexpr std::string_view kEnterPictureDescription = "Enter a description of the picture:";
inline std::string DeletePictureQuestion(std::string_view description) {
    return "Do you want to delete picture \"" + std::string(description) + "\"?";
}
// A slot's Save, Restore and Delete items in the Draw menu: its letter and description.
inline std::string PictureMenuText(char letter, std::string_view description) {
    return std::string("&") + letter + ". " + std::string(description);
}
// Printing without a printer set up: where the page went.
inline std::string PrintedToFile(std::string_view path) {
    return "No printer is set up: the map was printed to the file " + std::string(path);
}
// The label drag tracker's status: client x, client y and the mouse event.
inline constexpr char kDragTrackFormat[] = "%d %d, %d";
// The visible width of the active view in status pane 1; `distance` as Units formats it.
inline std::string RangeText(std::string_view distance) {
    return "Range= " + std::string(distance);
}

// --- The map program's remote interface: input file, position lists, GPS map (remote/) ---

// Clearing a read-only GPS map (no leading blank, unlike the map editing message).
inline constexpr std::string_view kGpsMapEditProtected = "File is EDIT protected.";
// Logged for each command line of a command file while the program has no command
// interpreter; the file is deleted all the same, so its writer is not kept waiting.
inline std::string CommandNotRun(std::string_view line) {
    return "* Command not run: " + std::string(line);
}
// Logged once each time the input file's name comes to name something other than a regular
// file; it is then left untouched.
inline std::string InputFileIsALink(std::string_view path) {
    return "* Input file \"" + std::string(path) + "\" is a symbolic link: not read.";
}
inline std::string InputFileNotRegular(std::string_view path) {
    return "* Input file \"" + std::string(path) + "\" is not a regular file: not read.";
}
// A command file whose reading failed stays for the next tick, which runs it again.
inline constexpr std::string_view kCommandFileReadError =
    "* Command file read error: the file is kept and read again.";
// The replies of the command interpreter (app/command_file*.cpp) in the log: "-->" before a
// result, "*" before an error.
inline constexpr std::string_view kCommandEnd = "@END";
inline constexpr char kCommandXyFormat[] = "--> %ld %ld";
inline constexpr char kCommandLatLonFormat[] = "--> %.8lf %.8lf";
inline constexpr char kCommandDmsFormat[] = "--> %.0lf:%.0lf:%lf, %.0lf:%.0lf:%lf";
inline constexpr char kCommandWindowFormat[] = "--> %ld %ld %ld %ld";
inline constexpr char kCommandWidthFormat[] = "--> %.3lf";
inline constexpr std::string_view kCommandOk = "Ok";
inline constexpr std::string_view kCommandYes = "Yes";
inline constexpr std::string_view kCommandNo = "No";
inline constexpr std::string_view kCommandCancel = "Cancel";
inline std::string CommandFound(std::string_view text) {
    return "--> " + std::string(text);
}
inline std::string CommandMultipleAddress(std::string_view text) {
    return "* Multiple solutions --> " + std::string(text);
}
inline std::string CommandClosestAddress(std::string_view text) {
    return "* Closest Known Address --> " + std::string(text);
}
inline std::string CommandMultiplePoints(std::string_view text) {
    return "*Multiple solutions --> " + std::string(text);
}
inline std::string CommandPointNotFound(std::string_view name) {
    return "*\"" + std::string(name) + "\" not found.";
}
inline constexpr std::string_view kCommandRouteListTitle = "Route List -->";
inline constexpr char kCommandRouteStopFormat[] = "\"%-s\", %ld, %ld, %c";
inline constexpr char kCommandReportOptionsFormat[] =
    "--> %d%d%d%d%d%d %d %d %d %d %-4.2lf %-4.2lf";
inline constexpr std::string_view kCommandDataMissing = "* data missing error";
inline constexpr std::string_view kCommandDataFormat = "* data format error";
inline constexpr std::string_view kCommandAutosortAll = "--> Autosort all stops";
inline constexpr std::string_view kCommandAutosortKeepLast = "--> Autosort -preserve last stop";
inline constexpr std::string_view kCommandAutosortAllDefault = "--> Autosort ALL stops";
inline constexpr std::string_view kCommandSearchLarge = "--> Search method LARGE";
inline constexpr std::string_view kCommandSearchNormal = "--> Search method NORMAL";

// The replies and errors of the map list, view, picture, import and Autoplace commands.
inline constexpr std::string_view kPrintMapWithMenu = "--> Print Map -with menu";
inline constexpr std::string_view kPrintMapNoMenu = "--> Print Map -no menu";
inline constexpr std::string_view kImageSentToClipboard = "--> Map image sent to clipboard";
inline constexpr std::string_view kHighlightCleared = "--> Highlight cleared";
inline constexpr std::string_view kScrollUp = "--> Scroll UP";
inline constexpr std::string_view kScrollDown = "--> Scroll DOWN";
inline constexpr std::string_view kScrollLeft = "--> Scroll LEFT";
inline constexpr std::string_view kScrollRight = "--> Scroll RIGHT";
inline constexpr std::string_view kScrollFullScreen = "--> Scroll set to full screen";
inline constexpr std::string_view kScrollHalfScreen = "--> Scroll set to half screen";
inline constexpr std::string_view kDrawOverallMap = "--> Draw overall map";
inline constexpr std::string_view kUpdateMap = "--> Update map";
inline constexpr std::string_view kUpdateMapLabelsOnly = "--> Update map labels only";
inline constexpr std::string_view kEnterImportFileName = "* You must enter an import file name.";
inline constexpr std::string_view kFileIndexNotValid = "* File index is not valid.";
inline constexpr char kPointsLocatedFormat[] = "--> %ld points located";
inline constexpr char kLostPointsFormat[] = "--> %ld lost points";
inline constexpr char kImportCountsFormat[] =
    "--> %ld records written, %ld points located, %ld lost points";
inline constexpr char kAutoplaceSearchedFormat[] = "--> Total points searched: %ld";
inline constexpr char kAutoplaceLocatedFormat[] = "--> Total points located: %ld";
inline constexpr char kAutoplaceRemainingFormat[] = "--> Remaining lost points: %ld";

// --- Search and geocoding (search/) ---

// Titles of the result lists and reports.
inline constexpr std::string_view kNameSearchTitle = "--- Name Search ---";
inline constexpr std::string_view kCrossStreetsTitle = "--- Cross Streets ---";
inline constexpr std::string_view kPointSearchTitle = "--- Point Search ---";
inline constexpr std::string_view kPointGroupSearchTitle = "--- Point Group Search ---";
inline std::string SearchTitle(std::string_view text) {
    return "--- Search: \"" + std::string(text) + "\" ---";
}
inline std::string SearchTitle(std::string_view text, std::string_view detail) {
    return "--- Search: \"" + std::string(text) + "\", (" + std::string(detail) + ") ---";
}
inline std::string StreetListTitle(std::string_view zip) {
    return "--- Street list for zip code " + std::string(zip) + " ---";
}
inline std::string FoundMatchesTitle(int32_t count) {
    return "--- Found " + std::to_string(count) + " matche(s) ---";
}
inline std::string FoundMatches(int32_t count) {
    return "Found " + std::to_string(count) + " matche(s).";
}

// The outcome of an address search.
inline constexpr std::string_view kSearchStopped = "ESC key pressed or other error.";
inline std::string FoundAddress(std::string_view address) {
    return "Found: " + std::string(address);
}
inline std::string CantFindStreetName(std::string_view name, std::string_view type) {
    return "* Can't find name \"" + std::string(name) + " " + std::string(type) + "\".";
}
inline constexpr std::string_view kCantFindMatching = "* Can't find matching ";
inline constexpr std::string_view kMatchingNumber = "address number.";
inline constexpr std::string_view kMatchingZip = "zip code.";
inline constexpr std::string_view kMatchingPrefix = "street prefix N,S,E,W,...";
inline constexpr std::string_view kMatchingSuffix = "street suffix N,S,E,W,...";

// Zip code and point searches.
inline std::string ZipNotFound(std::string_view zip) {
    return "* Zip \"" + std::string(zip) + "\" not found.";
}
inline constexpr std::string_view kZip4CodeNotFound = "Zip+4 code not found";
inline constexpr std::string_view kZipCodeUnused = "Zip code not found (unused name)";
inline constexpr std::string_view kPointsNotFound = "* Point(s) not found.";

// Autoplace: the status report, its summary and the boxes of one point.
inline constexpr std::string_view kAutoplaceStatusTitle = "--- Autoplace Status ---";
inline constexpr std::string_view kAutoplaceCancelled = "* ESC key pressed -Autoplace cancelled.";
inline constexpr std::string_view kAutoplaceRule = "-----";
inline constexpr std::string_view kLogName = "Name: ";
inline constexpr std::string_view kLogAddress = "Address: ";
inline constexpr std::string_view kLogCity = "City: ";
inline constexpr std::string_view kLogState = "State: ";
inline constexpr std::string_view kLogZip = "Zip: ";
inline std::string AddressFieldsMissing(std::string_view name) {
    return "Address fields missing for " + std::string(name);
}
inline std::string AddressFieldMissing(std::string_view name) {
    return "Address field missing for " + std::string(name);
}
inline std::string MultipleSolutions(std::string_view text) {
    return "Multiple solutions: " + std::string(text);
}
inline std::string UsingClosestAddress(std::string_view text) {
    return "Using Closest Known Address --> " + std::string(text);
}
inline std::string CantOpenFileQuoted(std::string_view path) {
    return "Can't open file \"" + std::string(path) + "\"";
}
inline constexpr std::string_view kAddressFound = "Address found.";
inline constexpr std::string_view kAutoplaceResultsTitle = "--- Autoplace Search Results ---";
inline constexpr char kNumbersNotFoundFormat[] = "Address numbers not found  = %3ld";
inline constexpr char kNamesNotFoundFormat[] = "Street names not found     = %3ld";
inline constexpr char kZipsNotFoundFormat[] = "Zip codes not found        = %3ld";
inline constexpr char kSuffixNotFoundFormat[] = "Suffix not found (N,S,E,W) = %3ld";
inline constexpr char kPrefixNotFoundFormat[] = "Prefix not found (N,S,E,W) = %3ld";
inline constexpr char kMultipleMatchesFormat[] = "Multiple matches           = %3ld";
inline constexpr char kTotalSearchedFormat[] = "Total points searched = %ld ";
inline constexpr char kTotalFoundFormat[] = "Total points found = %ld ";
inline constexpr char kRemainingLostFormat[] = "Remaining lost points = %ld ";
// The Autoplace dialogs and their notice.
inline constexpr std::string_view kSelectMapToEdit = "* You need to select a map file to edit.";
inline constexpr std::string_view kViewSearchLog = "Would you like to view the search log?";
inline constexpr std::string_view kAutoplaceNoticeCaption = "AutoPlace Address Match Results";
inline constexpr char kNoticeSearchedFormat[] = "Total points searched: %ld";
inline constexpr char kNoticeLocatedFormat[] = "Total points located: %ld";
inline constexpr char kNoticeRemainingFormat[] = "Remaining lost points: %ld";
inline constexpr std::string_view kNoticeLostPointsFix = "Note: Remaining lost points can be fixed";
inline constexpr std::string_view kNoticeUseEditLost = "using EDIT LOST POINTS";

// Point import and export, street and line import and export.
inline std::string ImportFileNotFound(std::string_view path) {
    return "File \"" + std::string(path) + "\" not found.";
}
inline constexpr std::string_view kEnterFromToFiles =
    "* You must enter 'From' and 'To' file names first.";
inline constexpr char kPointsImportedFormat[] =
    "%ld records written, %ld points located, %ld lost points";
inline constexpr std::string_view kRunAutoplaceNow =
    "To display addresses on the map you will need to run Autoplace. Run it now?";
inline constexpr std::string_view kSelectImportFileTitle = "Select an Import File:";
inline constexpr std::string_view kImportFileFilter =
    "Import Files: (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr char kSampleFieldFormat[] = "Field #%d: \"%s\"";
inline constexpr std::string_view kSampleEtc = "etc...";
// A button that chooses a file or a map, before anything is chosen with it: its text in the
// dialog tables, and again once a dialog forgets the choice.
inline constexpr char kNothingChosen[] = "...";
inline constexpr std::string_view kCreateExportFileTitle = "Create a new Export File:";
inline constexpr std::string_view kExportFileFilter =
    "Export Files: (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr std::string_view kNeedMapWindow = "You need to have a map window open.";
inline constexpr std::string_view kEnterMapToExport = "You must enter a map file to export.";
inline constexpr std::string_view kEnterOutputFile = "You must enter an output file name.";
inline constexpr char kPointsExportedFormat[] = "Total points exported: %ld";
inline constexpr char kLinesExportedFormat[] = "Total streets/lines exported: %ld";
inline constexpr std::string_view kEnterImportAndSaveTo =
    "* You must enter an import file and a 'Save to' file first.";
inline constexpr std::string_view kLineImportCaption = "Street/Line Import";
inline constexpr char kLinesImportedFormat[] = "Imported %ld streets/lines.";
// The map tools named by the closing notice of the street and line import: this system's sort
// and index commands.
inline constexpr std::string_view kLineImportRunSort = "For best results, run vxmap sort and then";
inline constexpr std::string_view kLineImportRunIndex = "vxmap index on the map.";
inline constexpr std::string_view kLineImportBoundaries = "This will also complete boundary areas.";

// Edit Point and the information titles.
inline constexpr std::string_view kDefaultPointName = "no name";
inline constexpr std::string_view kDefaultPointType = "user";
inline std::string AskDeletePoint(std::string_view name) {
    return "Do you want to DELETE \"" + std::string(name) + "\"?";
}
inline constexpr std::string_view kMarkToMoveCaption = "Mark To Move";
inline constexpr std::string_view kMarkedForMoving = "This point now marked for moving.";
inline constexpr std::string_view kToCompleteMove = "To complete the move:";
inline constexpr std::string_view kMoveStep1 = "1. Go to the ID menu (on the main menu)";
inline constexpr std::string_view kMoveStep1b = "and select POINT.";
inline constexpr std::string_view kMoveStep2 = "2. Right click your mouse on any spot on the map";
inline constexpr std::string_view kTitleAddress = "Address: ";
inline constexpr std::string_view kTitleCity = "City:    ";
inline constexpr std::string_view kTitleState = "State:   ";
inline constexpr std::string_view kTitleZip = "Zip:     ";
// Map view: labels (label mode, Labels Select and the Label Editor).
inline constexpr std::string_view kLabelNotFound = "Label not found under cursor.";
inline constexpr std::string_view kLabelSelectTitle = "--- Label Select ---";
// The record counts of the automatic and the user label file in the Labels Select dialog.
inline constexpr char kLabelCountsFormat[] = "(%ld/%ld)";

// Map view: the identify tool and the map item menu.
inline constexpr std::string_view kMultipleLinesTitle = "Multiple lines under cursor - Select one?";
inline constexpr std::string_view kCircleCenterPoint = "Circle center point";
inline constexpr std::string_view kLatLongNotAvailable = "Lat/Long coordinates not available.";
inline constexpr char kStreetPickFormat2[] = "%s /%s (%s)";
inline constexpr char kStreetPickFormat1[] = "%s (%s)";
inline constexpr char kStreetResultFormat2[] = "%s /%s";
inline constexpr char kRangeTextFormat[] = "%ld - %ld, %ld - %ld %s";
inline constexpr char kXYTextFormat[] = "%ld, %ld";
inline constexpr char kLatLongDecimalFormat[] = "%.8lf, %.8lf";
inline constexpr char kDmsPairFormat[] = "%.0lf:%.0lf:%lf, %.0lf:%.0lf:%lf";
inline constexpr std::string_view kItemUserInformation = "User &Information...";
inline constexpr std::string_view kItemUserData = "User &Data...";
inline constexpr std::string_view kItemTechnical = "&Technical...";
inline constexpr std::string_view kItemAddToRoute = "Add to &Route...";
inline constexpr std::string_view kItemAddLabel = "Add &Label...";
inline constexpr std::string_view kItemEditPoint = "&Edit Point...";
inline constexpr std::string_view kItemCreatePoint = "&Create Point...";
inline constexpr std::string_view kItemMarkToMove = "&Mark to Move";
inline constexpr std::string_view kItemMovePointHere = "&Move Point To ...";
inline constexpr char kReportNameFormat[] = "Name: \t\"%s\"";
inline constexpr char kReportDisplayTypeFormat[] = "Display Type: \t\"%s\"";
inline constexpr char kReportCoordsFormat[] = "COORDS: \t%ld, %ld";
inline constexpr std::string_view kReportLatLongDegPrefix = "LAT/LONG(deg): \t";
inline constexpr char kReportLatLongDecFormat[] = "LAT/LONG(dec): \t%.8lf, %.8lf";
inline constexpr std::string_view kReportNoCoordinates = "LAT/LONG: \tCoordinates not available.";
inline constexpr std::string_view kStreetLineDataTitle = "--- Street/Line Data ---";
inline constexpr char kReportPrimaryNameFormat[] = "Primary Name: \t\"%s\"";
inline constexpr char kReportSecondaryNameFormat[] = "Secondary Name: \t\"%s\"";
inline constexpr char kReportPrefixFormat[] = "Prefix: \t%s";
inline constexpr char kReportSuffixFormat[] = "Suffix: \t%s";
inline constexpr char kReportTypeFormat[] = "Type: \t\"%s\"";
inline constexpr char kReportLeftAddressFormat[] = "left  address: \t%ld \tto \t%ld";
inline constexpr char kReportRightAddressFormat[] = "right address: \t%ld \tto \t%ld";
inline constexpr char kReportLeftZipFormat[] = "zip code (left): \t%s";
inline constexpr char kReportRightZipFormat[] = "zip code (right): \t%s";
inline constexpr std::string_view kStatusClosed = "Status:\tCLOSED";
inline constexpr std::string_view kStatusOneWay = "Status:\tONE WAY";
inline constexpr std::string_view kStatusTwoWay = "Status:\tTWO WAY";
inline constexpr char kReportGradeFormat[] = "Grade: \t%d%%";
inline constexpr char kReportExitLevelFormat[] = "exit level: \t%d \tto \t%d";
inline constexpr char kReportXYFormat[] = "X,Y: \t%ld, %ld, %ld, %ld";
inline constexpr std::string_view kReportLatLong0Prefix = "Lat,Long0: \t";
inline constexpr std::string_view kReportLatLong1Prefix = "Lat,Long1: \t";
inline constexpr std::string_view kMarkToMoveLine4 = "Leave this menu and right click your ";
inline constexpr std::string_view kMarkToMoveLine5 = "mouse on any spot on the map";
inline constexpr std::string_view kNoPointMarked = "No point has been marked to move...";
inline std::string MovePointQuestion(std::string_view name) {
    return "Do you want to MOVE the point \"" + std::string(name) + "\"?";
}
// Map view: the Search menu, its dialogs and the Point Group Search window.
inline std::string NameNotFound(std::string_view name) {
    return "\"" + std::string(name) + "\" not found.";
}
inline std::string NotFoundInPointInformation(std::string_view words) {
    return "* \"" + std::string(words) + "\" not found in point information.";
}
inline std::string CantOpenFileStarred(std::string_view path) {
    return "* Can't open file \"" + std::string(path) + "\"";
}
inline constexpr std::string_view kSearchPointInfoTitle = "--- Search Point Info ---";
inline constexpr std::string_view kSelectPointStyleTitle = "Select a point style:";
inline constexpr std::string_view kSelectSearchFile = "You need to select a search file...";
inline constexpr std::string_view kSearchLatLongNotAvailable =
    "* Lat/Long coordinates not available.";
inline constexpr std::string_view kSearchLatLongInvalid = "* Lat/Long parameters invalid.";
inline constexpr std::string_view kSearchLatitudeInvalid = "* Latitude number invalid.";
inline constexpr std::string_view kSearchLongitudeInvalid = "* Longitude number invalid.";
inline constexpr std::string_view kSearchCantConvert = "* Can't convert to X,Y coordinates.";
inline constexpr char kCrossStreetFormat[] = "%s / %s";
// A line of point information that holds the words: point name, the line.
inline constexpr char kInfoMatchFormat[] = "%s --> \"%s\" ";
// The remote address search: the given text (address, zip) and the two log lines.
inline constexpr char kAddressGivenFormat[] = "%s,%s";
inline constexpr char kAddressFoundLogFormat[] = "--> %s";
inline constexpr char kAddressPointLogFormat[] = "--> %ld %ld";
inline constexpr char kLatLongTextFormat[] = "%s, %s";
inline constexpr std::string_view kSendToRoute = "Add to &Route...";
inline constexpr std::string_view kSendToLabel = "Add &Label...";
inline constexpr std::string_view kListResults = "&List results";
inline constexpr std::string_view kDisplayResults = "&Display results";
inline constexpr std::string_view kAddResultsToRoute = "&Add to route";
inline constexpr std::string_view kBoundarySelectCaption = "Boundary Select";
inline constexpr std::string_view kBoundarySelectPrompt =
    "Enter the name of a boundary (or leave blank):";
// The Travel Route dialog: a stop's line, the stop count, the Autosort and stop popups and the
// renaming of a stop.
inline constexpr char kRouteStopLineFormat[] = "%c %-s";
inline constexpr char kTotalStopsFormat[] = "Total Stops: %d";
inline constexpr std::string_view kAutosortAll = "Sort &All stops";
inline constexpr std::string_view kAutosortKeepLast = "Preserve &last stop point";
inline constexpr std::string_view kStopEditName = "Edit &Name";
inline constexpr std::string_view kStopDelete = "&Delete Stop";
inline constexpr std::string_view kEditStopNameCaption = "Edit Travel Stop Name:";
// The Travel Report dialog's unit labels: currency per distance ("$/mile(s)").
inline constexpr char kCostUnitFormat[] = "%s/%s";

// --- Routing: the travel route and Autoroute (route/) ---

inline constexpr std::string_view kMustLoadProject =
    "You must load or create a project file (see FILES menu).";
inline constexpr std::string_view kCreatingNewFile = "Creating new file...";
// A path record (from 0) that names a stop the stop file does not hold: the path is used up to
// the record before it.
inline std::string RoutePathCut(std::string_view pathFile, int32_t record, int16_t stop,
                                std::string_view stopFile) {
    return "Damaged route file: " + std::string(pathFile) + ": path record " +
           std::to_string(record) + " names stop " + std::to_string(stop) + ", which " +
           std::string(stopFile) + " does not hold; the path is cut before it.";
}
inline constexpr std::string_view kNotEnoughMemoryLines = "Not enough memory available -ln.";
inline constexpr std::string_view kNotEnoughMemoryLineStates = "Not enough memory available -Ln1.";
inline constexpr std::string_view kNotEnoughMemoryNodes = "Not enough memory available -Nd.";
inline constexpr std::string_view kTooManyLineStates = "Too many lines in Autoroute area. -Ln1";
inline constexpr std::string_view kTooManyLineIds = "Too many line ID's in Autoroute area.";
inline constexpr std::string_view kTooManyGraphLines = "Too many lines in Autoroute area. -Ln0";
inline constexpr std::string_view kTooManyNodes = "Too many nodes in Autoroute area.";
inline constexpr std::string_view kTooManyAreaLines = "Too many lines in Autoroute area.";
inline constexpr std::string_view kCantFindStartingNode = "Can't find starting node.";
inline constexpr std::string_view kCantFindEndingNode = "Can't find ending node.";
inline constexpr std::string_view kCantFindReturnPath = "Can't find valid return path";
inline constexpr std::string_view kTryingSmallerArea = "Trying smaller search area...";
inline constexpr std::string_view kTryingLargerArea = "Trying larger search area...";
inline constexpr std::string_view kRouteAreaTooLarge = "Route area too large for memory...";
inline constexpr std::string_view kCantFindTravelPath = "Can't find complete travel path.";
inline constexpr std::string_view kOneMomentPlease = "One moment please...";
inline constexpr std::string_view kTestingSearchArea = "Testing search area... ";
inline constexpr std::string_view kLoadingSearchArea = "Loading search area... ";
inline constexpr std::string_view kCompletingRoute = "Completing route...";
inline constexpr std::string_view kSavingRoute = "Saving route...";
// Progress of a leg's search; `lines` is the number of lines in the routing graph.
inline std::string CalculatingRoute(int32_t lines) {
    return "Calculating route... (" + std::to_string(lines) + ")";
}

// The travel report: its lines, the directions and turns (short in columns, long in sentences),
// the unit names and the total block.
inline constexpr char kReportStartFormat[] = "START: %s";
inline constexpr char kReportStopFormat[] = "STOP: %s";
inline constexpr std::string_view kReportTurnHeader = "Turn:";
inline constexpr std::string_view kReportDirHeader = "Dir:";
inline constexpr std::string_view kReportDistHeader = "Dist:";
inline constexpr std::string_view kReportSpeedHeader = "Sp:";
inline constexpr std::string_view kReportStreetHeader = "Street:";
inline constexpr const char* kDirectionShort[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
inline constexpr const char* kDirectionLong[8] = {"north", "northeast", "east", "southeast",
                                                  "south", "southwest", "west", "northwest"};
// By k = 1 .. 8 (index k - 1): from a hard right turn round to a turn of 180.
inline constexpr const char* kTurnShort[8] = {"HR", "R", "SR", "-", "SL", "L", "HL", "180"};
inline constexpr const char* kTurnLong[8] = {
    "Hard turn right",  "Turn right", "Slight turn right", "Continue",
    "Slight turn left", "Turn left",  "Hard turn left",    "Turn 180"};
inline constexpr char kReportGoFormat[] = "Go %s,";
inline constexpr char kReportDistanceFormat[] = " %s %s";
inline constexpr char kReportSpeedFormat[] = " (%s %s)";
inline constexpr char kReportStreetFormat[] = " on %s.";
inline constexpr char kReportStopNameFormat[] = " Stop: %s";
inline constexpr const char* kReportDistanceName = "mile(s)";
inline constexpr const char* kReportSpeedName = "mph";
inline constexpr const char* kReportCurrencyName = "$";
inline constexpr char kReportTotalTitleFormat[] = "---  Travel Total: %s ---";
inline constexpr char kReportTotalDistanceFormat[] = "Distance: %-.3lf  %s.";
inline constexpr char kReportTotalTimeFormat[] = "Time:     %-d hr(s), %-.2lf min. ( = %-.3lf hrs)";
inline constexpr char kReportTotalFuelFormat[] = "Fuel Usage: %-.2lf gallons = %-.2lf liter(s).";
inline constexpr char kReportTotalCostFormat[] = "Cost:    %s%-.2lf";
inline constexpr std::string_view kReportTotalEnd = "--------------------------";

// --- Fleetor, the position server (posserver/) ---

inline constexpr std::string_view kFleetorCaption = "Fleetor";
inline constexpr std::string_view kFleetorWindowTitle = "Untitled - Fleetor";
inline constexpr std::string_view kFleetorReady = "Ready";

// Boxes.
inline constexpr std::string_view kErrorWritingFleetorIni = "Error writing Fleetor.ini";
inline constexpr std::string_view kErrorStartingClientSocket = "Error starting Client Socket";
inline constexpr char kErrorStartingSocketFormat[] = "Error Starting Socket, error %d";
inline constexpr std::string_view kTcpMapServerNotResponding =
    "TCP Map Server not responding, \n Try again? (Ensure that the mapping program is started)";
inline constexpr std::string_view kSetupChangesNextStart =
    "Any changes made here will be reflected next time you choose: \nFILE | Start UDP Server";
inline constexpr std::string_view kPleaseNote = "Please Note";

// Files that cannot be written (logged, and shown once).
inline std::string SharingViolationAccessing(std::string_view path) {
    return "Sharing violation while accessing " + std::string(path) + ".";
}
inline std::string AccessDenied(std::string_view path) {
    return "Access to " + std::string(path) + " was denied.";
}
inline std::string PathNotFound(std::string_view path) {
    return std::string(path) + " was not found.";
}
inline std::string UnexpectedErrorAccessing(std::string_view path) {
    return "An unexpected error occurred while accessing " + std::string(path) + ".";
}
inline constexpr std::string_view kAddressPointsFailed = "db_file_name failed opening";

// The log.
inline constexpr char kServerStartingFormat[] = "Server process starting on port %d";
inline constexpr std::string_view kSocketCreated = "Socket Successfully Created";
// Built without printf: the server writes both lines for every datagram.
inline std::string Received(int64_t count, std::string_view address, int port) {
    std::string line;
    line.reserve(64);
    line += "RxData= ";
    line += std::to_string(count);
    line += ", IP Addr = ";
    line += address;
    line += ", Port = ";
    line += std::to_string(port);
    return line;
}
inline std::string ReceivedData(std::string_view text) {
    std::string line;
    line.reserve(7 + text.size());
    line += "Data = ";
    line += text;
    return line;
}
inline constexpr std::string_view kIncorrectDataFormat = "Incorrect Data Format";
inline constexpr std::string_view kDataResent = "Data ReSent";
inline constexpr std::string_view kProblemResendingData = "Problem Resending Data";
inline constexpr std::string_view kTcpMapServerNotReading =
    "TCP Map Server not reading, Data Dropped";
inline constexpr std::string_view kTableOpened = "Table opened Successfully";
inline constexpr std::string_view kTableOpenFailed = "Table Open Failed!!!";
inline constexpr std::string_view kCurrentLocationTableOpened = "Current Location table opened";
inline constexpr std::string_view kCurrentTableOpenFailed = "Current Table Open failed!";
inline constexpr std::string_view kCannotAddRecord = "Cannot Add Record, CanAppend() failed";
// Logged when a datagram for the database cannot be read; its record is stored all the same.
inline constexpr std::string_view kIncorrectDataFormatStored = "Incorrect Data format";
inline constexpr std::string_view kNoLocationFieldsModified = "No Location Fields modified";
inline constexpr std::string_view kDatabaseUpdated = "Database Updated";
inline constexpr std::string_view kNoRecordsChanged = "No Records Changed";
inline constexpr std::string_view kOpeningCurrentTable = "Opening Current Table";
// Why a table could not be opened or written: the data source, the table and the driver's text
// (never the connection string). Logged once for each new reason.
inline constexpr char kTableErrorFormat[] = "Data source %s, table \"%s\": %s";
// The connection to a data source was lost and is made again.
inline constexpr char kReconnectedFormat[] = "Data source %s reconnected";
// Rows of "Incoming Data" that wait for the database (posserver/store/row_queue.h): one line when
// rows begin to wait and one when the database has caught up, the count of waiting rows in the
// status bar meanwhile.
inline constexpr std::string_view kRowsWaiting = "Rows waiting for the database";
inline constexpr char kRowsCaughtUpFormat[] = "Database caught up: %lld waiting rows stored";
inline constexpr char kRowsWaitingStatusFormat[] = "%lld rows waiting for the database";
// The spool file that keeps them (its name is the first value).
inline constexpr char kSpoolRecoveredFormat[] =
    "%lld rows kept in %s by the last run wait for the database";
inline constexpr char kSpoolDamagedFormat[] = "%s: %lld damaged bytes at byte %lld skipped";
inline constexpr char kSpoolMoreDamageFormat[] = "%s: %lld more damaged parts skipped, %lld bytes";
inline constexpr char kSpoolUnreadableFormat[] =
    "%s cannot be read: the rows it keeps are not stored";
inline constexpr char kSpoolUnwritableFormat[] =
    "%s cannot be written: waiting rows are kept in memory only";
// Rows stored from the spool could not be marked finished in it (the disk cannot be written).
inline constexpr char kSpoolUnmarkedFormat[] =
    "%s cannot be marked: rows stored from it may be stored again at the next start";
inline constexpr char kSpoolFullFormat[] =
    "%s is full (%lld MiB): new rows are not kept until the database takes rows again";
inline constexpr char kRowsMemoryFullFormat[] =
    "%lld rows wait in memory: new rows are not kept until the database takes rows again";
// Standard error at the start (not the log view, whose lines stay as they were): the server
// socket's receive buffer, asked and granted, in bytes.
inline constexpr char kReceiveBufferFormat[] = "Fleetor: receive buffer %lld bytes (asked %lld)\n";

// --- kvthost, the serial GPS host (serialhost/) ---

inline constexpr std::string_view kKvthostCaption = "kvthost";
inline constexpr std::string_view kKvtHostTitle = "KVT RS232 Host";
inline constexpr std::string_view kKvtRawDataButton = "Raw Data";
inline constexpr std::string_view kKvtStartButton = "Start";
inline constexpr std::string_view kKvtStopButton = "Stop";
inline constexpr std::string_view kKvtQuitButton = "Quit";
// The port given on the command line (or /dev/ttyS0) cannot be opened.
inline std::string KvtPortMissing(std::string_view port) {
    return std::string(port) +
           ": not available. Start kvthost with the port of the GPS receiver: kvthost PORT";
}

// The mode line of the display.
inline constexpr std::string_view kKvtModeNormal = "Normal";
inline constexpr std::string_view kKvtModeRaw = "Raw Data";
inline constexpr std::string_view kKvtModeStopped = "Stopped";

}  // namespace texts
