// The three files of the host, in the current folder: "gps.tmp" (the line being written),
// "gps.gps" (the finished line that the map program reads and deletes) and "gps.log" (every
// written line).
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kTempFile = "gps.tmp";
inline constexpr const char* kPositionFile = "gps.gps";
inline constexpr const char* kLogFile = "gps.log";

// Each write below never waits on its files: those that stand for a pipe or a socket are not
// written (a pipe would keep the host waiting for its reader, and a line would never reach the
// map program through it), and the result names each of them, a message and CR LF apiece;
// empty when none.

// Empties "gps.log" (creating it when missing).
[[nodiscard]] std::string ClearGpsLog();

// Writes `line` to "gps.tmp", appends it to "gps.log" and renames "gps.tmp" to "gps.gps".
// The rename fails while "gps.gps" still exists (the map program has not read the previous
// line): the line then waits in "gps.tmp" until the next written line replaces it. A
// "gps.tmp" that could not be written whole is not renamed, so the map program never reads
// a broken line.
[[nodiscard]] std::string WriteFix(std::string_view line);
