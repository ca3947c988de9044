// The map set's sort and index build on maps written by the fixture writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "mapdata/street_editor.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::LineFields;
using testing_support::MapImage;
using testing_support::NameFields;
using testing_support::PointFields;

// Bit 18 of a line's flags marks the line deleted; the cases OR it into the usual flags.
constexpr uint32_t DELETED = 1u << 18;
// The base for coordinates; the cases give positions as O plus an offset.
constexpr int32_t O = 1000000000;

// Opens the map "m" in slot 0 and makes it current.
void SelectMap(MapSet& set) {
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    ASSERT_EQ(set.SelectMap(0), 1);
}

// A short line whose higher end is y1 = key and whose height is 10, so its sort key is the key
// itself.
LineFields Line(int32_t key, int32_t name1 = -1, uint32_t flags = 3u << 16) {
    return {.flags = flags, .x1 = O + 10, .y1 = key, .x2 = O + 20, .y2 = key - 10, .name1 = name1};
}

// ---- Sorted counts ---------------------------------------------------------------------------

struct CountCase {
    std::string name;
    std::vector<LineFields> lines;
    int32_t sortedLines;
    std::vector<PointFields> points;
    int32_t sortedPoints;
};

class SortedCounts : public testing::TestWithParam<CountCase> {};

TEST_P(SortedCounts, EndAtTheFirstRiseOrTallLine) {
    const auto& c = GetParam();
    MapImage map;
    map.lines = c.lines;
    map.points = c.points;
    testing_support::WriteMap("m", map);
    testing_support::RecordingSeam seam;
    MapSet set;
    SelectMap(set);
    set.ComputeSortedCounts();
    EXPECT_EQ(+set.Mp1().Header().sortedCount, c.sortedLines);
    EXPECT_EQ(+set.Mp4().Header().sortedCount, c.sortedPoints);
    // Storing the new counts marks the line file's header as changed.
    EXPECT_EQ(set.Mp1().HeaderDirty(), 1);
}

// A point sorted by its y; flags 1 marks it deleted.
PointFields Pt(int32_t y, uint16_t flags = 0) {
    return {.x = O, .y = y, .flags = flags};
}

// Keys 900, 800, 800 stay sorted, since equal keys do not rise, and 950 ends the run at 3. In
// TallLineEndsIt the third line spans 100001 in y, which ends the run at 2 even though its key is
// lower. For the points, 30, then the deleted 40, then 20 and 20 stay sorted, and 25 rises, giving
// 4.
INSTANTIATE_TEST_SUITE_P(
    Maps, SortedCounts,
    testing::Values(
        CountCase{"KeysRiseAtTheFourth",
                  {Line(900), Line(800), Line(800), Line(950), Line(700)},
                  3,
                  {},
                  0},
        CountCase{"DeletedLineDoesNotEndIt",
                  {Line(900), Line(950, -1, (3u << 16) | DELETED), Line(800), Line(700)},
                  4,
                  {},
                  0},
        CountCase{
            "TallLineEndsIt",
            {Line(900), Line(800), {.x1 = O, .y1 = 700, .x2 = O, .y2 = 700 + 100001}, Line(600)},
            2,
            {},
            0},
        CountCase{
            "DeletedPointsAreSkipped", {}, 0, {Pt(30), Pt(40, 1), Pt(20), Pt(20), Pt(25)}, 4}),
    testing_support::CaseName());

// ---- FindName ----------------------------------------------------------------------------------

TEST(FindName, KindSelectsStreetPointOrZip) {
    MapImage map;
    map.names = {{.text = "OAK ROAD", .kind = 1},
                 {.text = ""},
                 {.text = "Oak Road", .kind = 0},
                 {.text = "OAK ROAD", .kind = 2},
                 {.text = "12345", .kind = 3}};
    testing_support::WriteMap("m", map);
    testing_support::RecordingSeam seam;
    MapSet set;
    SelectMap(set);
    // The expected results show how the query kind chooses. Kind 1 finds only kind 0 names, so
    // name 0 (kind 1) is skipped and "Oak Road" matches, with only its first letter compared
    // exactly. Kind 3 finds kind 1 names, kind 2 finds the kind 3 ZIP, and kind 0 takes the first
    // name of any kind. The kind 2 name 3 is never returned here.
    EXPECT_EQ(set.FindName("OAK ROAD", 1), 2) << "skips the point name";
    EXPECT_EQ(set.FindName("OAK ROAD", 3), 0);
    EXPECT_EQ(set.FindName("OAK ROAD", 2), -1);
    EXPECT_EQ(set.FindName("OAK ROAD", 0), 0) << "any kind";
    EXPECT_EQ(set.FindName("oak road", 1), -1) << "the first character is exact";
    EXPECT_EQ(set.FindName("12345", 2), 4);
    EXPECT_EQ(set.FindName("", 0), -1) << "an empty slot is no name";
}

// ---- Index build -------------------------------------------------------------------------------

TEST(BuildIndex, ChainsLinesAndBoundariesAndSetsTheIndexedFlag) {
    MapImage map;
    map.mp1.indexed = 0;
    map.mp1.sortedCount = 3;
    // Names 1, 3, 4 are boundaries; 3 holds a stale link and 0 a stale chain head.
    map.names = {{.text = "OAK ROAD", .nextBoundary = 3},
                 {.text = "NORTH", .kind = 2, .minY = O + 700, .maxY = O + 900},
                 {.text = "GONE ST", .minY = O + 500, .maxY = O + 500},
                 {.text = "EAST", .kind = 2, .nextBoundary = 1, .minY = O + 800, .maxY = O + 950},
                 {.text = "WEST", .kind = 2, .firstItem = 2}};
    map.mp3.at58 = 0;
    // Sorted part 0..2, then the tail 3..4.
    map.lines = {Line(O + 900, 1), Line(O + 800, 3), Line(O + 700, 1), Line(O + 950, 3),
                 Line(O + 500, 2, (3u << 16) | DELETED)};
    map.lines[2].name2 = 4;
    // OAK ROAD's box lies around line 1, which carries it as its second name.
    map.names[0].minY = O + 790;
    map.names[0].maxY = O + 800;
    map.lines[1].name2 = 0;
    testing_support::WriteMap("m", map);

    testing_support::RecordingSeam seam;
    MapSet set;
    SelectMap(set);
    // BuildIndex chains the boundary names, links each name's lines through next1 and sets the
    // indexed flag.
    ASSERT_EQ(set.BuildIndex(), 1);
    EXPECT_EQ(+set.Mp1().Header().indexed, 1);
    EXPECT_NE(std::find(seam.StatusHistory().begin(), seam.StatusHistory().end(),
                        "Indexing \"OAK ROAD\"..."),
              seam.StatusHistory().end());

    std::vector<int32_t> chain;
    // Starting from -1, NextBoundaryName moves i along the chain until it reports that no name is
    // left.
    int32_t i = -1;
    NameRecord name;
    while (set.NextBoundaryName(i, name)) chain.push_back(i);
    EXPECT_EQ(chain, (std::vector<int32_t>{1, 3, 4})) << "boundary names in index order";
    NameRecord west;
    // The last boundary name ends the chain with -1.
    ASSERT_EQ(set.Mp3().Read(4, west), 1);
    EXPECT_EQ(+west.nextBoundary, -1);

    std::vector<std::string> faults = testing_support::CheckNameChains(set.Mp1(), set.Mp3(), false);
    // WEST kept its chain from line 2 (indexed names are left alone): its line 2 has no next.
    EXPECT_EQ(faults, std::vector<std::string>{});
    NameRecord gone;
    ASSERT_EQ(set.Mp3().Read(2, gone), 1);
    EXPECT_EQ(gone.Text(), "") << "its only line is deleted: the name is emptied";
    EXPECT_EQ(+gone.firstItem, -1);
    NameRecord north;
    ASSERT_EQ(set.Mp3().Read(1, north), 1);
    EXPECT_EQ(+north.firstItem, 0);
    LineRecord l0, l2;
    ASSERT_EQ(set.Mp1().Read(0, l0), 1);
    EXPECT_EQ(+l0.next1, 2);
    ASSERT_EQ(set.Mp1().Read(2, l2), 1);
    EXPECT_EQ(+l2.next1, -1);
}

TEST(BuildIndex, ChainBoundaryNamesIndexesNothing) {
    MapImage map;
    map.mp1.indexed = 0;
    map.names = {{.text = "NORTH", .kind = 2}, {.text = "OAK ROAD"}, {.text = "EAST", .kind = 2}};
    map.lines = {Line(O + 900, 1)};
    testing_support::WriteMap("m", map);
    testing_support::RecordingSeam seam;
    MapSet set;
    SelectMap(set);
    // Only the chain is built. Boundary names 0 and 2 are linked, the street name gets no
    // firstItem, and the line file stays unindexed.
    ASSERT_EQ(set.ChainBoundaryNames(), 1);
    EXPECT_EQ(+set.Mp3().Header().boundaryHead, 0);
    NameRecord north, oak;
    ASSERT_EQ(set.Mp3().Read(0, north), 1);
    EXPECT_EQ(+north.nextBoundary, 2);
    ASSERT_EQ(set.Mp3().Read(1, oak), 1);
    EXPECT_EQ(+oak.firstItem, -1) << "not indexed";
    EXPECT_EQ(oak.Text(), "OAK ROAD");
    EXPECT_EQ(+set.Mp1().Header().indexed, 0);
}

// ---- Names over more records than ChainNames holds at a time ----------------------------------

// 9,000 names, every nextBoundary link 77 as a damaged chain would have it. Boundary names at
// 5, 4095, 4096, 4100, 8191 and 8999 (and an empty one at 300, which stays out of the chain);
// streets elsewhere. Names 4097, 4098 and 8191 are not indexed: 4097 and 8191 are on lines 0
// and 1, no line carries 4098.
constexpr int32_t kManyNames = 9000;
const std::vector<int32_t> kBoundaries = {5, 4095, 4096, 4100, 8191, 8999};
const std::vector<int32_t> kUnindexed = {4097, 4098, 8191};

// Every name's box covers both lines (x O+10..O+20, y O+790..O+900), so the box test never rules
// either line out.
MapImage ManyNamesMap() {
    MapImage map;
    map.mp1.indexed = 0;
    map.mp1.sortedCount = 2;
    map.lines = {Line(O + 900, 4097), Line(O + 800, 8191)};
    // Name 300 has the boundary kind but is empty, so it stays out of the chain.
    for (int32_t n = 0; n < kManyNames; ++n) {
        const bool boundary =
            n == 300 || std::find(kBoundaries.begin(), kBoundaries.end(), n) != kBoundaries.end();
        const bool unindexed =
            std::find(kUnindexed.begin(), kUnindexed.end(), n) != kUnindexed.end();
        // firstItem -1 marks a name not yet indexed; every other name gets 0.
        map.names.push_back({.text = n == 300 ? "" : "N" + std::to_string(n),
                             .kind = static_cast<uint8_t>(boundary ? 2 : 0),
                             .nextBoundary = 77,
                             .firstItem = unindexed ? -1 : 0,
                             .minX = O,
                             .minY = O,
                             .maxX = O + 100,
                             .maxY = O + 1000});
    }
    return map;
}

struct ManyNamesCase {
    std::string name;
    bool index;           // BuildIndex, else ChainBoundaryNames
    int64_t memoryLimit;  // 0: names indexed one by one through the files
};

class ManyNames : public testing::TestWithParam<ManyNamesCase> {};

TEST_P(ManyNames, ChainAndIndexAcrossBlocks) {
    const ManyNamesCase& c = GetParam();
    testing_support::WriteMap("m", ManyNamesMap());
    testing_support::RecordingSeam seam;
    // A limit of 0 sends indexing through the files one name at a time. The default is restored
    // right after the build so that later tests see it.
    SetInMemoryMapLimit(c.memoryLimit);
    MapSet set;
    SelectMap(set);
    ASSERT_EQ(c.index ? set.BuildIndex() : set.ChainBoundaryNames(), 1);
    SetInMemoryMapLimit(DEFAULT_IN_MEMORY_MAP_LIMIT);
    // The head is the first boundary name, 5.
    EXPECT_EQ(+set.Mp3().Header().boundaryHead, 5);

    std::vector<int32_t> chain, links77;
    for (int32_t n = 0; n < kManyNames; ++n) {
        NameRecord name;
        ASSERT_EQ(set.Mp3().Read(n, name), 1);
        // A link still at 77 was never rewritten; only the empty name 300 should keep one.
        if (name.nextBoundary == 77) links77.push_back(n);
        if (name.kind == 2 && !name.Text().empty()) {
            chain.push_back(n);
            // After a boundary is pushed, chain.size() indexes the next one. At 5 the size is 1,
            // so the link should be kBoundaries[1] = 4095; 8999 is last and ends with -1.
            EXPECT_EQ(+name.nextBoundary, n == 8999 ? -1 : kBoundaries[chain.size()]) << n;
        } else if (!name.Text().empty()) {
            // Every other non-empty name loses its stale link.
            EXPECT_EQ(+name.nextBoundary, -1) << n;
        }
        const bool unindexed =
            std::find(kUnindexed.begin(), kUnindexed.end(), n) != kUnindexed.end();
        int32_t firstItem = unindexed ? -1 : 0;
        if (c.index && n == 4097) firstItem = 0;
        if (c.index && n == 8191) firstItem = 1;
        EXPECT_EQ(+name.firstItem, firstItem) << n;
    }
    EXPECT_EQ(chain, kBoundaries);
    EXPECT_EQ(links77, std::vector<int32_t>{300}) << "an empty name is left as it was";

    NameRecord emptied;
    ASSERT_EQ(set.Mp3().Read(4098, emptied), 1);
    // With no line to carry it, indexing empties 4098's text; chaining alone keeps it.
    EXPECT_EQ(emptied.Text(), c.index ? "" : "N4098");
    EXPECT_EQ(+emptied.firstItem, -1);
    LineRecord first;
    ASSERT_EQ(set.Mp1().Read(0, first), 1);
    EXPECT_EQ(+first.next1, -1);
    // Indexing reports each name that began unindexed, in name order, and the one-pass and
    // name-by-name builds give the same messages; chaining reports nothing.
    const std::vector<std::string> said =
        c.index ? std::vector<std::string>{"Indexing \"N4097\"...", "Indexing \"N4098\"...",
                                           "Indexing \"N8191\"..."}
                : std::vector<std::string>{};
    EXPECT_EQ(seam.StatusHistory(), said);
}

INSTANTIATE_TEST_SUITE_P(
    BuildIndex, ManyNames,
    testing::Values(ManyNamesCase{"ChainOnly", false, DEFAULT_IN_MEMORY_MAP_LIMIT},
                    ManyNamesCase{"IndexInOnePass", true, DEFAULT_IN_MEMORY_MAP_LIMIT},
                    ManyNamesCase{"IndexNameByName", true, 0}),
    testing_support::CaseName());

// ---- Sort and index of a large map -------------------------------------------------------------

// The sorted count as defined: live lines in index order while keys do not rise and no line is
// taller than the sort size.
int32_t ExpectedSortedCount(Mp1File& lines) {
    // count becomes i + 1 at each live line taken, so deleted lines before that line are counted
    // too.
    int32_t previous = 2147483600, count = 0;
    LineRecord line;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        EXPECT_EQ(lines.ReadCached(i, line), 1);
        if (line.IsDeleted()) continue;
        // The key is the higher of the two y ends.
        const int32_t key = line.y1 > line.y2 ? line.y1 : line.y2;
        // The height is taken in 64 bits because the difference of two 32-bit y values can
        // overflow.
        if (key > previous || std::llabs(int64_t{line.y2} - line.y1) > lines.Header().sortSize) {
            break;
        }
        count = i + 1;
        previous = key;
    }
    return count;
}

void ExpectSortedAndIndexed(MapSet& set) {
    Mp1File& lines = set.Mp1();
    const int32_t sorted = lines.Header().sortedCount;
    EXPECT_EQ(sorted, ExpectedSortedCount(lines));
    // For 100000 lines, nine tenths is 90000, so more than that must lie in the sorted part.
    EXPECT_GT(sorted, lines.Count() * 9 / 10) << "only the tall lines stay in the tail";
    LineRecord line;
    int32_t previous = 2147483647;
    // Through the file's own KeyOf, the keys must never rise across the sorted part.
    for (int32_t i = 0; i < sorted; ++i) {
        ASSERT_EQ(lines.ReadCached(i, line), 1);
        const int32_t key = lines.KeyOf(line);
        ASSERT_LE(key, previous) << "key rises at line " << i;
        previous = key;
    }
    EXPECT_EQ(+lines.Header().indexed, 1);
    // An empty list from each checker means it found nothing to report for name chains, block
    // owners or point names.
    EXPECT_EQ(testing_support::CheckNameChains(set.Mp1(), set.Mp3(), false),
              std::vector<std::string>{});
    EXPECT_EQ(testing_support::CheckBlockOwners(set.Mp1(), set.Mp2()), std::vector<std::string>{});
    EXPECT_EQ(testing_support::CheckPointNames(set.Mp4(), set.Mp3()), std::vector<std::string>{});
    NameRecord name;
    int32_t emptied = 0;
    for (int32_t n = 0; n < set.Mp3().Count(); ++n) {
        ASSERT_EQ(set.Mp3().ReadCached(n, name), 1);
        if (name.Text().empty()) ++emptied;
    }
    EXPECT_EQ(emptied, 0) << "no name was emptied";
}

TEST(SortAndIndex, RandomMapOfAHundredThousandSegments) {
    testing_support::WriteMap("m", testing_support::RandomMap(100000, 2026));
    testing_support::RecordingSeam seam;
    MapSet set;
    SelectMap(set);
    // After Sort the map reads as unindexed until BuildIndex runs.
    ASSERT_EQ(set.Sort(), 1);
    EXPECT_EQ(+set.Mp1().Header().indexed, 0) << "refused until indexed";
    ASSERT_EQ(set.BuildIndex(), 1);
    ExpectSortedAndIndexed(set);

    // Kind 2 asks for a ZIP name, as in the FindName test.
    const int32_t zip = set.FindName("12345", 2);
    ASSERT_GE(zip, 0);
    // A street import adds to the indexed map (new names, and new lines of indexed names),
    // then the map is sorted and indexed again.
    {
        StreetEditor editor(set);
        // The editor first takes in the map's existing names, so the new segments can reuse them.
        ASSERT_EQ(editor.NameList().AddMapNames(), 1);
        for (int32_t i = 0; i < 2000; ++i) {
            editor.Clear();
            // Each of the 2000 segments is 900 wide and 700 tall, and starts 37 further right and
            // 53 further down than the one before it.
            editor.line.x1 = O + i * 37;
            editor.line.y1 = O - i * 53;
            editor.line.x2 = editor.line.x1 + 900;
            editor.line.y2 = editor.line.y1 + 700;
            // Every third segment is named "STREET k" with k in 0..39 and the rest "NEW ROAD k"
            // with k in 0..96, so names repeat across segments.
            const std::string n1 = i % 3 == 0 ? "STREET " + std::to_string(i % 40)
                                              : "NEW ROAD " + std::to_string(i % 97);
            std::strcpy(editor.name1, n1.c_str());
            editor.block.leftFrom = 1;
            editor.block.leftTo = 99;
            // Every segment names the ZIP already in the map, which the count afterwards checks
            // was not added again.
            std::strcpy(editor.leftZip, "12345");
            EXPECT_TRUE(editor.AddSegment());
        }
    }
    ASSERT_EQ(set.Sort(), 1);
    ASSERT_EQ(set.BuildIndex(), 1);
    ExpectSortedAndIndexed(set);
    int32_t i = -1, zips = 0;
    NameRecord name;
    while (set.NextName(i, name)) zips += name.kind == NameRecord::KIND_ZIP ? 1 : 0;
    EXPECT_EQ(zips, 1) << "the ZIP code was found, not added again";
    EXPECT_EQ(set.FindName("12345", 2), zip);
}

}  // namespace
