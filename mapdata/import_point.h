// Adds imported points, one at a time, to the current map together with their information
// entries: Open; per point Reset, set the position (map units, or latitude and longitude),
// name and display type code, WriteInfoLine for each information line, AddToMap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mapdata/info_writer.h"
#include "mapdata/point_record.h"

class MapFile;

class ImportPoint {
  public:
    // Keeps the map, opens its information writer (0 on failure) and resets.
    int16_t Open(MapFile& map);
    // A cleared point (no name, no entry), no latitude and longitude, an empty name.
    void Reset();
    // Closes the information writer, so that the text is whole on the disk for its readers
    // (Autoplace may run right after an import). 0 when what it still held could not be written.
    int16_t Close();

    void SetPosition(int32_t x, int32_t y);
    void SetLatLong(double lat, double lon);  // 0.0 = none
    void SetName(std::string_view name);      // at most 99 characters kept
    void SetTypeCode(std::string_view code);  // at most 8 characters kept

    // Writes one information line; the first line of a point begins its entry. 0 when the
    // entry cannot be begun (the line is then not written either, so that it cannot join the
    // entry of the point before) or the line cannot be written. A text beginning "*---" is
    // kept from reading as a marker (info_entry_rewrite::WriteEntryLine).
    int16_t WriteInfoLine(std::string_view text);
    // 0 when the point has a position (x and y both non-zero) or can be placed from its
    // latitude and longitude; else 1.
    int16_t HasNoPosition() const;
    // Adds the point to the current map, placed by the map's own projection when it has only
    // latitude and longitude (a point with neither is added at 0, 0: no position), and links
    // its information entry. 1, or 0 when the point could not be added. Point() then holds the
    // position it was given.
    int16_t AddToMap();

    const PointRecord& Point() const { return point_; }
    const std::string& Name() const { return name_; }

  private:
    MapFile* map_ = nullptr;
    InfoWriter writer_;
    PointRecord point_;
    std::string name_;
    double lat_ = 0.0;
    double lon_ = 0.0;
    uint16_t entryStarted_ = 0;
};
