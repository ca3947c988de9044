// Reads little-endian values at byte offsets of a record image, without using any class of the
// project, so that layouts are checked against offsets written down by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ByteReader {
  public:
    explicit ByteReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // A copy of the `size` bytes of an object in memory.
    static ByteReader Of(const void* object, size_t size);

    size_t Size() const { return bytes_.size(); }
    uint8_t U8(size_t offset) const;
    uint16_t U16(size_t offset) const;
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(size_t offset) const;
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(size_t offset) const;
    double F64(size_t offset) const;
    // The text up to the first NUL within `width` bytes.
    std::string Text(size_t offset, size_t width) const;
    // True when the `count` bytes from `offset` are all zero.
    bool AllZero(size_t offset, size_t count) const;

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testing_support
