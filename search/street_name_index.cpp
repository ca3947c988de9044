#include "search/street_name_index.h"

#include <algorithm>
#include <chrono>

#include "mapdata/map_set.h"
#include "mapdata/upper_case.h"

namespace {

// Records read at a time while the lines are made: 256 KiB of lines.
constexpr int32_t kRun = 4096;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

StreetNameIndex& TheStreetNameIndex() {
    static StreetNameIndex index;
    return index;
}

bool StreetNameIndex::Settled(const Source& source) const {
    if (source.stamps.empty()) return false;  // a stamp could not be read
    const int64_t now = NowNs();
    for (const platform::FileStamp& stamp : source.stamps) {
        if (now - std::max(stamp.modifiedNs, stamp.changedNs) < settleNs_) return false;
    }
    return true;
}

bool StreetNameIndex::StampOf(Bfile& file, platform::FileStamp& stamp) const {
    if (file.Stamp(stamp) == 0) return false;
    stamp.modifiedNs -= stamp.modifiedNs % clockStepNs_;
    stamp.changedNs -= stamp.changedNs % clockStepNs_;
    return true;
}

StreetNameIndex::MapIndex& StreetNameIndex::Current(MapSet& set) {
    if (maps_.size() < static_cast<size_t>(MapSet::SLOTS)) maps_.resize(MapSet::SLOTS);
    const int16_t slot = set.CurrentSlot();
    MapIndex& index = maps_[static_cast<size_t>(slot < 0 ? 0 : slot)];
    if (index.search == search_) return index;
    index.search = search_;

    // Each file's stamp once: the names part comes from the .MP3 file, the lines part from
    // the .MP1 and .MP2 files and the names.
    platform::FileStamp lineStamp, blockStamp, nameStamp;
    const bool namesStamped = StampOf(set.Mp3(), nameStamp);
    const bool linesStamped =
        namesStamped && StampOf(set.Mp1(), lineStamp) && StampOf(set.Mp2(), blockStamp);

    Source names;
    names.path = set.Mp3().Path();
    if (namesStamped) names.stamps = {nameStamp};
    names.writes = {Mp3File::WriteCount()};
    names.counts = {set.Mp3().Count()};
    if (!(names == index.names)) {
        index.names = names;
        MakeNames(index, set);
    }

    Source lines;
    lines.path = set.Mp1().Path();
    if (linesStamped) lines.stamps = {lineStamp, blockStamp, nameStamp};
    lines.writes = {Mp1File::WriteCount(), Mp2File::WriteCount(), Mp3File::WriteCount()};
    lines.counts = {set.Mp1().Count(), set.Mp1().Header().sortedCount, set.Mp2().Count(),
                    set.Mp3().Count()};
    if (!(lines == index.lines)) {
        index.lines = lines;
        DropLines(index);
    }
    if (!index.linesMade && Settled(lines)) {
        // Made once for these files, also when a record could not be read (the lines are then
        // walked in the files). The names are read again with them: the names part may come
        // from files that changed once more within the same step of the clock.
        MakeNames(index, set);
        if (!MakeLines(index, set)) DropLines(index);
        index.linesMade = true;
    }
    return index;
}

void StreetNameIndex::DropLines(MapIndex& index) {
    index.linesMade = false;
    index.streetLines.clear();
    for (Street& street : index.streets) {
        street.linesHeld = false;
        street.lines = {};
    }
}

void StreetNameIndex::MakeNames(MapIndex& index, MapSet& set) {
    DropLines(index);
    index.anyName = false;
    index.streets.clear();
    index.entries.clear();
    Mp3File& names = set.Mp3();
    const int32_t count = names.Count();
    NameRecord name;
    for (int32_t i = 0; i < count; ++i) {
        if (!names.ReadCached(i, name)) break;
        // Most names of a point map are points: their kind is looked at before their text.
        const bool street =
            name.kind == NameRecord::KIND_STREET || name.kind == NameRecord::KIND_BOUNDARY;
        if (!street && index.anyName) continue;
        if (name.Text().empty()) continue;
        index.anyName = true;
        if (!street) continue;
        std::string text(name.Text());
        UpperCase(text.data());
        index.entries.push_back({std::move(text), index.streets.size()});
        index.streets.push_back({i, name, false, {}});
    }
    // The streets are in record order, so the second key keeps equal texts in record order.
    std::sort(index.entries.begin(), index.entries.end(), [](const Entry& a, const Entry& b) {
        return a.text != b.text ? a.text < b.text : a.street < b.street;
    });
}

bool StreetNameIndex::MakeLines(MapIndex& index, MapSet& set) {
    Mp1File& lineFile = set.Mp1();
    Mp2File& blockFile = set.Mp2();
    const int32_t count = lineFile.Count();
    const int32_t sorted = std::clamp(lineFile.Header().sortedCount, 0, count);
    const int32_t blockCount = blockFile.Count();

    // The house numbers of every block.
    struct Numbers {
        int32_t leftFrom, leftTo, rightFrom, rightTo;
    };
    std::vector<Numbers> numbers(static_cast<size_t>(std::max(blockCount, 0)));
    {
        std::vector<AddressBlockRecord> run(kRun);
        for (int32_t first = 0; first < blockCount; first += kRun) {
            const int32_t n = std::min(kRun, blockCount - first);
            if (!blockFile.ReadRun(first, n, run.data())) return false;
            for (int32_t k = 0; k < n; ++k) {
                const AddressBlockRecord& b = run[static_cast<size_t>(k)];
                numbers[static_cast<size_t>(first + k)] = {b.leftFrom, b.leftTo, b.rightFrom,
                                                           b.rightTo};
            }
        }
    }

    // Each name's walk (NameLineIterator over the whole map) waits at the next line of its
    // chain; the pass over the lines in record order meets every chain in its order, since a
    // chain only ever links forward. A name whose walk would look through the lines (no chain,
    // a box reaching the top of the coordinate range, a chain reaching below the window in the
    // sorted part) keeps its lines in the files.
    const size_t streets = index.streets.size();
    std::vector<int32_t> waiting(static_cast<size_t>(std::max(count, 0)), -1);
    std::vector<int32_t> nextWaiting(streets, -1);
    std::vector<uint8_t> inFiles(streets, 0);
    auto wait = [&](size_t street, int32_t line) {
        nextWaiting[street] = waiting[static_cast<size_t>(line)];
        waiting[static_cast<size_t>(line)] = static_cast<int32_t>(street);
    };
    for (size_t s = 0; s < streets; ++s) {
        const NameRecord& name = index.streets[s].name;
        if (name.minY > 0 && kWholeMapTop < name.minY) continue;  // wholly above the window
        if (kWholeMapTop <= name.maxY || name.firstItem < 0) {
            inFiles[s] = 1;
            continue;
        }
        if (name.firstItem < count) wait(s, name.firstItem);
    }

    struct Found {
        uint32_t street;
        int32_t line;
        int32_t block;
    };
    std::vector<Found> found;
    std::vector<size_t> start(streets + 1, 0);  // first, then how many lines each street has
    std::vector<LineRecord> run(kRun);
    for (int32_t first = 0; first < count; first += kRun) {
        const int32_t n = std::min(kRun, count - first);
        if (!lineFile.ReadRun(first, n, run.data())) return false;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t i = first + k;
            const LineRecord& line = run[static_cast<size_t>(k)];
            int32_t s = waiting[static_cast<size_t>(i)];
            waiting[static_cast<size_t>(i)] = -1;
            while (s >= 0) {
                const auto street = static_cast<size_t>(s);
                s = nextWaiting[street];
                if (MapSet::LineKey(line) < 0 && i < sorted) {
                    inFiles[street] = 1;
                    continue;
                }
                if (!line.IsDeleted() && line.addressBlock >= 0 && line.addressBlock < blockCount) {
                    found.push_back({static_cast<uint32_t>(street), i, line.addressBlock});
                    ++start[street + 1];
                }
                const int32_t next = MapSet::NextLineOfName(index.streets[street].record, line, i);
                if (next >= 1 && next < count) wait(street, next);
            }
        }
    }

    // Each street's lines together, in the order found.
    for (size_t s = 0; s < streets; ++s) start[s + 1] += start[s];
    index.streetLines.assign(found.size(), StreetLine{});
    std::vector<size_t> at(start.begin(), start.end() - 1);
    for (const Found& f : found) {
        const Numbers& b = numbers[static_cast<size_t>(f.block)];
        index.streetLines[at[f.street]++] = {f.line,   f.block,     b.leftFrom,
                                             b.leftTo, b.rightFrom, b.rightTo};
    }
    for (size_t s = 0; s < streets; ++s) {
        Street& street = index.streets[s];
        street.linesHeld = inFiles[s] == 0;
        street.lines = street.linesHeld
                           ? std::span<const StreetLine>(index.streetLines.data() + start[s],
                                                         start[s + 1] - start[s])
                           : std::span<const StreetLine>();
    }
    return true;
}

std::vector<const StreetNameIndex::Street*> StreetNameIndex::Candidates(
    MapSet& set, std::string_view upperPrefix) {
    std::vector<const Street*> streets;
    if (upperPrefix.empty()) return streets;
    const MapIndex& index = Current(set);
    auto it = std::lower_bound(
        index.entries.begin(), index.entries.end(), upperPrefix,
        [](const Entry& entry, std::string_view prefix) { return entry.text < prefix; });
    for (; it != index.entries.end() && it->text.starts_with(upperPrefix); ++it) {
        streets.push_back(&index.streets[it->street]);
    }
    std::sort(streets.begin(), streets.end(),
              [](const Street* a, const Street* b) { return a->record < b->record; });
    return streets;
}

bool StreetNameIndex::HasNames(MapSet& set) {
    return Current(set).anyName;
}
