/*
 * Scans blocks through the cache, stopping at the first failed read, for a free one.
 */
#include "mapdata/mp2_file.h"

int32_t Mp2File::FindFree() {
    AddressBlockRecord block;
    for (int32_t i = 0; ReadCached(i, block); ++i) {
        if (block.owner < 0) return i;
    }
    return -1;
}
