// The fuzz entry of the map information counts run over a corpus of hostile maps, so that the
// compilers without libFuzzer run it too: every input must be counted within what its files
// hold (the entry aborts otherwise), giving the counts here.
#include "tests/fuzz/map_features_fuzz.h"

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

// Three lines (one deleted), two points (one lost), three names (one empty).
MapContent SmallMap() {
    // All three lines share one segment from (10,10) to (20,20). They differ only in the flags.
    MapContent map;
    testing_support::LineFields line;
    line.x1 = line.y1 = 10;
    line.x2 = line.y2 = 20;
    map.lines = {line, line, line};
    // Bit 18 of the flags marks the middle line as deleted.
    map.lines[1].flags |= 1u << 18;
    testing_support::PointFields point;
    point.x = 5;
    point.y = 6;
    map.points = {point, point};
    // Giving the second point x = 0 is what makes it the lost point. The expected point count of 1
    // counts this point alone.
    map.points[1].x = 0;
    testing_support::NameFields name;
    name.text = "MAIN ST";
    // A default NameFields acts as the empty name. The two named ones count by their kind, for
    // three names in all.
    map.names = {name, testing_support::NameFields{}, name};
    return map;
}

using testing_support::FileEdit;
using testing_support::Packed;
using testing_support::PutI32;

struct HostileMap {
    const char* name;
    std::function<std::vector<uint8_t>()> input;
    // Opened, and the three counts, must equal CountMapOnce's result exactly.
    bool opened;
    int64_t lines, points, names;
};

class MapFeaturesFuzzCorpus : public testing::TestWithParam<HostileMap> {};

TEST_P(MapFeaturesFuzzCorpus, CountsOnlyTheRecordsTheFilesHold) {
    const HostileMap& c = GetParam();
    testing_support::RecordingSeam seam;
    const std::vector<uint8_t> input = c.input();
    const testing_support::CountedMap counted =
        testing_support::CountMapOnce(input.data(), input.size());
    EXPECT_EQ(counted.opened, c.opened);
    EXPECT_EQ(counted.lines, c.lines);
    EXPECT_EQ(counted.points, c.points);
    EXPECT_EQ(counted.names, c.names);
    // The libFuzzer entry is run a second time on the same input, and it must return 0 without
    // aborting.
    EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    seam.TakeBoxTexts();  // a map that does not open says why; no box is checked here
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, MapFeaturesFuzzCorpus,
    testing::Values(HostileMap{"empty", [] { return std::vector<uint8_t>(); }, false, 0, 0, 0},
                    HostileMap{"whole_map", [] { return Packed(SmallMap()); }, true, 3, 1, 3},
                    HostileMap{"counts_of_two_billion",
                               [] {
                                   // Writes 2000000000 into the count fields of the .mp1, .mp3 and
                                   // .mp4 headers. The counts are bounded by the records held, so
                                   // the result stays 3, 1, 3.
                                   return Packed(SmallMap(), [](auto& files) {
                                       PutI32(files[0], 124, 2000000000);
                                       PutI32(files[2], 50, 2000000000);
                                       PutI32(files[3], 50, 2000000000);
                                   });
                               },
                               true, 3, 1, 3},
                    HostileMap{"negative_counts",
                               [] {
                                   // The same count fields set to −7. The open refuses the map, so
                                   // every count stays 0.
                                   return Packed(SmallMap(), [](auto& files) {
                                       PutI32(files[0], 124, -7);
                                       PutI32(files[2], 50, -7);
                                       PutI32(files[3], 50, -7);
                                   });
                               },
                               // A negative count refuses the map when it is opened.
                               false, 0, 0, 0},
                    HostileMap{"records_cut_short",
                               [] {
                                   // Cuts each part file partway into a record. Traced: .mp1 holds
                                   // (62) / 42 = 1 line, .mp3 holds (59) / 56 = 1 name, and .mp4
                                   // holds 27 / 28 = 0 points. That gives 1, 0, 1.
                                   return Packed(SmallMap(), [](auto& files) {
                                       files[0].resize(512 + 42 + 20);
                                       files[2].resize(128 + 56 + 3);
                                       files[3].resize(64 + 27);
                                   });
                               },
                               true, 1, 0, 1},
                    HostileMap{"headers_cut_short",
                               [] {
                                   // Cuts every part file to at most 30 bytes, shorter than any of
                                   // the headers, and the map is refused.
                                   return Packed(SmallMap(), [](auto& files) {
                                       for (auto& file : files)
                                           file.resize(file.size() < 30 ? file.size() : 30);
                                   });
                               },
                               false, 0, 0, 0},
                    HostileMap{"junk", [] { return std::vector<uint8_t>(5000, 0xA5); }, false, 0, 0,
                               0}),
    testing_support::CaseName());

}  // namespace
