// Removes or replaces one entry of a map's .MP5 point information text.
//
// The text is line 1 a banner, then the information titles, then the entries: entry n (from 0)
// is the n-th line that begins with "*---" and the lines after it up to the next such line. A
// rewrite first renames the text to the map's backup file (base name + ".BAK", replacing an
// older one) and then writes a new text from that copy. Lines are copied whole, whatever their
// length, and written with CR LF: a long line is never split, so no piece of one can turn into
// a "*---" line and shift the entries. When the new text cannot be written, the copy is put
// back in place, so a failed rewrite leaves the text as it was.
//
// Every line of an entry's own text, whoever writes it, goes through WriteEntryLine: a text that
// begins "*---" is stored with a blank in front, so that only an entry's marker begins with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextFile;

namespace info_entry_rewrite {

// The line that begins each entry.
inline constexpr const char* ENTRY_MARK = "*---";

// 1 when the line begins with "*---".
bool IsEntryMark(std::string_view line);
// Writes one text line of an entry and CR LF; a text that begins "*---" gets a blank in front,
// or it would end the entry and shift every later one. false when the write fails.
bool WriteEntryLine(TextFile& out, std::string_view text);
// Lines of the text that begin with "*---"; -1 when it is missing or cannot be opened.
int32_t CountEntries(const std::string& infoPath);

// Removes the text of entry n: its marker stays and takes the text of entry n + 1, so every
// later entry moves down by one (when n is the last entry, an empty entry n remains). 1 at once
// for n < 0; 0 when the text is missing or has no entry n (the text is left unchanged), or the
// rewrite fails.
int16_t DeleteEntry(const std::string& infoPath, const std::string& backupPath, int32_t n);
// Replaces the lines of entry n by every line of the text file `textPath`; n equal to the
// entry count appends a new entry. 0 for n < 0, when the text file cannot be opened, when the
// information text is missing or has fewer than n entries (left unchanged), or the rewrite
// fails.
int16_t WriteEntry(const std::string& infoPath, const std::string& backupPath,
                   const std::string& textPath, int32_t n);

// Replaces the information titles (the lines between the banner and the first "*---" line) by
// `titles`, one line each (an empty title as an empty line; a title beginning "*---" gets a
// blank in front, or it would end the titles). 0 when the text is missing, cannot be renamed to
// the backup or the rewrite fails (the text is then put back as it was).
int16_t WriteTitles(const std::string& infoPath, const std::string& backupPath,
                    const std::vector<std::string>& titles);

}  // namespace info_entry_rewrite
