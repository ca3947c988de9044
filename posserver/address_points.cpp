#include "posserver/address_points.h"

#include <cstring>

#include "platform/native_file.h"

namespace {

uint64_t Distance(const AddressPointRecord& r, int32_t longitude, int32_t latitude) {
    const int64_t dx = int64_t{r.longitude} - longitude;
    const int64_t dy = int64_t{r.latitude} - latitude;
    return static_cast<uint64_t>(dx < 0 ? -dx : dx) + static_cast<uint64_t>(dy < 0 ? -dy : dy);
}

}  // namespace

bool FindNearestAddressPoints(std::string_view path, int32_t longitude, int32_t latitude,
                              std::vector<AddressPoint>& nearest) {
    nearest.assign(kNearestKept, AddressPoint{});
    platform::NativeFile file;
    if (!file.Open(path, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                   platform::OPEN_EXISTING))
        return false;

    struct Kept {
        uint64_t distance;
        AddressPointRecord record;
    };
    std::vector<Kept> kept;
    // 1,024 records (45 KB) a read: a file of a thousand address points comes in one read, as
    // the file is read again for every datagram.
    AddressPointRecord records[1024];
    for (;;) {
        const int64_t got = file.Read(records, sizeof records);
        if (got <= 0) break;
        const size_t count = static_cast<size_t>(got) / sizeof(AddressPointRecord);
        for (size_t i = 0; i < count; ++i) {
            const uint64_t d = Distance(records[i], longitude, latitude);
            // Before the first kept record with a greater distance: equal ones stay first.
            size_t at = 0;
            while (at < kept.size() && kept[at].distance <= d) ++at;
            if (at >= kNearestKept) continue;
            kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), Kept{d, records[i]});
            if (kept.size() > kNearestKept) kept.pop_back();
        }
        if (static_cast<size_t>(got) < sizeof records) break;
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto& r = kept[i].record;
        nearest[i].number = r.number;
        nearest[i].name.assign(r.name, strnlen(r.name, sizeof r.name));
    }
    return true;
}
