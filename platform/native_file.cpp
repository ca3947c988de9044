#include "platform/native_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_resolver.h"
#include "texts/user_texts.h"

namespace platform {
namespace {

FileError FromErrno(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return FileError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileError::AccessDenied;
        case EEXIST:
        case ELOOP:
            return FileError::AlreadyExists;
        default:
            return FileError::Other;
    }
}

bool IsRegular(const struct stat& st) {
    return S_ISREG(st.st_mode);
}

bool IsPipeOrSocket(const struct stat& st) {
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

// Why an open of a name that stands for `st` is refused by what it is; None when it is not.
FileError RefusalOf(const struct stat& st, OpenRule rule, bool writes) {
    if (rule == OpenRule::RegularOnly && !IsRegular(st)) return FileError::NotRegular;
    if (writes && IsPipeOrSocket(st)) return FileError::PipeOrSocket;
    return FileError::None;
}

}  // namespace

int OpenDescriptor(const std::string& resolved, int flags, OpenRule rule, FileError& error) {
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    if (rule == OpenRule::AnyFile && !writes) {
        const int fd = ::open(resolved.c_str(), flags, 0666);
        error = fd < 0 ? FromErrno(errno) : FileError::None;
        return fd;
    }
    // Without waiting: a pipe's open would wait for its other end, a terminal's might become the
    // controlling one.
    const bool blocking = (flags & O_NONBLOCK) == 0;
    const int fd = ::open(resolved.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666);
    struct stat st;
    if (fd < 0) {
        const int e = errno;
        // A socket refuses the open itself (ENXIO), as does a pipe without a reader opened for
        // writing; a folder refuses one for writing (EISDIR). A name that a create must make new
        // (or a link it must not follow) stays what it was: nothing was opened.
        const FileError refusal = e != EEXIST && e != ELOOP && stat(resolved.c_str(), &st) == 0
                                      ? RefusalOf(st, rule, writes)
                                      : FileError::None;
        error = refusal != FileError::None ? refusal : FromErrno(e);
        return -1;
    }
    const FileError refusal = fstat(fd, &st) != 0 ? FileError::Other : RefusalOf(st, rule, writes);
    if (refusal != FileError::None) {
        ::close(fd);
        error = refusal;
        return -1;
    }
    if (blocking) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    error = FileError::None;
    return fd;
}

std::string RefusedFileMessage(FileError error, std::string_view path) {
    switch (error) {
        case FileError::NotRegular:
            return texts::NotARegularFile(path);
        case FileError::PipeOrSocket:
            return texts::PipeOrSocketNotWritten(path);
        default:
            return {};
    }
}

bool IsPipeOrSocket(std::string_view path) {
    struct stat st;
    return !path.empty() && stat(ResolvePath(path).c_str(), &st) == 0 && IsPipeOrSocket(st);
}

bool IsSpecialFile(std::string_view path) {
    struct stat st;
    // An empty name names nothing (the resolver would make it the current folder).
    return !path.empty() && stat(ResolvePath(path).c_str(), &st) == 0 && !IsRegular(st);
}

NativeFile::~NativeFile() {
    Close();
}

NativeFile::NativeFile(NativeFile&& other) noexcept : fd_(other.fd_), error_(other.error_) {
    other.fd_ = -1;
}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        error_ = other.error_;
        other.fd_ = -1;
    }
    return *this;
}

bool NativeFile::Open(std::string_view path, uint32_t access, uint32_t share, uint32_t disposition,
                      OpenRule rule) {
    Close();
    const std::string resolved = ResolvePath(path);
    const bool wantWrite = (access & GENERIC_WRITE) != 0;
    const bool wantRead = (access & GENERIC_READ) != 0 || !wantWrite;

    int flags = O_CLOEXEC;
    flags |= wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
        case CREATE_NEW:
            flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
            break;
        case CREATE_ALWAYS:
            flags |= O_CREAT | O_NOFOLLOW;
            break;
        case OPEN_ALWAYS:
            flags |= O_CREAT | O_NOFOLLOW;
            break;
        default:
            break;
    }

    // Root ignores permission bits; a file with no write bit stays read-only for everyone.
    struct stat st;
    if (stat(resolved.c_str(), &st) == 0) {
        if (disposition == CREATE_NEW) {
            error_ = FileError::AlreadyExists;
            return false;
        }
        if ((wantWrite || disposition == CREATE_ALWAYS) &&
            (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            error_ = FileError::AccessDenied;
            return false;
        }
    }

    const int fd = OpenDescriptor(resolved, flags, rule, error_);
    if (fd < 0) return false;
    // flock has only shared and exclusive locks. Exclusive: share mode 0, and a writer that does
    // not let others write (Windows refuses a second writer then, and a reader that does not
    // share writing; here a reader that shares writing is refused as well).
    const bool exclusive = share == 0 || (wantWrite && (share & FILE_SHARE_WRITE) == 0);
    if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        error_ = FileError::SharingViolation;
        return false;
    }
    // Truncate only once the lock is ours, so a file in use elsewhere is never emptied.
    if (disposition == CREATE_ALWAYS && ftruncate(fd, 0) != 0) {
        error_ = FromErrno(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    error_ = FileError::None;
    return true;
}

void NativeFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
        fd_ = -1;
    }
}

bool NativeFile::Seek(int64_t offset) {
    if (fd_ < 0 || offset < 0) return false;
    return lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t NativeFile::Read(void* buffer, int64_t size) {
    if (fd_ < 0 || size < 0) return -1;
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < size) {
        ssize_t n = ::read(fd_, p + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool NativeFile::Write(const void* buffer, int64_t size) {
    if (fd_ < 0 || size < 0) return false;
    int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < size) {
        ssize_t n = ::write(fd_, p + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

int64_t NativeFile::ReadAt(int64_t offset, void* buffer, int64_t size) {
    if (fd_ < 0 || size < 0 || offset < 0) return -1;
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < size) {
        ssize_t n = ::pread(fd_, p + done, static_cast<size_t>(size - done),
                            static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool NativeFile::WriteAt(int64_t offset, const void* buffer, int64_t size) {
    if (fd_ < 0 || size < 0 || offset < 0) return false;
    int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < size) {
        ssize_t n = ::pwrite(fd_, p + done, static_cast<size_t>(size - done),
                             static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

int64_t NativeFile::Size() const {
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool NativeFile::Stamp(FileStamp& stamp) const {
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return false;
    constexpr int64_t kNs = 1000000000;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = st.st_size;
    stamp.modifiedNs = int64_t{st.st_mtim.tv_sec} * kNs + st.st_mtim.tv_nsec;
    stamp.changedNs = int64_t{st.st_ctim.tv_sec} * kNs + st.st_ctim.tv_nsec;
    return true;
}

bool NativeFile::Flush() {
    return fd_ >= 0 && fsync(fd_) == 0;
}

bool NativeFile::Truncate(int64_t size) {
    return fd_ >= 0 && ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

}  // namespace platform
