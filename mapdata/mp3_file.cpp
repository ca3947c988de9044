#include "mapdata/mp3_file.h"

Mp3File::Mp3File() {
    Setup(&header_, sizeof(Mp3Header), sizeof(NameRecord), CACHE_RECORDS);
}

Mp3File::~Mp3File() {
    Close();
}

void Mp3File::InitHeader() {
    header_ = Mp3Header();
}

int32_t Mp3File::ClampRead(int32_t n) const {
    const int32_t last = header_.recordCount - 1;
    return n > last ? last : n;
}

int16_t Mp3File::Read(int32_t n, NameRecord& rec) {
    if (n < 0 || (n = ClampRead(n)) < 0 || !Bfile::Read(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp3File::ReadCached(int32_t n, NameRecord& rec) {
    if (n < 0 || (n = ClampRead(n)) < 0 || !Bfile::ReadCached(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp3File::Write(int32_t n, const NameRecord& rec) {
    if (n < 0) return 0;
    if (n > header_.recordCount) n = header_.recordCount;
    return Bfile::Write(n, &rec);
}

int32_t Mp3File::Add(const NameRecord& rec, uint16_t reuse) {
    const int32_t index = reuse == 1 ? FindFree() : header_.recordCount;
    if (index < 0 || !Write(index, rec)) return -1;
    if (index == header_.recordCount) {
        header_.recordCount = header_.recordCount + 1;
        MarkHeaderDirty();
    }
    return index;
}

int32_t Mp3File::FindFree() {
    const int32_t count = header_.recordCount;
    NameRecord name;
    for (int32_t i = header_.firstEditable > 0 ? header_.firstEditable : 0; i < count; ++i) {
        if (!ReadCached(i, name)) return -1;
        if (name.Text().empty()) return i;
    }
    return count;
}
