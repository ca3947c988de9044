// Maps whose part-file headers count records the files do not hold: the open refuses a negative
// count and cuts a count past the records held to them, saying so once, so that every walk,
// iterator, the sort and the index see only the records held (a count of 2^31-1 would
// otherwise size arrays or walks from it).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::MapContent;

constexpr int32_t O = 1000000000;
constexpr int32_t kAll = INT32_MAX;

// Byte offset of the record count in each part file's header (.mp5 has none).
constexpr size_t kCountOffset[] = {124, 50, 50, 50, 0, 50};
constexpr const char* kExtension[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// Four lines of a street and a boundary, one address block with its ZIP+4 record, and two
// points, each name with its chain: a small map that every walk has something to find in.
MapContent SmallMap() {
    MapContent map;
    map.mp1.sortedCount = 4;
    map.mp3.at58 = 1;  // the boundary chain starts at RIVER
    auto line = [](int32_t y, int32_t name, int32_t next, int32_t block) {
        return testing_support::LineFields{.x1 = O,
                                           .y1 = y - 100,
                                           .x2 = O + 500,
                                           .y2 = y,
                                           .name1 = name,
                                           .next1 = next,
                                           .addressBlock = block};
    };
    map.lines = {line(O + 4000, 0, 2, 0), line(O + 3000, 1, 3, -1), line(O + 2000, 0, -1, -1),
                 line(O + 1000, 1, -1, -1)};
    map.blocks = {{.owner = 0, .leftFrom = 1, .leftTo = 99, .rightFrom = 2, .rightTo = 98}};
    map.zip4 = {{.left = "1234", .right = "5678"}};
    map.names = {{.text = "OAK ST", .firstItem = 0},
                 {.text = "RIVER", .kind = 2, .firstItem = 1},
                 {.text = "MILL", .kind = 1, .firstItem = 0},
                 {.text = "SCHOOL", .kind = 1, .firstItem = 1}};
    for (auto& n : map.names) {
        n.minX = O;
        n.minY = O + 900;
        n.maxX = O + 500;
        n.maxY = O + 4000;
    }
    map.points = {{.x = O + 10, .y = O + 3500, .name = 2}, {.x = O + 20, .y = O + 1500, .name = 3}};
    map.mp1.minX = O;
    map.mp1.minY = O + 900;
    map.mp1.maxX = O + 500;
    map.mp1.maxY = O + 4000;
    return map;
}

// What every walk over the map set finds, in order, as one text.
std::string Walks(MapSet& set) {
    std::string seen;
    int32_t i = -1;
    LineRecord line;
    for (LineRectIterator it(i, line, 0, 0, INT32_MAX, INT32_MAX, set); it.Next();) {
        seen += "L" + std::to_string(i) + " ";
    }
    PointRecord point;
    for (PointRectIterator it(i, point, 0, 0, INT32_MAX, INT32_MAX, set); it.Next();) {
        seen += "P" + std::to_string(i) + " ";
    }
    NameRecord name;
    NameIterator names;
    names.Start(i, name, set);
    std::vector<std::pair<int16_t, int32_t>> streetNames;
    while (names.Next()) {
        seen += "N" + std::to_string(i) + std::string(name.Text()) + " ";
        if (name.kind != NameRecord::KIND_POINT) streetNames.emplace_back(set.CurrentSlot(), i);
    }
    BoundaryNameIterator boundaries;
    boundaries.Start(i, name, set);
    while (boundaries.Next()) seen += "B" + std::to_string(i) + std::string(name.Text()) + " ";
    for (const auto& [slot, n] : streetNames) {
        if (!set.SelectMap(slot)) continue;
        NameLineIterator lines(n, line, set, 0, INT32_MAX);
        for (int32_t l = lines.Next(); l >= 0; l = lines.Next()) {
            seen += "n" + std::to_string(n) + ":" + std::to_string(l) + " ";
        }
    }
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        if (!set.SelectMap(slot)) continue;
        AddressBlockRecord block;
        for (int32_t b = -1; set.NextAddressBlock(b, block);) seen += "A" + std::to_string(b) + " ";
    }
    return seen;
}

void OpenInSlot(MapSet& set, int16_t slot, const std::string& base) {
    char name[256] = {};
    base.copy(name, 255);
    ASSERT_EQ(set.OpenMap(slot, name), 1) << base;
}

struct CountCase {
    std::string name;
    int file;         // 0 .. 5: the .mp1 .. .mp6 file whose header lies
    int32_t claimed;  // what its header claims
    bool opened;
    // The box the open gives, with "PATH" for the lying file's path and "HELD" for its records.
    std::string box;
    std::function<void(MapContent&)> edit = {};
};

class MapHeaderCounts : public testing::TestWithParam<CountCase> {};

TEST_P(MapHeaderCounts, OpenWalkSortAndIndexSeeOnlyTheRecordsHeld) {
    const CountCase& c = GetParam();
    MapContent map = SmallMap();
    if (c.edit) c.edit(map);
    testing_support::WriteMap("sound", map);
    testing_support::WriteMap("sound2", map);
    testing_support::WriteMap("dmg", map);
    const std::string path = std::string("dmg") + kExtension[c.file];
    ASSERT_TRUE(testing_support::PatchFileI32(path, kCountOffset[c.file], c.claimed));
    const size_t held = c.file == 0   ? map.lines.size()
                        : c.file == 1 ? map.blocks.size()
                        : c.file == 2 ? map.names.size()
                        : c.file == 3 ? map.points.size()
                                      : map.zip4.size();
    std::string box = c.box;
    box.replace(box.find("PATH"), 4, path);
    if (const size_t at = box.find("HELD"); at != std::string::npos) {
        box.replace(at, 4, std::to_string(held));
    }

    testing_support::RecordingSeam seam;
    MapSet sound;
    OpenInSlot(sound, 0, "sound");
    OpenInSlot(sound, 1, "sound2");
    const std::string expected = Walks(sound);
    sound.CloseAll();
    ASSERT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{});

    // The lying map in slot 0 and a sound copy in slot 1: every walk selects one, then the
    // other, opening each again.
    MapSet set;
    char name[256] = "dmg";
    EXPECT_EQ(set.OpenMap(0, name), c.opened ? 1 : 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* " + box});
    if (!c.opened) return;
    OpenInSlot(set, 1, "sound2");
    EXPECT_EQ(Walks(set), expected) << "the lying map walks as the sound one";
    EXPECT_EQ(Walks(set), expected);

    ASSERT_EQ(set.SelectMap(0), 1);
    EXPECT_EQ(set.Sort(), 1);
    EXPECT_EQ(set.BuildIndex(), 1);
    EXPECT_EQ(set.Mp1().Count(), static_cast<int32_t>(map.lines.size()));
    EXPECT_EQ(set.Mp3().Count(), static_cast<int32_t>(map.names.size()));
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{}) << "said once, at the first open";
    set.CloseAll();

    // Opened again in the same run, by another map set, it is not said again.
    MapSet again;
    OpenInSlot(again, 0, "dmg");
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{});
}

const std::string kCut =
    "Damaged map file: PATH claims 2147483647 records but holds HELD; only those are used.";

INSTANTIATE_TEST_SUITE_P(
    Cases, MapHeaderCounts,
    testing::Values(
        CountCase{"lines_minus_one", 0, -1, false, "Damaged map file: PATH claims -1 records."},
        CountCase{"blocks_minus_one", 1, -1, false, "Damaged map file: PATH claims -1 records."},
        CountCase{"names_minus_one", 2, -1, false, "Damaged map file: PATH claims -1 records."},
        CountCase{"points_minus_one", 3, -1, false, "Damaged map file: PATH claims -1 records."},
        CountCase{"zip4_most_negative", 5, INT32_MIN, false,
                  "Damaged map file: PATH claims -2147483648 records."},
        CountCase{"lines_two_more", 0, 6, true,
                  "Damaged map file: PATH claims 6 records but holds HELD; only those are used."},
        CountCase{"names_one_more", 2, 5, true,
                  "Damaged map file: PATH claims 5 records but holds HELD; only those are used."},
        CountCase{"lines_all", 0, kAll, true, kCut}, CountCase{"blocks_all", 1, kAll, true, kCut},
        CountCase{"names_all", 2, kAll, true, kCut}, CountCase{"points_all", 3, kAll, true, kCut},
        CountCase{"zip4_all", 5, kAll, true, kCut},
        // One boundary name linked to itself: the boundary walk's bound is the names held.
        CountCase{"self_linked_boundary_name_of_all", 2, kAll, true, kCut,
                  [](MapContent& map) {
                      map.names = {{.text = "RIVER",
                                    .kind = 2,
                                    .nextBoundary = 0,
                                    .firstItem = 1,
                                    .minX = O,
                                    .minY = O + 900,
                                    .maxX = O + 500,
                                    .maxY = O + 4000}};
                      map.mp3.at58 = 0;
                      for (auto& l : map.lines) l.name1 = l.name1 == 1 ? 0 : -1;
                      for (auto& l : map.lines) l.next1 = -1;
                      map.points.clear();
                  }}),
    testing_support::CaseName());

// Said once per file: a map of the same name and the same lie in another folder is another
// file, and its lie is said too.
TEST(MapHeaderCountCut, IsSaidOnceForEachFileNotForEachName) {
    const std::string box = "* Damaged map file: dmg.mp1 claims 2147483647 records but holds " +
                            std::to_string(SmallMap().lines.size()) + "; only those are used.";
    const std::filesystem::path start = std::filesystem::current_path();
    for (const char* folder : {"first", "second"}) {
        std::filesystem::create_directory(start / folder);
        std::filesystem::current_path(start / folder);
        testing_support::WriteMap("dmg", SmallMap());
        ASSERT_TRUE(testing_support::PatchFileI32("dmg.mp1", kCountOffset[0], kAll));
        testing_support::RecordingSeam seam;
        MapSet set;
        OpenInSlot(set, 0, "dmg");
        set.CloseAll();
        MapSet again;
        OpenInSlot(again, 0, "dmg");
        again.CloseAll();
        EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{box}) << folder;
    }
    std::filesystem::current_path(start);
}

// The sorted counts of the lines and points are cut into 0 .. count when they lie.
TEST(MapHeaderSortedCounts, AreCutIntoTheRecordCount) {
    testing_support::WriteMap("dmg", SmallMap());
    ASSERT_TRUE(testing_support::PatchFileI32("dmg.mp1", 120, kAll));
    ASSERT_TRUE(testing_support::PatchFileI32("dmg.mp4", 54, -5));
    testing_support::RecordingSeam seam;
    MapSet set;
    OpenInSlot(set, 0, "dmg");
    ASSERT_EQ(set.SelectMap(0), 1);
    EXPECT_EQ(+set.Mp1().Header().sortedCount, 4);
    EXPECT_EQ(+set.Mp4().Header().sortedCount, 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{});
}

}  // namespace
