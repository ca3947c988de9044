// The walks of the map set over one map and the iterators over all slots, on maps written
// byte by byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::LineFields;
using testing_support::MapContent;

constexpr uint32_t TWO_WAY = 3u << 16;
constexpr uint32_t DELETED = TWO_WAY | (1u << 18);

LineFields Line(int32_t key, uint32_t flags = TWO_WAY, int32_t name1 = -1, int32_t next1 = -1) {
    return {.flags = flags,
            .x1 = 1000000000,
            .y1 = key - 20000,
            .x2 = 1000001000,
            .y2 = key,
            .name1 = name1,
            .next1 = next1};
}

// Sorted part: keys 900000 .. 400000 (line 4 deleted); unsorted tail: keys 850000 and 100000.
MapContent WindowMap() {
    MapContent c;
    c.mp1.sortedCount = 6;
    c.lines = {Line(900000),          Line(800000), Line(700000), Line(600000),
               Line(500000, DELETED), Line(400000), Line(850000), Line(100000)};
    return c;
}

MapSet& SelectOnly(MapSet& set, const std::string& base) {
    char name[256] = {};
    base.copy(name, 255);
    EXPECT_EQ(set.OpenMap(0, name), 1);
    EXPECT_EQ(set.SelectMap(0), 1);
    return set;
}

std::vector<int32_t> LinesInWindow(MapSet& set, int32_t ymin, int32_t ymax) {
    std::vector<int32_t> got;
    int32_t i = -1;
    LineRecord line;
    while (set.NextLineInWindow(i, line, ymin, ymax) && got.size() < 100) got.push_back(i);
    return got;
}

struct WindowCase {
    std::string name;
    int32_t ymin;
    int32_t ymax;
    std::vector<int32_t> lines;
};

class LineWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(LineWindowTest, VisitsTheSortedLinesNearTheWindowThenTheTail) {
    const WindowCase& c = GetParam();
    testing_support::WriteMap("m", WindowMap());
    MapSet set;
    EXPECT_EQ(LinesInWindow(SelectOnly(set, "m"), c.ymin, c.ymax), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    MapSet, LineWindowTest,
    testing::Values(
        // ymax + sort size = 750000: the search starts at line 1; line 4 lies below the window,
        // so the walk jumps to the tail.
        WindowCase{"Middle", 550000, 650000, {1, 2, 3, 6, 7}},
        // The top of the window plus the sort size passes the i32 range: it must not wrap round.
        WindowCase{"TopOfTheRange", 0, 2147483600, {0, 1, 2, 3, 5, 6, 7}},
        WindowCase{"BelowEveryLine", 0, 50000, {5, 6, 7}}),
    testing_support::CaseName());

TEST(MapSet, AnUnsortedMapVisitsEveryLiveLine) {
    MapContent c = WindowMap();
    c.mp1.sortedCount = 0;
    testing_support::WriteMap("m", c);
    MapSet set;
    EXPECT_EQ(LinesInWindow(SelectOnly(set, "m"), 550000, 650000),
              std::vector<int32_t>({0, 1, 2, 3, 5, 6, 7}));
}

TEST(MapSet, AMapWithoutLinesGivesNoLine) {
    testing_support::WriteMap("m", MapContent{});
    MapSet set;
    SelectOnly(set, "m");
    int32_t i = -1;
    LineRecord line;
    EXPECT_EQ(set.StepLineInWindow(i, line, 0, 2000000000), 0);
    i = -1;
    EXPECT_EQ(set.NextLineInWindow(i, line, 0, 2000000000), 0);
}

TEST(MapSet, FindKeySearchesTheSortedPart) {
    testing_support::WriteMap("m", WindowMap());
    MapSet set;
    SelectOnly(set, "m");
    EXPECT_EQ(set.FindKey(700000), 2);
    EXPECT_EQ(set.FindKey(2000000000), 0);
    EXPECT_EQ(set.FindKey(0), 5);
    EXPECT_EQ(set.NextLiveLine(3), 5);
    EXPECT_EQ(set.NextLiveLine(7), -2);
}

TEST(MapSet, PointAndNameAndBlockWalks) {
    MapContent c;
    c.points = {{.x = 10, .y = 10}, {.x = 50, .y = 50, .flags = 1}, {.x = 60, .y = 40}, {.x = 99}};
    c.names = {{.text = "A"}, {.text = ""}, {.text = "C"}};
    c.blocks = {{.owner = 0}, {.owner = 1}};
    testing_support::WriteMap("m", c);
    MapSet set;
    SelectOnly(set, "m");
    std::vector<int32_t> got;
    PointRecord point;
    for (int32_t i = -1; set.NextPointInRect(i, point, 70, 70, 20, 20);) got.push_back(i);
    EXPECT_EQ(got, std::vector<int32_t>{2});  // 1 is deleted, 0 and 3 lie outside
    got.clear();
    for (int32_t i = -1; set.NextPoint(i, point);) got.push_back(i);
    EXPECT_EQ(got, std::vector<int32_t>({0, 1, 2, 3}));
    got.clear();
    NameRecord name;
    for (int32_t i = -1; set.NextName(i, name);) got.push_back(i);
    EXPECT_EQ(got, std::vector<int32_t>({0, 2}));
    got.clear();
    AddressBlockRecord block;
    for (int32_t i = -1; set.NextAddressBlock(i, block);) got.push_back(+block.owner);
    EXPECT_EQ(got, std::vector<int32_t>({0, 1}));
}

// ---- Boundary names ----

std::vector<int32_t> BoundaryChain(MapSet& set) {
    std::vector<int32_t> got;
    NameRecord name;
    for (int32_t i = -1; set.NextBoundaryName(i, name) && got.size() < 100;) got.push_back(i);
    return got;
}

MapContent BoundaryMap(int32_t head, int32_t link1, int32_t link3) {
    MapContent c;
    c.mp3.at58 = head;
    c.names = {{.text = "OAK ST"},
               {.text = "NORTH PARK", .kind = 2, .nextBoundary = link1},
               {.text = "ELM ST"},
               {.text = "LAKE", .kind = 2, .nextBoundary = link3}};
    return c;
}

TEST(MapSet, BoundaryNamesFollowTheChain) {
    MapSet set;
    testing_support::WriteMap("m", BoundaryMap(1, 3, -1));
    EXPECT_EQ(BoundaryChain(SelectOnly(set, "m")), std::vector<int32_t>({1, 3}));
    testing_support::WriteMap("n", BoundaryMap(-1, 3, -1));
    MapSet other;
    EXPECT_EQ(BoundaryChain(SelectOnly(other, "n")), std::vector<int32_t>{});
}

TEST(MapSet, ABoundaryChainWithALoopEndsAfterAsManyStepsAsNames) {
    MapSet set;
    testing_support::WriteMap("m", BoundaryMap(1, 3, 1));
    EXPECT_EQ(BoundaryChain(SelectOnly(set, "m")), std::vector<int32_t>({1, 3, 1, 3}));
    testing_support::WriteMap("n", BoundaryMap(1, 77, -1));  // a link past the last name
    MapSet other;
    EXPECT_EQ(BoundaryChain(SelectOnly(other, "n")), std::vector<int32_t>{1});
}

// ---- The lines of one name ----

// Name 0 on lines 1, 2 (sorted part) and 6 (tail), chained in index order.
MapContent NameChainMap() {
    MapContent c = WindowMap();
    c.lines[1] = Line(800000, TWO_WAY, 0, 2);
    c.lines[2] = Line(700000, TWO_WAY, 0, 6);
    c.lines[6] = Line(850000, TWO_WAY, 0, -1);
    c.names = {{.text = "OAK ST", .firstItem = 1, .minY = 680000, .maxY = 850000}};
    return c;
}

std::vector<int32_t> NameLines(MapSet& set, int32_t ymin, int32_t ymax) {
    std::vector<int32_t> got;
    LineRecord line;
    NameLineIterator it(0, line, set, ymin, ymax);
    for (int32_t i = it.Next(); i >= 0 && got.size() < 100; i = it.Next()) got.push_back(i);
    return got;
}

TEST(NameLineIterator, GivesTheTailLinesAfterTheSortedOnes) {
    testing_support::WriteMap("m", NameChainMap());
    MapSet set;
    SelectOnly(set, "m");
    EXPECT_EQ(NameLines(set, 0, 2000000), std::vector<int32_t>({1, 2, 6}));
    // Line 2 lies below this window: the walk goes on with the name's line in the tail.
    EXPECT_EQ(NameLines(set, 750000, 2000000), std::vector<int32_t>({1, 6}));
    // The name reaches above the window: its first line inside the window is searched for.
    EXPECT_EQ(NameLines(set, 0, 750000), std::vector<int32_t>({1, 2, 6}));
    // The window lies wholly below the name.
    EXPECT_EQ(NameLines(set, 0, 100000), std::vector<int32_t>{});
}

TEST(NameLineIterator, SkipsADeletedLineInsideTheChain) {
    MapContent c = NameChainMap();
    c.lines[2] = Line(700000, DELETED, 0, 6);  // still links on to line 6
    testing_support::WriteMap("m", c);
    MapSet set;
    SelectOnly(set, "m");
    EXPECT_EQ(NameLines(set, 0, 2000000), std::vector<int32_t>({1, 6}));
}

TEST(NameLineIterator, ANameWithoutAChainIsFoundByScanning) {
    MapContent c = NameChainMap();
    c.names[0].firstItem = -1;
    testing_support::WriteMap("m", c);
    MapSet set;
    SelectOnly(set, "m");
    EXPECT_EQ(NameLines(set, 0, 2000000), std::vector<int32_t>({1, 2, 6}));
}

// ---- Iterators over all slots ----

// A map whose lines, points and names lie around (x, y), with its bounding box.
MapContent MapAround(int32_t x, int32_t y, const std::string& tag) {
    MapContent c;
    c.mp1.minX = x;
    c.mp1.minY = y;
    c.mp1.maxX = x + 1000;
    c.mp1.maxY = y + 1000;
    c.mp1.sortedCount = 2;
    c.lines = {{.x1 = x, .y1 = y + 1000, .x2 = x + 1000, .y2 = y + 900},
               {.x1 = x, .y1 = y, .x2 = x + 1000, .y2 = y + 100}};
    c.points = {{.x = x + 500, .y = y + 500, .name = 0}};
    c.names = {{.text = tag + " PT", .kind = 1, .firstItem = 0},
               {.text = tag + " LAKE", .kind = 2}};
    c.mp3.at58 = 1;
    return c;
}

struct Visit {
    int16_t slot;
    int32_t index;
    bool operator==(const Visit&) const = default;
};

void PrintTo(const Visit& v, std::ostream* os) {
    *os << "{" << v.slot << ", " << v.index << "}";
}

class Iterators : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteMap("west", MapAround(1000000000, 1000000000, "WEST"));
        testing_support::WriteMap("east", MapAround(1000100000, 1000000000, "EAST"));
        char west[256] = "west";
        char east[256] = "east";
        ASSERT_EQ(set_.OpenMap(0, west), 1);
        set_.Names().Set(1, "missing");
        ASSERT_EQ(set_.OpenMap(2, east), 1);
        // After the last item every walk still tries slot 5, whose map meets no rectangle here
        // and has no names: the iterators must come back to the slot of their last item.
        MapContent far;
        far.mp1.minX = far.mp1.minY = 1900000000;
        far.mp1.maxX = far.mp1.maxY = 1900001000;
        far.lines = {{.x1 = 1900000000, .y1 = 1900000000, .x2 = 1900001000, .y2 = 1900001000}};
        testing_support::WriteMap("far", far);
        char farName[256] = "far";
        ASSERT_EQ(set_.OpenMap(5, farName), 1);
    }

    template <class It>
    std::vector<Visit> Run(It& it, const int32_t& index) {
        std::vector<Visit> got;
        while (it.Next() && got.size() < 100) got.push_back({set_.CurrentSlot(), index});
        return got;
    }

    MapSet set_;
};

TEST_F(Iterators, LinesOfOnlyTheMapsThatMeetTheRectangle) {
    int32_t index = 0;
    LineRecord line;
    LineRectIterator east(index, line, 1000100000, 1000000000, 1000101000, 1000001000, set_);
    EXPECT_EQ(Run(east, index), std::vector<Visit>({{2, 0}, {2, 1}}));
    EXPECT_EQ(set_.CurrentSlot(), 2);

    LineRectIterator both(index, line, 1000000000, 1000000000, 1000101000, 1000001000, set_);
    EXPECT_EQ(Run(both, index), std::vector<Visit>({{0, 0}, {0, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(set_.CurrentSlot(), 2);
}

TEST_F(Iterators, PointsNamesAndBoundaryNamesOfEveryMapOnce) {
    int32_t index = 0;
    PointRecord point;
    PointRectIterator points(index, point, 1000000000, 1000000000, 1000101000, 1000001000, set_);
    EXPECT_EQ(Run(points, index), std::vector<Visit>({{0, 0}, {2, 0}}));
    EXPECT_EQ(set_.CurrentSlot(), 2);
    PointRectIterator west(index, point, 1000000000, 1000000000, 1000001000, 1000001000, set_);
    EXPECT_EQ(Run(west, index), std::vector<Visit>({{0, 0}}));
    EXPECT_EQ(set_.CurrentSlot(), 0);

    NameRecord name;
    NameIterator names;
    names.Start(index, name, set_);
    EXPECT_EQ(Run(names, index), std::vector<Visit>({{0, 0}, {0, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(std::string(name.Text()), "EAST LAKE");
    EXPECT_EQ(set_.CurrentSlot(), 2);

    BoundaryNameIterator boundaries;
    boundaries.Start(index, name, set_);
    ASSERT_EQ(set_.SelectMap(2), 1);  // the walk starts at slot 0 whatever is current
    EXPECT_EQ(Run(boundaries, index), std::vector<Visit>({{0, 1}, {2, 1}}));
    EXPECT_EQ(set_.CurrentSlot(), 2);
}

TEST_F(Iterators, ARectangleThatMeetsNoMapGivesNothing) {
    int32_t index = 0;
    LineRecord line;
    LineRectIterator none(index, line, 1, 1, 2, 2, set_);
    EXPECT_EQ(none.Next(), 0);
}

TEST_F(Iterators, ARectangleThatMeetsNoMapGivesNothingInPlace) {
    int32_t index = 0;
    LineRectIterator none(index, 1, 1, 2, 2, set_);
    EXPECT_EQ(none.NextInPlace(), nullptr);
}

// ---- The line walk over runs of cached lines ----

// 9,000 lines: a sorted part of 7,000 with keys falling by 10,000 a line, then a tail of 2,000 in
// no order. Each line's x1 is 1000000 + its index, so a line given tells where it came from.
// Deleted: every 13th line, and whole stretches that a refill of the cache falls inside (the
// first run of a walk from the top is 128 lines, the next ones twice as long as the one before).
constexpr int32_t kLongLines = 9000;
constexpr int32_t kLongSorted = 7000;

bool DeletedInLongMap(int32_t i) {
    return i % 13 == 5 || (i >= 120 && i < 140) || (i >= 2000 && i < 2400) || i >= 8990;
}

MapContent LongMap() {
    MapContent c;
    c.mp1.sortedCount = kLongSorted;
    c.mp1.minX = 1000000;
    c.mp1.maxX = 1000000 + kLongLines;
    c.mp1.minY = 0;
    c.mp1.maxY = 2000000000;
    for (int32_t i = 0; i < kLongLines; ++i) {
        const int32_t key =
            i < kLongSorted ? 100000000 - 10000 * i : 50000000 + (i * 7919 % 2000) * 10000;
        c.lines.push_back({.flags = DeletedInLongMap(i) ? DELETED : TWO_WAY,
                           .x1 = 1000000 + i,
                           .y1 = key - 20000,
                           .x2 = 1000000 + i,
                           .y2 = key});
    }
    return c;
}

// What a walk gave: the index and the x1 of each line.
using Walked = std::vector<std::pair<int32_t, int32_t>>;

// The walk of one map on the window, line by line: the reference.
Walked WalkOneMap(MapSet& set, int32_t ymin, int32_t ymax) {
    Walked got;
    LineRecord line;
    for (int32_t i = -1; set.NextLineInWindow(i, line, ymin, ymax) && got.size() <= kLongLines;) {
        got.emplace_back(i, +line.x1);
    }
    return got;
}

Walked WalkCopied(MapSet& set, int32_t ymin, int32_t ymax) {
    Walked got;
    int32_t i = -1;
    LineRecord line;
    LineRectIterator it(i, line, 0, ymin, 2000000000, ymax, set);
    while (it.Next() && got.size() <= kLongLines) got.emplace_back(i, +line.x1);
    return got;
}

Walked WalkInPlace(MapSet& set, int32_t ymin, int32_t ymax) {
    Walked got;
    int32_t i = -1;
    LineRectIterator it(i, 0, ymin, 2000000000, ymax, set);
    while (const LineRecord* line = it.NextInPlace()) {
        if (got.size() > kLongLines) break;
        got.emplace_back(i, +line->x1);
    }
    return got;
}

struct RunWindowCase {
    std::string name;
    int32_t ymin;
    int32_t ymax;
    size_t atLeast;  // lines the window gives, so that no case passes on an empty walk
};

class LineRunTest : public testing::TestWithParam<RunWindowCase> {};

TEST_P(LineRunTest, CopiedAndInPlaceGiveTheLinesOfTheOneMapWalk) {
    const RunWindowCase& c = GetParam();
    testing_support::WriteMap("m", LongMap());
    MapSet set;
    SelectOnly(set, "m");
    const Walked expected = WalkOneMap(set, c.ymin, c.ymax);
    EXPECT_GE(expected.size(), c.atLeast);
    EXPECT_EQ(WalkCopied(set, c.ymin, c.ymax), expected);
    EXPECT_EQ(WalkInPlace(set, c.ymin, c.ymax), expected);
    EXPECT_EQ(WalkInPlace(set, c.ymin, c.ymax), expected) << "a second walk on the kept cache";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, LineRunTest,
    testing::Values(
        // Every line: the sorted part, then the tail, over many refills.
        RunWindowCase{"EveryLine", 0, 2000000000, 7000},
        // Starts inside the sorted part and jumps to the tail when a key falls below 60,000,000
        // (line 4000), inside a refilled run.
        RunWindowCase{"ABandOfTheSortedPart", 60000000, 70000000, 2000},
        // The band ends on a deleted stretch: the walk passes over it before it jumps.
        RunWindowCase{"ABandEndingInDeletedLines", 79000000, 81000000, 1900},
        // Only the search's first line and the tail reach a window below every key.
        RunWindowCase{"BelowEveryLine", 1000, 2000, 1800},
        RunWindowCase{"AboveEveryLine", 1500000000, 1600000000, 1800}),
    testing_support::CaseName());

TEST(LineRunTest, EveryLiveLineInIndexOrderWhenTheWindowHoldsAll) {
    testing_support::WriteMap("m", LongMap());
    MapSet set;
    SelectOnly(set, "m");
    Walked live;
    for (int32_t i = 0; i < kLongLines; ++i) {
        if (!DeletedInLongMap(i)) live.emplace_back(i, 1000000 + i);
    }
    EXPECT_EQ(WalkInPlace(set, 0, 2000000000), live);
}

// Something done to the map between two lines of an in-place walk of every line. `expected`
// is changed to the lines the rest of the walk must give.
struct InterruptCase {
    std::string name;
    std::function<void(MapSet&, int32_t at, std::vector<testing_support::LineFields>& expected)>
        act;
    bool ends;  // the walk gives nothing more
};

class LineRunInterruptTest : public testing::TestWithParam<InterruptCase> {};

TEST_P(LineRunInterruptTest, TheRestOfTheWalkSeesTheChange) {
    const InterruptCase& c = GetParam();
    MapContent map = LongMap();
    testing_support::WriteMap("m", map);
    MapSet set;
    SelectOnly(set, "m");
    int32_t i = -1;
    LineRectIterator it(i, 0, 0, 2000000000, 2000000000, set);
    // Well into the walk, inside a refilled run.
    while (i < 400) ASSERT_NE(it.NextInPlace(), nullptr);
    const int32_t at = i;
    c.act(set, at, map.lines);

    Walked rest;
    while (const LineRecord* line = it.NextInPlace()) {
        if (rest.size() > kLongLines) break;
        rest.emplace_back(i, +line->x1);
    }
    Walked expected;
    for (int32_t k = at + 1; k < kLongLines && !c.ends; ++k) {
        const testing_support::LineFields& line = map.lines[static_cast<size_t>(k)];
        if (line.flags != DELETED) expected.emplace_back(k, line.x1);
    }
    EXPECT_EQ(rest, expected);
}

LineRecord ChangedLine(MapSet& set, int32_t n, int32_t x1) {
    LineRecord line;
    EXPECT_EQ(set.Mp1().Read(n, line), 1);
    line.x1 = x1;
    return line;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, LineRunInterruptTest,
    testing::Values(
        // The cache refilled far away: the walk must not read on in the refilled bytes.
        InterruptCase{"ALineReadElsewhere",
                      [](MapSet& set, int32_t, std::vector<testing_support::LineFields>&) {
                          LineRecord line;
                          ASSERT_EQ(set.Mp1().ReadCached(8000, line), 1);
                      },
                      false},
        // Lines written as a run: the cache is emptied and the walk reads the new lines.
        InterruptCase{"TheNextLinesWrittenAsARun",
                      [](MapSet& set, int32_t at, std::vector<testing_support::LineFields>& lines) {
                          const LineRecord written[2] = {ChangedLine(set, at + 1, 7),
                                                         ChangedLine(set, at + 2, 8)};
                          ASSERT_EQ(set.Mp1().WriteRun(at + 1, 2, written), 1);
                          lines[static_cast<size_t>(at + 1)].x1 = 7;
                          lines[static_cast<size_t>(at + 2)].x1 = 8;
                      },
                      false},
        // The next line deleted through a write: the walk passes over it.
        InterruptCase{"TheNextLineDeleted",
                      [](MapSet& set, int32_t at, std::vector<testing_support::LineFields>& lines) {
                          LineRecord line = ChangedLine(set, at + 1, 1000001 + at);
                          line.SetDeleted(true);
                          ASSERT_EQ(set.Mp1().Write(at + 1, line), 1);
                          lines[static_cast<size_t>(at + 1)].flags = DELETED;
                      },
                      false},
        // The line file closed, as selecting another map closes it; the next read opens it.
        InterruptCase{"TheLineFileClosed",
                      [](MapSet& set, int32_t, std::vector<testing_support::LineFields>&) {
                          set.Mp1().Close();
                      },
                      false},
        // No slot current any more (a map created or opened meanwhile): the walk ends, as the
        // line-by-line walk did.
        InterruptCase{"NoSlotCurrent",
                      [](MapSet& set, int32_t, std::vector<testing_support::LineFields>&) {
                          set.ResetCurrentSlot();
                      },
                      true}),
    testing_support::CaseName());

}  // namespace
