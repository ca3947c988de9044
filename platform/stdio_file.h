// C stdio streams opened through the path resolver, with the read-only rule of NativeFile.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/native_file.h"

namespace platform {

// fopen() with a resolved path. Modes that write ("w", "a", "r+" ...) fail on a file with no
// write bit, even for root, and never follow a symbolic link at the final name when they create.
// `rule` as NativeFile's; `error`, when given, says why an open failed.
FILE* OpenStdio(std::string_view path, const char* mode, OpenRule rule = OpenRule::AnyFile,
                FileError* error = nullptr);

struct StdioCloser {
    void operator()(FILE* f) const {
        if (f) fclose(f);
    }
};
using StdioPtr = std::unique_ptr<FILE, StdioCloser>;

}  // namespace platform
