/*
 * Adds points at a free slot or at the end and supplies the y key and swap for the Sortable order
 * on the point file.
 */
#include "mapdata/mp4_file.h"

int32_t Mp4File::Add(const PointRecord& rec, uint16_t reuse) {
    return AddAt(reuse == 1 ? FindFree() : header_.recordCount, rec);
}

int32_t Mp4File::FindFree() {
    const int32_t count = header_.recordCount;
    PointRecord point;
    // Deleted points below the sorted count are not offered for reuse.
    for (int32_t i = header_.sortedCount > 0 ? header_.sortedCount : 0; i < count; ++i) {
        if (!ReadCached(i, point)) return -1;
        if (point.IsDeleted()) return i;
    }
    return count;
}

int32_t Mp4File::Key(int32_t i) {
    PointRecord point;
    Read(i, point);
    return point.y;
}

void Mp4File::Swap(int32_t i, int32_t j) {
    PointRecord a, b;
    if (!Read(i, a) || !Read(j, b)) return;  // never write back a point that was not read
    Write(i, b);
    Write(j, a);
}
