// The fuzz entry of the travel route files run over a corpus of hostile files, so that the
// compilers without libFuzzer run it too: every pair must open to the stop count given here (the
// entry aborts on a count past the file's records) and be read, calculated and edited without
// harm.
#include "tests/fuzz/route_files_fuzz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/route/town_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;
using testing_support::kTownX;
using testing_support::kTownY;

struct Point {
    int32_t x, y;
    uint8_t type;
    int16_t stop;
    std::string name;
};

struct Stop {
    int32_t x, y;
    uint8_t reached;
    std::string name;
};

std::string PathFile(int32_t count, const std::vector<Point>& points,
                     const std::string& magic = "VEXMOOR TRAVEL ROUTE1") {
    ByteWriter w;
    w.Text(magic, 30).Zeros(30).Text("V1.0", 8).I32(count).F64(5.0);
    for (int t = 0; t < 32; ++t) w.U16(t < 6 ? 30 : 0);
    w.U16(10).Zeros(32).F64(30.0).F64(0.25).F64(0.0).U8(0).Zeros(53);
    for (const Point& p : points) w.I32(p.x).I32(p.y).U8(p.type).U8(0).I16(p.stop).Raw(p.name);
    return {w.Bytes().begin(), w.Bytes().end()};
}

std::string StopFile(int32_t count, const std::vector<Stop>& stops) {
    ByteWriter w;
    w.Text("VEXMOOR TRAVEL ROUTE2", 30).Text("V1.0", 8).I32(count).Zeros(22);
    for (const Stop& s : stops) w.I32(s.x).I32(s.y).U8(s.reached).U8(0).Raw(s.name);
    return {w.Bytes().begin(), w.Bytes().end()};
}

std::string Pair(const std::string& path, const std::string& stops) {
    std::string bytes;
    bytes.push_back(static_cast<char>(path.size() & 0xFF));
    bytes.push_back(static_cast<char>(path.size() >> 8));
    return bytes + path + stops;
}

// A name field of 30 bytes without a NUL.
const std::string kFullName(30, 'N');
const std::string kName = std::string("HOME") + std::string(26, '\0');

struct HostileCase {
    const char* name;
    std::string bytes;
    int32_t stops;  // -1: the files do not open
    size_t boxes;   // the error boxes shown (missing lines, unreachable stops ...)
};

class RouteFilesFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(RouteFilesFuzzCorpus, OpensToItsWholeRecordsAndCalculates) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(testing_support::RunRouteFilesOnce(data, c.bytes.size()), c.stops);
    const auto boxes = seam.TakeBoxTexts();
    EXPECT_EQ(boxes.size(), c.boxes) << (boxes.empty() ? "" : boxes.front());
}

const Stop kHome{kTownX + 100, kTownY - 100, 1, kName};
const Stop kWork{kTownX + 900, kTownY + 50, 0, kName};

INSTANTIATE_TEST_SUITE_P(
    Hostile, RouteFilesFuzzCorpus,
    testing::Values(
        HostileCase{"empty", "", -1, 1},
        HostileCase{"foreign_magic", Pair(PathFile(0, {}, "NOT A ROUTE"), StopFile(0, {})), -1, 0},
        HostileCase{"headers_only", Pair(PathFile(0, {}), StopFile(0, {})), 0, 0},
        HostileCase{"counts_past_the_end",
                    Pair(PathFile(1000000, {{kTownX, kTownY, 3, 0, kName}}),
                         StopFile(40000, {kHome, kWork})),
                    2, 0},
        HostileCase{"negative_counts",
                    Pair(PathFile(-5, {{kTownX, kTownY, 3, 0, kName}}), StopFile(-1, {kHome})), 0,
                    0},
        HostileCase{"names_without_nul",
                    Pair(PathFile(2, {{kTownX, kTownY, 3, 0, kFullName},
                                      {kTownX + 5, kTownY, 3, 1, kFullName}}),
                         StopFile(2, {{kTownX, kTownY, 1, kFullName},
                                      {kTownX + 900, kTownY + 5, 0, kFullName}})),
                    2, 0},
        // -32768 names no stop; 32767 names one the stop file does not hold: the path is cut
        // before that record, with its box.
        HostileCase{"stop_indexes_out_of_range",
                    Pair(PathFile(2, {{kTownX, kTownY, 3, -32768, kName},
                                      {kTownX + 5, kTownY, 3, 32767, kName}}),
                         StopFile(2, {kHome, kWork})),
                    2, 1},
        // A path that reaches stop 0 of a stop file without stops: its step could not be read.
        HostileCase{"path_step_to_a_stop_not_held",
                    Pair(PathFile(2, {{kTownX, kTownY, 3, -1, kName},
                                      {kTownX + 1000, kTownY, 3, 0, kName}}),
                         StopFile(0, {})),
                    0, 1},
        HostileCase{"stops_at_the_plane_edges",
                    Pair(PathFile(0, {}), StopFile(3, {{1, 1, 1, kName},
                                                       {2147483647, -2147483647 - 1, 0, kName},
                                                       {-2147483647 - 1, 2147483647, 0, kName}})),
                    3, 1},
        HostileCase{"a_stop_at_zero", Pair(PathFile(0, {}), StopFile(2, {kHome, {0, 0, 0, kName}})),
                    2, 1},
        HostileCase{"cut_stop_record",
                    Pair(PathFile(0, {}), StopFile(2, {kHome, kWork}).substr(0, 64 + 40 + 17)), 1,
                    0}),
    testing_support::CaseName());

}  // namespace
