#include "mapdata/mp4_file.h"

Mp4File::Mp4File() {
    Setup(&header_, sizeof(Mp4Header), sizeof(PointRecord), CACHE_RECORDS);
}

Mp4File::~Mp4File() {
    Close();
}

void Mp4File::InitHeader() {
    header_ = Mp4Header();
}

int16_t Mp4File::Read(int32_t n, PointRecord& rec) {
    if (n < 0 || !Bfile::Read(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp4File::ReadCached(int32_t n, PointRecord& rec) {
    if (n < 0 || !Bfile::ReadCached(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp4File::Write(int32_t n, const PointRecord& rec) {
    if (n < 0 || n > header_.recordCount) return 0;
    return Bfile::Write(n, &rec);
}

int32_t Mp4File::Add(const PointRecord& rec, uint16_t reuse) {
    const int32_t index = reuse == 1 ? FindFree() : header_.recordCount;
    if (index < 0 || !Write(index, rec)) return -1;
    if (index == header_.recordCount) {
        header_.recordCount = header_.recordCount + 1;
        MarkHeaderDirty();
    }
    return index;
}

int32_t Mp4File::FindFree() {
    const int32_t count = header_.recordCount;
    PointRecord point;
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
