#include "posserver/address_points.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

uint64_t Distance(const AddressPointRecord& r, int32_t longitude, int32_t latitude) {
    const int64_t dx = int64_t{r.longitude} - longitude;
    const int64_t dy = int64_t{r.latitude} - latitude;
    return static_cast<uint64_t>(dx < 0 ? -dx : dx) + static_cast<uint64_t>(dy < 0 ? -dy : dy);
}

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

}  // namespace

const std::vector<AddressPointRecord>* AddressPointFile::Records() {
    if (!checked_) {
        checked_ = true;
        platform::NativeFile file;
        opened_ = file.Open(path_, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                            platform::OPEN_EXISTING);
        platform::FileStamp stamp;
        if (opened_ && !(trusted_ && file.Stamp(stamp) && stamp == stamp_)) ReadAll(file);
    }
    return opened_ ? &records_ : nullptr;
}

void AddressPointFile::Check() {
    checked_ = false;
}

void AddressPointFile::ReadAll(platform::NativeFile& file) {
    // The stamp comes before the bytes: a change while they are read gives a newer stamp.
    trusted_ = file.Stamp(stamp_);
    const int64_t now = NowNs();
    trusted_ =
        trusted_ && now - stamp_.modifiedNs >= kSettleNs && now - stamp_.changedNs >= kSettleNs;
    // Read in 1,024-record (45 KB) steps to the end: a file of a thousand address points comes
    // in one read, and a file that grows while it is read is taken as far as it was read.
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
        std::memcpy(records_.data(), bytes.data(), records_.size() * sizeof(AddressPointRecord));
    byLongitude_.resize(records_.size());
    for (size_t i = 0; i < records_.size(); ++i) byLongitude_[i] = static_cast<uint32_t>(i);
    std::sort(byLongitude_.begin(), byLongitude_.end(), [this](uint32_t a, uint32_t b) {
        return records_[a].longitude != records_[b].longitude
                   ? records_[a].longitude < records_[b].longitude
                   : a < b;
    });
}

std::vector<AddressPoint> AddressPointFile::Nearest(int32_t longitude, int32_t latitude) {
    std::vector<AddressPoint> nearest(kNearestKept);
    if (!Records()) return nearest;
    // The kNearestKept smallest (distance, record index) pairs, which is what a pass over the
    // file in its order keeps when each record goes before the first kept one with a greater
    // distance. The search goes out from the longitude to both sides, nearer side first, and
    // stops once the longitude difference alone exceeds the farthest kept distance.
    struct Kept {
        uint64_t distance;
        uint32_t index;
    };
    Kept kept[kNearestKept];
    size_t count = 0;
    const auto offer = [&](uint32_t index) {
        const uint64_t d = Distance(records_[index], longitude, latitude);
        const auto before = [&](const Kept& k) {
            return d < k.distance || (d == k.distance && index < k.index);
        };
        if (count == kNearestKept && !before(kept[count - 1])) return;
        size_t at = count < kNearestKept ? count : kNearestKept - 1;
        while (at > 0 && before(kept[at - 1])) {
            kept[at] = kept[at - 1];
            --at;
        }
        kept[at] = Kept{d, index};
        if (count < kNearestKept) ++count;
    };
    const auto gap = [&](uint32_t index) {
        const int64_t dx = int64_t{records_[index].longitude} - longitude;
        return static_cast<uint64_t>(dx < 0 ? -dx : dx);
    };
    const auto split = std::lower_bound(
        byLongitude_.begin(), byLongitude_.end(), longitude,
        [this](uint32_t index, int32_t x) { return records_[index].longitude < x; });
    size_t right = static_cast<size_t>(split - byLongitude_.begin());
    size_t left = right;  // byLongitude_[left - 1] is the next one to the left
    while (left > 0 || right < byLongitude_.size()) {
        const bool takeLeft = right == byLongitude_.size() ||
                              (left > 0 && gap(byLongitude_[left - 1]) <= gap(byLongitude_[right]));
        const uint32_t index = takeLeft ? byLongitude_[left - 1] : byLongitude_[right];
        // Every record left on either side is at least this far away in longitude alone.
        if (count == kNearestKept && gap(index) > kept[count - 1].distance) break;
        offer(index);
        if (takeLeft)
            --left;
        else
            ++right;
    }
    for (size_t i = 0; i < count; ++i) {
        const AddressPointRecord& r = records_[kept[i].index];
        nearest[i].number = r.number;
        nearest[i].name.assign(r.name, strnlen(r.name, sizeof r.name));
    }
    return nearest;
}
