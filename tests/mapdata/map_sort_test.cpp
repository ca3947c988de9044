// Sorting the line and point files of a map: the order is that of the in-file quicksort, and
// every reference to a moved record follows it.
#include "mapdata/map_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"
#include "platform/native_file.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::AddressBlockFields;
using testing_support::LineFields;
using testing_support::MapImage;
using testing_support::NameFields;
using testing_support::PointFields;

constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;
// Bit set in a line's flags to mark it deleted; the chain test below sets it on two lines and
// expects the sort to leave them out of name chains.
constexpr uint32_t DELETED = 1u << 18;

// Opens the line, address block, name and point files of one map base name for reading and
// writing; a failed open is recorded as a test failure, but construction goes on.
struct Parts {
    Mp1File lines;
    Mp2File blocks;
    Mp3File names;
    Mp4File points;
    explicit Parts(const std::string& base) {
        EXPECT_EQ(lines.Open(base + ".mp1", READ_WRITE, 0), 1);
        EXPECT_EQ(blocks.Open(base + ".mp2", READ_WRITE, 0), 1);
        EXPECT_EQ(names.Open(base + ".mp3", READ_WRITE, 0), 1);
        EXPECT_EQ(points.Open(base + ".mp4", READ_WRITE, 0), 1);
    }
};

// A line whose sort key comes from its y values: for example Line(100, 0, 2) has y1 100, y2 90,
// first name 0 and next link 2. The default next of -1 marks the end of a chain.
LineFields Line(int32_t y, int32_t name1, int32_t next1 = -1) {
    return {.x1 = 1000, .y1 = y, .x2 = 2000, .y2 = y - 10, .name1 = name1, .next1 = next1};
}

// Reads every line record in index order, so two files can be compared position by position.
std::vector<LineRecord> AllLines(Mp1File& f) {
    std::vector<LineRecord> all(static_cast<size_t>(f.Count()));
    for (int32_t i = 0; i < f.Count(); ++i) EXPECT_EQ(f.Read(i, all[static_cast<size_t>(i)]), 1);
    return all;
}

// Two identical copies of a 3000-line random map are sorted, one by SortLineFile and one by
// Mp1File::SortWithProgress. Their status texts must be the same, and their records must match in
// order.
TEST(MapSort, OrderAndCountdownAreThoseOfTheInFileSort) {
    const MapImage map = testing_support::RandomMap(3000, 7);
    testing_support::WriteMap("a", map);
    testing_support::WriteMap("b", map);
    std::vector<std::string> inMemory, inFile;
    {
        testing_support::RecordingSeam seam;
        Parts a("a");
        ASSERT_EQ(SortLineFile(a.lines, a.blocks, a.names), 1);
        inMemory = seam.StatusHistory();
    }
    {
        testing_support::RecordingSeam seam;
        Mp1File b;
        ASSERT_EQ(b.Open("b.mp1", READ_WRITE, 0), 1);
        b.SortWithProgress(1);
        inFile = seam.StatusHistory();
    }
    EXPECT_EQ(inMemory, inFile);
    ASSERT_FALSE(inMemory.empty());
    // The countdown ends with a text of seven blanks.
    EXPECT_EQ(inMemory.back(), "       ");

    Mp1File a, b;
    ASSERT_EQ(a.Open("a.mp1", READ_WRITE, 0), 1);
    ASSERT_EQ(b.Open("b.mp1", READ_WRITE, 0), 1);
    const auto sorted = AllLines(a);
    const auto expected = AllLines(b);
    ASSERT_EQ(sorted.size(), expected.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Everything but the next links, which the in-file sort leaves pointing at old places.
        EXPECT_EQ(+sorted[i].y1, +expected[i].y1) << i;
        EXPECT_EQ(+sorted[i].x2, +expected[i].x2) << i;
        EXPECT_EQ(+sorted[i].name1, +expected[i].name1) << i;
        EXPECT_EQ(+sorted[i].name2, +expected[i].name2) << i;
        EXPECT_EQ(+sorted[i].addressBlock, +expected[i].addressBlock) << i;
        if (i > 0) {
            // Keys never rise from one record to the next, so the order is descending.
            EXPECT_LE(a.KeyOf(sorted[i]), a.KeyOf(sorted[i - 1])) << i;
        }
    }
}

// Sorts a 20000-line random map and its points, then checks that name chains, block owners and
// point names still point at the right records, and that point y values never rise.
TEST(MapSort, ReferencesFollowTheMovedRecords) {
    testing_support::WriteMap("m", testing_support::RandomMap(20000, 11));
    testing_support::RecordingSeam seam;
    Parts m("m");
    // The chains are checked before the sort, so a broken chain afterwards can only come from the
    // sort.
    ASSERT_TRUE(testing_support::CheckNameChains(m.lines, m.names, true).empty());
    ASSERT_EQ(SortLineFile(m.lines, m.blocks, m.names), 1);
    ASSERT_EQ(SortPointFile(m.points, m.names), 1);
    EXPECT_EQ(testing_support::CheckNameChains(m.lines, m.names, true), std::vector<std::string>{});
    EXPECT_EQ(testing_support::CheckBlockOwners(m.lines, m.blocks), std::vector<std::string>{});
    EXPECT_EQ(testing_support::CheckPointNames(m.points, m.names), std::vector<std::string>{});
    PointRecord previous, point;
    for (int32_t i = 1; i < m.points.Count(); ++i) {
        ASSERT_EQ(m.points.Read(i - 1, previous), 1);
        ASSERT_EQ(m.points.Read(i, point), 1);
        EXPECT_GE(+previous.y, +point.y) << i;
    }
}

TEST(MapSort, ChainsSkipDeletedLinesAndUnindexedLinksFollowTheirLine) {
    MapImage map;
    // Name 0 is indexed over lines 0, 2, 3 (line 2 deleted); name 1 is indexed over line 4
    // only, which is deleted; name 2 has no first item, its stale link 1 -> 3 is kept moving.
    map.names = {{.text = "OAK ROAD", .firstItem = 0},
                 {.text = "ELM ST", .firstItem = 4},
                 {.text = "PINE ST"}};
    map.lines = {Line(100, 0, 2), Line(500, 2, 3), Line(300, 0, 3), Line(900, 0), Line(200, 1)};
    map.lines[2].flags |= DELETED;
    map.lines[4].flags |= DELETED;
    map.lines[3].addressBlock = 0;
    map.lines[3].name2 = 2;
    map.blocks = {{.owner = 3, .leftFrom = 1, .leftTo = 9}};
    map.zip4 = {{}};
    testing_support::WriteMap("m", map);

    testing_support::RecordingSeam seam;
    Parts m("m");
    ASSERT_EQ(SortLineFile(m.lines, m.blocks, m.names), 1);
    // New order by key: 900 (old 3), 500 (old 1), 300 (old 2), 200 (old 4), 100 (old 0).
    const auto lines = AllLines(m.lines);
    ASSERT_EQ(lines.size(), 5u);
    const int32_t y[] = {900, 500, 300, 200, 100};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(+lines[i].y1, y[i]) << i;
    NameRecord oak, elm, pine;
    ASSERT_EQ(m.names.Read(0, oak), 1);
    ASSERT_EQ(m.names.Read(1, elm), 1);
    ASSERT_EQ(m.names.Read(2, pine), 1);
    EXPECT_EQ(+oak.firstItem, 0);
    EXPECT_EQ(+lines[0].next1, 4) << "OAK ROAD: 0 -> 4, the deleted line is left out";
    EXPECT_EQ(+lines[4].next1, -1);
    EXPECT_EQ(+lines[2].next1, -1) << "a deleted line is in no chain";
    EXPECT_EQ(+elm.firstItem, -1) << "all its lines deleted: to be indexed again";
    EXPECT_EQ(+pine.firstItem, -1);
    EXPECT_EQ(+lines[1].next1, 0) << "not indexed: the link follows old line 3 to 0";
    AddressBlockRecord block;
    ASSERT_EQ(m.blocks.Read(0, block), 1);
    EXPECT_EQ(+block.owner, 0);
    EXPECT_EQ(+lines[0].addressBlock, 0);
}

// The points have y values 10, 30 and 20, each named by a different point name. The sort puts them
// at 30, 20, 10, so the names become 1, 2, 0, and each name's firstItem must equal its point's new
// index.
TEST(MapSort, PointNamesFollowTheirPoints) {
    MapImage map;
    map.names = {{.text = "SCHOOL", .kind = 1, .firstItem = 0},
                 {.text = "PARK", .kind = 1, .firstItem = 1},
                 {.text = "LIBRARY", .kind = 1, .firstItem = 2}};
    map.points = {
        {.x = 5, .y = 10, .name = 0}, {.x = 5, .y = 30, .name = 1}, {.x = 5, .y = 20, .name = 2}};
    testing_support::WriteMap("m", map);
    testing_support::RecordingSeam seam;
    Parts m("m");
    ASSERT_EQ(SortPointFile(m.points, m.names), 1);
    PointRecord p;
    NameRecord n;
    const int32_t ys[] = {30, 20, 10};
    const int32_t namesOf[] = {1, 2, 0};
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(m.points.Read(i, p), 1);
        EXPECT_EQ(+p.y, ys[i]);
        EXPECT_EQ(+p.name, namesOf[i]);
        ASSERT_EQ(m.names.Read(p.name, n), 1);
        EXPECT_EQ(+n.firstItem, i);
    }
}

}  // namespace
