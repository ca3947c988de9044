// The name file of a map (.MP3): Mp3Header (128 bytes) followed by NameRecords (56 bytes),
// read through a cache of 64 names. A name with an empty text is a free slot. Reads past the
// last name read the last name, writes past the count write at the count.
#pragma once

#include <cstdint>

#include "mapdata/name_record.h"
#include "mapdata/part_file.h"
#include "mapdata/part_headers.h"

class Mp3File : public PartFile<Mp3Header, NameRecord, 64, PastCount::Clamp> {
  public:
    // Writes the name at FindFree() (reuse 1) or at the count; writing at the count raises
    // it. The index written, -1 on failure.
    int32_t Add(const NameRecord& rec, uint16_t reuse);
    // First name with an empty text from the first editable index on; the count when none;
    // -1 on a read failure.
    int32_t FindFree();
};
