/*
 * Turns spool rows and done-marks into framed records and reads them back with checks. Each record
 * is a SpoolFrame (tag, payload size, payload CRC) followed by its payload; AppendRecord frames
 * both kinds. DecodeSpoolRecord rejects any tag, size, CRC or value a writer here could not have
 * produced, so ReadSpoolRecords can treat it as damage and skip ahead byte by byte. Texts are cut
 * to kSpoolMaxText on writing, which keeps them within the limits checked on reading.
 */
#include "posserver/store/row_spool.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Decoding compares the frame's tag against these two; any other tag is damage.
constexpr char kRowTag[4] = {'R', 'O', 'W', '1'};
constexpr char kDoneTag[4] = {'D', 'O', 'N', 'E'};
// Dates a row can carry: from 1970 to the end of 9999, offsets within a day.
constexpr int64_t kLastDate = 253402300799;
constexpr int32_t kMaxOffset = 24 * 3600;

// Built once for SpoolCrc, so that it handles a whole byte per step instead of one bit.
std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

template <class T>
void AppendBytes(std::string& out, const T& value) {
    // Copies the object's raw bytes; the packed structs and the little-endian assertion in the
    // header make these bytes the file layout.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Cuts by bytes, so each size fits the uint16_t fields: a 300-byte text keeps its first 255 bytes
// and records 255.
std::string_view Cut(const std::string& text) {
    return std::string_view(text).substr(0, kSpoolMaxText);
}

void AppendRecord(std::string& out, const char (&tag)[4], std::string_view payload) {
    SpoolFrame frame{};
    std::memcpy(frame.tag, tag, sizeof frame.tag);
    frame.size = static_cast<uint32_t>(payload.size());
    // The CRC covers the payload only; the tag and size are checked by their values when decoding.
    frame.crc = SpoolCrc(payload);
    AppendBytes(out, frame);
    out.append(payload);
}

// A text of a row: no NUL (the server cuts a datagram at its first).
bool PlainText(std::string_view text) {
    return text.find('\0') == std::string_view::npos;
}

}  // namespace

uint32_t SpoolCrc(std::string_view bytes) {
    // A function-local static, so the table is built once even when several threads call this.
    static const std::array<uint32_t, 256> table = CrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendSpoolRow(std::string& out, const NumberedRow& row) {
    SpoolRowFixed fixed{};
    fixed.seq = row.seq;
    std::string payload;
    // A row of NULLs keeps every fixed field but seq at zero, which is exactly what decoding
    // requires.
    if (row.row) {
        const IncomingRow& r = *row.row;
        fixed.hasValues = 1;
        // Whole seconds plus the offset, so decoding rebuilds the same instant with the same
        // offset; sub-second parts are lost.
        fixed.date = r.date.toSecsSinceEpoch();
        fixed.utcOffset = r.date.offsetFromUtc();
        fixed.state = r.state;
        fixed.velocity = r.velocity;
        fixed.longitude = r.longitude;
        fixed.latitude = r.latitude;
        // Each size comes from the same Cut as the text appended below, so sizes and bytes agree.
        fixed.dataSize = static_cast<uint16_t>(Cut(r.data).size());
        fixed.timeSize = static_cast<uint16_t>(Cut(r.time).size());
        fixed.vehicleIdSize = static_cast<uint16_t>(Cut(r.vehicleId).size());
        AppendBytes(payload, fixed);
        payload += Cut(r.data);
        payload += Cut(r.time);
        payload += Cut(r.vehicleId);
    } else {
        AppendBytes(payload, fixed);
    }
    AppendRecord(out, kRowTag, payload);
}

void AppendSpoolDone(std::string& out, uint64_t seq) {
    std::string payload;
    AppendBytes(payload, SpoolDone{seq});
    AppendRecord(out, kDoneTag, payload);
}

std::optional<SpoolRecord> DecodeSpoolRecord(std::string_view bytes, size_t& size) {
    if (bytes.size() < sizeof(SpoolFrame)) return std::nullopt;
    SpoolFrame frame;
    std::memcpy(&frame, bytes.data(), sizeof frame);
    const bool row = std::memcmp(frame.tag, kRowTag, 4) == 0;
    const bool done = std::memcmp(frame.tag, kDoneTag, 4) == 0;
    if (!row && !done) return std::nullopt;
    if (done ? frame.size != sizeof(SpoolDone)
             : frame.size < sizeof(SpoolRowFixed) || frame.size > kSpoolMaxRecord)
        return std::nullopt;
    if (bytes.size() - sizeof frame < frame.size) return std::nullopt;
    const std::string_view payload = bytes.substr(sizeof frame, frame.size);
    if (SpoolCrc(payload) != frame.crc) return std::nullopt;
    SpoolRecord record;
    if (done) {
        SpoolDone mark;
        std::memcpy(&mark, payload.data(), sizeof mark);
        record.kind = SpoolRecord::kDone;
        record.done = mark.seq;
        size = sizeof frame + frame.size;
        return record;
    }
    SpoolRowFixed fixed;
    std::memcpy(&fixed, payload.data(), sizeof fixed);
    // The texts must fill the payload exactly: sizes 10, 8 and 5 need a payload of 48 + 23 = 71
    // bytes.
    const size_t texts = size_t{fixed.dataSize} + fixed.timeSize + fixed.vehicleIdSize;
    if (fixed.dataSize > kSpoolMaxText || fixed.timeSize > kSpoolMaxText ||
        fixed.vehicleIdSize > kSpoolMaxText || sizeof fixed + texts != frame.size)
        return std::nullopt;
    record.kind = SpoolRecord::kRow;
    record.row.seq = fixed.seq;
    if (fixed.hasValues == 0) {
        // A row of NULLs carries nothing else.
        SpoolRowFixed empty{};
        empty.seq = fixed.seq;
        // Compared with a zeroed struct carrying the same seq, so any nonzero byte elsewhere is
        // damage.
        if (std::memcmp(&empty, &fixed, sizeof fixed) != 0) return std::nullopt;
    } else {
        if (fixed.hasValues != 1 || fixed.date < 0 || fixed.date > kLastDate ||
            fixed.utcOffset < -kMaxOffset || fixed.utcOffset > kMaxOffset ||
            !std::isfinite(fixed.longitude) || !std::isfinite(fixed.latitude))
            return std::nullopt;
        const std::string_view text = payload.substr(sizeof fixed);
        IncomingRow r;
        r.data = std::string(text.substr(0, fixed.dataSize));
        r.time = std::string(text.substr(fixed.dataSize, fixed.timeSize));
        // The rest of the payload, which the size check above makes exactly vehicleIdSize bytes.
        r.vehicleId = std::string(text.substr(fixed.dataSize + fixed.timeSize));
        if (!PlainText(r.data) || !PlainText(r.time) || !PlainText(r.vehicleId))
            return std::nullopt;
        r.date = QDateTime::fromSecsSinceEpoch(fixed.date, Qt::OffsetFromUTC, fixed.utcOffset);
        r.state = fixed.state;
        r.velocity = fixed.velocity;
        r.longitude = fixed.longitude;
        r.latitude = fixed.latitude;
        record.row.row = std::move(r);
    }
    size = sizeof frame + frame.size;
    return record;
}
