// The two folders all file names of the map program are built from. Both are normally the
// folder the program was started in, since the program never changes its current folder.
#pragma once

#include <string>
#include <string_view>

// The current folder at program load: every temporary file goes there.
extern std::string g_StartDir;
// The current folder when the main frame is created, always ending in a separator: every
// program file ("Vx32.set", "Default.PJ1", the default log, macro and input files ...).
extern std::string g_ProgramDir;

inline constexpr size_t kMaxPath = 255;  // longest path a record field holds

// g_StartDir := the current folder (at most 255 characters).
void InitStartDir();
// g_ProgramDir := the current folder (at most 255 characters) and a separator when it does
// not end in one.
void InitProgramDir();

// A file name in the program folder, cut to 255 characters.
std::string ProgramPath(std::string_view name);

// Deletes the temporary files "VX000000.TMP" .. "VX000024.TMP" that an earlier run left in the
// program folder (temporary names go up to "VX000099.TMP", Tools::MakeTempFileName). Called
// once when the main frame is created; a second instance never runs, so none is in use.
void DeleteOldTempFiles();
