// The fuzz entry of opening and walking a map run over a corpus of hostile maps, so that the
// compilers without libFuzzer run it too: every walk stays within the records the files hold
// (the entry aborts otherwise), with the results given here.
#include "tests/fuzz/map_walk_fuzz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/packed_map.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::MapContent;

constexpr int32_t O = 1000000000;

// Two streets, a boundary and a point over three lines and an address block.
MapContent SmallMap() {
    MapContent map;
    map.mp1.sortedCount = 3;
    map.mp3.at58 = 1;
    map.lines = {{.x1 = O,
                  .y1 = O + 300,
                  .x2 = O + 9,
                  .y2 = O + 310,
                  .name1 = 0,
                  .next1 = 2,
                  .addressBlock = 0},
                 {.x1 = O, .y1 = O + 200, .x2 = O + 9, .y2 = O + 210, .name1 = 1},
                 {.x1 = O, .y1 = O + 100, .x2 = O + 9, .y2 = O + 110, .name1 = 0}};
    map.blocks = {{.owner = 0, .leftFrom = 1, .leftTo = 9}};
    map.zip4 = {{.left = "0001", .right = "0002"}};
    map.names = {{.text = "OAK ST", .firstItem = 0, .maxY = O + 310},
                 {.text = "RIVER", .kind = 2, .firstItem = 1, .maxY = O + 210},
                 {.text = "MILL", .kind = 1, .firstItem = 0}};
    map.points = {{.x = O, .y = O + 150, .name = 2}};
    map.mp1.minX = O;
    map.mp1.minY = O + 100;
    map.mp1.maxX = O + 9;
    map.mp1.maxY = O + 310;
    return map;
}

using testing_support::FileEdit;
using testing_support::Packed;
using testing_support::PutI32;

// Every record count of the map's headers set to `count`.
FileEdit AllCounts(int32_t count) {
    return [count](auto& files) {
        PutI32(files[0], 124, count);
        for (size_t f : {1, 2, 3, 5}) PutI32(files[f], 50, count);
    };
}

struct HostileWalk {
    const char* name;
    std::function<std::vector<uint8_t>()> input;
    bool opened;
    int64_t lines, points, names, boundaries, nameLines, blocks;  // over both slots
};

class MapWalkFuzzCorpus : public testing::TestWithParam<HostileWalk> {};

TEST_P(MapWalkFuzzCorpus, WalksStayWithinTheRecordsHeld) {
    const HostileWalk& c = GetParam();
    testing_support::RecordingSeam seam;
    const std::vector<uint8_t> input = c.input();
    const testing_support::WalkedMap walked =
        testing_support::WalkMapOnce(input.data(), input.size());
    EXPECT_EQ(walked.opened, c.opened);
    EXPECT_EQ(walked.lines, c.lines);
    EXPECT_EQ(walked.points, c.points);
    EXPECT_EQ(walked.names, c.names);
    EXPECT_EQ(walked.boundaries, c.boundaries);
    EXPECT_EQ(walked.nameLines, c.nameLines);
    EXPECT_EQ(walked.blocks, c.blocks);
    seam.TakeBoxTexts();  // a damaged map says why; the boxes are checked by the map tests
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, MapWalkFuzzCorpus,
    testing::Values(
        HostileWalk{"empty", [] { return std::vector<uint8_t>(); }, false, 0, 0, 0, 0, 0, 0},
        HostileWalk{"junk", [] { return std::vector<uint8_t>(3000, 0x5A); }, false, 0, 0, 0, 0, 0,
                    0},
        HostileWalk{"sound", [] { return Packed(SmallMap()); }, true, 6, 2, 6, 2, 6, 2},
        HostileWalk{"counts_of_2_31_minus_1",
                    [] { return Packed(SmallMap(), AllCounts(INT32_MAX)); }, true, 6, 2, 6, 2, 6,
                    2},
        HostileWalk{"counts_of_minus_1", [] { return Packed(SmallMap(), AllCounts(-1)); }, false, 0,
                    0, 0, 0, 0, 0},
        // The loop is walked no further than the 3 names held, in each slot.
        HostileWalk{"self_linked_boundary_name",
                    [] {
                        MapContent map = SmallMap();
                        map.names[1].nextBoundary = 1;
                        return Packed(map, AllCounts(INT32_MAX));
                    },
                    true, 6, 2, 6, 6, 6, 2},
        HostileWalk{"records_cut_mid_way",
                    [] {
                        return Packed(SmallMap(), [](auto& files) {
                            files[0].resize(512 + 42 + 20);  // one line and a part
                            files[2].resize(128 + 56 + 3);   // one name and a part
                        });
                    },
                    true, 2, 2, 2, 0, 2, 2},
        // OAK ST's chain starts at line 2, whose link back to line 0 ends it: one line a name.
        HostileWalk{"chains_pointing_backwards",
                    [] {
                        MapContent map = SmallMap();
                        map.lines[2].next1 = 0;
                        map.names[0].firstItem = 2;
                        return Packed(map);
                    },
                    true, 6, 2, 6, 2, 4, 2}),
    testing_support::CaseName());

}  // namespace
