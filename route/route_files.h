// The two record files of a project's travel route, beside the project file: the path file
// (.RT1) with the routing settings in its header, and the stop file (.RT2). Both are Bfiles,
// little-endian, texts NUL-terminated in fixed fields; record n lies at header size + n x record
// size. The record counts live in the headers (written back when a file is closed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "mapdata/bfile.h"
#include "mapdata/line_record.h"

#pragma pack(push, 1)

// Path file header, 256 bytes:
//   0 char[30] magic "VEXMOOR TRAVEL ROUTE1"     144 u16 speed of type -1 (off-street), mph
//  30 char[30] route title (never read)          146 4 x (i32, i32) reserved points
//  60 char[8]  version "V1.0"                    178 f64 fuel economy, miles per gallon
//  68 i32      number of path records            186 f64 cost per mile
//  72 f64      reserved (5.0)                    194 f64 reserved (0.0)
//  80 u16[32]  speed of street types 0..31, mph  202 u8 search area: 0 normal, 1 large
//                                                203 53 bytes reserved
struct RoutePathHeader {
    static constexpr const char* kMagic = "VEXMOOR TRAVEL ROUTE1";
    static constexpr const char* kVersion = "V1.0";
    static constexpr int16_t kStreetTypes = 32;

    char magic[30];
    char title[30];
    char version[8];
    int32_t recordCount;
    double reserved72;
    uint16_t speeds[kStreetTypes];
    uint16_t offStreetSpeed;
    int32_t reservedPoints[8];
    double milesPerGallon;
    double costPerMile;
    double reserved194;
    uint8_t searchArea;
    uint8_t reserved203[53];

    void SetDefaults();
    // Types 0 to 5: 55, 50, 45, 30, 20, 20 mph; 6 to 31: 0 (not routed); type -1: 10.
    void SetDefaultSpeeds();
    // A negative type gives the off-street speed; a type above 31 gives 0.
    uint16_t GetSpeed(int16_t type) const;
    // A negative type sets the off-street speed; a type above 31 changes nothing.
    void SetSpeed(int16_t type, uint16_t speed);
    // 1 for a line of non-zero length whose type (a signed byte) lies in -1..31 and whose speed
    // is at least 1.
    int16_t IsRoutable(const LineRecord& line) const;
    // 1 when magic and version are exactly this format's.
    int16_t IsValid() const;
};

// One point of the path, 42 bytes:
//   0 i32 x, 4 i32 y          8 u8 street type of the step from here (255 = off-street)
//   9 u8 grade 0..15         10 i16 stop at this point (-1 none)   12 char[30] street name
struct RoutePathRecord {
    static constexpr uint8_t kOffStreet = 255;

    int32_t x;
    int32_t y;
    uint8_t type;
    uint8_t grade;
    int16_t stop;
    char name[30];

    RoutePathRecord() { Clear(); }
    // Zero point, type 255, grade 0, no stop, empty name.
    void Clear();
};

// Stop file header, 64 bytes: 0 char[30] magic "VEXMOOR TRAVEL ROUTE2", 30 char[8] version
// "V1.0", 38 i32 number of stops, 42 22 bytes reserved.
struct RouteStopHeader {
    static constexpr const char* kMagic = "VEXMOOR TRAVEL ROUTE2";
    static constexpr const char* kVersion = "V1.0";

    char magic[30];
    char version[8];
    int32_t recordCount;
    uint8_t reserved42[22];

    void SetDefaults();
    int16_t IsValid() const;
};

// One stop, 40 bytes: 0 i32 x, 4 i32 y (never 0), 8 u8 reached by the path, 9 u8 reserved,
// 10 char[30] name (at most 29 characters).
struct RouteStopRecord {
    static constexpr int16_t kNameLength = 29;

    int32_t x;
    int32_t y;
    uint8_t reached;
    uint8_t reserved;
    char name[30];

    RouteStopRecord() { Clear(); }
    void Clear();
};

#pragma pack(pop)

static_assert(sizeof(RoutePathHeader) == 256);
static_assert(std::is_trivially_copyable_v<RoutePathHeader>);
static_assert(offsetof(RoutePathHeader, title) == 30);
static_assert(offsetof(RoutePathHeader, version) == 60);
static_assert(offsetof(RoutePathHeader, recordCount) == 68);
static_assert(offsetof(RoutePathHeader, reserved72) == 72);
static_assert(offsetof(RoutePathHeader, speeds) == 80);
static_assert(offsetof(RoutePathHeader, offStreetSpeed) == 144);
static_assert(offsetof(RoutePathHeader, reservedPoints) == 146);
static_assert(offsetof(RoutePathHeader, milesPerGallon) == 178);
static_assert(offsetof(RoutePathHeader, costPerMile) == 186);
static_assert(offsetof(RoutePathHeader, reserved194) == 194);
static_assert(offsetof(RoutePathHeader, searchArea) == 202);
static_assert(offsetof(RoutePathHeader, reserved203) == 203);

static_assert(sizeof(RoutePathRecord) == 42);
static_assert(offsetof(RoutePathRecord, y) == 4);
static_assert(offsetof(RoutePathRecord, type) == 8);
static_assert(offsetof(RoutePathRecord, grade) == 9);
static_assert(offsetof(RoutePathRecord, stop) == 10);
static_assert(offsetof(RoutePathRecord, name) == 12);

static_assert(sizeof(RouteStopHeader) == 64);
static_assert(offsetof(RouteStopHeader, version) == 30);
static_assert(offsetof(RouteStopHeader, recordCount) == 38);
static_assert(offsetof(RouteStopHeader, reserved42) == 42);

static_assert(sizeof(RouteStopRecord) == 40);
static_assert(offsetof(RouteStopRecord, y) == 4);
static_assert(offsetof(RouteStopRecord, reached) == 8);
static_assert(offsetof(RouteStopRecord, reserved) == 9);
static_assert(offsetof(RouteStopRecord, name) == 10);

// The path file: a polyline of path records. Step i runs from record i to record i + 1 with the
// attributes of record i; consecutive records never share a point.
class RoutePathFile : public Bfile {
  public:
    RoutePathFile() { Setup(&header_, sizeof(header_), sizeof(RoutePathRecord), 64); }
    ~RoutePathFile() override { Close(); }

    void InitHeader() override { header_.SetDefaults(); }
    RoutePathHeader& Header() { return header_; }
    const RoutePathHeader& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    void Clear();
    // Record i, an index past the last taken as the last; 0 with a cleared record when the
    // path is empty or the read fails.
    int16_t GetRecord(int32_t i, RoutePathRecord& record);
    // 0 for i < 0; an index past the count is taken as the count, and writing there appends.
    int16_t PutRecord(int32_t i, const RoutePathRecord& record);
    // Appends unless the last record holds the same point (then 0, nothing written).
    int16_t AppendPoint(const RoutePathRecord& record);
    // AppendPoint of each record in order, the records kept written in one run: 1 when they
    // were written (or none was kept).
    int16_t AppendPoints(const std::vector<RoutePathRecord>& records);
    // Cuts the path to its first `count` records; the header is marked changed.
    void SetCount(int32_t count);
    // A negative count becomes 0 and a count past the records the file holds is cut to them,
    // so that a damaged header never names records that are not there.
    void FitCountToFile();

  private:
    RoutePathHeader header_{};
};

class RouteStopFile : public Bfile {
  public:
    RouteStopFile() { Setup(&header_, sizeof(header_), sizeof(RouteStopRecord), 64); }
    ~RouteStopFile() override { Close(); }

    void InitHeader() override { header_.SetDefaults(); }
    RouteStopHeader& Header() { return header_; }
    const RouteStopHeader& Header() const { return header_; }
    int32_t Count() const { return header_.recordCount; }

    void Clear();
    // As the path file's GetRecord; the record is cleared to zeros first.
    int16_t GetRecord(int16_t i, RouteStopRecord& record);
    // GetRecord and its four fields; name must hold 30 characters.
    int16_t GetStop(int16_t i, int32_t& x, int32_t& y, uint8_t& reached, char* name);
    // As the path file's PutRecord.
    int16_t PutRecord(int16_t i, const RouteStopRecord& record);
    // 0 when i < 0, x = 0 or y = 0; the name is cut to 29 characters.
    int16_t PutStop(int16_t i, int32_t x, int32_t y, uint8_t reached, const char* name);
    int16_t AppendStop(int32_t x, int32_t y, uint8_t reached, const char* name);
    // 0 unless both lie in 0 .. count - 1; writes record a at b and record b at a.
    int16_t SwapStops(int16_t a, int16_t b);
    // As the path file's; stop indexes are 16-bit, so the count is also cut to 32,767.
    void FitCountToFile();

  private:
    RouteStopHeader header_{};
};
