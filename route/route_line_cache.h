// The lines of a map set's maps held in memory for Autoroute, so that a leg pays neither for
// reading its search area record by record nor for finding the nodes its lines share.
//
// Each map's line file is read once, in one run, and kept between the legs of a calculation and
// between calculations for as long as the maps stay as they were. Refresh looks at the start of
// every calculation: a slot whose base name, .mp1 file (device, inode, size, modification time)
// or .mp1 header differs, and every map once this program has written a line anywhere
// (Mp1File::WriteCount), is compared with what the cache holds, record by record; when any
// differs every map is read again. A names file that changed (or any name written here,
// Mp3File::WriteCount) only drops the display names made from it. A slot whose .mp1 or .mp3
// file changed on disk is opened again in the map set first (MapSet::SelectMapAnew): the set
// may have held the files open while another map was copied over them, and would go on with
// the headers and records it read before.
//
// The walks give exactly the lines that LineRectIterator gives for a rectangle, in its order
// (map slot, then record number): per map, from the line where the binary search for the
// window's top key ends down to the first line of the sorted part whose key lies below the
// window, then the unsorted tail; deleted lines left out, the walk ended at the first record
// the file does not hold. So the search area's passes decide as the file walk did.
//
// The line ends are numbered across all maps by point and exit level (the routing graph's node
// key); each number lists the lines that end there in walk order.
//
// One calculation at a time uses the cache (the map program runs one, in the command that
// started it): the routing graph keeps its own node numbers for the leg being built here
// (LocalNode), reset for every leg with a new stamp.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/line_key_tree.h"
#include "mapdata/line_record.h"
#include "mapdata/mp1_header.h"
#include "mapdata/part_headers.h"

class MapSet;

class RouteLineCache {
  public:
    static constexpr int16_t kSlots = 12;

    // What the walk over a rectangle takes of one map: records first .. stop - 1, then tail ..
    // end - 1; nothing when the map is not there or its bounding box misses the rectangle.
    struct Range {
        int32_t first = 0;
        int32_t stop = 0;
        int32_t tail = 0;
        int32_t end = 0;

        bool Holds(int32_t i) const { return (i >= first && i < stop) || (i >= tail && i < end); }
    };
    using Ranges = std::array<Range, kSlots>;

    // What a leg needs of a line besides its record.
    struct LineFacts {
        double length;     // Tools::Distance of its ends
        int32_t nodes[2];  // the node numbers of end 0 and end 1
        float time;        // its travel time under the time factors of stamp `timed`
        uint32_t timed;    // 0: none yet
    };

    // Rereads the maps when the set's maps are no longer the ones read (see above). The set is
    // left on the slot that was current.
    void Refresh(MapSet& set);

    // The walk over the rectangle (x1 <= x2, y1 <= y2).
    Ranges Walk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // f(slot, record, line) for each line of the walk whose first end point lies in the box
    // (edges included), in walk order; f returns false to stop.
    template <class F>
    void ForEachFirstEndIn(const Ranges& ranges, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           F&& f);
    // f(slot, record, line) for each line with an end at the point and exit level, in walk order
    // (whether the walk takes it is the caller's to ask); f returns false to stop.
    template <class F>
    void ForEachEndAt(int32_t x, int32_t y, uint32_t level, F&& f) const;

    // Whether the two walks hold the same lines with a first end point in the box (deleted lines
    // left out).
    bool SameLinesIn(const Ranges& a, const Ranges& b, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) const;
    // Whether the walk holds a line after record `index` of `slot` (deleted lines left out) that
    // `accept` takes.
    template <class P>
    bool AnyAfter(const Ranges& ranges, int16_t slot, int32_t index, P&& accept) const;

    // The line as Mp1File::Read gives it after the slot is selected: a record past the last
    // reads the last; 0 with a cleared line when the record cannot be read; 0 with the line
    // untouched when the slot holds no map.
    int16_t ReadLine(int16_t slot, int32_t index, LineRecord& line) const;
    // The length and node numbers of a line the walk gave, and its travel time when it was
    // worked out under the current time factors.
    LineFacts& Facts(int16_t slot, int32_t index) {
        Map& map = maps_[size_t(slot)];
        return map.facts[size_t(map.positionOf[size_t(index)])];
    }
    // The time factors of the leg being built (by street type, and off the street): the stamp
    // under which the lines' times hold; a new stamp whenever the factors differ from the last.
    uint32_t UseFactors(const float (&factors)[32], float offStreet);
    // The node number of a point and exit level; -1 when no line ends there.
    int32_t FindNode(int32_t x, int32_t y, uint32_t level) const;
    // The display name of a line that ReadLine gives (MapSet::LineDisplayName on its map), 30
    // characters, made once.
    const char* DisplayName(MapSet& set, int16_t slot, int32_t index);

    // The routing graph's node of a node number in the leg being built; -1 when it has none.
    int16_t LocalNode(int32_t node) const {
        const LegNode& n = legNodes_[size_t(node)];
        return n.leg == leg_ ? n.local : int16_t{-1};
    }
    void SetLocalNode(int32_t node, int16_t local) { legNodes_[size_t(node)] = {leg_, local}; }
    // A new leg: no node number has a graph node.
    void BeginLeg();

    // How many times the maps were read (for tests: a calculation on unchanged maps reads none).
    uint64_t Reads() const { return reads_; }

  private:
    // A file as the file system has it.
    struct FileIdentity {
        uint64_t device = 0, inode = 0;
        int64_t size = -1, modified = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    // A slot's map as it was last seen: its line file and its names file.
    struct Identity {
        std::string name;  // the slot's base name
        bool present = false;
        FileIdentity lines;
        FileIdentity names;
        Mp1Header header{};
        Mp3Header namesHeader{};

        bool SameLines(const Identity& other) const;
        bool SameNames(const Identity& other) const;
    };
    // A line of a vertical strip with its first end point.
    struct StripLine {
        int32_t record;
        int32_t x, y;
    };
    // A map's lines are kept in the order of their strips, so that the lines of a box lie
    // together in memory (a line file in key order interleaves everything across the map's
    // width); positionOf leads from a record number to its place.
    struct Map {
        bool present = false;
        int32_t count = 0;   // the header's record count
        int32_t sorted = 0;  // the header's sorted count
        int32_t sortSize = 0;
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;  // the header's bounding box
        int32_t held = 0;                                // the records the file holds
        // By place: the records, what a leg needs of them, and each with its record number and
        // first end point.
        std::vector<LineRecord> lines;
        std::vector<LineFacts> facts;
        std::vector<StripLine> stripLines;
        // By record number.
        std::vector<int32_t> positionOf;
        LineKeyTree keys;             // of the sorted part (as far as the header's count)
        std::vector<uint64_t> marks;  // the scan's records, one bit each; zero between scans
        std::vector<int32_t> nameOf;  // into names, -1 not made yet (names below)
        // Vertical strips of the first end points: strip s holds places stripFirst[s] ..
        // stripFirst[s + 1] - 1, in record order.
        int64_t stripLeft = 0;
        int64_t stripWidth = 1;
        std::vector<int32_t> stripFirst;
        std::vector<std::array<char, 30>> names;

        const LineRecord& Line(int32_t record) const {
            return lines[size_t(positionOf[size_t(record)])];
        }
    };
    // A line end, packed so that the order of the two numbers is the order by point, exit level,
    // slot, record and end.
    struct End {
        uint64_t point;  // x and y, each moved by 2^31 so that unsigned order is signed order
        uint64_t place;  // exit level (bits 41 and up), slot (33 to 40), record (1 to 32), end (0)

        static uint64_t PointOf(int32_t x, int32_t y) {
            return (uint64_t{static_cast<uint32_t>(x) ^ 0x80000000u} << 32) |
                   (static_cast<uint32_t>(y) ^ 0x80000000u);
        }
        static uint64_t PlaceOf(uint32_t level, int16_t slot, int32_t index, int end) {
            return (uint64_t{level} << 41) | (uint64_t{static_cast<uint8_t>(slot)} << 33) |
                   (uint64_t{static_cast<uint32_t>(index)} << 1) | static_cast<uint64_t>(end);
        }
        uint32_t Level() const { return static_cast<uint32_t>(place >> 41); }
        int16_t Slot() const { return static_cast<int16_t>((place >> 33) & 0xFFu); }
        int32_t Index() const { return static_cast<int32_t>((place >> 1) & 0xFFFFFFFFu); }
        int Side() const { return static_cast<int>(place & 1u); }
        // The node's key: point and level.
        bool SameNode(const End& other) const {
            return point == other.point && Level() == other.Level();
        }
    };

    static void StatOf(const std::string& path, FileIdentity& file);
    // The slot's map as it is now; `seen` as the last look found it.
    static Identity IdentityOf(MapSet& set, int16_t slot, const Identity& seen);
    // Whether the cached map of the slot holds exactly the lines its files hold now (the
    // header's counts, sort size and box, and every record): a file written again with the same
    // lines (the GPS map's headers) keeps the cache.
    bool HoldsLinesOf(MapSet& set, int16_t slot, const Identity& now);
    void Read(MapSet& set);
    void ReadMap(MapSet& set, int16_t slot, Map& map);
    void NumberNodes();
    static int32_t StripOf(const Map& map, int32_t x);

    std::array<Identity, kSlots> identity_{};
    std::array<Map, kSlots> maps_{};
    uint64_t lineWrites_ = ~uint64_t{0};
    uint64_t nameWrites_ = ~uint64_t{0};
    uint64_t reads_ = 0;
    // Every line end, by point and exit level, then slot and record: node n's ends are
    // ends_[nodeFirst_[n]] .. ends_[nodeFirst_[n + 1] - 1].
    std::vector<End> ends_;
    std::vector<int32_t> nodeFirst_;
    // The leg's graph nodes by node number: `local` counts while `leg` is the leg's stamp.
    struct LegNode {
        uint32_t leg;
        int16_t local;
    };
    std::vector<LegNode> legNodes_;
    uint32_t leg_ = 0;
    // The time factors of the lines' times and their stamp.
    float factors_[33] = {};
    uint32_t timed_ = 0;
};

// The cache of a map set; the caches of the two map sets used last are kept.
RouteLineCache& RouteLinesOf(const MapSet& set);

template <class F>
void RouteLineCache::ForEachFirstEndIn(const Ranges& ranges, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2, F&& f) {
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        const Range& range = ranges[size_t(slot)];
        if (range.first >= range.stop && range.tail >= range.end) continue;
        Map& map = maps_[size_t(slot)];
        if (x2 < x1 || y2 < y1) continue;
        // Mark the records of the strips under the box, then give them in record order.
        size_t lowWord = map.marks.size();
        size_t highWord = 0;
        const int32_t s1 = StripOf(map, x2);
        for (int32_t s = StripOf(map, x1); s <= s1; ++s) {
            const StripLine* begin = map.stripLines.data() + map.stripFirst[size_t(s)];
            const StripLine* end = map.stripLines.data() + map.stripFirst[size_t(s) + 1];
            for (const auto& [from, to] :
                 {std::pair{range.first, range.stop}, std::pair{range.tail, range.end}}) {
                if (from >= to) continue;
                const StripLine* at = std::lower_bound(
                    begin, end, from,
                    [](const StripLine& line, int32_t record) { return line.record < record; });
                for (; at != end && at->record < to; ++at) {
                    if (at->x < x1 || at->x > x2 || at->y < y1 || at->y > y2) continue;
                    const auto i = size_t(at->record);
                    // Wanted soon, in record order: on its way while the strips are marked.
                    const auto position = size_t(at - map.stripLines.data());
                    __builtin_prefetch(&map.lines[position]);
                    __builtin_prefetch(&map.facts[position]);
                    const size_t word = i >> 6;
                    map.marks[word] |= uint64_t{1} << (i & 63);
                    lowWord = std::min(lowWord, word);
                    highWord = std::max(highWord, word);
                }
            }
        }
        bool go = true;
        for (size_t word = lowWord; word <= highWord && word < map.marks.size(); ++word) {
            uint64_t bits = map.marks[word];
            map.marks[word] = 0;
            while (go && bits != 0) {
                const auto i = static_cast<int32_t>((word << 6) + size_t(__builtin_ctzll(bits)));
                bits &= bits - 1;
                const LineRecord& line = map.Line(i);
                if (!line.IsDeleted()) go = f(slot, i, line);
            }
        }
        if (!go) return;
    }
}

template <class P>
bool RouteLineCache::AnyAfter(const Ranges& ranges, int16_t slot, int32_t index, P&& accept) const {
    for (int16_t s = slot; s < kSlots; ++s) {
        const Range& range = ranges[size_t(s)];
        const Map& map = maps_[size_t(s)];
        for (const auto& [from, to] :
             {std::pair{range.first, range.stop}, std::pair{range.tail, range.end}}) {
            for (int32_t i = s == slot ? std::max(from, index + 1) : from; i < to; ++i) {
                const LineRecord& line = map.Line(i);
                if (!line.IsDeleted() && accept(line)) return true;
            }
        }
    }
    return false;
}

template <class F>
void RouteLineCache::ForEachEndAt(int32_t x, int32_t y, uint32_t level, F&& f) const {
    const int32_t node = FindNode(x, y, level);
    if (node < 0) return;
    for (int32_t e = nodeFirst_[size_t(node)]; e < nodeFirst_[size_t(node) + 1]; ++e) {
        const End& end = ends_[size_t(e)];
        if (!f(end.Slot(), end.Index(), maps_[size_t(end.Slot())].Line(end.Index()))) return;
    }
}
