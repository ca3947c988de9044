// The address-block file of a map (.MP2): Mp2Header (64 bytes) followed by AddressBlockRecords
// (36 bytes), read through a cache of 8 blocks. Block i has its ZIP+4 add-ons in record i of
// the .MP6 file. Reads past the end fail; a write past the count is refused (a damaged block
// link must not grow the file to that size).
#pragma once

#include <cstdint>

#include "mapdata/address_block_record.h"
#include "mapdata/part_file.h"
#include "mapdata/part_headers.h"

class Mp2File : public PartFile<Mp2Header, AddressBlockRecord, 8, PastCount::Refuse> {
  public:
    // First block (from 0, cached reads) whose owner line is negative; -1 when none.
    int32_t FindFree();
};
