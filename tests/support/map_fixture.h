// Writes map part files byte by byte from their documented layouts, without the map data
// classes, so that the part-file readers and writers are checked against an independent
// writer. Each *Fields struct holds one header or record with the defaults of a new or
// cleared one; Write* appends its exact bytes to a ByteWriter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"

namespace testing_support {

struct Mp1HeaderFields {
    std::string magic = "VEXMOOR MP1";
    std::string version = "V6.0";
    std::string title = "";
    int32_t sortedCount = 0;
    int32_t recordCount = 0;
    double mileScale = 5.0;
    double parallel1 = 33.0;
    double parallel2 = 45.0;
    double originLat = 39.0;
    double originLong = -95.0;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    int32_t sortSize = 100000;
    uint8_t indexed = 1;
};

// The shared layout of the .MP2, .MP3, .MP4 and .MP6 headers.
struct PartHeaderFields {
    std::string magic = "";
    std::string version = "V6.0";
    int32_t recordCount = 0;
    int32_t at54 = 0;  // .MP3 first editable name, .MP4 sorted count
    int32_t at58 = 0;  // .MP3 boundary chain head (-1 in a new .MP3)
};

PartHeaderFields Mp2Defaults();
PartHeaderFields Mp3Defaults();
PartHeaderFields Mp4Defaults();
PartHeaderFields Mp6Defaults();

struct LineFields {
    int8_t type = 0;
    uint32_t flags = 3u << 16;  // two way
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t name1 = -1, next1 = -1, name2 = -1, next2 = -1;
    int32_t addressBlock = -1;
};

struct AddressBlockFields {
    int32_t owner = -1;
    int32_t leftFrom = 0, leftTo = 0, rightFrom = 0, rightTo = 0;
    int32_t leftZip = -1, rightZip = -1;
    std::string prefix = "";
    std::string suffix = "";
};

struct NameFields {
    std::string text = "";
    uint8_t kind = 0;
    uint8_t reserved = 0xFF;
    int32_t nextBoundary = -1;
    int32_t firstItem = -1;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct PointFields {
    int32_t x = 0, y = 0;
    int32_t name = -1;
    int32_t infoEntry = -1;
    uint16_t flags = 0;
    uint16_t extra = 0;
    std::string typeCode = "";
};

struct Zip4Fields {
    std::string left = "";
    std::string right = "";
};

void WriteMp1Header(testing_support::ByteWriter& w, const Mp1HeaderFields& h);  // 512 bytes
// 64 bytes, or 128 for the .MP3 header.
void WritePartHeader(testing_support::ByteWriter& w, const PartHeaderFields& h, size_t size);
void WriteLine(testing_support::ByteWriter& w, const LineFields& r);                  // 42
void WriteAddressBlock(testing_support::ByteWriter& w, const AddressBlockFields& r);  // 36
void WriteName(testing_support::ByteWriter& w, const NameFields& r);                  // 56
void WritePoint(testing_support::ByteWriter& w, const PointFields& r);                // 28
void WriteZip4(testing_support::ByteWriter& w, const Zip4Fields& r);                  // 8

// The banner line that a new .MP5 text holds.
inline constexpr const char* MP5_BANNER = "VEXMOOR ROADATLAS MP5\r\n";

// The six files of a new, empty map: base + ".mp1" .. ".mp6".
void WriteEmptyMapSet(const std::string& base);

// The content of a whole map. WriteMap sets each header's record count to the number of
// records given; every other header field is written as it stands.
struct MapContent {
    Mp1HeaderFields mp1;
    PartHeaderFields mp2 = Mp2Defaults();
    PartHeaderFields mp3 = Mp3Defaults();
    PartHeaderFields mp4 = Mp4Defaults();
    PartHeaderFields mp6 = Mp6Defaults();
    std::vector<LineFields> lines;
    std::vector<AddressBlockFields> blocks;
    std::vector<NameFields> names;
    std::vector<PointFields> points;
    std::vector<Zip4Fields> zip4;
    std::string mp5 = MP5_BANNER;
};

// Writes base + ".mp1" .. ".mp6" with that content.
void WriteMap(const std::string& base, const MapContent& content);

}  // namespace testing_support
