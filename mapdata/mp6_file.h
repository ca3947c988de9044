// The ZIP+4 file of a map (.MP6): Mp6Header (64 bytes) followed by Zip4Records (8 bytes), read
// through a cache of 32 records; record i belongs to address block i of the .MP2 file. Maps of
// older versions have no .MP6 file or fewer records than blocks.
#pragma once

#include <cstdint>

#include "mapdata/bfile.h"
#include "mapdata/part_headers.h"
#include "mapdata/zip4_record.h"

class Mp6File : public Bfile {
  public:
    static constexpr int16_t CACHE_RECORDS = 32;

    Mp6File();
    ~Mp6File() override;

    void InitHeader() override;
    Mp6Header& Header() { return header_; }
    const Mp6Header& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    // 0 with a cleared record for n < 0 or a failed read.
    int16_t Read(int32_t n, Zip4Record& rec);
    int16_t ReadCached(int32_t n, Zip4Record& rec);
    // Writes at count and raises it: the new count, -1 on failure.
    int32_t Append(const Zip4Record& rec);
    // 0 for n < 0; appends cleared records while the count is <= n, then writes record n.
    int16_t WriteAt(int32_t n, const Zip4Record& rec);

  private:
    Mp6Header header_;
};
