// Reader of a map's point information text (.MP5): the banner line, the information titles,
// then one entry per point that has information: a line beginning "*---" followed by the
// entry's text lines. Entry n is the n-th line that begins "*---" (from 0) and the lines after
// it. Lines are told apart by their start, so that the entries are numbered as the rest of the
// program counts them; a line longer than 99 characters is given in pieces of 99 by successive
// calls, and no line is ever held whole, however long.
#pragma once

#include <cstdint>

#include "mapdata/text_file.h"

class InfoReader : public TextFile {
  public:
    // Opens the .MP5 text of the map (any map part file name or the base name), "rb".
    // "Can't open file: %s" is reported unless `quiet` (for callers with a message of their own).
    int16_t Open(const char* mapName, bool quiet = false);
    // Positions the reader just after the "*---" line of entry n: 1, or 0 when the file has no
    // entry n (or n < 0). Rewinds first when entry n is not ahead of the current entry.
    int16_t SeekEntry(int32_t n);
    // The next line of the current entry: 1 with the text. At the next entry's "*---" line the
    // file is left at that line's start and the buffer empty: 0; 0 at the end of the file.
    // buffer: at least TextFile::kLimit characters.
    int16_t ReadLine(char* buffer);
    // Reads the text from its start, line by line: a negative counter restarts (counter 0,
    // rewind, skip the banner). 0 at the end or at a "*---" line; else 1 and counter + 1.
    int16_t NextLine(int32_t& counter, char* buffer);

    int32_t CurrentEntry() const { return current_; }

  private:
    void Restart();  // rewinds to before the banner
    // Passes over what is left of a line given in part.
    void SkipRestOfLine();
    // The next piece of at most 99 characters: of the line begun before, else of a new line
    // (isMark tells whether that line begins "*---"). 0 at the end.
    int16_t NextPiece(char* buffer, bool& isMark);

    int32_t current_ = -1;  // -1 = before the first entry
    bool midLine_ = false;  // a line longer than one piece has been given in part
};
