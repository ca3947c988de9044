// The spool file "fleetor.spool" in the server's folder: the rows of "Incoming Data" that wait
// for the database, kept on disk so that a server ended during an outage stores them at its next
// start. The server appends rows and marks; a row is finished (stored, or refused by the
// database) once a mark names its number or a later one.
//
// Layout, little-endian:
//
//   SpoolHeader   16 bytes   the magic "FLEETOR SPOOL 1\n"
//   records, one after the other, each a SpoolFrame and its payload:
//     SpoolFrame  12 bytes   tag (4 characters), payload size (u32), CRC-32 of the payload (u32)
//     "ROW1"      SpoolRowFixed (48 bytes), then the texts "Data", "Time" and "VehicleID", their
//                 sizes in the fixed part, without terminators
//     "DONE"      SpoolDone (8 bytes): every row numbered up to it is finished
//
// A record whose frame or payload does not check (tag, sizes, CRC, values) is damage: the reader
// skips bytes until the next record that checks, and says how many it skipped and where. A file
// cut in the middle of a record ends with such damage. Nothing that does not check is stored.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posserver/store/record_sets.h"

static_assert(std::endian::native == std::endian::little, "the spool is little-endian");

#pragma pack(push, 1)
struct SpoolHeader {
    char magic[16];
};
struct SpoolFrame {
    char tag[4];
    uint32_t size;  // bytes of the payload
    uint32_t crc;   // CRC-32 (IEEE) of the payload
};
struct SpoolRowFixed {
    uint64_t seq;            // the row's number, rising through the file
    uint8_t hasValues;       // 0: a row of NULLs (an invalid datagram), and every field below is 0
    int64_t date;            // "Date": seconds since 1970 UTC
    int32_t utcOffset;       // its offset from UTC in seconds (the server's zone then)
    uint8_t state;           // "State"
    int32_t velocity;        // "Velocity"
    double longitude;        // "Longitude"
    double latitude;         // "Lattitude"
    uint16_t dataSize;       // bytes of "Data" after the fixed part
    uint16_t timeSize;       // bytes of "Time" after those
    uint16_t vehicleIdSize;  // bytes of "VehicleID" after those
};
struct SpoolDone {
    uint64_t seq;
};
#pragma pack(pop)
static_assert(sizeof(SpoolHeader) == 16);
static_assert(sizeof(SpoolFrame) == 12);
static_assert(offsetof(SpoolFrame, size) == 4);
static_assert(offsetof(SpoolFrame, crc) == 8);
static_assert(sizeof(SpoolRowFixed) == 48);
static_assert(offsetof(SpoolRowFixed, hasValues) == 8);
static_assert(offsetof(SpoolRowFixed, date) == 9);
static_assert(offsetof(SpoolRowFixed, utcOffset) == 17);
static_assert(offsetof(SpoolRowFixed, state) == 21);
static_assert(offsetof(SpoolRowFixed, velocity) == 22);
static_assert(offsetof(SpoolRowFixed, longitude) == 26);
static_assert(offsetof(SpoolRowFixed, latitude) == 34);
static_assert(offsetof(SpoolRowFixed, dataSize) == 42);
static_assert(offsetof(SpoolRowFixed, timeSize) == 44);
static_assert(offsetof(SpoolRowFixed, vehicleIdSize) == 46);
static_assert(sizeof(SpoolDone) == 8);

inline constexpr char kSpoolFile[] = "fleetor.spool";
inline constexpr std::string_view kSpoolMagic{"FLEETOR SPOOL 1\n", 16};
// The longest text a row may carry (the columns take 255 characters).
inline constexpr size_t kSpoolMaxText = 255;
inline constexpr size_t kSpoolMaxRecord =
    sizeof(SpoolFrame) + sizeof(SpoolRowFixed) + 3 * kSpoolMaxText;
// The size of a mark's record.
inline constexpr size_t kSpoolDoneRecord = sizeof(SpoolFrame) + sizeof(SpoolDone);

// A row of "Incoming Data" with its number; no row: a row of NULLs.
struct NumberedRow {
    uint64_t seq = 0;
    std::optional<IncomingRow> row;
};

// One record read back.
struct SpoolRecord {
    enum Kind { kRow, kDone } kind = kRow;
    NumberedRow row;    // kRow
    uint64_t done = 0;  // kDone
};

uint32_t SpoolCrc(std::string_view bytes);
// The record of a row, or of a mark, appended to `out`. A text longer than kSpoolMaxText is cut.
void AppendSpoolRow(std::string& out, const NumberedRow& row);
void AppendSpoolDone(std::string& out, uint64_t seq);

// Decodes the record at the start of `bytes`; its size in `size`. Nothing when no whole record
// that checks starts there (a cut record, a bad tag, size or CRC, a value no row can have).
std::optional<SpoolRecord> DecodeSpoolRecord(std::string_view bytes, size_t& size);

// Bytes skipped as damage: where they began and how many.
struct SpoolDamage {
    int64_t offset = 0;
    int64_t size = 0;
};

// Reads the records of a spool file's bytes that start from `offset` up to `limit`, skipping
// damage; the header is checked by the caller. Each record goes to `record` with its start and
// the offset after it (false from `record` stops the reading), damage to `damage`.
template <class OnRecord, class OnDamage>
void ReadSpoolRecords(std::string_view bytes, int64_t offset, int64_t limit, OnRecord&& record,
                      OnDamage&& damage) {
    SpoolDamage skipped{offset, 0};
    auto at = static_cast<size_t>(offset);
    const size_t end = std::min(bytes.size(), static_cast<size_t>(limit));
    bool more = true;
    while (more && at < end) {
        size_t size = 0;
        const auto r = DecodeSpoolRecord(bytes.substr(at), size);
        if (!r) {
            if (skipped.size == 0) skipped.offset = static_cast<int64_t>(at);
            ++skipped.size;
            ++at;
            continue;
        }
        if (skipped.size > 0) damage(skipped);
        skipped.size = 0;
        const auto start = static_cast<int64_t>(at);
        at += size;
        more = record(*r, start, static_cast<int64_t>(at));
    }
    if (skipped.size > 0) damage(skipped);
}
