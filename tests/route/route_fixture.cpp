/*
 * Builds the .RT1 path file and the .RT2 stop file field by field with ByteWriter, and reads their
 * records back at fixed offsets with ByteReader. The path file has a 256-byte header and then
 * 42-byte records. The stop file has a 64-byte header and then 40-byte records.
 */
#include "tests/route/route_fixture.h"

#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace testing_support {

void WriteRouteFiles(const std::string& base, const std::vector<PathRecordFields>& path,
                     const std::vector<StopRecordFields>& stops,
                     const std::vector<uint16_t>& speeds) {
    ByteWriter p;
    p.Text("VEXMOOR TRAVEL ROUTE1", 30).Zeros(30).Text("V1.0", 8);
    p.I32(static_cast<int32_t>(path.size())).F64(5.0);
    const uint16_t defaults[6] = {55, 50, 45, 30, 20, 20};
    // There are 32 speed slots: the first six take the defaults and the rest zero, and a given
    // speed replaces its slot. Speeds past the 32nd are ignored.
    for (size_t t = 0; t < 32; ++t) {
        uint16_t speed = t < 6 ? defaults[t] : 0;
        if (t < speeds.size()) speed = speeds[t];
        p.U16(speed);
    }
    p.U16(10).Zeros(32).F64(30.0).F64(0.25).F64(0.0).U8(0).Zeros(53);
    for (const PathRecordFields& r : path) {
        p.I32(r.x).I32(r.y).U8(r.type).U8(r.grade).I16(r.stop).Text(r.name, 30);
    }
    p.WriteTo(base + ".RT1");

    ByteWriter s;
    s.Text("VEXMOOR TRAVEL ROUTE2", 30).Text("V1.0", 8).I32(static_cast<int32_t>(stops.size()));
    s.Zeros(22);
    for (const StopRecordFields& r : stops) {
        // The byte after `reached` is written as zero, and the reader skips it by taking the name
        // at offset 10.
        s.I32(r.x).I32(r.y).U8(r.reached).U8(0).Text(r.name, 30);
    }
    s.WriteTo(base + ".RT2");
}

std::vector<PathRecordFields> ReadPathRecords(const std::string& base) {
    const ByteReader file(ReadFileBytes(base + ".RT1"));
    std::vector<PathRecordFields> records;
    // A file shorter than its header gives no records.
    if (file.Size() < 256) return records;
    const int32_t count = file.I32(68);
    // Stops at the header count or at the last whole record, whichever comes first; for example, a
    // count of 5 in a file of 256 + 3 * 42 bytes gives 3 records.
    for (int32_t i = 0; i < count && 256 + (i + 1) * 42 <= static_cast<int64_t>(file.Size()); ++i) {
        const size_t at = 256 + static_cast<size_t>(i) * 42;
        records.push_back({file.I32(at), file.I32(at + 4), file.U8(at + 8), file.U8(at + 9),
                           file.I16(at + 10), file.Text(at + 12, 30)});
    }
    return records;
}

std::vector<StopRecordFields> ReadStopRecords(const std::string& base) {
    const ByteReader file(ReadFileBytes(base + ".RT2"));
    std::vector<StopRecordFields> records;
    if (file.Size() < 64) return records;
    const int32_t count = file.I32(38);
    // The same limit applies with the stop file's 64-byte header and 40-byte records.
    for (int32_t i = 0; i < count && 64 + (i + 1) * 40 <= static_cast<int64_t>(file.Size()); ++i) {
        const size_t at = 64 + static_cast<size_t>(i) * 40;
        records.push_back(
            {file.I32(at), file.I32(at + 4), file.U8(at + 8), file.Text(at + 10, 30)});
    }
    return records;
}

}  // namespace testing_support
