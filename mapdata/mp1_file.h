// The line file of a map (.MP1): Mp1Header (512 bytes) followed by LineRecords (42 bytes),
// read through a cache of 128 lines. Sortable by key = the higher y of the two ends, or 0 for a
// line taller than the header's sort size.
#pragma once

#include <cstdint>

#include "mapdata/bfile.h"
#include "mapdata/line_record.h"
#include "mapdata/mp1_header.h"
#include "mapdata/sortable.h"

class Mp1File : public Bfile, public Sortable {
  public:
    static constexpr int16_t CACHE_RECORDS = 128;

    Mp1File();
    ~Mp1File() override;  // writes a dirty header while the header member still lives

    void InitHeader() override;
    Mp1Header& Header() { return header_; }
    const Mp1Header& Header() const { return header_; }

    // n < 0: a cleared line and 0. n above count - 1 reads the last line. Direct read.
    int16_t Read(int32_t n, LineRecord& rec);
    // The same through the cache.
    int16_t ReadCached(int32_t n, LineRecord& rec);
    // 0 for n < 0; n above count writes at count. The count is not changed.
    int16_t Write(int32_t n, const LineRecord& rec);
    // Writes at count; on success the count grows by 1.
    int16_t Append(const LineRecord& rec);

    int32_t Count() override { return header_.recordCount; }
    // The key of line i, read directly.
    int32_t Key(int32_t i) override;
    // The key of a line: max(y1, y2), or 0 when abs(y2 - y1) exceeds the sort size.
    int32_t KeyOf(const LineRecord& line) const;
    void Swap(int32_t i, int32_t j) override;

  private:
    int32_t ClampRead(int32_t n) const;

    Mp1Header header_;
};
