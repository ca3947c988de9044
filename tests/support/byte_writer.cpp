/*
 * Builds fixture images in a byte vector, low byte first, and each writer returns the writer so
 * calls chain in file order. U16, U32 and F64 are all built from U8. The free functions read and
 * write whole files in binary mode. ReadFileText copies a file in fixed blocks, so a failed read
 * gives what was read so far instead of throwing. PatchFileI32 reads the whole file, changes four
 * bytes and writes it all back.
 */
#include "tests/support/byte_writer.h"

#include <cstring>
#include <fstream>

namespace testing_support {

ByteWriter& ByteWriter::U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) {
    // 0x1234 is written as 34 then 12.
    U8(static_cast<uint8_t>(v & 0xFF));
    return U8(static_cast<uint8_t>(v >> 8));
}

ByteWriter& ByteWriter::U32(uint32_t v) {
    U16(static_cast<uint16_t>(v & 0xFFFF));
    return U16(static_cast<uint16_t>(v >> 16));
}

ByteWriter& ByteWriter::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(static_cast<uint32_t>(bits & 0xFFFFFFFFu));
    return U32(static_cast<uint32_t>(bits >> 32));
}

ByteWriter& ByteWriter::Text(std::string_view text, size_t width) {
    // Text longer than `width` is cut at `width`, and shorter text is padded with NUL: "ab" at
    // width 4 writes a, b, 0, 0.
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

ByteWriter& ByteWriter::Raw(std::string_view bytes) {
    for (char c : bytes) U8(static_cast<uint8_t>(c));
    return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

void ByteWriter::WriteTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    const std::string text = ReadFileText(path);
    return {text.begin(), text.end()};
}

void WriteFileText(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFileText(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void AppendFileText(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadFileText(const std::string& path) {
    // istream::read turns a failed read into badbit. An istreambuf_iterator would let the file
    // buffer's exception through instead, and a file that goes while it is read (the "stat" of
    // a process that has just ended reads as ESRCH) would end the test program.
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char block[4096];
    // The last, partial block makes read fail, yet gcount still holds its size, so the `||
    // gcount() > 0` keeps that tail: a 10000-byte file reads as 4096, 4096 and 1808 bytes. A file
    // that never opened fails with gcount 0 and gives an empty string.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text.append(block, static_cast<size_t>(in.gcount()));
    return text;
}

bool PatchFileI32(const std::string& path, size_t offset, int32_t value) {
    std::string bytes = ReadFileText(path);
    // When offset + 4 passes the size, the four bytes would not all lie in the file, so nothing is
    // written.
    if (bytes.size() < offset + 4) return false;
    for (size_t b = 0; b < 4; ++b) {
        // Byte b takes bits 8b..8b+7 of the value, low byte first, so -1 writes four 0xFF bytes.
        bytes[offset + b] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * b));
    }
    WriteFileText(path, bytes);
    return true;
}

}  // namespace testing_support
