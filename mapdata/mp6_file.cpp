/*
 * Appends ZIP+4 records and writes at any index by padding with cleared ones.
 */
#include "mapdata/mp6_file.h"

int32_t Mp6File::Append(const Zip4Record& rec) {
    if (AddAt(header_.recordCount, rec) < 0) return -1;
    return header_.recordCount;
}

int16_t Mp6File::WriteAt(int32_t n, const Zip4Record& rec) {
    if (n < 0) return 0;
    const Zip4Record cleared;
    // Count 3, n 5: appends records 3, 4 and 5, then writes 5.
    while (header_.recordCount <= n) {
        if (Append(cleared) < 0) return 0;
    }
    return Write(n, rec);
}
