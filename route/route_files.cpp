/*
 * Implements the route's path and stop files: header defaults and format checks, speed lookup by
 * street type, and record access tied to the count kept in each header. Every read goes through
 * ReadClamped, which sends an index past the count to the last record. A write at the count
 * appends, raises the count and marks the header changed. Path appends skip a point equal to the
 * record before it, so consecutive records never share a point. The stop file's count is also held
 * within 16 bits.
 */
#include "route/route_files.h"

#include <cstring>

#include "mapdata/tools.h"

namespace {

// Reads record i of a file whose count is `count`, an index past the last taken as the last.
int16_t ReadClamped(Bfile& file, int32_t count, int32_t i, void* record) {
    // An empty or negative count reads nothing; without this check, count - 1 would be -1.
    // Example: count 3 and i = 7 reads record 2.
    if (count <= 0) return 0;
    if (i > count - 1) i = count - 1;
    // This is reached only when a negative index was passed in.
    if (i < 0) return 0;
    return file.ReadCached(i, record);
}

}  // namespace

void RoutePathHeader::SetDefaults() {
    // Zeroing first leaves the title and every reserved field at 0 before the magic, version and
    // defaults are stored.
    std::memset(this, 0, sizeof(*this));
    Tools::Store(magic, kMagic);
    Tools::Store(version, kVersion);
    reserved72 = 5.0;
    SetDefaultSpeeds();
    milesPerGallon = 30.0;
    costPerMile = 0.25;
}

void RoutePathHeader::SetDefaultSpeeds() {
    static constexpr uint16_t kFirst[6] = {55, 50, 45, 30, 20, 20};
    // Types 6 to 31 get speed 0, which IsRoutable rejects.
    for (int16_t t = 0; t < kStreetTypes; ++t) speeds[t] = t < 6 ? kFirst[t] : 0;
    offStreetSpeed = 10;
}

uint16_t RoutePathHeader::GetSpeed(int16_t type) const {
    // Any negative type, not only -1, answers with the off-street speed.
    if (type < 0) return offStreetSpeed;
    if (type >= kStreetTypes) return 0;
    return speeds[type];
}

void RoutePathHeader::SetSpeed(int16_t type, uint16_t speed) {
    if (type < 0) {
        offStreetSpeed = speed;
    } else if (type < kStreetTypes) {
        speeds[type] = speed;
    }
}

int16_t RoutePathHeader::IsRoutable(const LineRecord& line) const {
    if (line.x1 == line.x2 && line.y1 == line.y2) return 0;
    // The range check comes before GetSpeed, so a type below -1 is not taken as off-street.
    if (line.type < -1 || line.type > 31) return 0;
    return GetSpeed(line.type) >= 1 ? 1 : 0;
}

int16_t RoutePathHeader::IsValid() const {
    // Each compare stops at the field's size, so a field without a terminating NUL is still
    // compared within bounds.
    return std::strncmp(magic, kMagic, sizeof(magic)) == 0 &&
                   std::strncmp(version, kVersion, sizeof(version)) == 0
               ? 1
               : 0;
}

void RoutePathRecord::Clear() {
    std::memset(this, 0, sizeof(*this));
    type = kOffStreet;
    stop = -1;
}

void RouteStopHeader::SetDefaults() {
    std::memset(this, 0, sizeof(*this));
    Tools::Store(magic, kMagic);
    Tools::Store(version, kVersion);
}

int16_t RouteStopHeader::IsValid() const {
    return std::strncmp(magic, kMagic, sizeof(magic)) == 0 &&
                   std::strncmp(version, kVersion, sizeof(version)) == 0
               ? 1
               : 0;
}

void RouteStopRecord::Clear() {
    std::memset(this, 0, sizeof(*this));
}

// ---- Path file ----

void RoutePathFile::Clear() {
    SetCount(0);
}

void RoutePathFile::SetCount(int32_t count) {
    header_.recordCount = count;
    MarkHeaderDirty();
}

void RoutePathFile::FitCountToFile() {
    const int32_t records = RecordCount();
    if (header_.recordCount < 0) header_.recordCount = 0;
    if (header_.recordCount > records) header_.recordCount = records;
}

int16_t RoutePathFile::GetRecord(int32_t i, RoutePathRecord& record) {
    // The record is cleared again after a failed read, so a partly filled record is never
    // returned.
    record.Clear();
    if (ReadClamped(*this, header_.recordCount, i, &record)) return 1;
    record.Clear();
    return 0;
}

int16_t RoutePathFile::PutRecord(int32_t i, const RoutePathRecord& record) {
    if (i < 0) return 0;
    // Example: with count 4 and i = 9, the record is written at 4 and the count becomes 5.
    if (i > header_.recordCount) i = header_.recordCount;
    if (!Write(i, &record)) return 0;
    if (i == header_.recordCount) SetCount(header_.recordCount + 1);
    return 1;
}

int16_t RoutePathFile::AppendPoint(const RoutePathRecord& record) {
    if (header_.recordCount > 0) {
        RoutePathRecord last;
        // If the last record cannot be read, the point is appended without the duplicate check.
        if (GetRecord(header_.recordCount - 1, last) && last.x == record.x && last.y == record.y) {
            return 0;
        }
    }
    return PutRecord(header_.recordCount, record);
}

int16_t RoutePathFile::AppendPoints(const std::vector<RoutePathRecord>& records) {
    std::vector<RoutePathRecord> kept;
    kept.reserve(records.size());
    RoutePathRecord last;
    bool haveLast = header_.recordCount > 0 && GetRecord(header_.recordCount - 1, last);
    for (const RoutePathRecord& record : records) {
        // Duplicates inside the batch are dropped too, because last follows each kept record.
        // Example: last on file (1,2), input (1,2),(3,4),(3,4): only (3,4) is kept.
        if (haveLast && last.x == record.x && last.y == record.y) continue;
        kept.push_back(record);
        last = record;
        haveLast = true;
    }
    if (kept.empty()) return 1;
    const auto count = static_cast<int32_t>(kept.size());
    // The count is raised only after the whole run is written, so a failed run leaves the count
    // unchanged.
    if (!WriteRun(header_.recordCount, count, kept.data())) return 0;
    SetCount(header_.recordCount + count);
    return 1;
}

// ---- Stop file ----

void RouteStopFile::Clear() {
    header_.recordCount = 0;
    MarkHeaderDirty();
}

void RouteStopFile::FitCountToFile() {
    const int32_t records = RecordCount();
    if (header_.recordCount < 0) header_.recordCount = 0;
    if (header_.recordCount > records) header_.recordCount = records;
    // This cut keeps GetRecord's int16_t indexes able to reach every counted stop.
    if (header_.recordCount > INT16_MAX) header_.recordCount = INT16_MAX;
}

int16_t RouteStopFile::GetRecord(int16_t i, RouteStopRecord& record) {
    record.Clear();
    if (ReadClamped(*this, header_.recordCount, i, &record)) return 1;
    record.Clear();
    return 0;
}

int16_t RouteStopFile::GetStop(int16_t i, int32_t& x, int32_t& y, uint8_t& reached, char* name) {
    RouteStopRecord record;
    const int16_t ok = GetRecord(i, record);
    // The fields are copied even when the read fails; they are then the cleared record's zeros and
    // empty name.
    x = record.x;
    y = record.y;
    reached = record.reached;
    Tools::CopyN(name, record.name, sizeof(record.name));
    return ok;
}

int16_t RouteStopFile::PutRecord(int16_t i, const RouteStopRecord& record) {
    if (i < 0) return 0;
    int32_t at = i;
    if (at > header_.recordCount) at = header_.recordCount;
    if (!Write(at, &record)) return 0;
    if (at == header_.recordCount) {
        header_.recordCount = header_.recordCount + 1;
        MarkHeaderDirty();
    }
    return 1;
}

int16_t RouteStopFile::PutStop(int16_t i, int32_t x, int32_t y, uint8_t reached, const char* name) {
    // A zero coordinate is refused, so a stored stop never has x or y equal to 0.
    if (i < 0 || x == 0 || y == 0) return 0;
    RouteStopRecord record;
    record.x = x;
    record.y = y;
    record.reached = reached;
    Tools::CopyN(record.name, name, RouteStopRecord::kNameLength + 1);
    return PutRecord(i, record);
}

int16_t RouteStopFile::AppendStop(int32_t x, int32_t y, uint8_t reached, const char* name) {
    // This guard keeps the cast to int16_t below from wrapping.
    if (header_.recordCount >= INT16_MAX) return 0;
    return PutStop(static_cast<int16_t>(header_.recordCount), x, y, reached, name);
}

int16_t RouteStopFile::SwapStops(int16_t a, int16_t b) {
    if (a < 0 || b < 0 || a >= header_.recordCount || b >= header_.recordCount) return 0;
    RouteStopRecord ra;
    RouteStopRecord rb;
    if (!GetRecord(a, ra) || !GetRecord(b, rb)) return 0;
    // Both records are read before either write, so neither is overwritten before it has been
    // read.
    return PutRecord(b, ra) && PutRecord(a, rb) ? 1 : 0;
}
