/*
 * Adds names at a free slot or at the end, searching free slots from the first editable index.
 */
#include "mapdata/mp3_file.h"

int32_t Mp3File::Add(const NameRecord& rec, uint16_t reuse) {
    return AddAt(reuse == 1 ? FindFree() : header_.recordCount, rec);
}

int32_t Mp3File::FindFree() {
    const int32_t count = header_.recordCount;
    NameRecord name;
    for (int32_t i = header_.firstEditable > 0 ? header_.firstEditable : 0; i < count; ++i) {
        // A failed read gives -1, so Add writes nothing.
        if (!ReadCached(i, name)) return -1;
        if (name.Text().empty()) return i;
    }
    return count;
}
