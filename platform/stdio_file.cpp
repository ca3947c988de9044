#include "platform/stdio_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/path_resolver.h"

namespace platform {

FILE* OpenStdio(std::string_view path, const char* mode) {
    const std::string resolved = ResolvePath(path);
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
            return nullptr;
    }
    const bool writes = mode[0] != 'r' || plus;
    if (writes && IsReadOnly(resolved)) return nullptr;
    int fd = ::open(resolved.c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

}  // namespace platform
