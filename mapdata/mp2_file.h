// The address-block file of a map (.MP2): Mp2Header (64 bytes) followed by AddressBlockRecords
// (36 bytes), read through a cache of 8 blocks. Block i has its ZIP+4 add-ons in record i of
// the .MP6 file.
#pragma once

#include <cstdint>

#include "mapdata/address_block_record.h"
#include "mapdata/bfile.h"
#include "mapdata/part_headers.h"

class Mp2File : public Bfile {
  public:
    static constexpr int16_t CACHE_RECORDS = 8;

    Mp2File();
    ~Mp2File() override;

    void InitHeader() override;
    Mp2Header& Header() { return header_; }
    const Mp2Header& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    // 0 with a cleared block for n < 0 or a failed read (also past the end: no clamping).
    int16_t Read(int32_t n, AddressBlockRecord& rec);
    int16_t ReadCached(int32_t n, AddressBlockRecord& rec);
    // Writes block n for 0 <= n <= count; the count is not changed. A larger n is refused
    // (0): a damaged block link must not grow the file to that size.
    int16_t Write(int32_t n, const AddressBlockRecord& rec);
    // First block (from 0, cached reads) whose owner line is negative; -1 when none.
    int32_t FindFree();

  private:
    Mp2Header header_;
};
