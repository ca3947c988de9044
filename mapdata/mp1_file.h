// The line file of a map (.MP1): Mp1Header (512 bytes) followed by LineRecords (42 bytes),
// read through a cache of 128 lines. Reads past the last line read the last line, writes past
// the count write at the count. Sortable by key = the higher y of the two ends, or 0 for a
// line taller than the header's sort size.
#pragma once

#include <cstdint>

#include "mapdata/line_record.h"
#include "mapdata/mp1_header.h"
#include "mapdata/part_file.h"
#include "mapdata/sortable.h"

class Mp1File : public PartFile<Mp1Header, LineRecord, 128, PastCount::Clamp>, public Sortable {
  public:
    // Writes at count; on success the count grows by 1.
    int16_t Append(const LineRecord& rec);

    int32_t Count() override { return header_.recordCount; }
    // The key of line i, read directly.
    int32_t Key(int32_t i) override;
    // The key of a line: max(y1, y2), or 0 when abs(y2 - y1) exceeds the sort size.
    int32_t KeyOf(const LineRecord& line) const;
    void Swap(int32_t i, int32_t j) override;
};
