/*
 * Appends lines and supplies the key and swap that the Sortable order works on for the line file.
 */
#include "mapdata/mp1_file.h"

#include <cstdlib>

int16_t Mp1File::Append(const LineRecord& rec) {
    return AddAt(header_.recordCount, rec) >= 0 ? 1 : 0;
}

int32_t Mp1File::Key(int32_t i) {
    LineRecord line;
    Read(i, line);
    return KeyOf(line);
}

int32_t Mp1File::KeyOf(const LineRecord& line) const {
    const int32_t y1 = line.y1;
    const int32_t y2 = line.y2;
    // The difference is taken in 64 bits, since ends near INT32_MIN and INT32_MAX would overflow
    // int32.
    if (std::llabs(static_cast<int64_t>(y2) - y1) > header_.sortSize) return 0;
    return y1 > y2 ? y1 : y2;
}

void Mp1File::Swap(int32_t i, int32_t j) {
    LineRecord a, b;
    if (!Read(i, a) || !Read(j, b)) return;  // never write back a line that was not read
    Write(i, b);
    Write(j, a);
}
