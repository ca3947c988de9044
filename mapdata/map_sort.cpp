#include "mapdata/map_sort.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/line_record.h"
#include "mapdata/mp1_file.h"
#include "mapdata/mp2_file.h"
#include "mapdata/mp3_file.h"
#include "mapdata/mp4_file.h"
#include "mapdata/name_record.h"
#include "mapdata/point_record.h"
#include "mapdata/sortable.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

int64_t g_inMemoryMapLimit = DEFAULT_IN_MEMORY_MAP_LIMIT;

// The keys of a file in memory with, for each position, the index the record there had before
// the sort: sorting this moves no record of the file.
class KeyOrder {
  public:
    explicit KeyOrder(int32_t n) : keys(static_cast<size_t>(n)), origin(static_cast<size_t>(n)) {
        for (int32_t i = 0; i < n; ++i) origin[static_cast<size_t>(i)] = i;
    }

    // The order and countdown of Sortable::SortWithProgress (descending) on the keys.
    void SortWithProgress() {
        const int32_t n = static_cast<int32_t>(keys.size());
        if (n < 1) return;
        int32_t countdown = SortCountdownStart(n);
        int32_t* k = keys.data();
        int32_t* o = origin.data();
        auto key = [k](int32_t i) { return k[i]; };
        auto swap = [k, o](int32_t i, int32_t j) {
            std::swap(k[i], k[j]);
            std::swap(o[i], o[j]);
        };
        SortByKey(0, n - 1, 1, true, countdown, key, swap);
        ReportMessage(texts::kSortCountdownCleared, 4);
    }

    // new index of each old index
    std::vector<int32_t> NewIndexes() const {
        std::vector<int32_t> to(origin.size());
        for (size_t p = 0; p < origin.size(); ++p) {
            to[static_cast<size_t>(origin[p])] = static_cast<int32_t>(p);
        }
        return to;
    }

    std::vector<int32_t> keys;
    std::vector<int32_t> origin;
};

void CannotRead(const std::string& path) {
    ReportMessage(texts::CannotSortUnreadable(path), 2);
}

void OutOfMemory(const std::string& path) {
    ReportMessage(texts::NotEnoughMemoryToSort(path), 2);
}

// Moves each record of `file` to the position the sort gave it, following the cycles of the
// permutation: position p receives the record that stood at origin[p]. `fix` adjusts a record
// for its new position p before it is written; a record that stays is written only when `fix`
// changed it. origin is used up (every entry becomes -1).
template <class File, class Record, class Fix>
int16_t MoveRecords(File& file, std::vector<int32_t>& origin, Fix fix) {
    constexpr int32_t PLACED = -1;
    const int32_t n = static_cast<int32_t>(origin.size());
    Record held, rec;
    for (int32_t s = 0; s < n; ++s) {
        if (origin[static_cast<size_t>(s)] == PLACED) continue;
        if (origin[static_cast<size_t>(s)] == s) {
            origin[static_cast<size_t>(s)] = PLACED;
            if (!file.ReadCached(s, rec)) return 0;
            if (fix(rec, s) && !file.Write(s, rec)) return 0;
            continue;
        }
        if (!file.Read(s, held)) return 0;
        int32_t p = s;
        for (;;) {
            const int32_t q = origin[static_cast<size_t>(p)];
            origin[static_cast<size_t>(p)] = PLACED;
            if (q == s) {
                rec = held;
            } else if (!file.Read(q, rec)) {
                return 0;
            }
            fix(rec, p);
            if (!file.Write(p, rec)) return 0;
            if (q == s) break;
            p = q;
        }
    }
    return 1;
}

// Records of a run in the passes that fix references in place.
constexpr int32_t RUN_RECORDS = 4096;

// Reads the file in runs, lets `fix` change each record (it gives true when it did) and writes
// back each run that changed.
template <class File, class Record, class Fix>
int16_t FixInRuns(File& file, Fix fix) {
    const int32_t n = file.Count();
    std::vector<Record> run(static_cast<size_t>(std::min(n > 0 ? n : 0, RUN_RECORDS)));
    for (int32_t first = 0; first < n; first += RUN_RECORDS) {
        const int32_t count = std::min(RUN_RECORDS, n - first);
        if (!file.ReadRun(first, count, run.data())) return 0;
        bool changed = false;
        for (int32_t k = 0; k < count; ++k) {
            if (fix(run[static_cast<size_t>(k)], first + k)) changed = true;
        }
        if (changed && !file.WriteRun(first, count, run.data())) return 0;
    }
    return 1;
}

// Puts the records in the sorted order: in memory when twice the file's records fit within the
// limit, else through the file (MoveRecords). Position p receives the record that stood at
// origin[p], adjusted by `fix`.
template <class File, class Record, class Fix>
int16_t PlaceRecords(File& file, std::vector<int32_t>& origin, Fix fix) {
    const int32_t n = static_cast<int32_t>(origin.size());
    if (2 * int64_t{n} * int64_t{sizeof(Record)} <= g_inMemoryMapLimit) {
        try {
            std::vector<Record> before(static_cast<size_t>(n));
            if (!file.ReadRun(0, n, before.data())) return 0;
            std::vector<Record> after(static_cast<size_t>(n));
            for (int32_t p = 0; p < n; ++p) {
                Record& rec = after[static_cast<size_t>(p)];
                rec = before[static_cast<size_t>(origin[static_cast<size_t>(p)])];
                fix(rec, p);
            }
            before = std::vector<Record>();
            return file.WriteRun(0, n, after.data());
        } catch (const std::bad_alloc&) {
            // nothing written yet: go through the file
        }
    }
    return MoveRecords<File, Record>(file, origin, fix);
}

constexpr int32_t UNTRACKED = -2;

int16_t SortLines(Mp1File& lines, Mp2File& blocks, Mp3File& names) {
    const int32_t n = lines.Count();
    if (n < 1) return 1;
    // A count past the records held could never be read: refuse it before taking memory for it.
    if (n > lines.RecordCount()) {
        CannotRead(lines.Path());
        return 0;
    }
    const int32_t nameCount = std::max(0, names.Count());  // a negative count holds no name

    KeyOrder order(n);
    std::vector<int32_t> name1(static_cast<size_t>(n)), name2(static_cast<size_t>(n));
    std::vector<uint8_t> deleted(static_cast<size_t>(n));
    LineRecord line;
    for (int32_t i = 0; i < n; ++i) {
        if (!lines.ReadCached(i, line)) {
            CannotRead(lines.Path());
            return 0;
        }
        order.keys[static_cast<size_t>(i)] = lines.KeyOf(line);
        name1[static_cast<size_t>(i)] = line.name1;
        name2[static_cast<size_t>(i)] = line.name2;
        deleted[static_cast<size_t>(i)] = line.IsDeleted() ? 1 : 0;
    }

    if (nameCount > names.RecordCount()) {
        CannotRead(names.Path());
        return 0;
    }
    // Indexed names: first line found so far (-1 none yet) or UNTRACKED.
    std::vector<int32_t> first(static_cast<size_t>(nameCount), UNTRACKED);
    // Last line slot (2 x line + 0 for name 1, + 1 for name 2) of each indexed name so far.
    std::vector<int32_t> last(static_cast<size_t>(nameCount), -1);
    NameRecord name;
    for (int32_t i = 0; i < nameCount; ++i) {
        if (!names.ReadCached(i, name)) {
            CannotRead(names.Path());
            return 0;
        }
        const bool lineName =
            name.kind == NameRecord::KIND_STREET || name.kind == NameRecord::KIND_BOUNDARY;
        if (lineName && !name.Text().empty() && name.firstItem >= 0) {
            first[static_cast<size_t>(i)] = -1;
        }
    }
    auto tracked = [&](int32_t nm) {
        return nm >= 0 && nm < nameCount && first[static_cast<size_t>(nm)] != UNTRACKED;
    };

    order.SortWithProgress();
    const std::vector<int32_t> newIndex = order.NewIndexes();

    // The next links of the indexed names, by line slot, in the new order.
    std::vector<int32_t> next(2 * static_cast<size_t>(n), -1);
    for (int32_t p = 0; p < n; ++p) {
        const size_t o = static_cast<size_t>(order.origin[static_cast<size_t>(p)]);
        if (deleted[o]) continue;
        for (int32_t slot = 0; slot < 2; ++slot) {
            const int32_t nm = slot == 0 ? name1[o] : name2[o];
            if (slot == 1 && nm == name1[o]) continue;  // a name twice is chained by name 1
            if (!tracked(nm)) continue;
            const size_t k = static_cast<size_t>(nm);
            if (first[k] == -1) {
                first[k] = p;
            } else {
                next[static_cast<size_t>(last[k])] = p;
            }
            last[k] = 2 * p + slot;
        }
    }

    auto follow = [&](int32_t& link) {
        if (link >= 0 && link < n) link = newIndex[static_cast<size_t>(link)];
    };
    auto fixLine = [&](LineRecord& rec, int32_t p) {
        const LineRecord before = rec;
        int32_t next1 = rec.next1, next2 = rec.next2;
        if (tracked(rec.name1)) {
            next1 = next[2 * static_cast<size_t>(p)];
        } else {
            follow(next1);
        }
        if (tracked(rec.name2)) {
            next2 = next[2 * static_cast<size_t>(p) + 1];
        } else {
            follow(next2);
        }
        rec.next1 = next1;
        rec.next2 = next2;
        return before.next1 != rec.next1 || before.next2 != rec.next2;
    };
    if (!PlaceRecords<Mp1File, LineRecord>(lines, order.origin, fixLine)) return 0;

    auto fixOwner = [&](AddressBlockRecord& block, int32_t) {
        int32_t owner = block.owner;  // a packed field: no reference to it
        follow(owner);
        if (owner == block.owner) return false;
        block.owner = owner;
        return true;
    };
    if (!FixInRuns<Mp2File, AddressBlockRecord>(blocks, fixOwner)) return 0;

    auto fixFirst = [&](NameRecord& rec, int32_t i) {
        if (!tracked(i) || rec.firstItem == first[static_cast<size_t>(i)]) return false;
        rec.firstItem = first[static_cast<size_t>(i)];
        return true;
    };
    return FixInRuns<Mp3File, NameRecord>(names, fixFirst);
}

int16_t SortPoints(Mp4File& points, Mp3File& names) {
    const int32_t n = points.Count();
    if (n < 1) return 1;
    if (n > points.RecordCount()) {
        CannotRead(points.Path());
        return 0;
    }
    KeyOrder order(n);
    PointRecord point;
    for (int32_t i = 0; i < n; ++i) {
        if (!points.ReadCached(i, point)) {
            CannotRead(points.Path());
            return 0;
        }
        order.keys[static_cast<size_t>(i)] = point.y;
    }
    order.SortWithProgress();
    const std::vector<int32_t> newIndex = order.NewIndexes();
    auto unchanged = [](PointRecord&, int32_t) { return false; };
    if (!PlaceRecords<Mp4File, PointRecord>(points, order.origin, unchanged)) return 0;

    auto fixFirst = [&](NameRecord& name, int32_t) {
        if (name.kind != NameRecord::KIND_POINT || name.firstItem < 0 || name.firstItem >= n) {
            return false;
        }
        const int32_t to = newIndex[static_cast<size_t>(name.firstItem)];
        if (to == name.firstItem) return false;
        name.firstItem = to;
        return true;
    };
    return FixInRuns<Mp3File, NameRecord>(names, fixFirst);
}

}  // namespace

void SetInMemoryMapLimit(int64_t bytes) {
    g_inMemoryMapLimit = bytes;
}

int64_t InMemoryMapLimit() {
    return g_inMemoryMapLimit;
}

int16_t SortLineFile(Mp1File& lines, Mp2File& blocks, Mp3File& names) {
    try {
        return SortLines(lines, blocks, names);
    } catch (const std::bad_alloc&) {
        OutOfMemory(lines.Path());
        return 0;
    }
}

int16_t SortPointFile(Mp4File& points, Mp3File& names) {
    try {
        return SortPoints(points, names);
    } catch (const std::bad_alloc&) {
        OutOfMemory(points.Path());
        return 0;
    }
}
