// The three files of the host, in the current folder: "gps.tmp" (the line being written),
// "gps.gps" (the finished line that the map program reads and deletes) and "gps.log" (every
// written line).
#pragma once

#include <string_view>

inline constexpr const char* kTempFile = "gps.tmp";
inline constexpr const char* kPositionFile = "gps.gps";
inline constexpr const char* kLogFile = "gps.log";

// Empties "gps.log" (creating it when missing). False when it cannot be written.
bool ClearGpsLog();

// Writes `line` to "gps.tmp", appends it to "gps.log" and renames "gps.tmp" to "gps.gps".
// The rename fails while "gps.gps" still exists (the map program has not read the previous
// line): the line then waits in "gps.tmp" until the next written line replaces it. A
// "gps.tmp" that could not be written whole is not renamed, so the map program never reads
// a broken line. Returns true when the line reached "gps.gps".
bool WriteFix(std::string_view line);
