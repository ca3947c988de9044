/*
 * Walks records across the maps of a map set. MapSetIterator::Next selects each fitting map slot
 * in turn through SelectNextFitting and calls the subclass's Walk in the current map, restarting
 * the caller's index at -1 for each new map. The rectangle iterators choose maps by rectangle and
 * then walk lines by their y window or points by the full rectangle; the name iterators visit
 * every map. LineRectIterator also records a run of cached .MP1 bytes after each line it returns.
 * NameLineIterator stays in the current map and follows a name's chain of lines, falling back to
 * window scans.
 */
#include "mapdata/map_iterators.h"

#include <algorithm>
#include <limits>

#include "mapdata/map_set.h"

// ---- The cross-slot loop ----

void MapSetIterator::Begin(int32_t& index, MapSet& set) {
    // Only a pointer to the caller's index is kept, so that variable must outlive the walk; Begin
    // must come before Next.
    index_ = &index;
    set_ = &set;
    index = -1;
    first_ = 1;
    lastSlot_ = -1;
}

int16_t MapSetIterator::Next() {
    if (set_ == nullptr) return 0;
    // The first call starts from the set's first slot; later calls continue in the current map.
    if (first_) {
        first_ = 0;
        set_->ResetCurrentSlot();
        if (!SelectNextFitting()) return 0;
    }
    // A current slot with no map in use ends the walk.
    if (!set_->Names().IsUsed(set_->CurrentSlot())) return 0;
    for (;;) {
        if (Walk()) {
            lastSlot_ = set_->CurrentSlot();
            return 1;
        }
        // When no further map fits, the slot of the last item found is selected again, so the
        // current map is the one that item came from; otherwise the index is reset to -1 for the
        // new map.
        if (!SelectNextFitting()) {
            if (lastSlot_ >= 0) set_->SelectMap(lastSlot_);
            return 0;
        }
        *index_ = -1;
    }
}

// ---- Lines and points in a rectangle ----

void RectIterator::BeginRect(int32_t& index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             MapSet& set) {
    Begin(index, set);
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

int16_t RectIterator::SelectNextFitting() {
    // Maps are chosen by the full rectangle, while line walks use only its y range.
    return set_->SelectNextMapInRect(x1_, y1_, x2_, y2_);
}

LineRectIterator::LineRectIterator(int32_t& index, LineRecord& line, int32_t x1, int32_t y1,
                                   int32_t x2, int32_t y2, MapSet& set) {
    Start(index, line, x1, y1, x2, y2, set);
}

LineRectIterator::LineRectIterator(int32_t& index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   MapSet& set) {
    // Without a caller's record, lines are read into the member own_.
    Start(index, own_, x1, y1, x2, y2, set);
}

void LineRectIterator::Start(int32_t& index, LineRecord& line, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2, MapSet& set) {
    BeginRect(index, x1, y1, x2, y2, set);
    line_ = &line;
    DropRun();
}

int16_t LineRectIterator::Walk() {
    // Only y1_ to y2_ bound the lines; x is not tested here.
    return set_->NextLineInWindow(*index_, *line_, y1_, y2_);
}

// When the current map has no further line in the window, MapSetIterator::Next goes on to the next
// fitting map.
const LineRecord* LineRectIterator::Step() {
    // While the map of the last line is current, its next line in the window comes next.
    const bool found = (lastSlot_ >= 0 && set_->CurrentSlot() == lastSlot_ &&
                        set_->NextLineInWindow(*index_, *line_, y1_, y2_)) ||
                       MapSetIterator::Next();
    if (!found) {
        DropRun();
        return nullptr;
    }
    TakeRun();
    return line_;
}

void LineRectIterator::TakeRun() {
    DropRun();
    const Mp1File& lines = set_->Mp1();
    const int32_t count = lines.Header().recordCount;
    const int32_t first = *index_ + 1;  // the line given lies before the count
    // A null pointer, as when the next line is not in the cache, leaves no run.
    const uint8_t* bytes = lines.CachedBytes(first);
    if (bytes == nullptr) return;
    const int32_t sorted = lines.Header().sortedCount;
    // For example, with index 99, sorted 150, last cached 199 and count 300: first is 100, end is
    // 200 and is then cut to 150, giving a run of 50 records (2100 bytes) with lowKey y1_.
    int64_t end = std::min(int64_t{lines.LastCached()} + 1, int64_t{count});
    if (first < sorted) {
        // The sorted part ends the run: the tail after it has no low key.
        end = std::min(end, int64_t{sorted});
        run_.lowKey = y1_;
    } else {
        // Past the sorted part the run has no low bound.
        run_.lowKey = std::numeric_limits<int32_t>::min();
    }
    if (end <= first) return;
    run_.lines = &lines;
    run_.generation = lines.CacheGeneration();
    at_ = bytes;
    // stop_ lies one record past the run's last line.
    stop_ = bytes + size_t(end - first) * sizeof(LineRecord);
}

PointRectIterator::PointRectIterator(int32_t& index, PointRecord& point, int32_t x1, int32_t y1,
                                     int32_t x2, int32_t y2, MapSet& set) {
    Start(index, point, x1, y1, x2, y2, set);
}

void PointRectIterator::Start(int32_t& index, PointRecord& point, int32_t x1, int32_t y1,
                              int32_t x2, int32_t y2, MapSet& set) {
    BeginRect(index, x1, y1, x2, y2, set);
    point_ = &point;
}

int16_t PointRectIterator::Walk() {
    return set_->NextPointInRect(*index_, *point_, x1_, y1_, x2_, y2_);
}

// ---- Names ----

void NameIterator::Start(int32_t& index, NameRecord& name, MapSet& set) {
    Begin(index, set);
    name_ = &name;
}

int16_t NameIterator::SelectNextFitting() {
    // Every map of the set is visited, with no area test.
    return set_->SelectNextMap();
}

int16_t NameIterator::Walk() {
    return set_->NextName(*index_, *name_);
}

int16_t BoundaryNameIterator::Walk() {
    return set_->NextBoundaryName(*index_, *name_);
}

// ---- The lines of one name ----

NameLineIterator::NameLineIterator(int32_t name, LineRecord& line, MapSet& set, int32_t ymin,
                                   int32_t ymax) {
    Start(name, line, set, ymin, ymax);
}

void NameLineIterator::Start(int32_t name, LineRecord& line, MapSet& set, int32_t ymin,
                             int32_t ymax) {
    name_ = name;
    current_ = -1;
    set_ = &set;
    line_ = &line;
    ymin_ = ymin;
    ymax_ = ymax;
    record_.Clear();
    first_ = 1;
}

// Deleted lines that NextAny returns are skipped here.
int32_t NameLineIterator::Next() {
    for (;;) {
        const int32_t i = NextAny();
        if (i < 0 || !line_->IsDeleted()) return i;
    }
}

int32_t NameLineIterator::NextAny() {
    // A negative name, or an iterator that was never started, gives -1.
    if (name_ < 0 || set_ == nullptr) return -1;
    if (first_) {
        first_ = 0;
        return current_ = First();
    }
    if (current_ < 0) return -1;  // the walk has ended

    if (record_.firstItem < 0) {
        // No chain: scan the whole file.
        for (;;) {
            current_ = set_->NextLiveLine(current_);
            if (current_ < 0 || !set_->Mp1().ReadCached(current_, *line_)) return current_ = -1;
            if (line_->HasName(name_)) return current_;
        }
    }
    // The link is taken from the line last read into line_, so the caller must not change that
    // record between calls.
    const int32_t next = MapSet::NextLineOfName(name_, *line_, current_);
    if (next < 1 || next >= set_->Mp1().Count() || !set_->Mp1().ReadCached(next, *line_)) {
        return current_ = -1;
    }
    current_ = next;
    return TailIfBelowWindow();
}

int32_t NameLineIterator::First() {
    // A name index past the .MP3 count, or a name that cannot be read, gives no lines.
    if (name_ >= set_->Mp3().Count() || !set_->Mp3().Read(name_, record_)) return -1;
    // The name lies wholly outside the window.
    if ((record_.maxY > 0 && ymin_ > record_.maxY) || (record_.minY > 0 && ymax_ < record_.minY)) {
        return -1;
    }
    // A window scan from the file's start replaces the chain here; the same happens when the name
    // has no chain.
    if (ymax_ <= record_.maxY || record_.firstItem < 0) {
        // The chain begins above the window: find the first line of the name inside it.
        current_ = -1;
        return ScanWindowForName();
    }
    current_ = record_.firstItem;
    if (current_ >= set_->Mp1().Count() || !set_->Mp1().ReadCached(current_, *line_)) return -1;
    return TailIfBelowWindow();
}

int32_t NameLineIterator::TailIfBelowWindow() {
    const int32_t sorted = set_->Mp1().Header().sortedCount;
    // With sorted 500, a chained line at index 120 whose key is below ymin_ sets current_ to 499,
    // so the scan resumes at the first line after the sorted part.
    if (MapSet::LineKey(*line_) < ymin_ && current_ < sorted) {
        current_ = sorted - 1;
        return ScanWindowForName();
    }
    return current_;
}

int32_t NameLineIterator::ScanWindowForName() {
    // NextLineInWindow moves current_ on by reference, so the walk resumes after the line
    // returned.
    while (set_->NextLineInWindow(current_, *line_, ymin_, ymax_)) {
        if (line_->HasName(name_)) return current_;
    }
    // Storing -1 makes every later NextAny call return -1 at once.
    return current_ = -1;
}
