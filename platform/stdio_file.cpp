/*
 * Turns an fopen-style mode into open() flags, refuses writing modes on a file with no write bit,
 * opens a descriptor on the resolved path through OpenDescriptor and wraps it in a stdio stream;
 * every failure returns through one lambda that reports the reason set last.
 */
#include "platform/stdio_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/path_resolver.h"

namespace platform {

FILE* OpenStdio(std::string_view path, const char* mode, OpenRule rule, FileError* error) {
    FileError failure = FileError::Other;
    const auto fail = [&]() -> FILE* {
        if (error) *error = failure;
        return nullptr;
    };
    const std::string resolved = ResolvePath(path);
    // Only the first character picks the flags, and a '+' anywhere makes them read-write, so "r+b"
    // and "rb+" both read and write; a mode beginning with any other letter fails with
    // FileError::Other.
    const bool plus = std::strchr(mode, '+') != nullptr;
    int flags = O_CLOEXEC;
    switch (mode[0]) {
        case 'r':
            flags |= plus ? O_RDWR : O_RDONLY;
            break;
        case 'w':
            flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_NOFOLLOW;
            break;
        case 'a':
            flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | O_NOFOLLOW;
            break;
        default:
            return fail();
    }
    const bool writes = mode[0] != 'r' || plus;
    if (writes && IsReadOnly(resolved)) {
        failure = FileError::AccessDenied;
        return fail();
    }
    const int fd = OpenDescriptor(resolved, flags, rule, failure);
    if (fd < 0) return fail();
    FILE* f = fdopen(fd, mode);
    // The stream was not made, so nothing else owns the descriptor and it is closed here.
    if (!f) {
        ::close(fd);
        failure = FileError::Other;
        return fail();
    }
    if (error) *error = FileError::None;
    return f;
}

}  // namespace platform
