// Iterators over the maps of a map set. The four cross-slot iterators run one walk of MapSet
// over each slot in increasing order, slots 0 to 11 (the GPS map included), and give their
// items through the caller's index variable and record buffer: after Next gives 1, the current
// slot of the map set is the slot of that item, and the iterators leave the set on the slot of
// their last item, so a caller that needs a particular map selects it again afterwards.
//
// NameLineIterator walks the lines of one name on the current map only.
#pragma once

#include <cstdint>

#include "mapdata/line_record.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/point_record.h"

// The loop shared by the cross-slot iterators: on the first call the walk starts at the first
// fitting slot; when a map's walk ends, the next fitting slot's walk starts.
class MapSetIterator {
  public:
    virtual ~MapSetIterator() = default;
    // 1 with the next item, 0 at the end.
    int16_t Next();

  protected:
    void Begin(int32_t& index, MapSet& set);
    // Selects the first fitting slot after the current one.
    virtual int16_t SelectNextFitting() = 0;
    // One step of the single-map walk.
    virtual int16_t Walk() = 0;

    uint16_t first_ = 0;
    int32_t* index_ = nullptr;
    MapSet* set_ = nullptr;
    // The slot of the last item given: the search for a further slot selects every later one,
    // so the set is put back on this slot when the walk ends. -1 before the first item.
    int16_t lastSlot_ = -1;
};

// The cross-slot walk over every map whose bounding box meets a rectangle.
class RectIterator : public MapSetIterator {
  protected:
    void BeginRect(int32_t& index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, MapSet& set);
    int16_t SelectNextFitting() override;

    int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// Lines that may reach into the rectangle's y range (MapSet::NextLineInWindow) of every map
// whose bounding box meets the rectangle; the x range and the line's own geometry are left to
// the caller.
//
// Two ways to take the lines: Next copies each into the caller's buffer; NextInPlace hands out
// where the line lies, most often inside the line file's cache, for callers that only read it.
// Both give the same lines in the same order. After a line has been given, the iterator keeps
// the run of cached lines after it (their bytes, where the window's low key still has to be
// checked, the file's cache generation): the next lines of that run are taken with no call and
// no copy, for as long as the map stays current and the line file's cache generation stays (no
// refill, write or close in between); any such change sends the next step the long way, which
// takes a new run.
class LineRectIterator : public RectIterator {
  public:
    // Copying: each line into `line`.
    LineRectIterator(int32_t& index, LineRecord& line, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2, MapSet& set);
    // In place: take the lines with NextInPlace.
    LineRectIterator(int32_t& index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, MapSet& set);
    void Start(int32_t& index, LineRecord& line, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               MapSet& set);

    // 1 with the next line in the caller's buffer, 0 at the end.
    int16_t Next() {
        const LineRecord* line = NextInPlace();
        if (line == nullptr) return 0;
        if (line != line_) *line_ = *line;
        return 1;
    }
    // The next line where it lies, nullptr at the end. It stays valid until the next step of
    // this iterator or the next read or write of the map's line file, whichever comes first.
    const LineRecord* NextInPlace() {
        if (at_ != stop_ && run_.lines->CacheGeneration() == run_.generation &&
            set_->CurrentSlot() == lastSlot_) {
            do {
                // The cache is a byte array: it holds the packed records it was read into.
                const auto* line = reinterpret_cast<const LineRecord*>(at_);
                // Below the window in the sorted part: the step jumps to the unsorted tail.
                if (MapSet::LineKey(*line) < run_.lowKey) break;
                at_ += sizeof(LineRecord);
                ++*index_;
                if (!line->IsDeleted()) return line;
            } while (at_ != stop_);
        }
        return Step();
    }

  private:
    // What the cached lines after the last one given were taken under.
    struct Run {
        const Mp1File* lines = nullptr;
        uint64_t generation = 0;
        // Lines with a lower key end the run: the window's low end in the sorted part, the
        // lowest key in the unsorted tail (which is walked whole).
        int32_t lowKey = 0;
    };

    int16_t Walk() override;
    // The next line the long way (MapSet::NextLineInWindow, then the next fitting map), into
    // line_; then the run after it is taken.
    const LineRecord* Step();
    void TakeRun();
    void DropRun() { at_ = stop_ = nullptr; }

    LineRecord* line_ = nullptr;  // the caller's buffer, or own_ in place
    LineRecord own_{};
    Run run_;
    // The run's bytes in the cache, from the line after *index_ up to (not with) stop_: the
    // run is empty when the two are equal.
    const uint8_t* at_ = nullptr;
    const uint8_t* stop_ = nullptr;
};

// Points that are not deleted and lie in the rectangle, over every map whose bounding box meets
// it.
class PointRectIterator : public RectIterator {
  public:
    PointRectIterator(int32_t& index, PointRecord& point, int32_t x1, int32_t y1, int32_t x2,
                      int32_t y2, MapSet& set);
    void Start(int32_t& index, PointRecord& point, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               MapSet& set);

  private:
    int16_t Walk() override;

    PointRecord* point_ = nullptr;
};

// Names with a non-empty text of every map that can be selected.
class NameIterator : public MapSetIterator {
  public:
    void Start(int32_t& index, NameRecord& name, MapSet& set);

  protected:
    int16_t SelectNextFitting() override;
    int16_t Walk() override;

    NameRecord* name_ = nullptr;
};

// The boundary-name chain of every map that can be selected.
class BoundaryNameIterator : public NameIterator {
  private:
    int16_t Walk() override;
};

// The lines of one street or boundary name on the current map that are not deleted and may lie
// in the y window: the name's chain, jumping to the unsorted tail once the chain has passed
// below the window in the sorted part. A name without a chain is found by scanning every line.
class NameLineIterator {
  public:
    NameLineIterator() = default;
    NameLineIterator(int32_t name, LineRecord& line, MapSet& set, int32_t ymin, int32_t ymax);
    void Start(int32_t name, LineRecord& line, MapSet& set, int32_t ymin, int32_t ymax);
    // The index of the next line (the line is in the caller's buffer), -1 at the end.
    int32_t Next();

  private:
    // The next line of the name, deleted ones included; -1 at the end.
    int32_t NextAny();
    int32_t First();
    // The current line lies below the window in the sorted part: go on with the first line of
    // the name in the unsorted tail.
    int32_t TailIfBelowWindow();
    // Walks the window from the current index to the next line that carries the name.
    int32_t ScanWindowForName();

    int32_t name_ = -1;
    int32_t current_ = -1;
    MapSet* set_ = nullptr;
    LineRecord* line_ = nullptr;
    int32_t ymin_ = 0;
    int32_t ymax_ = 0;
    NameRecord record_;
    uint8_t first_ = 0;
};
