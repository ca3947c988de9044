// Reading a file that another program hands over by its name: the writer leaves a whole file
// under the name (writing it under an exclusive open, or renaming a finished file into place),
// the reader reads it and deletes it, so that the writer can leave the next one.
//
// Only a regular file is taken; a symbolic link is never followed (the name may be a command
// channel that another account can write to). The reader's open takes a shared lock, so a
// writer that still holds the file exclusively (NativeFile's share rules) makes it wait; the
// delete removes the name only while it still names the file that was read (same device and
// inode), so a file renamed over the name after the read is kept for the next reader.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

enum class HandOverOpen {
    Opened,
    Missing,     // no such name
    SymLink,     // the name is a symbolic link: not followed
    NotRegular,  // a folder, a device, a pipe ...
    Busy,        // a writer holds the file exclusively
    Failed,      // any other refusal (permissions ...)
};

class HandOverFile {
  public:
    HandOverFile() = default;
    ~HandOverFile();
    HandOverFile(const HandOverFile&) = delete;
    HandOverFile& operator=(const HandOverFile&) = delete;

    // Opens the file for reading as a stdio stream, with a shared lock held until Close.
    HandOverOpen Open(std::string_view path);
    FILE* Stream() const { return stream_; }
    // Deletes the name when it still names the open file: true when it was deleted.
    bool RemoveIfUnchanged();
    void Close();

  private:
    std::string resolved_;
    FILE* stream_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace platform
