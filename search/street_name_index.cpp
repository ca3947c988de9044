#include "search/street_name_index.h"

#include <sys/stat.h>

#include <algorithm>

#include "mapdata/map_set.h"
#include "mapdata/upper_case.h"
#include "platform/path_resolver.h"

StreetNameIndex& TheStreetNameIndex() {
    static StreetNameIndex index;
    return index;
}

StreetNameIndex::MapIndex& StreetNameIndex::Current(MapSet& set) {
    if (maps_.size() < static_cast<size_t>(MapSet::SLOTS)) maps_.resize(MapSet::SLOTS);
    const int16_t slot = set.CurrentSlot();
    MapIndex& index = maps_[static_cast<size_t>(slot < 0 ? 0 : slot)];
    Mp3File& names = set.Mp3();

    MapIndex now;
    now.path = names.Path();
    struct stat info {};
    if (::stat(platform::ResolvePath(now.path).c_str(), &info) == 0) {
        now.device = info.st_dev;
        now.inode = info.st_ino;
        now.size = info.st_size;
        now.modified = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    }
    now.writes = Mp3File::WriteCount();
    now.count = names.Count();
    if (index.path == now.path && index.device == now.device && index.inode == now.inode &&
        index.size == now.size && index.modified == now.modified && index.writes == now.writes &&
        index.count == now.count) {
        return index;
    }

    NameRecord name;
    for (int32_t i = 0; i < now.count; ++i) {
        if (!names.ReadCached(i, name)) break;
        if (name.Text().empty()) continue;
        now.anyName = true;
        if (name.kind != NameRecord::KIND_STREET && name.kind != NameRecord::KIND_BOUNDARY) {
            continue;
        }
        std::string text(name.Text());
        UpperCase(text.data());
        now.entries.push_back({std::move(text), i});
    }
    std::sort(now.entries.begin(), now.entries.end(), [](const Entry& a, const Entry& b) {
        return a.text != b.text ? a.text < b.text : a.record < b.record;
    });
    index = std::move(now);
    return index;
}

std::vector<int32_t> StreetNameIndex::Candidates(MapSet& set, std::string_view upperPrefix) {
    std::vector<int32_t> records;
    if (upperPrefix.empty()) return records;
    const MapIndex& index = Current(set);
    auto it = std::lower_bound(
        index.entries.begin(), index.entries.end(), upperPrefix,
        [](const Entry& entry, std::string_view prefix) { return entry.text < prefix; });
    for (; it != index.entries.end() && it->text.starts_with(upperPrefix); ++it) {
        records.push_back(it->record);
    }
    std::sort(records.begin(), records.end());
    return records;
}

bool StreetNameIndex::HasNames(MapSet& set) {
    return Current(set).anyName;
}
