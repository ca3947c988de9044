#include "mapdata/mp1_file.h"

#include <cstdlib>

Mp1File::Mp1File() {
    Setup(&header_, sizeof(Mp1Header), sizeof(LineRecord), CACHE_RECORDS);
}

Mp1File::~Mp1File() {
    Close();
}

void Mp1File::InitHeader() {
    header_ = Mp1Header();
}

int32_t Mp1File::ClampRead(int32_t n) const {
    const int32_t last = header_.recordCount - 1;
    return n > last ? last : n;
}

int16_t Mp1File::Read(int32_t n, LineRecord& rec) {
    if (n < 0 || (n = ClampRead(n)) < 0 || !Bfile::Read(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp1File::ReadCached(int32_t n, LineRecord& rec) {
    if (n < 0 || (n = ClampRead(n)) < 0 || !Bfile::ReadCached(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp1File::Write(int32_t n, const LineRecord& rec) {
    if (n < 0) return 0;
    if (n > header_.recordCount) n = header_.recordCount;
    return Bfile::Write(n, &rec);
}

int16_t Mp1File::Append(const LineRecord& rec) {
    if (!Bfile::Write(header_.recordCount, &rec)) return 0;
    header_.recordCount = header_.recordCount + 1;
    MarkHeaderDirty();
    return 1;
}

int32_t Mp1File::Key(int32_t i) {
    LineRecord line;
    Read(i, line);
    return KeyOf(line);
}

int32_t Mp1File::KeyOf(const LineRecord& line) const {
    const int32_t y1 = line.y1;
    const int32_t y2 = line.y2;
    if (std::llabs(static_cast<int64_t>(y2) - y1) > header_.sortSize) return 0;
    return y1 > y2 ? y1 : y2;
}

void Mp1File::Swap(int32_t i, int32_t j) {
    LineRecord a, b;
    if (!Read(i, a) || !Read(j, b)) return;  // never write back a line that was not read
    Write(i, b);
    Write(j, a);
}
