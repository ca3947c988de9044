/*
 * Reads a file that must hold exactly one record image. The stream's size is checked against the
 * record's size before any byte is read. The bytes go through a swappable reader into a scratch
 * buffer, and the caller's record is filled only after a complete read.
 */
#include "project/record_file_io.h"

#include <cstring>
#include <vector>

#include "platform/stdio_file.h"

namespace {

size_t ReadBytes(void* buffer, size_t size, std::FILE* file) {
    return std::fread(buffer, 1, size, file);
}

RecordByteReader g_readBytes = ReadBytes;

// The size of an open stream in bytes, -1 when it cannot be taken; the stream is left at its
// start.
int64_t StreamSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const int64_t size = ftello(file);
    std::rewind(file);
    return size;
}

}  // namespace

RecordRead ReadRecordFile(std::string_view path, void* record, size_t size) {
    platform::StdioPtr file(platform::OpenStdio(path, "rb"));
    if (!file) return RecordRead::NotOpened;
    const int64_t fileSize = StreamSize(file.get());
    // A size that cannot be taken (-1) also counts as WrongSize, so a project file of 24,105 bytes
    // is rejected here without a read.
    if (fileSize < 0 || static_cast<uint64_t>(fileSize) != size) return RecordRead::WrongSize;
    std::vector<unsigned char> bytes(size);
    if (g_readBytes(bytes.data(), size, file.get()) != size) return RecordRead::Failed;
    std::memcpy(record, bytes.data(), size);
    return RecordRead::Loaded;
}

int64_t FileSize(std::string_view path) {
    platform::StdioPtr file(platform::OpenStdio(path, "rb"));
    return file ? StreamSize(file.get()) : -1;
}

void SetRecordByteReader(RecordByteReader reader) {
    g_readBytes = reader != nullptr ? reader : ReadBytes;
}
