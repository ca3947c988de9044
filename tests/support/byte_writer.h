// Writes binary fixtures byte by byte, little-endian, without using any class of the project,
// so that the readers under test are checked against an independent writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class ByteWriter {
  public:
    ByteWriter& U8(uint8_t v);
    ByteWriter& U16(uint16_t v);
    ByteWriter& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    ByteWriter& U32(uint32_t v);
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& F64(double v);
    // `width` bytes: the text, then NUL bytes (the text is cut when it is longer).
    ByteWriter& Text(std::string_view text, size_t width);
    ByteWriter& Raw(std::string_view bytes);
    ByteWriter& Zeros(size_t count);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }
    void WriteTo(const std::string& path) const;

  private:
    std::vector<uint8_t> bytes_;
};

// ReadFileText's bytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Writes `content` to a file (creating or truncating it).
void WriteFileText(const std::string& path, std::string_view content);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Adds `content` at the end of a file (creating it when it is not there).
void AppendFileText(const std::string& path, std::string_view content);
// The whole content of a file, or what could be read of it (empty when it cannot be opened).
std::string ReadFileText(const std::string& path);
// Overwrites the four bytes at `offset` of an existing file with `value`, little-endian (a
// header field of a fixture made to lie); false when the file is shorter.
bool PatchFileI32(const std::string& path, size_t offset, int32_t value);

}  // namespace testing_support
