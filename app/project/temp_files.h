// The numbered temporary files "VX000000.TMP" ... "VX000099.TMP" used by the report file, pick
// lists, the highlight list, automatic labels and Autoroute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kTempFileNames = 100;           // VX000000.TMP .. VX000099.TMP
inline constexpr int kTempFilesCleanedAtStart = 25;  // VX000000.TMP .. VX000024.TMP

// The first name folder + "VX" + n as six digits + ".TMP", n = 0 .. 99, that does not exist
// yet (a separator is put between folder and name unless the folder ends in one): 1 with the
// name, or 0 with an empty name when all 100 exist. It only chooses the name: two calls with
// no file created between them give the same name. Callers pass g_StartDir.
int16_t MakeTempFileName(std::string_view folder, std::string& name);

// Deletes the leftovers VX000000.TMP .. VX000024.TMP of an earlier run from the program folder.
// Called once when the main frame is created; a second instance never runs, so none of them
// is in use.
void DeleteOldTempFiles();
