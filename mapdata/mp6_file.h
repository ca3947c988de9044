// The ZIP+4 file of a map (.MP6): Mp6Header (64 bytes) followed by Zip4Records (8 bytes), read
// through a cache of 32 records; record i belongs to address block i of the .MP2 file. Maps of
// older versions have no .MP6 file or fewer records than blocks. Reads past the end fail.
#pragma once

#include <cstdint>

#include "mapdata/part_file.h"
#include "mapdata/part_headers.h"
#include "mapdata/zip4_record.h"

class Mp6File : public PartFile<Mp6Header, Zip4Record, 32, PastCount::Refuse> {
  public:
    // Writes at count and raises it: the new count, -1 on failure.
    int32_t Append(const Zip4Record& rec);
    // 0 for n < 0; appends cleared records while the count is <= n, then writes record n.
    int16_t WriteAt(int32_t n, const Zip4Record& rec);
};
