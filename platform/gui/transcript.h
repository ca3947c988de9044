// The transcript of a black-box run: one line per box, dialog, status text and scripted step,
// appended to a file and flushed at once so that a test sees every line even if the program
// is killed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/stdio_file.h"

namespace platform::gui {

class Transcript {
  public:
    // Opens (appending) the file; an empty path or a file that cannot be opened writes nothing.
    void Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes one line; a line break inside it (LF, CR or CR LF) is written as the two
    // characters "\n" and a backslash as "\\", so the line reads back without doubt.
    void Line(std::string_view text);

  private:
    StdioPtr file_;
};

}  // namespace platform::gui
