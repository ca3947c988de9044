/*
 * Builds whole in-memory map images for the sort and index tests, and checks map files read back
 * from disk. TiledTown draws from a fixed Lcg so its fixture repeats exactly, while RandomMap
 * draws from a seeded std::mt19937. Both builders follow the same order. They create the lines,
 * widen each carried name's box over the line ends, lay name chains by walking the lines
 * backwards, and then add points whose own names point back at them. Each Check function reads
 * records through ReadCached and returns fault messages, at most about twenty. If a record cannot
 * be read, it returns that single message at once.
 */
#include "tests/mapdata/map_image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "mapdata/line_record.h"
#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"

namespace testing_support {

namespace {

// An all-zero box counts as not yet set, so the first point seeds both corners. For example, an
// empty box given (5, 7) becomes 5,7..5,7. After that the box only grows.
void Widen(NameFields& n, int32_t x, int32_t y) {
    if (n.minX == 0 && n.minY == 0 && n.maxX == 0 && n.maxY == 0) {
        n.minX = n.maxX = x;
        n.minY = n.maxY = y;
        return;
    }
    n.minX = std::min(n.minX, x);
    n.minY = std::min(n.minY, y);
    n.maxX = std::max(n.maxX, x);
    n.maxY = std::max(n.maxY, y);
}

// Formats up to three integers into a 160-byte buffer, and snprintf truncates anything longer.
// Formats with fewer specifiers ignore the trailing arguments.
std::string Say(const char* format, int32_t a, int32_t b = 0, int32_t c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The tiled town's constants and helpers.
constexpr uint32_t TWO_WAY = 3u << 16;
// A flag bit in LineFields::flags, tested with `&`. Deleted lines stay in the line list but are
// left out of every chain.
constexpr uint32_t DELETED = 1u << 18;
constexpr int32_t TOWN_ORIGIN = 1000000000;
// Tile centres lie 300,000 apart, and an ordinary segment stays within 90,000 + 8,000 of its
// tile's centre.
constexpr int32_t TILE = 300000;  // tile spacing in map units; the sort size is 100,000

// A small linear congruential generator: the fixture must come out the same on every library.
class Lcg {
  public:
    // Seeded once. Each Draw advances the state, so the order of Draw calls fixes the whole
    // fixture.
    explicit Lcg(uint32_t seed) : state_(seed) {}
    // lo .. hi inclusive
    int32_t Draw(int32_t lo, int32_t hi) {
        // The unsigned arithmetic wraps modulo 2^32, which makes the update the same on every
        // platform.
        state_ = state_ * 1664525u + 1013904223u;
        const uint32_t span = static_cast<uint32_t>(hi - lo) + 1u;
        // The low 8 bits of the state are dropped before the modulo. Draw(0, 31) gives span 32, so
        // the result is (state_ >> 8) % 32.
        return lo + static_cast<int32_t>((state_ >> 8) % span);
    }

  private:
    uint32_t state_;
};

// Returns the new name's index, which is the value lines and points store as a name reference.
int32_t AddName(MapImage& map, const std::string& text, uint8_t kind) {
    map.names.push_back({.text = text, .kind = kind});
    return static_cast<int32_t>(map.names.size()) - 1;
}

// This is the sort key. A line whose vertical extent is above sortSize gets key 0, and any other
// line gets its larger y. For example, y1 = 1,000,000,000 and y2 = y1 + 120,000 differ by more
// than 100,000, so the key is 0. The subtraction is done in int64_t so it cannot overflow.
int32_t KeyOf(const LineFields& l, int32_t sortSize) {
    if (std::llabs(int64_t{l.y2} - l.y1) > sortSize) return 0;
    return std::max(l.y1, l.y2);
}

}  // namespace

// (See map_image.h.) With `sortHead`, the first lines (all but the last 40) are put in key order
// here and counted as sorted in the header, leaving the last ones as an unsorted tail.
MapImage TiledTown(bool sortHead) {
    // The same seed gives the same Draw sequence, so the line count, names and coordinates never
    // change between runs.
    Lcg random(20261215);
    MapImage map;
    // The names get indices 0 (MAIN ST), 1 (RIVER RD), 2 (COUNTY LINE) and 3 (the ZIP text), then
    // 4 for GHOST ST and 5 for GONE AVE. The `indexed` rule below relies on this order.
    const int32_t mainSt = AddName(map, "MAIN ST", 0);
    const int32_t riverRd = AddName(map, "RIVER RD", 0);
    const int32_t county = AddName(map, "COUNTY LINE", 2);
    const int32_t zip = AddName(map, "36067", 3);
    const int32_t ghost = AddName(map, "GHOST ST", 0);  // carried by no line
    // No line widens this name, so its box is set here by hand.
    map.names[static_cast<size_t>(ghost)].minX = TOWN_ORIGIN;
    map.names[static_cast<size_t>(ghost)].minY = TOWN_ORIGIN;
    map.names[static_cast<size_t>(ghost)].maxX = TOWN_ORIGIN + 5000;
    map.names[static_cast<size_t>(ghost)].maxY = TOWN_ORIGIN + 5000;
    const int32_t gone = AddName(map, "GONE AVE", 0);  // its only line is deleted
    // A stale boundary chain, which the index build lays again.
    map.mp3.at58 = ghost;
    map.names[static_cast<size_t>(ghost)].nextBoundary = county;

    // Tile t sits in column t % 3 and row t / 3, so tile 4 is the centre tile.
    for (int32_t t = 0; t < 9; ++t) {
        const int32_t cx = TOWN_ORIGIN + (t % 3) * TILE;
        const int32_t cy = TOWN_ORIGIN + (t / 3) * TILE;
        std::vector<int32_t> own;
        for (int32_t k = 0; k < 6; ++k) {
            own.push_back(
                AddName(map, "T" + std::to_string(t) + " STREET " + std::to_string(k), 0));
        }
        const int32_t park = AddName(map, "T" + std::to_string(t) + " PARK", 2);
        // There are 60 lines in each of the 9 tiles, which makes 540. The GONE AVE line brings the
        // total to 541.
        for (int32_t i = 0; i < 60; ++i) {
            LineFields l;
            l.type = static_cast<int8_t>(random.Draw(0, 31));
            l.flags = TWO_WAY;
            // pick runs 0..19. Most picks choose one of the tile's six streets by pick % 6. Picks
            // 18 and 19 choose MAIN ST, 17 chooses RIVER RD only in rows 0 and 1, and 16 chooses
            // the park. In tile 4, every 15th line goes to COUNTY LINE whatever was picked.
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
            // About one line in thirty gets a vertical extent of 120,000.
            if (random.Draw(0, 29) == 0) l.y2 = l.y1 + 120000;  // taller than the sort size
            l.name1 = nm;
            // second is 0 for MAIN ST, 1 for COUNTY LINE (unless that is already the first name)
            // and 2 for the first name repeated. Any other value sets no second name here.
            const int32_t second = random.Draw(0, 19);
            if (second == 0) l.name2 = mainSt;
            if (second == 1 && nm != county) l.name2 = county;
            if (second == 2) l.name2 = nm;  // the same name twice
            if (random.Draw(0, 29) == 0) l.flags |= DELETED;
            if (random.Draw(0, 1) == 0) {
                // The owner is the index this line is about to take, because it is pushed only
                // below. zip4 grows with blocks, so both lists share an index.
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
                         .x1 = TOWN_ORIGIN + 100,
                         .y1 = TOWN_ORIGIN + 100,
                         .x2 = TOWN_ORIGIN + 900,
                         .y2 = TOWN_ORIGIN + 300,
                         .name1 = gone});

    if (sortHead) {
        // Every line but the last 40 is sorted, which gives 541 - 40 = 501.
        const size_t head = map.lines.size() - 40;
        std::vector<size_t> order(head);
        for (size_t i = 0; i < head; ++i) order[i] = i;
        // Tall lines sort last (key 0) and end the sorted count: keep them out of the head.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // The sort is descending by key and stable, so lines with equal keys keep their drawn
            // order. The tall lines (key 0) gather at the end of the head.
            return KeyOf(map.lines[a], 100000) > KeyOf(map.lines[b], 100000);
        });
        std::vector<LineFields> lines;
        // Maps each old line index to its new one. Tail lines keep their own index.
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
        // Blocks are not reordered, so the lines' addressBlock values stay valid. Only the block
        // owners must follow their lines.
        for (auto& b : map.blocks) b.owner = newIndex[static_cast<size_t>(b.owner)];
        // The sorted count stops at the first key-0 line. With the tall lines last, it equals the
        // head size minus the tall lines in the head.
        int32_t sorted = 0;
        while (sorted < static_cast<int32_t>(head) &&
               KeyOf(map.lines[static_cast<size_t>(sorted)], 100000) != 0) {
            ++sorted;
        }
        map.mp1.sortedCount = sorted;
    }

    // Boxes are widened after any reordering, and deleted lines widen them too. This is how GONE
    // AVE gets a box from its one deleted line.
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
    // A name is indexed only if it is a street (kind 0), comes after GONE AVE, and has an even
    // index. For example, "T0 STREET 0" at index 6 is indexed, but "T0 STREET 1" at index 7, MAIN
    // ST and RIVER RD are not.
    auto indexed = [&](int32_t n) {
        return n >= 0 && map.names[static_cast<size_t>(n)].kind == 0 && n > gone && n % 2 == 0;
    };
    // Each live line is pushed onto the front of its name's chain. Walking from the last line to
    // the first leaves every chain in increasing index order.
    for (size_t i = map.lines.size(); i-- > 0;) {
        LineFields& l = map.lines[i];
        if (l.flags & DELETED) continue;
        // A line whose two names are both indexed and different is linked into both chains. If the
        // two names are the same, it is linked once, through next1.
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
        // An indexed name with no live line gets firstItem -1 from the initial fill.
        if (indexed(static_cast<int32_t>(n))) map.names[n].firstItem = nextOf[n];
    }

    // Points with names of their own, in no order.
    for (int32_t i = 0; i < 40; ++i) {
        // Each school has a kind-1 name whose firstItem is the index of its point, and
        // CheckPointNames tests that pair. These names come after the chain step, so none of them
        // is indexed.
        const int32_t name = AddName(map, "SCHOOL " + std::to_string(i), 1);
        map.points.push_back({.x = TOWN_ORIGIN + random.Draw(0, 3 * TILE),
                              .y = TOWN_ORIGIN + random.Draw(0, 3 * TILE),
                              .name = name,
                              .typeCode = "SCHOOL"});
        map.names[static_cast<size_t>(name)].firstItem = i;
    }
    // Set to the final name count, including the point names.
    map.mp3.at54 = static_cast<int32_t>(map.names.size());
    return map;
}

MapImage RandomMap(int32_t lineCount, unsigned seed) {
    std::mt19937 random(seed);
    auto draw = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    MapImage map;
    // The counts have floors. For example, lineCount 1000 gives 125 streets (names 0..124) and 10
    // boundaries (125..134), with the ZIP name at 135.
    const int32_t streets = std::max(4, lineCount / 8);
    const int32_t boundaries = std::max(2, lineCount / 100);
    for (int32_t i = 0; i < streets + boundaries; ++i) {
        NameFields n;
        char text[30];
        // The number is the overall index, so boundary texts go on from the street numbers (for
        // example, "BOUNDARY 125").
        std::snprintf(text, sizeof text, i < streets ? "STREET %d" : "BOUNDARY %d", i);
        n.text = text;
        n.kind = i < streets ? 0 : 2;
        map.names.push_back(n);
    }
    const int32_t zip = static_cast<int32_t>(map.names.size());
    map.names.push_back({.text = "12345", .kind = 3});

    // 1,000,000,000 is the origin of map units. The map grows with the line count, so that a
    // street's window holds about as many lines whatever the size; the segments of one name lie
    // near its own centre, as a street's do.
    constexpr int32_t ORIGIN = 1000000000;
    // half is at least 1,000,000. For example, 50,000 lines give half = 5,000,000.
    const int32_t half = std::max(1000000, lineCount * 100);
    std::vector<std::pair<int32_t, int32_t>> centre;
    for (size_t n = 0; n < map.names.size(); ++n) {
        centre.emplace_back(ORIGIN + draw(-half, half), ORIGIN + draw(-half, half));
        // Streets 2k and 2k + 1 cross each other: they share a centre.
        if (n % 2 == 1 && static_cast<int32_t>(n) < streets) centre[n] = centre[n - 1];
    }
    for (int32_t i = 0; i < lineCount; ++i) {
        LineFields l;
        l.type = static_cast<int8_t>(draw(0, 31));
        // Every name has a line: the first lines take the names in turn.
        const int32_t nm = i < streets + boundaries ? i : draw(0, streets + boundaries - 1);
        // A street's segments start within 20,000 of its centre on each axis. A boundary's start
        // within 100,000.
        const int32_t spread = nm < streets ? 20000 : 100000;
        l.x1 = centre[static_cast<size_t>(nm)].first + draw(-spread, spread);
        l.y1 = centre[static_cast<size_t>(nm)].second + draw(-spread, spread);
        const int32_t tall = draw(0, 99) == 0 ? 150000 : 0;  // taller than the sort size
        l.x2 = l.x1 + draw(-5000, 5000);
        l.y2 = l.y1 + draw(-5000, 5000) + tall;
        // A zero-length segment is nudged one unit in x.
        if (l.x2 == l.x1 && l.y2 == l.y1) ++l.x2;
        l.name1 = nm;
        // A second name of a nearby street: the line lies in that name's box too.
        if (draw(0, 9) < 3 && nm < streets && (nm ^ 1) < streets) l.name2 = nm ^ 1;
        if (draw(0, 1) == 0) {
            l.addressBlock = static_cast<int32_t>(map.blocks.size());
            AddressBlockFields b;
            b.owner = i;
            b.leftFrom = 101;
            b.leftTo = 199;
            b.rightFrom = 100;
            b.rightTo = 198;
            b.leftZip = zip;
            map.blocks.push_back(b);
            map.zip4.push_back({.left = "6789", .right = ""});
        }
        map.lines.push_back(l);
        // Boxes are widened as each line is made. This works because lines are never reordered
        // here.
        for (int32_t carried : {l.name1, l.name2}) {
            if (carried < 0) continue;
            Widen(map.names[static_cast<size_t>(carried)], l.x1, l.y1);
            Widen(map.names[static_cast<size_t>(carried)], l.x2, l.y2);
        }
    }

    // Chains of the indexed names in increasing index order: walk backwards.
    std::vector<int32_t> nextOf(map.names.size(), -1);
    std::vector<bool> indexed(map.names.size());
    // Here any name that is not a ZIP and has an even index is indexed, so boundaries at even
    // indices get chains too. Point names are added later and are not covered.
    for (size_t n = 0; n < map.names.size(); ++n) indexed[n] = map.names[n].kind != 3 && n % 2 == 0;
    for (int32_t i = lineCount - 1; i >= 0; --i) {
        auto& l = map.lines[static_cast<size_t>(i)];
        // Lines are never deleted here, and name2 always differs from name1, so each line joins
        // both chains independently.
        if (l.name1 >= 0 && indexed[static_cast<size_t>(l.name1)]) {
            l.next1 = nextOf[static_cast<size_t>(l.name1)];
            nextOf[static_cast<size_t>(l.name1)] = i;
        }
        if (l.name2 >= 0 && indexed[static_cast<size_t>(l.name2)]) {
            l.next2 = nextOf[static_cast<size_t>(l.name2)];
            nextOf[static_cast<size_t>(l.name2)] = i;
        }
    }
    // Boundaries are threaded in index order. The first goes into mp3.at58, and each one's
    // nextBoundary names the next. The last boundary's link is left untouched.
    int32_t previousBoundary = -1;
    for (size_t n = 0; n < map.names.size(); ++n) {
        if (indexed[n]) map.names[n].firstItem = nextOf[n];
        if (map.names[n].kind == 2) {
            if (previousBoundary < 0) {
                map.mp3.at58 = static_cast<int32_t>(n);
            } else {
                map.names[static_cast<size_t>(previousBoundary)].nextBoundary =
                    static_cast<int32_t>(n);
            }
            previousBoundary = static_cast<int32_t>(n);
        }
    }

    // Each point gets its own kind-1 name, whose firstItem is the point's index and whose box is
    // the point itself.
    for (int32_t i = 0; i < lineCount / 20; ++i) {
        PointFields p;
        p.x = ORIGIN + draw(-half, half);
        p.y = ORIGIN + draw(-half, half);
        p.name = static_cast<int32_t>(map.names.size());
        p.typeCode = "SCHOOL";
        NameFields n;
        char text[30];
        std::snprintf(text, sizeof text, "POINT %d", i);
        n.text = text;
        n.kind = 1;
        n.firstItem = i;
        n.minX = n.maxX = p.x;
        n.minY = n.maxY = p.y;
        map.names.push_back(n);
        map.points.push_back(p);
    }
    // The padding covers the farthest line end. A boundary line starts 100,000 from its centre and
    // reaches 5,000 further, giving 105,000 < 110,000. A tall line adds 150,000 upward, giving
    // 255,000 < 260,000, hence the larger maxY.
    map.mp1.minX = ORIGIN - half - 110000;
    map.mp1.minY = ORIGIN - half - 110000;
    map.mp1.maxX = ORIGIN + half + 110000;
    map.mp1.maxY = ORIGIN + half + 260000;
    return map;
}

// First collects, for each name, the live lines carrying it in ascending index order. Lines that
// carry the same name twice are listed once, and out-of-range names are ignored. Then it walks
// each name's chain and compares the two sequences, so a wrong order, a missing line or an extra
// line each counts as a fault.
std::vector<std::string> CheckNameChains(Mp1File& lines, Mp3File& names, bool indexedOnly) {
    std::vector<std::string> faults;
    const int32_t lineCount = lines.Count();
    const int32_t nameCount = names.Count();
    std::vector<std::vector<int32_t>> own(static_cast<size_t>(nameCount));
    std::vector<LineRecord> all(static_cast<size_t>(lineCount));
    for (int32_t i = 0; i < lineCount; ++i) {
        LineRecord& l = all[static_cast<size_t>(i)];
        // Deleted lines are still read into `all`, so a chain that reaches one can be followed and
        // then shows up as a mismatch.
        if (!lines.ReadCached(i, l)) return {Say("line %d cannot be read", i)};
        if (l.IsDeleted()) continue;
        if (l.name1 >= 0 && l.name1 < nameCount) own[static_cast<size_t>(l.name1)].push_back(i);
        if (l.name2 >= 0 && l.name2 < nameCount && l.name2 != l.name1) {
            own[static_cast<size_t>(l.name2)].push_back(i);
        }
    }
    NameRecord name;
    for (int32_t n = 0; n < nameCount; ++n) {
        if (!names.ReadCached(n, name)) return {Say("name %d cannot be read", n)};
        // Only street (kind 0) and boundary (kind 2) names with text are checked.
        if (name.Text().empty() || (name.kind != 0 && name.kind != 2)) continue;
        if (indexedOnly && name.firstItem < 0) continue;
        std::vector<int32_t> chain;
        // Limiting the chain to one more than the line count ends a looping chain. The too-long
        // chain then fails the comparison.
        for (int32_t i = name.firstItem; i >= 0 && chain.size() <= all.size();) {
            if (i >= lineCount) {
                faults.push_back(Say("name %d links to line %d past the end", n, i));
                break;
            }
            chain.push_back(i);
            const LineRecord& l = all[static_cast<size_t>(i)];
            // The walk follows whichever link belongs to name n. A line that carries neither name
            // ends the walk, and it stays in the chain for the comparison.
            i = l.name1 == n ? l.next1 : l.name2 == n ? l.next2 : -1;
        }
        // A name without a first item yields an empty chain, which is a fault whenever the name
        // has live lines (unless indexedOnly skipped it).
        if (chain != own[static_cast<size_t>(n)]) {
            faults.push_back(Say("name %d: its chain has %d lines, it has %d", n,
                                 static_cast<int32_t>(chain.size()),
                                 static_cast<int32_t>(own[static_cast<size_t>(n)].size())));
        }
        // Stops once more than 20 faults have been collected.
        if (faults.size() > 20) break;
    }
    return faults;
}

// Checks both directions: each line's block must name that line as owner, and each owned block's
// owner line must point back. Each loop stops at 20 faults.
std::vector<std::string> CheckBlockOwners(Mp1File& lines, Mp2File& blocks) {
    std::vector<std::string> faults;
    LineRecord line;
    AddressBlockRecord block;
    for (int32_t i = 0; i < lines.Count() && faults.size() < 20; ++i) {
        if (!lines.ReadCached(i, line)) return {Say("line %d cannot be read", i)};
        if (line.addressBlock < 0) continue;
        if (!blocks.ReadCached(line.addressBlock, block) || block.owner != i) {
            faults.push_back(
                Say("line %d: block %d is owned by %d", i, line.addressBlock, block.owner));
        }
    }
    for (int32_t b = 0; b < blocks.Count() && faults.size() < 20; ++b) {
        if (!blocks.ReadCached(b, block)) return {Say("block %d cannot be read", b)};
        // A block with a negative owner is not checked.
        if (block.owner < 0) continue;
        if (!lines.ReadCached(block.owner, line) || line.addressBlock != b) {
            faults.push_back(
                Say("block %d: owner %d has block %d", b, block.owner, line.addressBlock));
        }
    }
    return faults;
}

// The same two-way check for points and their names. Only kind-1 names with a first item are
// checked from the name side.
std::vector<std::string> CheckPointNames(Mp4File& points, Mp3File& names) {
    std::vector<std::string> faults;
    PointRecord point;
    NameRecord name;
    for (int32_t i = 0; i < points.Count() && faults.size() < 20; ++i) {
        if (!points.ReadCached(i, point)) return {Say("point %d cannot be read", i)};
        if (point.name < 0) continue;
        if (!names.ReadCached(point.name, name) || name.firstItem != i) {
            faults.push_back(
                Say("point %d: name %d has first item %d", i, point.name, name.firstItem));
        }
    }
    for (int32_t n = 0; n < names.Count() && faults.size() < 20; ++n) {
        if (!names.ReadCached(n, name)) return {Say("name %d cannot be read", n)};
        if (name.kind != 1 || name.firstItem < 0) continue;
        if (!points.ReadCached(name.firstItem, point) || point.name != n) {
            faults.push_back(Say("name %d: point %d has name %d", n, name.firstItem, point.name));
        }
    }
    return faults;
}

}  // namespace testing_support
