// The map set's sort and index build: what turns a freshly built or extended map into a
// queryable one. Each acts on the current map.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "platform/messages.h"
#include "resources/texts/user_texts.h"

namespace {

// Below every map coordinate: the first key of a count is never above it.
constexpr int32_t KEY_CEILING = 2147483600;

bool IsLineName(const NameRecord& name) {
    return name.kind == NameRecord::KIND_STREET || name.kind == NameRecord::KIND_BOUNDARY;
}

bool KindFits(uint8_t kind, int16_t wanted) {
    switch (wanted) {
        case 1:
            return kind == NameRecord::KIND_STREET || kind == NameRecord::KIND_BOUNDARY;
        case 2:
            return kind == NameRecord::KIND_ZIP;
        case 3:
            return kind == NameRecord::KIND_POINT;
        default:
            return true;
    }
}

}  // namespace

int16_t MapSet::Sort() {
    const int16_t lines = SortLineFile(Mp1(), Mp2(), Mp3());
    const int16_t points = SortPointFile(Mp4(), Mp3());
    ComputeSortedCounts();
    // The map is refused until it has been indexed again.
    Mp1().Header().indexed = 0;
    Mp1().MarkHeaderDirty();
    return lines && points ? 1 : 0;
}

void MapSet::ComputeSortedCounts() {
    const int32_t sortSize = Mp1().Header().sortSize;
    int32_t previous = KEY_CEILING;
    int32_t count = 0;
    LineRecord line;
    for (int32_t i = NextLiveLine(-1); i >= 0; i = NextLiveLine(i)) {
        if (!Mp1().ReadCached(i, line)) break;
        const int32_t key = LineKey(line);
        if (key > previous || std::llabs(int64_t{line.y2} - line.y1) > sortSize) break;
        count = i + 1;
        previous = key;
    }
    Mp1().Header().sortedCount = count;
    Mp1().MarkHeaderDirty();

    previous = KEY_CEILING;
    count = 0;
    PointRecord point;
    for (int32_t i = -1; NextPointInRect(i, point, 0, 0, KEY_CEILING, KEY_CEILING);) {
        if (point.y > previous) break;
        count = i + 1;
        previous = point.y;
    }
    Mp4().Header().sortedCount = count;
    Mp4().MarkHeaderDirty();
}

int32_t MapSet::FindName(const char* text, int16_t kind) {
    const int32_t count = Mp3().Count();
    NameRecord name;
    for (int32_t i = 0; i < count; ++i) {
        if (!Mp3().ReadCached(i, name)) return -1;
        if (!name.Text().empty() && KindFits(name.kind, kind) && name.EqualsText(text)) return i;
    }
    return -1;
}

int16_t MapSet::IndexName(int32_t n) {
    if (n < 0 || n >= Mp3().Count()) return 1;
    NameRecord name;
    if (!Mp3().ReadCached(n, name)) return 0;
    if (!IsLineName(name)) return 1;

    // Each line of the chain is written once, when the next one is known: the previous line is
    // held in memory meanwhile (the walk never comes back to it).
    int32_t previous = -1;
    LineRecord line, held;
    for (int32_t i = -1; NextLineInWindow(i, line, name.minY, name.maxY);) {
        if (!line.HasName(n)) continue;
        line.ClearNextForName(n);
        if (previous < 0) {
            name.firstItem = i;
            if (!Mp3().Write(n, name)) return 0;
        } else {
            held.SetNextForName(n, i);
            if (!Mp1().Write(previous, held)) return 0;
        }
        held = line;
        previous = i;
    }
    if (previous >= 0 && !Mp1().Write(previous, held)) return 0;
    if (previous < 0) {
        // No line carries the name any more.
        name.SetText("");
        name.firstItem = -1;
        if (!Mp3().Write(n, name)) return 0;
    }
    return 1;
}

namespace {

// The boundary chain built again from every boundary name in index order; with `index`, each
// street or boundary name without a first item is indexed on the way.
int16_t ChainNames(MapSet& map, bool index) {
    map.Mp3().Header().boundaryHead = -1;
    map.Mp3().MarkHeaderDirty();
    const int32_t count = map.Mp3().Count();
    int32_t previous = -1;
    NameRecord name, last;
    for (int32_t i = 0; i < count; ++i) {
        if (!map.Mp3().ReadCached(i, name)) return 0;
        if (name.Text().empty()) continue;
        if (name.nextBoundary != -1) {
            name.nextBoundary = -1;
            if (!map.Mp3().Write(i, name)) return 0;
        }
        if (index && name.firstItem < 0 && IsLineName(name)) {
            ReportMessage(texts::IndexingName(name.Text()), 1);
            if (!map.IndexName(i)) return 0;
            // A name that no line carries was emptied: it has nothing to draw in the chain.
            if (!map.Mp3().ReadCached(i, name) || name.Text().empty()) continue;
        }
        if (name.kind != NameRecord::KIND_BOUNDARY) continue;
        if (previous >= 0) {
            if (!map.Mp3().Read(previous, last)) return 0;
            last.nextBoundary = i;
            if (!map.Mp3().Write(previous, last)) return 0;
        } else {
            map.Mp3().Header().boundaryHead = i;
        }
        previous = i;
    }
    return 1;
}

}  // namespace

int16_t MapSet::BuildIndex() {
    if (!ChainNames(*this, true)) return 0;
    // The name index is whole again: the map may be used.
    Mp1().Header().indexed = 1;
    Mp1().MarkHeaderDirty();
    return 1;
}

int16_t MapSet::ChainBoundaryNames() {
    return ChainNames(*this, false);
}
