#include "serialhost/gps_files.h"

#include <cstdio>

#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"

namespace {

// Writes the whole text; a refusal of the name is added to `refused`, a line of its own.
bool WriteWhole(const char* path, const char* mode, std::string_view text, std::string& refused) {
    platform::FileError error = platform::FileError::None;
    FILE* f = platform::OpenStdio(path, mode, platform::OpenRule::AnyFile, &error);
    if (!f) {
        const std::string refusal = platform::RefusedFileMessage(error, path);
        if (!refusal.empty()) refused += refusal + "\r\n";
        return false;
    }
    const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace

std::string ClearGpsLog() {
    std::string refused;
    WriteWhole(kLogFile, "wb", {}, refused);
    return refused;
}

std::string WriteFix(std::string_view line) {
    std::string refused;
    const bool tempWritten = WriteWhole(kTempFile, "wb", line, refused);
    // A log that cannot be written loses the line; only a refused one is said.
    WriteWhole(kLogFile, "ab", line, refused);
    if (!tempWritten) return refused;
    // The rename never replaces what the name holds: a pipe or a socket there would hold every
    // line back for ever, so it is said as the others are.
    if (!platform::RenameFile(kTempFile, kPositionFile) &&
        platform::IsPipeOrSocket(kPositionFile)) {
        refused +=
            platform::RefusedFileMessage(platform::FileError::PipeOrSocket, kPositionFile) + "\r\n";
    }
    return refused;
}
