// What the GPS map holds after position lists, written with the map fixture writer from the
// documented layouts, and the byte-by-byte comparison of a map on disk with it. Shared by the
// engine tests and the end-to-end runs of VX32.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/lambert_projection.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace testing_support {

struct GpsPoint {
    int32_t x = 0;
    int32_t y = 0;
    std::string name;      // as stored: "no name" for a line without one
    std::string typeCode;  // as stored: "none" for a line without one
};

// Map units of a latitude and longitude on the default projection of a new map (parallels 33
// and 45, origin 39 N 95 W, 5.0 miles per 1,000,000 units), which the GPS map keeps. The
// projection itself is the map data engine's, tested on its own.
inline GpsPoint LatLongPoint(double lat, double lon, std::string name, std::string typeCode) {
    LambertProjection projection;
    projection.Setup(33.0, 45.0, 39.0, -95.0, 5.0);
    GpsPoint p{0, 0, std::move(name), std::move(typeCode)};
    // A position the projection cannot place is no point: the name says so in a failure.
    if (!projection.ToMap(p.x, p.y, lat, lon)) p.name = "(outside the projection)";
    return p;
}

// The bounding box that adding the points one by one gives: the first point is the box, each
// later one widens it, and each edge that lies on the point just added moves 2 units outwards.
inline void ExtendGpsBounds(Mp1HeaderFields& h, int32_t x, int32_t y) {
    if (h.minX == 0 && h.minY == 0 && h.maxX == 0 && h.maxY == 0) {
        h.minX = h.maxX = x;
        h.minY = h.maxY = y;
    } else {
        h.minX = std::min(h.minX, x);
        h.minY = std::min(h.minY, y);
        h.maxX = std::max(h.maxX, x);
        h.maxY = std::max(h.maxY, y);
    }
    if (h.minX == x) h.minX -= 2;
    if (h.minY == y) h.minY -= 2;
    if (h.maxX == x) h.maxX += 2;
    if (h.maxY == y) h.maxY += 2;
}

// A GPS map of these points, each with its own point name (kind 1) in the order given, on the
// default projection of a new map.
inline MapContent GpsMapContent(const std::vector<GpsPoint>& points) {
    MapContent content;
    for (size_t i = 0; i < points.size(); ++i) {
        const GpsPoint& p = points[i];
        ExtendGpsBounds(content.mp1, p.x, p.y);
        content.names.push_back({.text = p.name,
                                 .kind = 1,
                                 .firstItem = static_cast<int32_t>(i),
                                 .minX = p.x,
                                 .minY = p.y,
                                 .maxX = p.x,
                                 .maxY = p.y});
        content.points.push_back(
            {.x = p.x, .y = p.y, .name = static_cast<int32_t>(i), .typeCode = p.typeCode});
    }
    return content;
}

// The entry of `folder` whose name equals `name` without regard to case.
inline std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder,
                                                       const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string found = entry.path().filename().string();
        if (found.size() == name.size() &&
            std::equal(found.begin(), found.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Compares the six part files "<folder>/GPS.MP1" .. ".MP6" (any case) with those of the map
// written at `expectedBase`: each expected file must be the start of the actual one (records
// past a header's count may remain from earlier lists). "" when they agree, else what differs.
inline std::string CompareGpsMap(const std::filesystem::path& folder,
                                 const std::string& expectedBase) {
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        const std::optional<std::filesystem::path> actual =
            FindNoCase(folder, std::string("GPS") + extension);
        if (!actual) return std::string("no GPS") + extension + " in " + folder.string();
        const std::vector<uint8_t> want = ReadFileBytes(expectedBase + extension);
        const std::vector<uint8_t> got = ReadFileBytes(actual->string());
        if (got.size() < want.size()) {
            return actual->string() + " has " + std::to_string(got.size()) + " bytes, not " +
                   std::to_string(want.size());
        }
        for (size_t i = 0; i < want.size(); ++i) {
            if (got[i] != want[i]) {
                return actual->string() + " differs at byte " + std::to_string(i) + ": " +
                       std::to_string(got[i]) + " instead of " + std::to_string(want[i]);
            }
        }
    }
    return "";
}

}  // namespace testing_support
