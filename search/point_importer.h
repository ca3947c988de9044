// The point import: one point per record of a comma-separated text file (an address list from a
// spreadsheet, a point export), added to the current map of a map set with its name, display
// type, position and up to seven information lines taken from fields chosen by number
// (PointImportSettings, kept in the project). Records without a usable position become lost
// points at (0, 0), which Autoplace can place later from their address lines.
//
// Import file: one record per line (CR LF, or LF alone; the last line may lack its line end),
// fields separated by commas, a field may be enclosed in double quotes (a comma inside belongs
// to it), each field keeps its first 95 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mapdata/import_point.h"
#include "mapdata/text_file.h"

class MapSet;
struct PointImportSettings;

class PointImporter {
  public:
    static constexpr uint16_t kFieldLimit = 95;
    // Information lines filled from the Address, City, State and Zip Code fields; the fields of
    // "include all" follow them.
    static constexpr int kAddressLines = 4;

    // Imports every record of the file `path` into the current map of `mapSet` (the caller
    // selects it first) and adds the number of records without a position to `lostCount`.
    // Records without a type field get `defaultType`. The number of records read; 0 when the
    // map's information text cannot be opened for appending or the file is missing ("File
    // \"%s\" not found." through ErrorBox), is no regular file (a device, a pipe, a socket or a
    // folder: reported, nothing read) or cannot be opened. A request to end the program
    // (platform::StopRequested) ends the import after the record being read.
    int32_t ImportFile(std::string_view path, const PointImportSettings& settings, MapSet& mapSet,
                       int32_t& lostCount, std::string_view defaultType);

  private:
    // Adds the record that starts at `offset`; true when it has no position.
    bool ImportRecord(int32_t offset);
    // Writes `text` as information line `line` (from 1), after lines of one blank up to it.
    void WriteInfoLineAt(int line, std::string_view text);
    // Field n of the record at `offset` into `field`: false for n = 0 or a field the record
    // does not have.
    bool Field(int16_t n, int32_t offset, std::string& field);

    ImportPoint point_;
    const PointImportSettings* settings_ = nullptr;
    TextFile file_;
    uint16_t infoLines_ = 0;
    std::string defaultType_;
};
