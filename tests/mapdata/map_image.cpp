#include "tests/mapdata/map_image.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "mapdata/line_record.h"
#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"

namespace testing_support {

namespace {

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

std::string Say(const char* format, int32_t a, int32_t b = 0, int32_t c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

MapImage RandomMap(int32_t lineCount, unsigned seed) {
    std::mt19937 random(seed);
    auto draw = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    MapImage map;
    const int32_t streets = std::max(4, lineCount / 8);
    const int32_t boundaries = std::max(2, lineCount / 100);
    for (int32_t i = 0; i < streets + boundaries; ++i) {
        NameFields n;
        char text[30];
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
        const int32_t spread = nm < streets ? 20000 : 100000;
        l.x1 = centre[static_cast<size_t>(nm)].first + draw(-spread, spread);
        l.y1 = centre[static_cast<size_t>(nm)].second + draw(-spread, spread);
        const int32_t tall = draw(0, 99) == 0 ? 150000 : 0;  // taller than the sort size
        l.x2 = l.x1 + draw(-5000, 5000);
        l.y2 = l.y1 + draw(-5000, 5000) + tall;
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
        for (int32_t carried : {l.name1, l.name2}) {
            if (carried < 0) continue;
            Widen(map.names[static_cast<size_t>(carried)], l.x1, l.y1);
            Widen(map.names[static_cast<size_t>(carried)], l.x2, l.y2);
        }
    }

    // Chains of the indexed names in increasing index order: walk backwards.
    std::vector<int32_t> nextOf(map.names.size(), -1);
    std::vector<bool> indexed(map.names.size());
    for (size_t n = 0; n < map.names.size(); ++n) indexed[n] = map.names[n].kind != 3 && n % 2 == 0;
    for (int32_t i = lineCount - 1; i >= 0; --i) {
        auto& l = map.lines[static_cast<size_t>(i)];
        if (l.name1 >= 0 && indexed[static_cast<size_t>(l.name1)]) {
            l.next1 = nextOf[static_cast<size_t>(l.name1)];
            nextOf[static_cast<size_t>(l.name1)] = i;
        }
        if (l.name2 >= 0 && indexed[static_cast<size_t>(l.name2)]) {
            l.next2 = nextOf[static_cast<size_t>(l.name2)];
            nextOf[static_cast<size_t>(l.name2)] = i;
        }
    }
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
    map.mp1.minX = ORIGIN - half - 110000;
    map.mp1.minY = ORIGIN - half - 110000;
    map.mp1.maxX = ORIGIN + half + 110000;
    map.mp1.maxY = ORIGIN + half + 260000;
    return map;
}

std::vector<std::string> CheckNameChains(Mp1File& lines, Mp3File& names, bool indexedOnly) {
    std::vector<std::string> faults;
    const int32_t lineCount = lines.Count();
    const int32_t nameCount = names.Count();
    std::vector<std::vector<int32_t>> own(static_cast<size_t>(nameCount));
    std::vector<LineRecord> all(static_cast<size_t>(lineCount));
    for (int32_t i = 0; i < lineCount; ++i) {
        LineRecord& l = all[static_cast<size_t>(i)];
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
        if (name.Text().empty() || (name.kind != 0 && name.kind != 2)) continue;
        if (indexedOnly && name.firstItem < 0) continue;
        std::vector<int32_t> chain;
        for (int32_t i = name.firstItem; i >= 0 && chain.size() <= all.size();) {
            if (i >= lineCount) {
                faults.push_back(Say("name %d links to line %d past the end", n, i));
                break;
            }
            chain.push_back(i);
            const LineRecord& l = all[static_cast<size_t>(i)];
            i = l.name1 == n ? l.next1 : l.name2 == n ? l.next2 : -1;
        }
        if (chain != own[static_cast<size_t>(n)]) {
            faults.push_back(Say("name %d: its chain has %d lines, it has %d", n,
                                 static_cast<int32_t>(chain.size()),
                                 static_cast<int32_t>(own[static_cast<size_t>(n)].size())));
        }
        if (faults.size() > 20) break;
    }
    return faults;
}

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
        if (block.owner < 0) continue;
        if (!lines.ReadCached(block.owner, line) || line.addressBlock != b) {
            faults.push_back(
                Say("block %d: owner %d has block %d", b, block.owner, line.addressBlock));
        }
    }
    return faults;
}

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
