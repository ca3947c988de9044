// The route line cache: its walks give what the map line iterator gives over the same maps (the
// iterator is the reference here), and it reads the maps again exactly when they change.
#include "route/route_line_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/map_set.h"
#include "tests/route/line_walks.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::LineFields;
using testing_support::MapContent;

constexpr int32_t O = 1000000000;
using testing_support::CacheLines;
using testing_support::IteratorLines;
using testing_support::LineId;
using testing_support::Window;

// A line of a test map: first end (x, y), the second 300 east and `rise` north.
LineFields Line(int32_t x, int32_t y, int32_t rise, bool deleted = false) {
    LineFields line;
    line.x1 = O + x;
    line.y1 = O + y;
    line.x2 = O + x + 300;
    line.y2 = O + y + rise;
    if (deleted) line.flags |= 1u << 18;
    return line;
}

// The map with its bounding box around its lines.
MapContent MapOf(std::vector<LineFields> lines, int32_t sortedCount, int32_t sortSize) {
    MapContent map;
    map.mp1.sortedCount = sortedCount;
    map.mp1.sortSize = sortSize;
    map.mp1.minX = map.mp1.minY = INT32_MAX;
    map.mp1.maxX = map.mp1.maxY = INT32_MIN;
    for (const LineFields& l : lines) {
        map.mp1.minX = std::min({map.mp1.minX, l.x1, l.x2});
        map.mp1.minY = std::min({map.mp1.minY, l.y1, l.y2});
        map.mp1.maxX = std::max({map.mp1.maxX, l.x1, l.x2});
        map.mp1.maxY = std::max({map.mp1.maxY, l.y1, l.y2});
    }
    map.lines = std::move(lines);
    return map;
}

// 30 lines in key order (keys falling by 1,000), five columns 1,000 apart.
std::vector<LineFields> SortedLines() {
    std::vector<LineFields> lines;
    for (int32_t i = 0; i < 30; ++i) lines.push_back(Line(1000 * (i % 5), 1000 * (30 - i), 500));
    return lines;
}

struct WalkCase {
    const char* name;
    // Writes the maps "a" (slot 0) and, when it is not empty, "b" (slot 2).
    std::function<void()> write;
    bool second;
    std::vector<Window> windows;
    std::vector<std::string> boxes = {};  // what opening the maps says
};

const Window kEverything{O - 100000, O - 100000, O + 100000, O + 100000};

class RouteLineCacheWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(RouteLineCacheWalk, GivesTheLinesOfTheLineIterator) {
    const WalkCase& c = GetParam();
    testing_support::RecordingSeam seam;
    c.write();
    MapSet set;
    char a[256] = "a";
    ASSERT_EQ(set.OpenMap(0, a), 1);
    char b[256] = "b";
    if (c.second) ASSERT_EQ(set.OpenMap(2, b), 1);
    EXPECT_EQ(seam.TakeBoxTexts(), c.boxes);
    RouteLineCache cache;
    cache.Refresh(set);
    size_t found = 0;
    for (const Window& w : c.windows) {
        const std::vector<LineId> expected = IteratorLines(set, w);
        EXPECT_EQ(CacheLines(cache, w), expected)
            << "window " << w.x1 - O << " " << w.y1 - O << " " << w.x2 - O << " " << w.y2 - O;
        found += expected.size();
    }
    EXPECT_GT(found, 0U) << "the windows hold no line at all";
}

INSTANTIATE_TEST_SUITE_P(
    Maps, RouteLineCacheWalk,
    testing::Values(
        WalkCase{"SortedLinesInWindowsAcrossTheMap",
                 [] { WriteMap("a", MapOf(SortedLines(), 30, 1000)); },
                 false,
                 {kEverything,
                  {O + 900, O + 9000, O + 3100, O + 21000},
                  {O, O + 30000, O + 4000, O + 31000},
                  {O, O - 5000, O + 4000, O + 1500},
                  {O + 2000, O + 12000, O + 2000, O + 12000}}},
        WalkCase{
            "AnUnsortedTailIsWalkedWhole",
            [] {
                std::vector<LineFields> lines = SortedLines();
                // The last ten: a tall line, lines above and below everything.
                lines[20] = Line(100, 2000, 40000);
                lines[21] = Line(200, 50000, 100);
                lines[22] = Line(300, -9000, 100);
                WriteMap("a", MapOf(lines, 20, 1000));
            },
            false,
            {kEverything, {O, O + 1000, O + 4000, O + 20000}, {O, O + 45000, O + 1000, O + 60000}}},
        WalkCase{"ADeletedLineBelowTheWindowEndsTheSortedPart",
                 [] {
                     std::vector<LineFields> lines = SortedLines();
                     // A deleted line with a key far below its place: the walk jumps to the
                     // tail there, and the lines after it in the sorted part are not given.
                     lines[8] = Line(0, -20000, 100, true);
                     WriteMap("a", MapOf(lines, 25, 1000));
                 },
                 false,
                 {kEverything, {O, O + 2000, O + 4000, O + 28000}}},
        WalkCase{"EqualKeysAtTheTopOfTheWindow",
                 [] {
                     // Nine lines with the key 20,500: the binary search for the window's top
                     // key (its top 19,500 plus the sort size) stops among them.
                     std::vector<LineFields> lines;
                     for (int32_t i = 0; i < 9; ++i) lines.push_back(Line(100 * i, 19500, 1000));
                     for (int32_t i = 0; i < 12; ++i)
                         lines.push_back(Line(100 * i, 19000 - 500 * i, 400));
                     WriteMap("a", MapOf(lines, 21, 1000));
                 },
                 false,
                 {{O, O + 10000, O + 2000, O + 19500}, kEverything}},
        WalkCase{"CountsPastTheRecordsHeld",
                 [] {
                     WriteMap("a", MapOf(SortedLines(), 30, 1000));
                     // The header claims 45 lines, 50 of them sorted; the file holds 30.
                     testing_support::PatchFileI32("a.mp1", 124, 45);
                     testing_support::PatchFileI32("a.mp1", 120, 50);
                 },
                 false,
                 {kEverything, {O, O + 5000, O + 4000, O + 15000}},
                 {"* Damaged map file: a.mp1 claims 45 records but holds 30; only those are "
                  "used."}},
        WalkCase{
            "TwoMapsOneOfThemOutsideTheWindow",
            [] {
                WriteMap("a", MapOf(SortedLines(), 30, 1000));
                std::vector<LineFields> far;
                for (int32_t i = 0; i < 10; ++i)
                    far.push_back(Line(60000 + 100 * i, 9000 - 900 * i, 300));
                WriteMap("b", MapOf(far, 10, 1000));
            },
            true,
            {kEverything, {O, O + 1000, O + 4000, O + 9000}, {O + 59000, O, O + 70000, O + 9000}}}),
    testing_support::CaseName());

// A one-line map "a".
void WriteOneLineMap(int32_t x) {
    WriteMap("a", MapOf({Line(x, 1000, 100)}, 1, 1000));
}

int32_t FirstX(RouteLineCache& cache_) {
    int32_t x = 0;
    cache_.ForEachFirstEndIn(
        cache_.Walk(kEverything.x1, kEverything.y1, kEverything.x2, kEverything.y2), kEverything.x1,
        kEverything.y1, kEverything.x2, kEverything.y2,
        [&](int16_t, int32_t, const LineRecord& line) {
            x = line.x1 - O;
            return false;
        });
    return x;
}

// The map "a" in slot 0 of a set_, read into a cache of its own.
class RouteLineCacheOfA : public testing::Test {
  protected:
    // Opens "a" in slot 0 (again, after the slot was closed) and brings the cache up to date.
    void OpenA() {
        char a[256] = "a";
        ASSERT_EQ(set_.OpenMap(0, a), 1);
        cache_.Refresh(set_);
    }

    testing_support::RecordingSeam seam_;
    MapSet set_;
    RouteLineCache cache_;
};

TEST_F(RouteLineCacheOfA, AnUnchangedMapIsReadOnce) {
    WriteOneLineMap(100);
    OpenA();
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 1U);
    EXPECT_EQ(FirstX(cache_), 100);
}

TEST_F(RouteLineCacheOfA, ALineWrittenByThisProgramReadsTheMapsAgain) {
    WriteOneLineMap(100);
    OpenA();
    ASSERT_EQ(set_.SelectMap(0), 1);
    LineRecord line;
    ASSERT_EQ(set_.Mp1().Read(0, line), 1);
    line.x1 = O + 700;
    // Written within the clock tick of the first read: the file's time does not tell.
    const auto before = std::filesystem::last_write_time("a.mp1");
    ASSERT_EQ(set_.Mp1().Write(0, line), 1);
    std::filesystem::last_write_time("a.mp1", before);
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 2U);
    EXPECT_EQ(FirstX(cache_), 700);
}

// The map's files written anew while it is closed: a file of another size, and a file of the
// same size with only its modification time to tell.
TEST_F(RouteLineCacheOfA, AMapChangedOnDiskIsReadAgain) {
    WriteOneLineMap(100);
    OpenA();

    set_.CloseMap(0);
    WriteMap("a", MapOf({Line(200, 1000, 100), Line(300, 500, 100)}, 2, 1000));
    OpenA();
    EXPECT_EQ(cache_.Reads(), 2U);
    EXPECT_EQ(FirstX(cache_), 200);

    // The same size and header (the same box): the first line moved from 200 to 300.
    set_.CloseMap(0);
    const auto before = std::filesystem::last_write_time("a.mp1");
    WriteMap("a", MapOf({Line(300, 1000, 100), Line(200, 500, 100)}, 2, 1000));
    std::filesystem::last_write_time("a.mp1", before + std::chrono::seconds(1));
    OpenA();
    EXPECT_EQ(cache_.Reads(), 3U);
    EXPECT_EQ(FirstX(cache_), 300);
}

TEST_F(RouteLineCacheOfA, AnotherMapInASlotIsReadWithTheOthers) {
    WriteOneLineMap(100);
    WriteMap("b", MapOf({Line(900, 800, 100)}, 1, 1000));
    OpenA();
    char b[256] = "b";
    ASSERT_EQ(set_.OpenMap(1, b), 1);
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 2U);
    EXPECT_EQ(CacheLines(cache_, kEverything), (std::vector<LineId>{{0, 0}, {1, 0}}));
}

// Two lines meet at a point at ground level; a third passes over it on a bridge.
TEST_F(RouteLineCacheOfA, LineEndsAreNumberedByPointAndLevel) {
    std::vector<LineFields> lines = {Line(0, 1000, 100), Line(300, 1100, 100), Line(300, 1100, 50)};
    lines[2].flags |= 1u << 12;  // its first end on level 1
    WriteMap("a", MapOf(lines, 0, 1000));
    OpenA();
    const int32_t ground = cache_.FindNode(O + 300, O + 1100, 0);
    ASSERT_GE(ground, 0);
    EXPECT_EQ(cache_.Facts(0, 0).nodes[1], ground);
    EXPECT_EQ(cache_.Facts(0, 1).nodes[0], ground);
    EXPECT_NE(cache_.Facts(0, 2).nodes[0], ground);
    EXPECT_EQ(cache_.Facts(0, 2).nodes[0], cache_.FindNode(O + 300, O + 1100, 1));
    EXPECT_EQ(cache_.FindNode(O + 301, O + 1100, 0), -1);
    std::vector<int32_t> atGround;
    cache_.ForEachEndAt(O + 300, O + 1100, 0, [&](int16_t, int32_t n, const LineRecord&) {
        atGround.push_back(n);
        return true;
    });
    EXPECT_EQ(atGround, (std::vector<int32_t>{0, 1}));
}

// The GPS map's headers are written again at every position list: a line file written anew with
// the same lines keeps them, and so does a line written here with the same bytes.
TEST_F(RouteLineCacheOfA, AMapWrittenAgainWithTheSameLinesKeepsThem) {
    WriteOneLineMap(100);
    OpenA();
    ASSERT_EQ(set_.SelectMap(0), 1);
    set_.Mp1().MarkHeaderDirty();
    ASSERT_EQ(set_.Mp1().WriteHeader(), 1);
    LineRecord line;
    ASSERT_EQ(set_.Mp1().Read(0, line), 1);
    ASSERT_EQ(set_.Mp1().Write(0, line), 1);
    std::filesystem::last_write_time(
        "a.mp1", std::filesystem::last_write_time("a.mp1") + std::chrono::seconds(1));
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 1U);
    EXPECT_EQ(FirstX(cache_), 100);
}

// A street renamed here: the lines stay, the display name is made again from the new name.
TEST_F(RouteLineCacheOfA, ANameWrittenHereMakesTheDisplayNameAgain) {
    MapContent map = MapOf({Line(100, 1000, 100)}, 1, 1000);
    map.lines[0].name1 = 0;
    map.names = {{.text = "OAK ST", .kind = 0}};
    WriteMap("a", map);
    OpenA();
    EXPECT_STREQ(cache_.DisplayName(set_, 0, 0), "OAK ST");
    ASSERT_EQ(set_.SelectMap(0), 1);
    NameRecord name;
    ASSERT_EQ(set_.Mp3().Read(0, name), 1);
    name.SetText("ELM ST");
    ASSERT_EQ(set_.Mp3().Write(0, name), 1);
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 1U);
    EXPECT_STREQ(cache_.DisplayName(set_, 0, 0), "ELM ST");
}

// Another map copied over the files of the map in place while it is current (a map update put
// in place): the lines and display names are the new map's. The map set had read the old files'
// headers: their line count would have cut the new lines, their name count left CUT RD, the
// third name, without a name ("()").
TEST_F(RouteLineCacheOfA, AMapCopiedOverTheCurrentMapIsReadWithItsNames) {
    MapContent map = MapOf({Line(100, 1000, 100), Line(200, 1000, 100)}, 2, 1000);
    map.lines[0].name1 = map.lines[1].name1 = 0;
    map.names = {{.text = "OAK ST"}};
    WriteMap("a", map);
    OpenA();
    EXPECT_STREQ(cache_.DisplayName(set_, 0, 1), "OAK ST");
    ASSERT_EQ(set_.SelectMap(0), 1);

    MapContent update =
        MapOf({Line(300, 1000, 100), Line(400, 1000, 100), Line(500, 1000, 100)}, 3, 1000);
    update.lines[0].name1 = 2;
    update.lines[1].name1 = update.lines[2].name1 = 0;
    update.names = {{.text = "ELM ST"}, {.text = "ASH ST"}, {.text = "CUT RD"}};
    WriteMap("a", update);
    cache_.Refresh(set_);
    EXPECT_EQ(cache_.Reads(), 2U);
    EXPECT_EQ(CacheLines(cache_, kEverything), (std::vector<LineId>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(FirstX(cache_), 300);
    EXPECT_STREQ(cache_.DisplayName(set_, 0, 0), "CUT RD");
    EXPECT_STREQ(cache_.DisplayName(set_, 0, 1), "ELM ST");
}

}  // namespace
