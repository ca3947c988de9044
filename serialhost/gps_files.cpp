#include "serialhost/gps_files.h"

#include <cstdio>

#include "platform/path_resolver.h"
#include "platform/stdio_file.h"

namespace {

bool WriteWhole(const char* path, const char* mode, std::string_view text) {
    FILE* f = platform::OpenStdio(path, mode);
    if (!f) return false;
    const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace

bool ClearGpsLog() {
    return WriteWhole(kLogFile, "wb", {});
}

bool WriteFix(std::string_view line) {
    const bool tempWritten = WriteWhole(kTempFile, "wb", line);
    WriteWhole(kLogFile, "ab", line);  // a log that cannot be written loses the line silently
    if (!tempWritten) return false;
    return platform::RenameFile(kTempFile, kPositionFile);
}
