#include "mapdata/map_sort.h"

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
#include "resources/texts/user_texts.h"

namespace {

// The keys of a file in memory with, for each position, the index the record there had before
// the sort: sorting this moves no record of the file.
class KeyOrder : public Sortable {
  public:
    explicit KeyOrder(int32_t n) : keys(static_cast<size_t>(n)), origin(static_cast<size_t>(n)) {
        for (int32_t i = 0; i < n; ++i) origin[static_cast<size_t>(i)] = i;
    }
    int32_t Count() override { return static_cast<int32_t>(keys.size()); }
    int32_t Key(int32_t i) override { return keys[static_cast<size_t>(i)]; }
    void Swap(int32_t i, int32_t j) override {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        std::swap(origin[static_cast<size_t>(i)], origin[static_cast<size_t>(j)]);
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

constexpr int32_t UNTRACKED = -2;

int16_t SortLines(Mp1File& lines, Mp2File& blocks, Mp3File& names) {
    const int32_t n = lines.Count();
    if (n < 1) return 1;
    const int32_t nameCount = names.Count();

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

    order.SortWithProgress(1);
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
    if (!MoveRecords<Mp1File, LineRecord>(lines, order.origin, fixLine)) return 0;

    AddressBlockRecord block;
    const int32_t blockCount = blocks.Count();
    for (int32_t b = 0; b < blockCount; ++b) {
        if (!blocks.ReadCached(b, block)) return 0;
        int32_t owner = block.owner;
        follow(owner);
        if (owner == block.owner) continue;
        block.owner = owner;
        if (!blocks.Write(b, block)) return 0;
    }

    for (int32_t i = 0; i < nameCount; ++i) {
        if (!tracked(i)) continue;
        if (!names.ReadCached(i, name)) return 0;
        if (name.firstItem == first[static_cast<size_t>(i)]) continue;
        name.firstItem = first[static_cast<size_t>(i)];
        if (!names.Write(i, name)) return 0;
    }
    return 1;
}

int16_t SortPoints(Mp4File& points, Mp3File& names) {
    const int32_t n = points.Count();
    if (n < 1) return 1;
    KeyOrder order(n);
    PointRecord point;
    for (int32_t i = 0; i < n; ++i) {
        if (!points.ReadCached(i, point)) {
            CannotRead(points.Path());
            return 0;
        }
        order.keys[static_cast<size_t>(i)] = point.y;
    }
    order.SortWithProgress(1);
    const std::vector<int32_t> newIndex = order.NewIndexes();
    auto unchanged = [](PointRecord&, int32_t) { return false; };
    if (!MoveRecords<Mp4File, PointRecord>(points, order.origin, unchanged)) return 0;

    const int32_t nameCount = names.Count();
    NameRecord name;
    for (int32_t i = 0; i < nameCount; ++i) {
        if (!names.ReadCached(i, name)) return 0;
        if (name.kind != NameRecord::KIND_POINT || name.firstItem < 0 || name.firstItem >= n) {
            continue;
        }
        const int32_t to = newIndex[static_cast<size_t>(name.firstItem)];
        if (to == name.firstItem) continue;
        name.firstItem = to;
        if (!names.Write(i, name)) return 0;
    }
    return 1;
}

}  // namespace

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
