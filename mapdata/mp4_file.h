// The point file of a map (.MP4): Mp4Header (64 bytes) followed by PointRecords (28 bytes),
// read through a cache of 32 points. Sortable by key = y.
#pragma once

#include <cstdint>

#include "mapdata/bfile.h"
#include "mapdata/part_headers.h"
#include "mapdata/point_record.h"
#include "mapdata/sortable.h"

class Mp4File : public Bfile, public Sortable {
  public:
    static constexpr int16_t CACHE_RECORDS = 32;

    Mp4File();
    ~Mp4File() override;

    void InitHeader() override;
    Mp4Header& Header() { return header_; }
    const Mp4Header& Header() const { return header_; }

    // 0 with a cleared point for n < 0 or a failed read.
    int16_t Read(int32_t n, PointRecord& rec);
    int16_t ReadCached(int32_t n, PointRecord& rec);
    // Writes point n for 0 <= n <= count; the count is not changed. A larger n is refused
    // (0): a damaged point link must not grow the file to that size.
    int16_t Write(int32_t n, const PointRecord& rec);
    // Writes the point at FindFree() (reuse 1) or at the count; writing at the count raises
    // it. The index written, -1 on failure.
    int32_t Add(const PointRecord& rec, uint16_t reuse);
    // First deleted point from the sorted count on; the count when none; -1 on a read failure.
    int32_t FindFree();

    int32_t Count() override { return header_.recordCount; }
    int32_t Key(int32_t i) override;
    void Swap(int32_t i, int32_t j) override;

  private:
    Mp4Header header_;
};
