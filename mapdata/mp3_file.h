// The name file of a map (.MP3): Mp3Header (128 bytes) followed by NameRecords (56 bytes),
// read through a cache of 64 names. A name with an empty text is a free slot.
#pragma once

#include <cstdint>

#include "mapdata/bfile.h"
#include "mapdata/name_record.h"
#include "mapdata/part_headers.h"

class Mp3File : public Bfile {
  public:
    static constexpr int16_t CACHE_RECORDS = 64;

    Mp3File();
    ~Mp3File() override;

    void InitHeader() override;
    Mp3Header& Header() { return header_; }
    const Mp3Header& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    // n < 0: a cleared name and 0. n above count - 1 reads the last name. Direct read.
    int16_t Read(int32_t n, NameRecord& rec);
    int16_t ReadCached(int32_t n, NameRecord& rec);
    // 0 for n < 0; n above count writes at count. The count is not changed.
    int16_t Write(int32_t n, const NameRecord& rec);
    // Writes the name at FindFree() (reuse 1) or at the count; writing at the count raises
    // it. The index written, -1 on failure.
    int32_t Add(const NameRecord& rec, uint16_t reuse);
    // First name with an empty text from the first editable index on; the count when none;
    // -1 on a read failure.
    int32_t FindFree();

  private:
    int32_t ClampRead(int32_t n) const;

    Mp3Header header_;
};
