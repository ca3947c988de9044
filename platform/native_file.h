// A file handle with the open rules the programs were written against: desired access, share
// mode and creation disposition, with the Win32 values kept so that records can store them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Desired access.
inline constexpr uint32_t GENERIC_READ = 0x80000000u;
inline constexpr uint32_t GENERIC_WRITE = 0x40000000u;
// Share modes.
inline constexpr uint32_t FILE_SHARE_READ = 0x1u;
inline constexpr uint32_t FILE_SHARE_WRITE = 0x2u;
// Creation dispositions.
inline constexpr uint32_t CREATE_NEW = 1;
inline constexpr uint32_t CREATE_ALWAYS = 2;
inline constexpr uint32_t OPEN_EXISTING = 3;
inline constexpr uint32_t OPEN_ALWAYS = 4;

enum class FileError {
    None,
    NotFound,
    AccessDenied,      // read-only file opened for writing, or no permission
    SharingViolation,  // another handle holds the file in a conflicting share mode
    AlreadyExists,     // CREATE_NEW on an existing name (or a symbolic link)
    NotRegular,        // OpenRule::RegularOnly and the name stands for a device, a pipe ...
    PipeOrSocket,      // an open for writing of a name that stands for a pipe or a socket
    Other,
};

// What an open takes. A program opens its own files (its settings, work files and log, an
// answer script that may be /dev/null, a serial port) as it finds them. A file that a user, a
// dialog or a command file names for the program to read must be a regular file: a device may
// never end (/dev/zero), a pipe or a terminal may keep the reader waiting for ever, a socket
// cannot be opened and a folder has no content. RegularOnly refuses anything else with
// FileError::NotRegular, without waiting for a pipe's writer; symbolic links are followed.
//
// Whatever the rule, an open for writing never waits: a pipe's open would wait for its reader
// (and its writes for the reader to take them), and a socket cannot be opened at all. Such a
// name is refused with FileError::PipeOrSocket; a device is written as it is (/dev/null takes
// everything, /dev/full fails every write), a folder fails as it always did.
enum class OpenRule { AnyFile, RegularOnly };

// The one open(2) of the platform's files: `resolved` with `flags` (O_CLOEXEC and the rest) and
// mode 0666 for a file it creates. -1 on failure, with `error` saying why.
int OpenDescriptor(const std::string& resolved, int flags, OpenRule rule, FileError& error);

// The message that names a file an open refused for what the name stands for (NotRegular: not
// read; PipeOrSocket: not written); empty for every other failure, which each caller says in
// its own words.
std::string RefusedFileMessage(FileError error, std::string_view path);

// True when `path` names a pipe or a socket (links followed): a name that a writer which does
// not open it (a rename into place) must leave alone as well.
bool IsPipeOrSocket(std::string_view path);

// True when `path` names something that exists and is not a regular file, links followed: what
// OpenRule::RegularOnly refuses, for a named file that the program hands on without opening it
// (an archive to unpack).
bool IsSpecialFile(std::string_view path);

// An open file. Share mode 0 holds an exclusive advisory lock while the handle is open, any
// other share mode a shared lock; a second open that conflicts fails with SharingViolation.
// A file whose mode has no write bit is read-only for every user, root included. Creating never
// follows a symbolic link at the final name.
// What tells one content of a file from another without reading it: which file it is, its size
// and its last modification and status change, in nanoseconds since 1970. The kernel takes
// these times from a clock that moves in steps of some milliseconds, so two writes within one
// step can leave equal stamps: a reader that keeps a file's bytes by its stamp trusts only a
// stamp whose times are well past.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class NativeFile {
  public:
    NativeFile() = default;
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    NativeFile(NativeFile&& other) noexcept;
    NativeFile& operator=(NativeFile&& other) noexcept;

    bool Open(std::string_view path, uint32_t access, uint32_t share, uint32_t disposition,
              OpenRule rule = OpenRule::AnyFile);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    FileError LastError() const { return error_; }

    bool Seek(int64_t offset);  // from the start of the file
    // Reads up to `size` bytes; the count read (0 at the end), or -1 on failure.
    int64_t Read(void* buffer, int64_t size);
    // Writes all `size` bytes; false on failure.
    bool Write(const void* buffer, int64_t size);
    // The same at a byte offset from the start of the file, without moving the file position
    // (pread/pwrite: one system call where Seek and Read take two).
    int64_t ReadAt(int64_t offset, void* buffer, int64_t size);
    bool WriteAt(int64_t offset, const void* buffer, int64_t size);
    int64_t Size() const;  // -1 on failure
    // The stamp of the open file; false on failure.
    bool Stamp(FileStamp& stamp) const;
    bool Truncate(int64_t size);
    // Waits until everything written is on the disk; false on failure.
    bool Flush();

  private:
    int fd_ = -1;
    FileError error_ = FileError::None;
};

}  // namespace platform
