/*
 * Opens a map's info text for update, counts its entries, and appends each new entry's mark at the
 * end, numbering entries from that count.
 */
#include "mapdata/info_writer.h"

#include "mapdata/info_entry_rewrite.h"
#include "mapdata/map_file.h"

int16_t InfoWriter::Open(MapFile& map) {
    entries_ = -1;
    if (!TextFile::Open(map.InfoFileName(), "rb+", platform::OpenRule::RegularOnly)) return 0;
    entries_ = map.CountInfoEntries();
    return entries_ >= 0 ? 1 : 0;
}

int32_t InfoWriter::BeginEntry() {
    if (!IsOpen() || entries_ < 0) return -1;
    SeekEnd();
    if (!WriteLine(info_entry_rewrite::ENTRY_MARK)) return -1;
    // The index is taken before the increment, so a file opened with 3 entries gives 3 to its next
    // entry.
    return entries_++;
}
