// Sort and index build against kept results: two tiled maps written byte by byte by the test
// support, completed by MapSet::Sort and MapSet::BuildIndex, must give part files and status
// texts byte-identical to the files in tests/mapdata/golden/, which were made by the first
// version of the sort and the index build (a record moved and a name walked at a time, through
// the files). Every faster way of completing a map has to keep those results exactly.
//
// The maps: nine tiles of a town in a 3 x 3 grid. Each tile has streets of its own; "MAIN ST"
// and "RIVER RD" run through several tiles and the boundary "COUNTY LINE" through all of them,
// so their windows take in most of the map. Some lines carry a second name (a shared one, or
// their first name again), some are deleted, some are taller than the sort size (they end up
// in the unsorted tail); half of the names come indexed, with chains. A name no line carries
// and a name whose only line is deleted are emptied by the index build.
//
// "sorted" runs Sort then BuildIndex on the unsorted map; "tail" runs BuildIndex alone on a map
// whose first lines the fixture sorted itself (sorted count in the header) and whose later
// lines form an unsorted tail of ordinary lines, as a street import after a sort leaves it.
//
// VX_WRITE_GOLDEN=1 in the environment writes the results into the source folder instead of
// comparing them (only when the sort or index build is meant to change its output).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

namespace fs = std::filesystem;

using testing_support::AddressBlockFields;
using testing_support::LineFields;
using testing_support::MapImage;
using testing_support::NameFields;
using testing_support::PointFields;

constexpr uint32_t TWO_WAY = 3u << 16;
constexpr uint32_t DELETED = 1u << 18;
constexpr int32_t ORIGIN = 1000000000;
constexpr int32_t TILE = 300000;  // tile spacing in map units; the sort size is 100,000

// A small linear congruential generator: the fixture must come out the same on every library.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    // lo .. hi inclusive
    int32_t Draw(int32_t lo, int32_t hi) {
        state_ = state_ * 1664525u + 1013904223u;
        const uint32_t span = static_cast<uint32_t>(hi - lo) + 1u;
        return lo + static_cast<int32_t>((state_ >> 8) % span);
    }

  private:
    uint32_t state_;
};

void Widen(NameFields& n, int32_t x, int32_t y) {
    if (n.minX == 0 && n.maxX == 0) {
        n.minX = n.maxX = x;
        n.minY = n.maxY = y;
        return;
    }
    n.minX = std::min(n.minX, x);
    n.maxX = std::max(n.maxX, x);
    n.minY = std::min(n.minY, y);
    n.maxY = std::max(n.maxY, y);
}

int32_t AddName(MapImage& map, const std::string& text, uint8_t kind) {
    map.names.push_back({.text = text, .kind = kind});
    return static_cast<int32_t>(map.names.size()) - 1;
}

int32_t KeyOf(const LineFields& l, int32_t sortSize) {
    if (std::llabs(int64_t{l.y2} - l.y1) > sortSize) return 0;
    return std::max(l.y1, l.y2);
}

// The tiled town. With `sortHead`, the first lines (all but the last 40) are put in key order
// here and counted as sorted in the header, leaving the last ones as an unsorted tail.
MapImage TiledTown(bool sortHead) {
    Lcg random(20261215);
    MapImage map;
    const int32_t mainSt = AddName(map, "MAIN ST", 0);
    const int32_t riverRd = AddName(map, "RIVER RD", 0);
    const int32_t county = AddName(map, "COUNTY LINE", 2);
    const int32_t zip = AddName(map, "36067", 3);
    const int32_t ghost = AddName(map, "GHOST ST", 0);  // carried by no line
    map.names[static_cast<size_t>(ghost)].minX = ORIGIN;
    map.names[static_cast<size_t>(ghost)].minY = ORIGIN;
    map.names[static_cast<size_t>(ghost)].maxX = ORIGIN + 5000;
    map.names[static_cast<size_t>(ghost)].maxY = ORIGIN + 5000;
    const int32_t gone = AddName(map, "GONE AVE", 0);  // its only line is deleted
    // A stale boundary chain, which the index build lays again.
    map.mp3.at58 = ghost;
    map.names[static_cast<size_t>(ghost)].nextBoundary = county;

    for (int32_t t = 0; t < 9; ++t) {
        const int32_t cx = ORIGIN + (t % 3) * TILE;
        const int32_t cy = ORIGIN + (t / 3) * TILE;
        std::vector<int32_t> own;
        for (int32_t k = 0; k < 6; ++k) {
            own.push_back(
                AddName(map, "T" + std::to_string(t) + " STREET " + std::to_string(k), 0));
        }
        const int32_t park = AddName(map, "T" + std::to_string(t) + " PARK", 2);
        for (int32_t i = 0; i < 60; ++i) {
            LineFields l;
            l.type = static_cast<int8_t>(random.Draw(0, 31));
            l.flags = TWO_WAY;
            const int32_t pick = random.Draw(0, 19);
            int32_t nm = own[static_cast<size_t>(pick % 6)];
            if (pick >= 18) nm = mainSt;
            if (pick == 17 && t / 3 < 2) nm = riverRd;
            if (pick == 16) nm = park;
            if (t == 4 && i % 15 == 0) nm = county;
            l.x1 = cx + random.Draw(-90000, 90000);
            l.y1 = cy + random.Draw(-90000, 90000);
            l.x2 = l.x1 + random.Draw(1, 8000);
            l.y2 = l.y1 + random.Draw(-8000, 8000);
            if (random.Draw(0, 29) == 0) l.y2 = l.y1 + 120000;  // taller than the sort size
            l.name1 = nm;
            const int32_t second = random.Draw(0, 19);
            if (second == 0) l.name2 = mainSt;
            if (second == 1 && nm != county) l.name2 = county;
            if (second == 2) l.name2 = nm;  // the same name twice
            if (random.Draw(0, 29) == 0) l.flags |= DELETED;
            if (random.Draw(0, 1) == 0) {
                l.addressBlock = static_cast<int32_t>(map.blocks.size());
                map.blocks.push_back({.owner = static_cast<int32_t>(map.lines.size()),
                                      .leftFrom = 101 + 2 * i,
                                      .leftTo = 199 + 2 * i,
                                      .rightFrom = 100 + 2 * i,
                                      .rightTo = 198 + 2 * i,
                                      .leftZip = zip,
                                      .rightZip = zip});
                map.zip4.push_back({.left = "1234", .right = ""});
            }
            map.lines.push_back(l);
        }
    }
    // The one line of "GONE AVE", deleted.
    map.lines.push_back({.flags = TWO_WAY | DELETED,
                         .x1 = ORIGIN + 100,
                         .y1 = ORIGIN + 100,
                         .x2 = ORIGIN + 900,
                         .y2 = ORIGIN + 300,
                         .name1 = gone});

    if (sortHead) {
        const size_t head = map.lines.size() - 40;
        std::vector<size_t> order(head);
        for (size_t i = 0; i < head; ++i) order[i] = i;
        // Tall lines sort last (key 0) and end the sorted count: keep them out of the head.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return KeyOf(map.lines[a], 100000) > KeyOf(map.lines[b], 100000);
        });
        std::vector<LineFields> lines;
        std::vector<int32_t> newIndex(map.lines.size());
        for (size_t p = 0; p < head; ++p) {
            newIndex[order[p]] = static_cast<int32_t>(p);
            lines.push_back(map.lines[order[p]]);
        }
        for (size_t i = head; i < map.lines.size(); ++i) {
            newIndex[i] = static_cast<int32_t>(i);
            lines.push_back(map.lines[i]);
        }
        map.lines = lines;
        for (auto& b : map.blocks) b.owner = newIndex[static_cast<size_t>(b.owner)];
        int32_t sorted = 0;
        while (sorted < static_cast<int32_t>(head) &&
               KeyOf(map.lines[static_cast<size_t>(sorted)], 100000) != 0) {
            ++sorted;
        }
        map.mp1.sortedCount = sorted;
    }

    for (const LineFields& l : map.lines) {
        for (int32_t carried : {l.name1, l.name2}) {
            if (carried < 0) continue;
            Widen(map.names[static_cast<size_t>(carried)], l.x1, l.y1);
            Widen(map.names[static_cast<size_t>(carried)], l.x2, l.y2);
        }
    }
    // Every other street of a tile comes indexed: its chain links its live lines in increasing
    // index order (built backwards).
    std::vector<int32_t> nextOf(map.names.size(), -1);
    auto indexed = [&](int32_t n) {
        return n >= 0 && map.names[static_cast<size_t>(n)].kind == 0 && n > gone && n % 2 == 0;
    };
    for (size_t i = map.lines.size(); i-- > 0;) {
        LineFields& l = map.lines[i];
        if (l.flags & DELETED) continue;
        if (indexed(l.name1)) {
            l.next1 = nextOf[static_cast<size_t>(l.name1)];
            nextOf[static_cast<size_t>(l.name1)] = static_cast<int32_t>(i);
        } else if (indexed(l.name2)) {
            l.next2 = nextOf[static_cast<size_t>(l.name2)];
            nextOf[static_cast<size_t>(l.name2)] = static_cast<int32_t>(i);
        }
        if (l.name2 != l.name1 && indexed(l.name1) && indexed(l.name2)) {
            l.next2 = nextOf[static_cast<size_t>(l.name2)];
            nextOf[static_cast<size_t>(l.name2)] = static_cast<int32_t>(i);
        }
    }
    for (size_t n = 0; n < map.names.size(); ++n) {
        if (indexed(static_cast<int32_t>(n))) map.names[n].firstItem = nextOf[n];
    }

    // Points with names of their own, in no order.
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t name = AddName(map, "SCHOOL " + std::to_string(i), 1);
        map.points.push_back({.x = ORIGIN + random.Draw(0, 3 * TILE),
                              .y = ORIGIN + random.Draw(0, 3 * TILE),
                              .name = name,
                              .typeCode = "SCHOOL"});
        map.names[static_cast<size_t>(name)].firstItem = i;
    }
    map.mp3.at54 = static_cast<int32_t>(map.names.size());
    return map;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

const char* const PARTS[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

struct GoldenCase {
    std::string name;
    bool sortFirst;
    // Forces the on-disk sort and index build, kept for maps too large for memory.
    bool onDisk;
};

class GoldenSortIndex : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenSortIndex, GivesTheKeptPartFilesAndTexts) {
    const GoldenCase& c = GetParam();
    const std::string scenario = c.sortFirst ? "sorted" : "tail";
    testing_support::WriteMap("m", TiledTown(!c.sortFirst));

    std::string texts;
    {
        testing_support::RecordingSeam seam;
        SetInMemoryMapLimit(c.onDisk ? 0 : DEFAULT_IN_MEMORY_MAP_LIMIT);
        MapSet set;
        char name[256] = "m";
        ASSERT_EQ(set.OpenMap(0, name), 1);
        ASSERT_EQ(set.SelectMap(0), 1);
        if (c.sortFirst) {
            ASSERT_EQ(set.Sort(), 1);
        }
        ASSERT_EQ(set.BuildIndex(), 1);
        set.CloseAll();
        SetInMemoryMapLimit(DEFAULT_IN_MEMORY_MAP_LIMIT);
        for (const std::string& line : seam.StatusHistory()) texts += line + "\n";
    }

    const fs::path golden = fs::path(VX_GOLDEN_DIR);
    if (std::getenv("VX_WRITE_GOLDEN") != nullptr) {
        for (const char* part : PARTS) {
            WriteFile(golden / (scenario + part), ReadFile(std::string("m") + part));
        }
        WriteFile(golden / (scenario + ".txt"), texts);
        GTEST_SKIP() << "kept results written";
    }
    for (const char* part : PARTS) {
        const std::string expected = ReadFile(golden / (scenario + part));
        ASSERT_FALSE(expected.empty()) << part;
        const std::string got = ReadFile(std::string("m") + part);
        ASSERT_EQ(got.size(), expected.size()) << part;
        // The first differing byte, rather than two long strings.
        const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
        EXPECT_TRUE(diff.first == got.end())
            << part << " differs at byte " << (diff.first - got.begin());
    }
    EXPECT_EQ(texts, ReadFile(golden / (scenario + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(
    TiledTown, GoldenSortIndex,
    testing::Values(GoldenCase{.name = "SortThenIndex", .sortFirst = true, .onDisk = false},
                    GoldenCase{.name = "SortThenIndexOnDisk", .sortFirst = true, .onDisk = true},
                    GoldenCase{.name = "IndexWithTail", .sortFirst = false, .onDisk = false},
                    GoldenCase{.name = "IndexWithTailOnDisk", .sortFirst = false, .onDisk = true}),
    testing_support::CaseName());

}  // namespace
