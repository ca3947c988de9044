#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "platform/path_resolver.h"

namespace platform {
namespace {

// Copies the rest of `in` into `out` through a buffer: for file systems where copy_file_range
// does not reach (another file system, an older kernel, a special file system).
bool CopyThroughBuffer(int in, int out) {
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

// The whole of `in` into `out`, both at their starts: in the kernel (a clone of the extents
// where the file system shares them), else through a buffer.
bool CopyContents(int in, int out) {
    constexpr size_t kChunk = size_t{1} << 30;
    bool copiedAny = false;
    for (;;) {
        const ssize_t put = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
        if (put > 0) {
            copiedAny = true;
            continue;
        }
        if (put == 0) return true;
        if (errno == EINTR) continue;
        // Not offered here: copy what is left through a buffer (both offsets moved with it).
        if (!copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                           errno == EOPNOTSUPP || errno == EBADF)) {
            return CopyThroughBuffer(in, out);
        }
        return false;
    }
}

}  // namespace

bool CopyFileDurably(std::string_view from, std::string_view to) {
    FileError error = FileError::None;
    const int in =
        OpenDescriptor(ResolvePath(from), O_RDONLY | O_CLOEXEC, OpenRule::AnyFile, error);
    if (in < 0) return false;
    struct stat st;
    if (fstat(in, &st) != 0) {
        ::close(in);
        return false;
    }
    const std::string target = ResolvePath(to);
    const int out =
        OpenDescriptor(target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, OpenRule::AnyFile, error);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = CopyContents(in, out) && fchmod(out, st.st_mode & 07777) == 0 && fsync(out) == 0;
    ::close(in);
    if (::close(out) != 0) copied = false;
    if (!copied) ::unlink(target.c_str());
    return copied;
}

bool SyncFolderOf(std::string_view path) {
    const std::string folder = FolderOf(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace platform
