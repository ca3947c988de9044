/*
 * Reads little-endian values from a private copy of an object's bytes, so later changes to the
 * object are not seen. Every wider reader is built from U8. U8 turns an offset past the end into a
 * test failure and a zero byte rather than an out-of-range read. A wrong offset in a layout check
 * therefore shows as a failure, not a crash.
 */
#include "tests/support/byte_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {

ByteReader ByteReader::Of(const void* object, size_t size) {
    const auto* p = static_cast<const uint8_t*>(object);
    return ByteReader(std::vector<uint8_t>(p, p + size));
}

uint8_t ByteReader::U8(size_t offset) const {
    if (offset >= bytes_.size()) {
        ADD_FAILURE() << "offset " << offset << " beyond " << bytes_.size() << " bytes";
        return 0;
    }
    return bytes_[offset];
}

uint16_t ByteReader::U16(size_t offset) const {
    // Low byte first: bytes 34 12 give 0x1234. A value that runs past the end gets zero for its
    // missing bytes and one failure for each of them.
    return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8));
}

uint32_t ByteReader::U32(size_t offset) const {
    return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
}

float ByteReader::F32(size_t offset) const {
    const uint32_t bits = U32(offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Built from two U32 reads, low word first, then reinterpreted bit for bit as a double.
double ByteReader::F64(size_t offset) const {
    const uint64_t bits =
        static_cast<uint64_t>(U32(offset)) | (static_cast<uint64_t>(U32(offset + 4)) << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteReader::Text(size_t offset, size_t width) const {
    std::string out;
    for (size_t i = 0; i < width; ++i) {
        const uint8_t c = U8(offset + i);
        if (c == 0) break;
        out += static_cast<char>(c);
    }
    return out;
}

bool ByteReader::AllZero(size_t offset, size_t count) const {
    for (size_t i = 0; i < count; ++i) {
        if (U8(offset + i) != 0) return false;
    }
    return true;
}

}  // namespace testing_support
