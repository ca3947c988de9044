// The part files of one map, bound to one map's file set at a time, and the operations on a
// whole file set: create, open, close, and the paired access to an address block (.MP2) and
// its ZIP+4 add-ons (.MP6). The map set derives from this and adds its twelve slots.
//
// A map is six files that share a base name: .MP1 lines, .MP2 address blocks, .MP3 names,
// .MP4 points, .MP5 point information text, .MP6 ZIP+4 add-ons. The part files are named
// base + ".mp1" .. ".mp6" when created or opened; the path resolver matches any case.
#pragma once

#include <cstdint>
#include <string>

#include "mapdata/address_block_record.h"
#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"
#include "mapdata/mp6_file.h"
#include "mapdata/zip4_record.h"

class MapFile {
  public:
    // The first line of every .MP5 text.
    static constexpr const char* INFO_BANNER = "VEXMOOR ROADATLAS MP5";

    Mp1File& Mp1() { return mp1_; }
    Mp2File& Mp2() { return mp2_; }
    Mp3File& Mp3() { return mp3_; }
    Mp4File& Mp4() { return mp4_; }
    Mp6File& Mp6() { return mp6_; }

    // Creates the six files of a new map, each part file holding only its default header and
    // the .MP5 text its banner line. `name` (a buffer of 256) is made the base name in place.
    // Stops at the first failure with 0 (files created so far stay).
    int16_t Create(char* name);
    // Binds the part files to an existing map and reads their headers. A map that an import did
    // not finish is first put back as it was before that import, and the program told
    // (PutBackUnfinishedImport, NoticeUnfinishedImport); one that cannot be put back (read-only,
    // a copy that does not go back) is not opened: 0. An older map without .MP6 gets an empty
    // one, after the message "Adding empty ZIP4 map file (.MP6) to older version.". The .MP5
    // text is opened by its readers and writers when they need it.
    // Every record count is checked against the records its file holds before anything is
    // sized or walked from it: a negative count fails the open with a message naming the
    // file; a count past the records held is cut to them in memory and said once a run for
    // each file and count (the map set opens a map again at each selection); sorted counts
    // are cut into 0 .. count. With `keepOpen` the part files' handles stay open (the map set
    // makes a map current so, holding its share mode), else they are closed again.
    int16_t Open(char* name, uint32_t access, uint32_t share, bool keepOpen = false);
    // 1 when the last Open cut a header's record count to the records its file holds.
    int16_t CountsCut() const { return countsCut_; }
    // Closes the five part files; dirty headers are written.
    void Close();
    // 1 when name + ".mp1" exists; 0 for an empty name.
    static int16_t Exists(const char* name);

    // Cached reads of block n and its ZIP+4 record. A map whose .MP6 holds fewer records than
    // blocks (made before ZIP+4 add-ons, then given an empty .MP6) has no add-ons for those
    // blocks: the ZIP+4 record comes back cleared and the block is still read.
    int16_t ReadAddressBlock(int32_t n, AddressBlockRecord& block, Zip4Record& zip4);
    // Writes block n (0 <= n <= the block count), then its ZIP+4 record, padding the .MP6.
    int16_t WriteAddressBlock(int32_t n, const AddressBlockRecord& block, const Zip4Record& zip4);
    // Writes both records at the block count and raises it: the new index, -1 on failure.
    int32_t AppendAddressBlock(const AddressBlockRecord& block, const Zip4Record& zip4);
    // The address block of line `line` (0 .. line count - 1), created and linked to the line
    // when it has none: the block's index, -1 on failure.
    int32_t GetAddressBlock(int32_t line, AddressBlockRecord& block, Zip4Record& zip4);

    // The current map's information text: the .MP1 path without its extension + ".MP5".
    std::string InfoFileName() const;
    // Lines of the .MP5 text that begin with "*---"; -1 when it is missing or cannot be read.
    int32_t CountInfoEntries() const;
    // Adds a point with a new point name (kind 1, cut to 29 characters) to the current map and
    // widens the map's bounding box: the point's index, -1 on failure. An empty name becomes
    // "no name" and an empty display type code "none", in the caller's strings too. reuse 1
    // takes a free name slot and a deleted point slot when there is one.
    int32_t AddPoint(int32_t x, int32_t y, std::string& name, std::string& typeCode,
                     uint16_t reuse);

  private:
    Mp1File mp1_;
    Mp2File mp2_;
    Mp3File mp3_;
    Mp4File mp4_;
    Mp6File mp6_;
    int16_t countsCut_ = 0;
};
