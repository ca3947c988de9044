// Installing a map from an archive: the program folder's script "vx-run.sh" unpacks the archive
// into the program folder, where the map's part files are then found under the archive's name.
#pragma once

#include <string>
#include <string_view>

// The script that unpacks a map archive, in the program folder.
inline constexpr const char* kInstallScriptName = "vx-run.sh";

// Runs the program folder's install script with the archive's path and the program folder as
// its two arguments, and waits for it to end. The script is started directly with an argument
// list, never through a shell, so blanks, ';' and quotes in the archive's name are only
// characters. False when the script could not be started or did not end normally with 0; the
// caller checks the map it was to install either way.
bool RunInstallScript(std::string_view archive);

// The map an archive installs: the program folder joined with one separator to the archive's
// file name, less a ".zip" ending in any case ("/maps/City.ZIP" -> "<program folder>City").
std::string InstalledMapName(std::string_view archive);
