#include "mapdata/mp2_file.h"

Mp2File::Mp2File() {
    Setup(&header_, sizeof(Mp2Header), sizeof(AddressBlockRecord), CACHE_RECORDS);
}

Mp2File::~Mp2File() {
    Close();
}

void Mp2File::InitHeader() {
    header_ = Mp2Header();
}

int16_t Mp2File::Read(int32_t n, AddressBlockRecord& rec) {
    if (n < 0 || !Bfile::Read(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp2File::ReadCached(int32_t n, AddressBlockRecord& rec) {
    if (n < 0 || !Bfile::ReadCached(n, &rec)) {
        rec.Clear();
        return 0;
    }
    return 1;
}

int16_t Mp2File::Write(int32_t n, const AddressBlockRecord& rec) {
    if (n < 0 || n > header_.recordCount) return 0;
    return Bfile::Write(n, &rec);
}

int32_t Mp2File::FindFree() {
    AddressBlockRecord block;
    for (int32_t i = 0; ReadCached(i, block); ++i) {
        if (block.owner < 0) return i;
    }
    return -1;
}
