// The map set's sort and index build: what turns a freshly built or extended map into a
// queryable one. Each acts on the current map.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "mapdata/line_key_tree.h"
#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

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

// The index build of every name at once, with the result of MapSet::IndexName for each name.
//
// IndexName walks the name's window (NextLineInWindow on the name's y range): from the line
// that FindKey gives for the window's high key, on through the sorted part until the first
// line whose key lies below the window's low key, then the whole unsorted tail; it chains the
// live lines that carry the name in that order. So each name's window is two index ranges,
// [start, end) and [sorted count, line count), found by two searches on the line keys held in
// memory, and a single pass over the lines, from the last to the first, links every line into
// the chains of the names whose window holds it: each line's next link is the member seen just
// before in that pass. The names' own records (first item, emptied text) are written by
// ChainNames in its order, so that its texts come in the same order as before.
class OnePassIndex {
  public:
    explicit OnePassIndex(MapSet& map) : map_(map) {}

    // Reads the keys and the names and rewrites the next links of every line; 0 on a failed
    // read or write.
    int16_t Build();
    // Whether Build wrote any line: a build that failed before that has changed nothing.
    bool Wrote() const { return wrote_; }
    // The first line of name n's chain, -1 when no line carries it (the name is then emptied).
    int32_t FirstItem(int32_t n) const { return first_[static_cast<size_t>(n)]; }

  private:
    static constexpr int32_t RUN_RECORDS = 4096;
    static constexpr int32_t NOT_INDEXED = -2;  // in start_: a name that is not rebuilt

    int16_t ReadKeys();
    int16_t ReadNames();
    bool InWindow(int32_t n, int32_t i) const {
        const size_t k = static_cast<size_t>(n);
        return i >= sorted_ || (start_[k] <= i && i < end_[k]);
    }
    // Links line i into the chains of its names.
    void Link(LineRecord& line, int32_t i);

    MapSet& map_;
    int32_t count_ = 0;
    int32_t sorted_ = 0;  // the sorted count cut to 0 .. count
    LineKeyTree keys_;    // the sorted part's keys
    std::vector<int32_t> start_, end_, first_;
    bool wrote_ = false;
};

int16_t OnePassIndex::ReadKeys() {
    count_ = map_.Mp1().Count();
    if (count_ < 0) count_ = 0;
    // Lines the file does not hold cannot be read: the name-by-name way stops at them.
    if (count_ > map_.Mp1().RecordCount()) return 0;
    sorted_ = std::clamp(map_.Mp1().Header().sortedCount, 0, count_);
    keys_.Reset(sorted_);
    std::vector<LineRecord> run(static_cast<size_t>(std::min(sorted_, RUN_RECORDS)));
    for (int32_t first = 0; first < sorted_; first += RUN_RECORDS) {
        const int32_t n = std::min(RUN_RECORDS, sorted_ - first);
        if (!map_.Mp1().ReadRun(first, n, run.data())) return 0;
        for (int32_t k = 0; k < n; ++k) keys_.Set(first + k, MapSet::LineKey(run[size_t(k)]));
    }
    keys_.Build();
    return 1;
}

int16_t OnePassIndex::ReadNames() {
    const int32_t nameCount = map_.Mp3().Count();
    if (nameCount > map_.Mp3().RecordCount()) return 0;  // as the lines: not read here
    start_.assign(static_cast<size_t>(nameCount > 0 ? nameCount : 0), NOT_INDEXED);
    end_.assign(start_.size(), 0);
    first_.assign(start_.size(), -1);
    const int32_t sortSize = map_.Mp1().Header().sortSize;
    NameRecord name;
    for (int32_t n = 0; n < nameCount; ++n) {
        if (!map_.Mp3().ReadCached(n, name)) return 0;
        if (name.Text().empty() || name.firstItem >= 0 || !IsLineName(name)) continue;
        if (count_ == 0) {  // no line, no window
            start_[static_cast<size_t>(n)] = 0;
            continue;
        }
        const int32_t highKey = Tools::Saturate32(int64_t{name.maxY} + sortSize);
        const int32_t start = keys_.FindKey(highKey);
        start_[static_cast<size_t>(n)] = start;
        end_[static_cast<size_t>(n)] = start < sorted_ ? keys_.FirstBelow(start, name.minY) : start;
    }
    return 1;
}

void OnePassIndex::Link(LineRecord& line, int32_t i) {
    if (line.IsDeleted()) return;
    const int32_t names = static_cast<int32_t>(start_.size());
    auto member = [&](int32_t n) {
        return n >= 0 && n < names && start_[static_cast<size_t>(n)] != NOT_INDEXED &&
               InWindow(n, i);
    };
    // A line that carries a name twice is chained through its first name's link.
    if (member(line.name1)) {
        line.next1 = first_[static_cast<size_t>(line.name1)];
        first_[static_cast<size_t>(line.name1)] = i;
    }
    if (line.name2 != line.name1 && member(line.name2)) {
        line.next2 = first_[static_cast<size_t>(line.name2)];
        first_[static_cast<size_t>(line.name2)] = i;
    }
}

int16_t OnePassIndex::Build() {
    if (!ReadKeys() || !ReadNames()) return 0;
    keys_ = LineKeyTree();
    std::vector<LineRecord> run(static_cast<size_t>(std::min(count_, RUN_RECORDS)));
    for (int32_t end = count_; end > 0; end -= RUN_RECORDS) {
        const int32_t first = std::max(0, end - RUN_RECORDS);
        const int32_t n = end - first;
        if (!map_.Mp1().ReadRun(first, n, run.data())) return 0;
        bool changed = false;
        for (int32_t k = n - 1; k >= 0; --k) {
            LineRecord& line = run[static_cast<size_t>(k)];
            const int32_t next1 = line.next1, next2 = line.next2;
            Link(line, first + k);
            if (line.next1 != next1 || line.next2 != next2) changed = true;
        }
        if (!changed) continue;
        wrote_ = true;
        if (!map_.Mp1().WriteRun(first, n, run.data())) return 0;
    }
    return 1;
}

// The name records ChainNames works on, a block of consecutive records at a time: read with one
// call, changed in memory, and written back when the walk leaves the block, one call for each
// run of consecutive changed records. The bytes written are the ones the record-by-record way
// wrote.
class NameBlock {
  public:
    static constexpr int32_t RECORDS = 4096;

    explicit NameBlock(Mp3File& file) : file_(file) {}

    // Name i in memory, after writing the changes of the block before and reading the block
    // that holds i (from i on): 0 on a failed read or write.
    int16_t Load(int32_t i) {
        if (Holds(i)) return 1;
        if (!Flush()) return 0;
        first_ = -1;
        const int32_t n = std::min(RECORDS, file_.Count() - i);
        if (i < 0 || n <= 0) return 0;
        names_.resize(static_cast<size_t>(n));
        changed_.assign(static_cast<size_t>(n), 0);
        if (!file_.ReadRun(i, n, names_.data())) return 0;
        first_ = i;
        return 1;
    }
    bool Holds(int32_t i) const {
        return first_ >= 0 && i >= first_ && i - first_ < static_cast<int32_t>(names_.size());
    }
    NameRecord& operator[](int32_t i) { return names_[static_cast<size_t>(i - first_)]; }
    void MarkChanged(int32_t i) { changed_[static_cast<size_t>(i - first_)] = 1; }
    // Writes the runs of changed records; the block stays held. 0 on a failed write.
    int16_t Flush() {
        const size_t n = names_.size();
        for (size_t k = 0; k < n;) {
            if (!changed_[k]) {
                ++k;
                continue;
            }
            size_t end = k;
            while (end < n && changed_[end]) changed_[end++] = 0;
            if (!file_.WriteRun(first_ + static_cast<int32_t>(k), static_cast<int32_t>(end - k),
                                &names_[k])) {
                return 0;
            }
            k = end;
        }
        return 1;
    }
    // Name i read again from the file, for a change made there.
    int16_t Reload(int32_t i) { return file_.Read(i, (*this)[i]); }

  private:
    Mp3File& file_;
    int32_t first_ = -1;  // -1: no block held
    std::vector<NameRecord> names_;
    std::vector<uint8_t> changed_;
};

// The boundary chain built again from every boundary name in index order; with `index`, each
// street or boundary name without a first item is indexed on the way (by `index`'s one pass
// when given, else name by name with MapSet::IndexName).
int16_t ChainNames(MapSet& map, bool index, const OnePassIndex* onePass) {
    map.Mp3().Header().boundaryHead = -1;
    map.Mp3().MarkHeaderDirty();
    const int32_t count = map.Mp3().Count();
    NameBlock names(map.Mp3());
    int32_t previous = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (!names.Load(i)) return 0;
        NameRecord& name = names[i];
        if (name.Text().empty()) continue;
        if (name.nextBoundary != -1) {
            name.nextBoundary = -1;
            names.MarkChanged(i);
        }
        if (index && name.firstItem < 0 && IsLineName(name)) {
            ReportMessage(texts::IndexingName(name.Text()), 1);
            if (onePass != nullptr) {
                // The first line of its chain, or an empty text when no line carries it.
                name.firstItem = onePass->FirstItem(i);
                if (name.firstItem < 0) name.SetText("");
                names.MarkChanged(i);
            } else if (!names.Flush() || !map.IndexName(i) || !names.Reload(i)) {
                // IndexName reads the name from the file and writes it there.
                return 0;
            }
            // A name that no line carries was emptied: it has nothing to draw in the chain.
            if (name.Text().empty()) continue;
        }
        if (name.kind != NameRecord::KIND_BOUNDARY) continue;
        if (previous >= 0) {
            if (names.Holds(previous)) {
                names[previous].nextBoundary = i;
                names.MarkChanged(previous);
            } else {
                // In a block written already.
                NameRecord last;
                if (!map.Mp3().Read(previous, last)) return 0;
                last.nextBoundary = i;
                if (!map.Mp3().Write(previous, last)) return 0;
            }
        } else {
            map.Mp3().Header().boundaryHead = i;
        }
        previous = i;
    }
    return names.Flush();
}

}  // namespace

int16_t MapSet::BuildIndex() {
    // The one pass keeps about 16 bytes a sorted line and 12 a name in memory.
    const int64_t memory = 16 * int64_t{Mp1().Count()} + 12 * int64_t{Mp3().Count()};
    bool built = false;
    if (memory <= InMemoryMapLimit()) {
        // A failure before any line was written (a line file shorter than its count, memory
        // short) leaves the work to the name-by-name way, which indexes what it can read.
        try {
            OnePassIndex onePass(*this);
            if (onePass.Build()) {
                if (!ChainNames(*this, true, &onePass)) return 0;
                built = true;
            } else if (onePass.Wrote()) {
                return 0;
            }
        } catch (const std::bad_alloc&) {
            // the name-by-name way does the rest: it gives the same chains
        }
    }
    if (!built && !ChainNames(*this, true, nullptr)) return 0;
    // The name index is whole again: the map may be used.
    Mp1().Header().indexed = 1;
    Mp1().MarkHeaderDirty();
    return 1;
}

int16_t MapSet::ChainBoundaryNames() {
    return ChainNames(*this, false, nullptr);
}
