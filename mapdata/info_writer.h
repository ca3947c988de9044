// Appends point information entries to the current map's .MP5 text: a "*---" line, then the
// entry's lines, each ended by CR LF.
#pragma once

#include <cstdint>

#include "mapdata/text_file.h"

class MapFile;

class InfoWriter : public TextFile {
  public:
    // Opens the current map's .MP5 text "rb+" ("Can't open file: %s" when it is missing) and
    // counts its entries: 1, or 0 when it cannot be opened or read.
    int16_t Open(MapFile& map);
    // Writes a "*---" line at the end: the new entry's index, -1 when the write fails.
    int32_t BeginEntry();
    // WriteLine (the text and CR LF) is TextFile's; the lines of an entry's text go through
    // info_entry_rewrite::WriteEntryLine, which keeps them from reading as a "*---" line.

    int32_t EntryCount() const { return entries_; }

  private:
    int32_t entries_ = -1;  // entries in the file when opened plus those begun since
};
