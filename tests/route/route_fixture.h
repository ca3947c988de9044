// Writes travel route files (.RT1 path, .RT2 stops) byte by byte from their documented layouts,
// without the route classes, and reads their records back at byte offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PathRecordFields {
    int32_t x = 0, y = 0;
    uint8_t type = 255;
    uint8_t grade = 0;
    int16_t stop = -1;
    std::string name = "";

    friend bool operator==(const PathRecordFields&, const PathRecordFields&) = default;
};

struct StopRecordFields {
    int32_t x = 0, y = 0;
    uint8_t reached = 0;
    std::string name = "";

    friend bool operator==(const StopRecordFields&, const StopRecordFields&) = default;
};

// A route file pair base + ".RT1" and ".RT2" with new headers (default speeds) and these
// records; `speeds` replaces the speeds of street types 0.. when given.
void WriteRouteFiles(const std::string& base, const std::vector<PathRecordFields>& path,
                     const std::vector<StopRecordFields>& stops,
                     const std::vector<uint16_t>& speeds = {});

// The records of a route file pair as the headers count them.
std::vector<PathRecordFields> ReadPathRecords(const std::string& base);
std::vector<StopRecordFields> ReadStopRecords(const std::string& base);

}  // namespace testing_support
