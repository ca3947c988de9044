// Sorting of a map's line file (.MP1) and point file (.MP4) by key, descending, with every
// reference to a moved record rewritten to the record's new index.
//
// The order is the one Sortable::SortWithProgress gives on the file itself (the same partition
// on the same keys, with the same countdown in status pane 0), but the partition runs on the
// keys held in memory. Where the records fit within the in-memory limit (twice the file's
// records), the file is then read whole, put in order in memory and written back in one
// sequential write; otherwise each record is moved once, straight to its place, one read and
// one write each. The address block owners and the names are fixed in runs of records, one read
// and at most one write per run. Memory besides: about 30 bytes a line or 12 a point, and 8
// bytes a name.
//
// After the lines moved, the chain of every indexed name (a street or boundary name with a
// first item) is linked again over its live lines in increasing index order, and its first item
// is the first of them (-1 when none is left, so that indexing treats it as a name to index).
// Other next links and the owner of every address block follow their line to its new index.
// After the points moved, the first item of every point name follows its point.
//
// Both give 1, or 0 when memory is short or a record cannot be read before anything moved (the
// files are then left as they were, after a message; a header counting more lines, points or
// names than the file holds is refused so, before memory is taken for the count), or when a
// read or write fails while the records move (the record file shows that failure). A negative
// name count holds no name.
#pragma once

#include <cstdint>

// The most memory, in bytes, that completing a map (the sort and the index build) takes for a
// file's records at once; a map that needs more is sorted and indexed through the files. Tests
// set 0 to force that way.
inline constexpr int64_t DEFAULT_IN_MEMORY_MAP_LIMIT = int64_t{4} << 30;
void SetInMemoryMapLimit(int64_t bytes);
int64_t InMemoryMapLimit();

class Mp1File;
class Mp2File;
class Mp3File;
class Mp4File;

int16_t SortLineFile(Mp1File& lines, Mp2File& blocks, Mp3File& names);
int16_t SortPointFile(Mp4File& points, Mp3File& names);
