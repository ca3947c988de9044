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

const std::vector<AddressPointRecord>* AddressPointFile::Records() {
    if (!read_) {
        read_ = true;
        records_.clear();
        platform::NativeFile file;
        opened_ = file.Open(path_, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                            platform::OPEN_EXISTING);
        if (opened_) {
            // Read in 1,024-record (45 KB) steps to the end: a file of a thousand address
            // points comes in one read, and a file that grows while it is read is taken as far
            // as it was read.
            std::vector<char> bytes;
            constexpr int64_t kStep = 1024 * sizeof(AddressPointRecord);
            for (;;) {
                const size_t had = bytes.size();
                bytes.resize(had + kStep);
                const int64_t got = file.Read(bytes.data() + had, kStep);
                bytes.resize(had + static_cast<size_t>(got > 0 ? got : 0));
                if (got <= 0) break;
            }
            records_.resize(bytes.size() / sizeof(AddressPointRecord));
            if (!records_.empty())
                std::memcpy(records_.data(), bytes.data(),
                            records_.size() * sizeof(AddressPointRecord));
        }
    }
    return opened_ ? &records_ : nullptr;
}

void AddressPointFile::Forget() {
    read_ = false;
}

std::vector<AddressPoint> NearestAddressPoints(const std::vector<AddressPointRecord>& records,
                                               int32_t longitude, int32_t latitude) {
    struct Kept {
        uint64_t distance;
        const AddressPointRecord* record;
    };
    Kept kept[kNearestKept];
    size_t count = 0;
    for (const AddressPointRecord& r : records) {
        const uint64_t d = Distance(r, longitude, latitude);
        // Before the first kept record with a greater distance: equal ones stay first.
        if (count == kNearestKept && kept[count - 1].distance <= d) continue;
        size_t at = count < kNearestKept ? count : kNearestKept - 1;
        while (at > 0 && kept[at - 1].distance > d) {
            kept[at] = kept[at - 1];
            --at;
        }
        kept[at] = Kept{d, &r};
        if (count < kNearestKept) ++count;
    }
    std::vector<AddressPoint> nearest(kNearestKept);
    for (size_t i = 0; i < count; ++i) {
        const AddressPointRecord& r = *kept[i].record;
        nearest[i].number = r.number;
        nearest[i].name.assign(r.name, strnlen(r.name, sizeof r.name));
    }
    return nearest;
}
