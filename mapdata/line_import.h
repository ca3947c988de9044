// The street and line import: reads a comma-separated text of street, line and boundary
// segments and appends them to the current map of a map set through the street editor. The
// segments form the map's unsorted tail; the map is sorted and indexed afterwards.
//
// The text holds 25 fields per segment, read strictly in sequence (line ends are not looked
// at, so a record with a field too many or too few shifts every later one); text fields may be
// enclosed in double quotes, which are dropped, and a comma inside them belongs to the field:
//
//   1 name 1 text (29 characters kept)     12-15 left from, left to, right from, right to
//   2 name 1 kind (0 street, 1 point,      16 direction prefix, 17 direction suffix (2 kept)
//     2 boundary, 3 ZIP code)              18 left ZIP, 19 right ZIP (7 characters kept)
//   3 name 1 reserved byte (low 8 bits)    20-23 end 1 and end 2: x1, y1, x2, y2 in map units
//   4 name 2 text                                (decimal numbers, truncated), or in the
//   5 name 2 kind, 6 name 2 reserved byte        latitude/longitude form lat1, lon1, lat2, lon2
//     (replace fields 2 and 3 when name 2        (decimal degrees or degrees:minutes:seconds)
//     is not empty)                        24 left ZIP+4 add-on, 25 right ZIP+4 add-on (4 kept)
//   7 line type 0..31
//   8 grade (low 4 bits), 9 exit level at end 1, 10 at end 2, 11 traffic code (low 2 bits)
//
// Numbers are read as decimal integers after leading blanks, with a sign.
#pragma once

#include <cstdint>
#include <string_view>

class MapSet;

// What an import did: the number of segments that it left in the map, and whether it read the
// whole file. It did not when the file could not be opened (no message) or is no regular file (a
// device, a pipe, a socket or a folder: reported, not read), when the map's files could not be
// copied first, at a record it could not take or a write that failed, and when the program was
// asked to end (platform::StopRequested, after the record being read). An import that is not
// complete leaves the map as it was (count 0), unless putting it back failed (said).
struct LineImportResult {
    int32_t count = 0;
    bool complete = false;
};

// Appends the segments of the import file `path` to the current map of `mapSet` and widens
// the map's bounds by the box of what was added. With latLong set, fields 20-23 are latitudes
// and longitudes converted with the map's projection; a map whose header gives no projection
// has them read as X,Y. Existing names of the map are reused.
//
// The import stops at a record that it cannot take, with an error naming the record's line of
// the file and why: a record that the end of the file cuts short (blanks, empty lines and one
// DOS end-of-file mark, Ctrl-Z, after the last record are the end of the file), a latitude or
// longitude that cannot be read or converted (latitude/longitude form), a line type outside
// 0..31, a name kind outside 0..3, or a write to the map that failed. A segment with an end at a 0
// coordinate or with equal ends is passed over.
//
// All or nothing: the part files that the import writes are copied beside them before it reads a
// record (import_copies.h) and put back when it stops, or when its writes cannot be made lasting
// (a sync or the removal of the copies fails), the map's slot then selected again; the error's
// next line says "The map is as it was before the import.". When the copies cannot be made the
// import does not start. Copies of an import that did not finish, found here (they came after
// the map was opened, which puts such a map back), put the map back as its opener does, said
// through NoticeUnfinishedImport, and the import goes on. A map that cannot be put back is half
// imported and leaves its slot, said once: an import's error names the segments added and the
// copies to rename.
[[nodiscard]] LineImportResult ImportLines(std::string_view path, int16_t latLong, MapSet& mapSet);
