#include "route/route_line_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/path_resolver.h"

namespace {

// About this many records per vertical strip. A box's scan reads the records of its strips within
// the walk's record ranges, after two binary searches a strip: wide strips keep the searches few
// (a search area spans a good part of a county), and only the two edge strips read lines beside
// the box.
constexpr int32_t kRecordsPerStrip = 512;
constexpr int32_t kMostStrips = 4096;

}  // namespace

void RouteLineCache::StatOf(const std::string& path, FileIdentity& file) {
    struct stat info {};
    if (::stat(platform::ResolvePath(path).c_str(), &info) != 0) return;
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.size = info.st_size;
    file.modified = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
}

bool RouteLineCache::Identity::SameLines(const Identity& other) const {
    return name == other.name && present == other.present && lines == other.lines &&
           std::memcmp(&header, &other.header, sizeof header) == 0;
}

bool RouteLineCache::Identity::SameNames(const Identity& other) const {
    return name == other.name && present == other.present && names == other.names &&
           std::memcmp(&namesHeader, &other.namesHeader, sizeof namesHeader) == 0;
}

RouteLineCache::Identity RouteLineCache::IdentityOf(MapSet& set, int16_t slot,
                                                    const Identity& seen) {
    Identity identity;
    identity.name = set.Names().Name(slot);
    if (!set.SelectMap(slot)) return identity;
    StatOf(set.Mp1().Path(), identity.lines);
    StatOf(set.Mp3().Path(), identity.names);
    // Files other than the ones seen last may have changed while the map set held them open
    // (another map copied over them): it would go on with the headers and records it read
    // before, so the map is opened again and its lines and names are taken as the files hold
    // them now.
    if ((identity.lines != seen.lines || identity.names != seen.names) &&
        !set.SelectMapAnew(slot)) {
        Identity gone;  // the slot was emptied
        gone.name = set.Names().Name(slot);
        return gone;
    }
    identity.present = true;
    identity.header = set.Mp1().Header();
    identity.namesHeader = set.Mp3().Header();
    return identity;
}

void RouteLineCache::Refresh(MapSet& set) {
    const int16_t current = set.CurrentSlot();
    std::array<Identity, kSlots> now{};
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        now[size_t(slot)] = IdentityOf(set, slot, identity_[size_t(slot)]);
    }
    const bool namesWritten = nameWrites_ != Mp3File::WriteCount();
    const bool linesWritten = lineWrites_ != Mp1File::WriteCount();
    bool read = reads_ == 0;
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        const Identity& seen = identity_[size_t(slot)];
        Map& map = maps_[size_t(slot)];
        if (namesWritten || !now[size_t(slot)].SameNames(seen)) {
            map.nameOf.assign(map.nameOf.size(), -1);
            map.names.clear();
        }
        if (!read &&
            ((linesWritten && now[size_t(slot)].present) || !now[size_t(slot)].SameLines(seen))) {
            read = !HoldsLinesOf(set, slot, now[size_t(slot)]);
        }
    }
    identity_ = now;
    lineWrites_ = Mp1File::WriteCount();
    nameWrites_ = Mp3File::WriteCount();
    if (read) Read(set);
    if (current >= 0) set.SelectMap(current);
}

bool RouteLineCache::HoldsLinesOf(MapSet& set, int16_t slot, const Identity& now) {
    const Map& map = maps_[size_t(slot)];
    if (!now.present || !map.present) return now.present == map.present;
    if (!set.SelectMap(slot)) return false;
    Mp1File& file = set.Mp1();
    const Mp1Header& h = file.Header();
    if (h.recordCount != map.count || h.sortedCount != map.sorted || h.sortSize != map.sortSize ||
        h.minX != map.minX || h.minY != map.minY || h.maxX != map.maxX || h.maxY != map.maxY) {
        return false;
    }
    const int32_t held = std::min(std::max(map.count, 0), file.RecordCount());
    if (held != map.held) return false;
    std::vector<LineRecord> records(static_cast<size_t>(held));
    if (held > 0 && !file.ReadRun(0, held, records.data())) return false;
    for (int32_t i = 0; i < held; ++i) {
        if (std::memcmp(&records[size_t(i)], &map.Line(i), sizeof(LineRecord)) != 0) return false;
    }
    return true;
}

void RouteLineCache::Read(MapSet& set) {
    ++reads_;
    ends_.clear();
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        Map& map = maps_[size_t(slot)];
        map = Map{};
        if (identity_[size_t(slot)].present && set.SelectMap(slot)) ReadMap(set, slot, map);
    }
    NumberNodes();
}

void RouteLineCache::ReadMap(MapSet& set, int16_t slot, Map& map) {
    Mp1File& file = set.Mp1();
    const Mp1Header& header = file.Header();
    map.present = true;
    map.count = header.recordCount;
    map.sorted = header.sortedCount;
    map.sortSize = header.sortSize;
    map.minX = header.minX;
    map.minY = header.minY;
    map.maxX = header.maxX;
    map.maxY = header.maxY;
    // The records the file holds, in one run; a damaged header may count more.
    const int32_t held = std::min(std::max(map.count, 0), file.RecordCount());
    std::vector<LineRecord> records(static_cast<size_t>(held));
    if (held > 0 && !file.ReadRun(0, held, records.data())) {
        // A failed run: as far as single reads go.
        int32_t n = 0;
        while (n < held && file.ReadCached(n, records[size_t(n)])) ++n;
        records.resize(size_t(n));
    }
    const size_t n = records.size();
    map.held = static_cast<int32_t>(n);
    // The sorted part's keys; a record the file does not hold reads as a cleared line, key 0.
    const int32_t sorted = std::clamp(map.sorted, 0, std::max(map.count, 0));
    map.keys.Reset(sorted);
    for (int32_t i = 0; i < sorted; ++i) {
        map.keys.Set(i, size_t(i) < n ? MapSet::LineKey(records[size_t(i)]) : 0);
    }
    map.keys.Build();
    map.nameOf.assign(n, -1);
    map.marks.assign((n + 63) / 64, 0);
    int64_t left = INT64_MAX;
    int64_t right = INT64_MIN;
    ends_.reserve(ends_.size() + 2 * n);
    for (size_t i = 0; i < n; ++i) {
        const LineRecord& line = records[i];
        left = std::min<int64_t>(left, line.x1);
        right = std::max<int64_t>(right, line.x1);
        const auto index = static_cast<int32_t>(i);
        ends_.push_back(
            {End::PointOf(line.x1, line.y1), End::PlaceOf(line.ExitLevel1(), slot, index, 0)});
        ends_.push_back(
            {End::PointOf(line.x2, line.y2), End::PlaceOf(line.ExitLevel2(), slot, index, 1)});
    }
    // Vertical strips over the first end points; the lines by strip, each strip in record order.
    const auto strips =
        static_cast<int32_t>(std::clamp<size_t>(n / kRecordsPerStrip, 1, size_t(kMostStrips)));
    map.stripLeft = n == 0 ? 0 : left;
    map.stripWidth = n == 0 ? 1 : (right - left) / strips + 1;
    map.stripFirst.assign(size_t(strips) + 1, 0);
    for (const LineRecord& line : records) ++map.stripFirst[size_t(StripOf(map, line.x1)) + 1];
    for (size_t s = 0; s < size_t(strips); ++s) map.stripFirst[s + 1] += map.stripFirst[s];
    map.lines.resize(n);
    map.facts.assign(n, LineFacts{0.0, {-1, -1}, 0.0F, 0});
    map.stripLines.resize(n);
    map.positionOf.resize(n);
    std::vector<int32_t> fill(map.stripFirst.begin(), map.stripFirst.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const LineRecord& line = records[i];
        const auto position = size_t(fill[size_t(StripOf(map, line.x1))]++);
        map.positionOf[i] = static_cast<int32_t>(position);
        map.lines[position] = line;
        map.facts[position].length = Tools::Distance(line.x1, line.y1, line.x2, line.y2);
        map.stripLines[position] = {static_cast<int32_t>(i), line.x1, line.y1};
    }
}

int32_t RouteLineCache::StripOf(const Map& map, int32_t x) {
    const int64_t strip = (int64_t{x} - map.stripLeft) / map.stripWidth;
    const auto last = static_cast<int64_t>(map.stripFirst.size()) - 2;
    return static_cast<int32_t>(std::clamp<int64_t>(strip, 0, last < 0 ? 0 : last));
}

void RouteLineCache::NumberNodes() {
    std::sort(ends_.begin(), ends_.end(), [](const End& a, const End& b) {
        return a.point != b.point ? a.point < b.point : a.place < b.place;
    });
    // The node of each end by record first (small, so that the ends in point order write it
    // quickly), then into the facts in their order.
    std::array<std::vector<int32_t>, kSlots> numbers;
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        numbers[size_t(slot)].assign(2 * maps_[size_t(slot)].facts.size(), -1);
    }
    nodeFirst_.clear();
    for (size_t e = 0; e < ends_.size(); ++e) {
        const End& end = ends_[e];
        if (e == 0 || !end.SameNode(ends_[e - 1])) nodeFirst_.push_back(static_cast<int32_t>(e));
        numbers[size_t(end.Slot())][2 * size_t(end.Index()) + size_t(end.Side())] =
            static_cast<int32_t>(nodeFirst_.size()) - 1;
    }
    nodeFirst_.push_back(static_cast<int32_t>(ends_.size()));
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        Map& map = maps_[size_t(slot)];
        for (size_t p = 0; p < map.facts.size(); ++p) {
            const auto record = size_t(map.stripLines[p].record);
            map.facts[p].nodes[0] = numbers[size_t(slot)][2 * record];
            map.facts[p].nodes[1] = numbers[size_t(slot)][2 * record + 1];
        }
    }
    legNodes_.assign(nodeFirst_.size() - 1, LegNode{0, -1});
    leg_ = 0;
}

RouteLineCache::Ranges RouteLineCache::Walk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Ranges ranges{};
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        const Map& map = maps_[size_t(slot)];
        if (!map.present || map.count <= 0 ||
            !Tools::SegmentBoxOverlapsRect(map.minX, map.minY, map.maxX, map.maxY, x1, y1, x2,
                                           y2)) {
            continue;
        }
        const int32_t held = map.held;
        const int32_t first = map.keys.FindKey(Tools::Saturate32(int64_t{y2} + map.sortSize));
        if (first >= held) continue;
        // From the first line on, down to the first line of the sorted part below the window:
        // the walk then goes on with the tail; without one it runs to the end. It ends at the
        // first record the file does not hold.
        const int32_t below = map.keys.FirstBelow(first, y1);
        Range& range = ranges[size_t(slot)];
        range.first = first;
        if (below >= map.keys.Sorted()) {
            range.stop = held;
        } else {
            range.stop = std::min(below, held);
            range.tail = map.sorted;
            range.end = held;
        }
    }
    return ranges;
}

bool RouteLineCache::SameLinesIn(const Ranges& a, const Ranges& b, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2) const {
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        const Map& map = maps_[size_t(slot)];
        for (const auto& [one, other] : {std::pair{a[size_t(slot)], b[size_t(slot)]},
                                         std::pair{b[size_t(slot)], a[size_t(slot)]}}) {
            for (const auto& [from, to] :
                 {std::pair{one.first, one.stop}, std::pair{one.tail, one.end}}) {
                // The records of one walk that the other does not hold.
                for (int32_t i = from; i < to;) {
                    if (i >= other.first && i < other.stop) {
                        i = other.stop;
                    } else if (i >= other.tail && i < other.end) {
                        i = other.end;
                    } else {
                        const LineRecord& line = map.Line(i++);
                        if (line.x1 >= x1 && line.x1 <= x2 && line.y1 >= y1 && line.y1 <= y2 &&
                            !line.IsDeleted()) {
                            return false;
                        }
                    }
                }
            }
        }
    }
    return true;
}

int32_t RouteLineCache::FindNode(int32_t x, int32_t y, uint32_t level) const {
    const End key{End::PointOf(x, y), End::PlaceOf(level, 0, 0, 0)};
    const auto before = [](const End& a, const End& b) {
        return a.point != b.point ? a.point < b.point : a.Level() < b.Level();
    };
    // The nodes by their first ends, in the ends' order.
    const auto nodes = static_cast<int32_t>(nodeFirst_.size()) - 1;
    int32_t lo = 0;
    int32_t hi = nodes;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (before(ends_[size_t(nodeFirst_[size_t(mid)])], key)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo >= nodes || !ends_[size_t(nodeFirst_[size_t(lo)])].SameNode(key)) return -1;
    return lo;
}

int16_t RouteLineCache::ReadLine(int16_t slot, int32_t index, LineRecord& line) const {
    if (slot < 0 || slot >= kSlots || !maps_[size_t(slot)].present) return 0;
    const Map& map = maps_[size_t(slot)];
    if (index > map.count - 1) index = map.count - 1;
    if (index < 0 || index >= map.held) {
        line.Clear();
        return 0;
    }
    line = map.Line(index);
    return 1;
}

const char* RouteLineCache::DisplayName(MapSet& set, int16_t slot, int32_t index) {
    Map& map = maps_[size_t(slot)];
    if (index > map.count - 1) index = map.count - 1;  // as ReadLine takes it
    int32_t& at = map.nameOf[size_t(index)];
    if (at < 0) {
        std::array<char, 30> name{};
        set.SelectMap(slot);
        set.LineDisplayName(map.Line(index), name.data());
        at = static_cast<int32_t>(map.names.size());
        map.names.push_back(name);
    }
    return map.names[size_t(at)].data();
}

uint32_t RouteLineCache::UseFactors(const float (&factors)[32], float offStreet) {
    float now[33];
    std::copy(std::begin(factors), std::end(factors), now);
    now[32] = offStreet;
    if (timed_ == 0 || std::memcmp(now, factors_, sizeof now) != 0) {
        std::memcpy(factors_, now, sizeof now);
        if (++timed_ == 0) {
            // The stamp came round: no line's time holds.
            for (Map& map : maps_) {
                for (LineFacts& facts : map.facts) facts.timed = 0;
            }
            timed_ = 1;
        }
    }
    return timed_;
}

void RouteLineCache::BeginLeg() {
    if (++leg_ == 0) {
        // The stamp came round: forget every leg before.
        for (LegNode& node : legNodes_) node.leg = 0;
        leg_ = 1;
    }
}

RouteLineCache& RouteLinesOf(const MapSet& set) {
    struct Kept {
        const MapSet* set = nullptr;
        std::unique_ptr<RouteLineCache> cache;
    };
    static std::array<Kept, 2> kept;  // [0] the set used last
    if (kept[0].set != &set) {
        std::swap(kept[0], kept[1]);
        if (kept[0].set != &set) {
            kept[0].set = &set;
            kept[0].cache = std::make_unique<RouteLineCache>();
        }
    }
    return *kept[0].cache;
}
