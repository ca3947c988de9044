// The fuzz entry of Autoroute's line cache run over a corpus of hostile maps, so that the
// compilers without libFuzzer run it too: the cache walks what the map line iterator walks (the
// entry aborts otherwise) and a leg is calculated, with the results given here.
#include "tests/fuzz/route_lines_fuzz.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/packed_map.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::MapContent;

constexpr int32_t O = 1000000000;

// Three streets in key order, the first from (0, 3000) to (900, 3000) joined to the others.
MapContent SmallTown() {
    MapContent map;
    map.mp1.sortedCount = 3;
    map.mp1.sortSize = 2000;
    map.lines = {{.type = 3, .x1 = O, .y1 = O + 3000, .x2 = O + 900, .y2 = O + 3000},
                 {.type = 3, .x1 = O + 900, .y1 = O + 3000, .x2 = O + 900, .y2 = O + 2000},
                 {.type = 3, .x1 = O + 900, .y1 = O + 2000, .x2 = O, .y2 = O + 1500}};
    map.mp1.minX = O;
    map.mp1.minY = O + 1500;
    map.mp1.maxX = O + 900;
    map.mp1.maxY = O + 3000;
    return map;
}

using testing_support::Packed;
using testing_support::PutI32;

struct HostileMap {
    const char* name;
    std::function<std::vector<uint8_t>()> input;
    bool opened;
    int64_t lines;  // over both slots
    bool routed;
};

class RouteLinesFuzzCorpus : public testing::TestWithParam<HostileMap> {};

TEST_P(RouteLinesFuzzCorpus, TheCacheWalksAsTheLineIterator) {
    const HostileMap& c = GetParam();
    testing_support::RecordingSeam seam;
    const std::vector<uint8_t> input = c.input();
    const testing_support::RoutedLines routed =
        testing_support::RouteLinesOnce(input.data(), input.size());
    EXPECT_EQ(routed.opened, c.opened);
    EXPECT_EQ(routed.lines, c.lines);
    EXPECT_EQ(routed.routed, c.routed);
    seam.TakeBoxTexts();  // a damaged map or a failed leg says why; the map and route tests
                          // check those boxes
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RouteLinesFuzzCorpus,
    testing::Values(
        HostileMap{"empty", [] { return std::vector<uint8_t>(); }, false, 0, false},
        HostileMap{"junk", [] { return std::vector<uint8_t>(3000, 0x5A); }, false, 0, false},
        HostileMap{"sound", [] { return Packed(SmallTown()); }, true, 6, true},
        HostileMap{"line_count_of_2_31_minus_1",
                   [] {
                       return Packed(SmallTown(),
                                     [](auto& files) { PutI32(files[0], 124, INT32_MAX); });
                   },
                   true, 6, true},
        HostileMap{
            "sorted_count_past_the_count",
            [] { return Packed(SmallTown(), [](auto& files) { PutI32(files[0], 120, 77); }); },
            true, 6, true},
        // Keys that rise in what the header calls the sorted part: in the windows above the
        // second line the walk meets its low key and jumps to the tail, leaving the third out.
        HostileMap{"keys_rising_in_the_sorted_part",
                   [] {
                       MapContent map = SmallTown();
                       map.lines[1].y1 = O + 500;
                       map.lines[1].y2 = O + 600;
                       map.lines[2].y1 = O + 4000;
                       map.lines[2].y2 = O + 4100;
                       map.mp1.minY = O + 500;
                       map.mp1.maxY = O + 4100;
                       return Packed(map);
                   },
                   true, 6, true},
        // A deleted line below the map in the middle of the sorted part: every window within
        // the map ends the sorted part there.
        HostileMap{"deleted_line_with_a_low_key",
                   [] {
                       MapContent map = SmallTown();
                       map.lines[1].flags |= 1u << 18;
                       map.lines[1].y1 = O - 90000;
                       map.lines[1].y2 = O - 90000;
                       return Packed(map);
                   },
                   true, 4, true},
        HostileMap{
            "records_cut_mid_way",
            [] { return Packed(SmallTown(), [](auto& files) { files[0].resize(512 + 42 + 20); }); },
            true, 2, true},
        // The first line has no length: no leg is calculated along it.
        HostileMap{"first_line_of_no_length",
                   [] {
                       MapContent map = SmallTown();
                       map.lines[0].x2 = map.lines[0].x1;
                       map.lines[0].y2 = map.lines[0].y1;
                       return Packed(map);
                   },
                   true, 6, false}),
    testing_support::CaseName());

}  // namespace
