// printf-style formatting into a std::string, for the report, list and log lines that the
// program writes with the C library's formats (in the "C" locale the programs run with).
#pragma once

#include <string>

namespace platform {

// The whole text `format` makes of the arguments, however long.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
