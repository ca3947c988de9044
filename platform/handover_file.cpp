/*
 * Opens a handed-over file only after lstat shows a regular file, then checks again through the
 * opened descriptor and takes a non-blocking shared lock. The device and inode recorded at open
 * let RemoveIfUnchanged unlink the name only while it still names that file.
 */
#include "platform/handover_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_resolver.h"

namespace platform {

HandOverFile::~HandOverFile() {
    Close();
}

HandOverOpen HandOverFile::Open(std::string_view path) {
    Close();
    resolved_ = ResolvePath(path);
    struct stat named;
    if (lstat(resolved_.c_str(), &named) != 0) {
        // ENOTDIR counts as missing: a path component that is a file means there is no such name.
        return errno == ENOENT || errno == ENOTDIR ? HandOverOpen::Missing : HandOverOpen::Failed;
    }
    if (S_ISLNK(named.st_mode)) return HandOverOpen::SymLink;
    if (!S_ISREG(named.st_mode)) return HandOverOpen::NotRegular;
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put under the name since the check is neither
    // followed nor waited for.
    const int fd =
        ::open(resolved_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return HandOverOpen::SymLink;
        return errno == ENOENT ? HandOverOpen::Missing : HandOverOpen::Failed;
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return HandOverOpen::NotRegular;
    }
    // LOCK_NB makes a file held exclusively answer Busy at once instead of waiting.
    if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return HandOverOpen::Busy;
    }
    // Non-blocking mode was needed only for the open; reads then block normally.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    stream_ = fdopen(fd, "r");
    if (!stream_) {
        ::close(fd);
        return HandOverOpen::Failed;
    }
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    return HandOverOpen::Opened;
}

bool HandOverFile::RemoveIfUnchanged() {
    if (!stream_) return false;
    struct stat named;
    // A name that vanished or now names another file is left alone.
    if (lstat(resolved_.c_str(), &named) != 0) return false;
    if (named.st_dev != device_ || named.st_ino != inode_) return false;
    return ::unlink(resolved_.c_str()) == 0;
}

void HandOverFile::Close() {
    if (stream_) {
        std::fclose(stream_);  // releases the lock
        stream_ = nullptr;
    }
}

}  // namespace platform
