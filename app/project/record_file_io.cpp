/*
 * Loads a file holding one record image: the size is taken by seeking to the end and must equal
 * the record size before any byte is read.
 */
#include "app/project/record_file_io.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/stdio_file.h"

RecordRead ReadRecordFile(std::string_view path, void* record, size_t size) {
    platform::StdioPtr file(platform::OpenStdio(path, "rb"));
    if (!file) return RecordRead::NotOpened;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return RecordRead::WrongSize;
    const long fileSize = std::ftell(file.get());
    if (fileSize < 0 || static_cast<unsigned long>(fileSize) != size) return RecordRead::WrongSize;
    // The seek to the end moved the position, so it returns to the start before reading.
    std::rewind(file.get());
    std::vector<unsigned char> bytes(size);
    if (std::fread(bytes.data(), 1, size, file.get()) != size) return RecordRead::Failed;
    std::memcpy(record, bytes.data(), size);
    return RecordRead::Loaded;
}
