// The fuzz entry of completing a map run over a corpus of hostile maps, so that the compilers
// without libFuzzer run it too: every input must be completed alike in memory and through the
// files (the entry aborts otherwise), with the results given here.
#include "tests/fuzz/map_complete_fuzz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/packed_map.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::MapContent;

constexpr uint32_t DELETED = 1u << 18;
constexpr int32_t O = 1000000000;

using testing_support::FileEdit;
using testing_support::Packed;
using testing_support::PutI32;

// Street names 0 and 1 without a first item over lines of every kind of key: after the sort,
// the deleted tall lines (key 0 for the sort, their higher end for a walk) stand inside the
// sorted part, before the live lines below y 0, so the sorted part's walk keys rise there.
MapContent DeletedTallLinesInTheSortedPart() {
    MapContent map;
    map.names = {{.text = "OAK ST"}, {.text = "ELM ST"}, {.text = "RIVER", .kind = 2}};
    auto line = [](int32_t y, int32_t tall, int32_t name1, int32_t name2, uint32_t flags) {
        return testing_support::LineFields{.flags = (3u << 16) | flags,
                                           .x1 = O,
                                           .y1 = y,
                                           .x2 = O + 50,
                                           .y2 = y + tall,
                                           .name1 = name1,
                                           .name2 = name2};
    };
    for (int32_t k = 0; k < 30; ++k) {
        map.lines.push_back(line(O + 7000 * k, 900, k % 2, k % 5 == 0 ? 2 : -1, 0));
        map.lines.push_back(line(O + 3000 * k, 250000, k % 3 == 0 ? 0 : 1, -1, DELETED));
        map.lines.push_back(line(-50 - 40 * k, 30, k % 2 == 0 ? 1 : 0, 2, 0));
    }
    for (auto& n : map.names) {
        n.minX = -100;
        n.minY = -2000;
        n.maxX = O + 100;
        n.maxY = O + 400000;
    }
    return map;
}

struct HostileMap {
    const char* name;
    std::function<std::vector<uint8_t>()> input;
    bool opened, sorted, indexed;
};

class MapCompleteFuzzCorpus : public testing::TestWithParam<HostileMap> {};

TEST_P(MapCompleteFuzzCorpus, InMemoryAndThroughTheFilesAgree) {
    const HostileMap& c = GetParam();
    testing_support::RecordingSeam seam;
    const std::vector<uint8_t> input = c.input();
    const testing_support::CompletedMap done =
        testing_support::CompleteMapOnce(input.data(), input.size());
    EXPECT_EQ(done.opened, c.opened);
    EXPECT_EQ(done.sorted, c.sorted);
    EXPECT_EQ(done.indexed, c.indexed);
    seam.TakeBoxTexts();  // a map that cannot be read says why; no box is checked here
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, MapCompleteFuzzCorpus,
    testing::Values(
        HostileMap{"empty", [] { return std::vector<uint8_t>(); }, false, false, false},
        HostileMap{"junk", [] { return std::vector<uint8_t>(5000, 0xA5); }, false, false, false},
        HostileMap{"random_map", [] { return Packed(testing_support::RandomMap(1500, 5)); }, true,
                   true, true},
        HostileMap{"deleted_tall_lines_in_the_sorted_part",
                   [] { return Packed(DeletedTallLinesInTheSortedPart()); }, true, true, true},
        HostileMap{"counts_of_two_billion",
                   [] {
                       return Packed(testing_support::RandomMap(300, 6), [](auto& files) {
                           PutI32(files[0], 124, 2000000000);
                           PutI32(files[2], 50, 2000000000);
                           PutI32(files[3], 50, 2000000000);
                       });
                   },
                   // The open cuts the counts to the records held: the map completes.
                   true, true, true},
        HostileMap{"negative_counts",
                   [] {
                       return Packed(testing_support::RandomMap(300, 7), [](auto& files) {
                           PutI32(files[0], 124, -7);
                           PutI32(files[2], 50, -7);
                           PutI32(files[3], 50, -7);
                       });
                   },
                   // A negative count refuses the map when it is opened.
                   false, false, false},
        HostileMap{"negative_name_count_only",
                   [] {
                       return Packed(testing_support::RandomMap(300, 8),
                                     [](auto& files) { PutI32(files[2], 50, -7); });
                   },
                   false, false, false},
        HostileMap{"records_cut_short",
                   [] {
                       return Packed(testing_support::RandomMap(300, 9), [](auto& files) {
                           files[0].resize(512 + 42 * 100 + 20);
                           files[2].resize(128 + 56 * 10 + 3);
                       });
                   },
                   // The counts are cut to the 100 lines and 10 names held.
                   true, true, true},
        HostileMap{"links_out_of_range",
                   [] {
                       MapContent map = testing_support::RandomMap(400, 10);
                       for (size_t i = 0; i < map.lines.size(); i += 7) {
                           map.lines[i].name2 = 99999;
                           map.lines[i].next1 = -5 - static_cast<int32_t>(i);
                           map.lines[i].next2 = 1 << 30;
                       }
                       for (size_t b = 0; b < map.blocks.size(); b += 5) {
                           map.blocks[b].owner = 77777;
                       }
                       map.names[3].firstItem = 1 << 29;
                       return Packed(map);
                   },
                   true, true, true},
        HostileMap{"negative_sort_size",
                   [] {
                       return Packed(testing_support::RandomMap(300, 11),
                                     [](auto& files) { PutI32(files[0], 184, -1000); });
                   },
                   true, true, true}),
    testing_support::CaseName());

}  // namespace
