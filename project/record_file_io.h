// Reading a file that holds exactly one record image, as the settings and project files do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The size in bytes of the file at `path`; -1 when it cannot be opened for reading or its size
// cannot be taken.
int64_t FileSize(std::string_view path);

// The bytes of a record are read with fread. A test puts a reader of its own in its place to
// make the read fail after the size check; nullptr restores fread.
using RecordByteReader = size_t (*)(void* buffer, size_t size, std::FILE* file);
void SetRecordByteReader(RecordByteReader reader);
