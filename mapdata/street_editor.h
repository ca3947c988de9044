// The work record through which the street and line import appends segments to the current
// map of a map set. The caller fills the templates from one imported segment, calls AddSegment
// and clears the templates for the next one; at the end GetBounds gives the box of everything
// added, for the map's header. The segments form the unsorted tail of the line file: the map is
// sorted and indexed afterwards.
//
// Per segment the ZIP texts and names are found in the name list or added to it and to the end
// of the .MP3 file together; a segment with address data gets an address block and its ZIP+4
// record; then the line is appended.
//
// For a map that already holds names, seed the name list first (NameList().AddMapNames()) so
// that entry i of the list stays name record i and existing names are reused.
#pragma once

#include <cstdint>

#include "mapdata/address_block_record.h"
#include "mapdata/compressed_name_list.h"
#include "mapdata/line_record.h"
#include "mapdata/name_record.h"
#include "mapdata/point_record.h"
#include "mapdata/zip4_record.h"

class MapFile;

class StreetEditor {
  public:
    explicit StreetEditor(MapFile& map);
    StreetEditor(const StreetEditor&) = delete;
    StreetEditor& operator=(const StreetEditor&) = delete;

    // Clears the five templates and empties the four texts.
    void Clear();
    // Appends the segment of the templates. Nothing for an end with a 0 coordinate or for equal
    // ends. Stops at the first failed read or write (the record file shows it) with false: the
    // map then holds part of the segment.
    [[nodiscard]] bool AddSegment();
    // The box of all ends added (all 0 while nothing was added).
    void GetBounds(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    CompressedNameList& NameList() { return nameList_; }

    // Templates, set by the caller. line: type, flags and both ends; block: house numbers,
    // prefix and suffix; name: the kind (0 street, 2 boundary) and reserved byte given to the
    // segment's new names; zip4: the left and right add-ons.
    LineRecord line;
    AddressBlockRecord block;
    NameRecord name;
    PointRecord point;
    Zip4Record zip4;
    char leftZip[8];
    char rightZip[8];
    char name1[30];
    char name2[30];

  private:
    // The index of the ZIP code text, added as a kind-3 name when the list does not hold it; -1
    // when the name cannot be added.
    int32_t ZipIndex(const char* zip);
    // The index of a name of the segment with the template's kind, added when the list does not
    // hold it; the name's box takes in the segment's ends. -1 on a failed read or write.
    int32_t LineNameIndex(const char* text);
    // Appends the name record to the .MP3 file and then its entry to the name list; -1 with no
    // entry added when the record cannot be written.
    int32_t AddName(const NameRecord& rec);

    MapFile& map_;
    CompressedNameList nameList_;
    int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};
