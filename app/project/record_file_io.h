// Reading a file that holds exactly one record image, as the settings and project files do.
#pragma once

#include <cstddef>
#include <string_view>

enum class RecordRead {
    Loaded,     // the file had exactly `size` bytes and all were read
    NotOpened,  // the file is missing or cannot be opened for reading
    WrongSize,  // its size cannot be taken or is not exactly `size`
    Failed,     // reading the bytes failed
};

// Reads the whole file into `record` when it holds exactly `size` bytes. `record` is written
// only when the result is Loaded, so a failed read never leaves half a record behind.
RecordRead ReadRecordFile(std::string_view path, void* record, size_t size);
