// The point file of a map (.MP4): Mp4Header (64 bytes) followed by PointRecords (28 bytes),
// read through a cache of 32 points. Reads past the end fail; a write past the count is
// refused (a damaged point link must not grow the file to that size). Sortable by key = y.
#pragma once

#include <cstdint>

#include "mapdata/part_file.h"
#include "mapdata/part_headers.h"
#include "mapdata/point_record.h"
#include "mapdata/sortable.h"

class Mp4File : public PartFile<Mp4Header, PointRecord, 32, PastCount::Refuse>, public Sortable {
  public:
    // Writes the point at FindFree() (reuse 1) or at the count; writing at the count raises
    // it. The index written, -1 on failure.
    int32_t Add(const PointRecord& rec, uint16_t reuse);
    // First deleted point from the sorted count on; the count when none; -1 on a read failure.
    int32_t FindFree();

    int32_t Count() override { return header_.recordCount; }
    int32_t Key(int32_t i) override;
    void Swap(int32_t i, int32_t j) override;
};
