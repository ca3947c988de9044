#include "mapdata/mp6_file.h"

Mp6File::Mp6File() {
    Setup(&header_, sizeof(Mp6Header), sizeof(Zip4Record), CACHE_RECORDS);
}

Mp6File::~Mp6File() {
    Close();
}

void Mp6File::InitHeader() {
    header_ = Mp6Header();
}

int16_t Mp6File::Read(int32_t n, Zip4Record& rec) {
    if (n < 0 || !Bfile::Read(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp6File::ReadCached(int32_t n, Zip4Record& rec) {
    if (n < 0 || !Bfile::ReadCached(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int32_t Mp6File::Append(const Zip4Record& rec) {
    if (!Bfile::Write(header_.recordCount, &rec)) return -1;
    header_.recordCount = header_.recordCount + 1;
    MarkHeaderDirty();
    return header_.recordCount;
}

int16_t Mp6File::WriteAt(int32_t n, const Zip4Record& rec) {
    if (n < 0) return 0;
    const Zip4Record cleared;
    while (header_.recordCount <= n) {
        if (Append(cleared) < 0) return 0;
    }
    return Bfile::Write(n, &rec);
}
