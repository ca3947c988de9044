// Spool files ("fleetor.spool") written byte by byte after their documented layout
// (posserver/store/row_spool.h), with a CRC-32 of the tests' own, for the queue's tests and the
// spool reader's fuzz corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/byte_writer.h"

namespace testing_support {

inline uint32_t SpoolCrc32(const std::vector<uint8_t>& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void SpoolU64(ByteWriter& w, uint64_t v) {
    w.U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32));
}

// A spool file written after its layout.
struct SpoolWriter {
    ByteWriter file;
    SpoolWriter() { file.Raw("FLEETOR SPOOL 1\n"); }
    void Frame(const char* tag, const ByteWriter& payload) {
        file.Raw(std::string_view(tag, 4)).U32(static_cast<uint32_t>(payload.Size()));
        file.U32(SpoolCrc32(payload.Bytes()));
        file.Raw(std::string_view(reinterpret_cast<const char*>(payload.Bytes().data()),
                                  payload.Size()));
    }
    // A row of values: 1997-03-07 14:30 at UTC-8 and `data` as its datagram.
    size_t Row(uint64_t seq, const std::string& data) {
        const size_t at = file.Size();
        ByteWriter p;
        SpoolU64(p, seq);
        p.U8(1);
        SpoolU64(p, 857773800);
        p.I32(-8 * 3600).U8(1).I32(80).F64(-123.12345).F64(49.25);
        p.U16(static_cast<uint16_t>(data.size())).U16(5).U16(2);
        p.Raw(data).Raw("12:00").Raw("12");
        Frame("ROW1", p);
        return at;
    }
    size_t NullRow(uint64_t seq) {
        const size_t at = file.Size();
        ByteWriter p;
        SpoolU64(p, seq);
        p.Zeros(40);
        Frame("ROW1", p);
        return at;
    }
    void Done(uint64_t seq) {
        ByteWriter p;
        SpoolU64(p, seq);
        Frame("DONE", p);
    }
    std::vector<uint8_t> Bytes() const { return file.Bytes(); }
};

}  // namespace testing_support
