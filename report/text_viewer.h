// The text display program that shows report files. It is started with the file as its one
// argument, never through a shell, and not waited for. A program that cannot be found on this
// system (the stored default "Notepad.exe" of Windows installations) is replaced by the
// desktop's own viewer, "xdg-open" with the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where `program` is found: a name with a folder is resolved as a stored path and must be an
// executable file; a bare name is looked up in PATH. Empty when not found.
std::string FindTextViewer(std::string_view program);

// Starts the viewer (or the desktop's viewer) on `file`; 1 when a program started. Failing to
// start gives no message.
int16_t StartTextViewer(std::string_view program, std::string_view file);
