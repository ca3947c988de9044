#include "tiger/part_chains.h"

#include <algorithm>
#include <map>

#include "tiger/plane.h"

namespace tiger {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// A part's end by number: 2 * part for its first point, 2 * part + 1 for its last.
size_t PartOf(size_t end) {
    return end / 2;
}
bool IsFirst(size_t end) {
    return end % 2 == 0;
}

}  // namespace

std::vector<std::vector<LonLat>> JoinedParts(std::vector<std::vector<LonLat>> parts) {
    // Each end's point as given (the parts are turned and moved as they join), and the ends at
    // each point.
    std::vector<WrittenPoint> point(2 * parts.size());
    std::map<WrittenPoint, std::vector<size_t>> endsAt;
    for (size_t i = 0; i < parts.size(); ++i) {
        point[2 * i] = Written(parts[i].front());
        point[2 * i + 1] = Written(parts[i].back());
        endsAt[point[2 * i]].push_back(2 * i);
        endsAt[point[2 * i + 1]].push_back(2 * i + 1);
    }
    std::vector<bool> used(parts.size(), false);
    // The end of a part not yet in a chain that meets `end` (the chain's end there), when the
    // two are the only ends at that point.
    auto meeting = [&](size_t end) {
        const std::vector<size_t>& there = endsAt.find(point[end])->second;
        if (there.size() != 2) return kNone;
        const size_t other = there[0] == end ? there[1] : there[0];
        return used[PartOf(other)] ? kNone : other;
    };
    std::vector<std::vector<LonLat>> chains;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        std::vector<LonLat> chain = std::move(parts[i]);
        // Forward from its last point: each part joined runs on from it.
        for (size_t end = 2 * i + 1, next = meeting(end); next != kNone; next = meeting(end)) {
            std::vector<LonLat>& part = parts[PartOf(next)];
            used[PartOf(next)] = true;
            if (!IsFirst(next)) std::reverse(part.begin(), part.end());
            chain.insert(chain.end(), part.begin() + 1, part.end());
            end = IsFirst(next) ? next + 1 : next - 1;  // its other end, now the chain's last
        }
        // Back from its first point: each part joined leads into it; they are put before it
        // once all are found.
        std::vector<size_t> before;
        for (size_t end = 2 * i, next = meeting(end); next != kNone; next = meeting(end)) {
            std::vector<LonLat>& part = parts[PartOf(next)];
            used[PartOf(next)] = true;
            if (IsFirst(next)) std::reverse(part.begin(), part.end());
            before.push_back(PartOf(next));
            end = IsFirst(next) ? next + 1 : next - 1;  // its other end, now the chain's first
        }
        if (!before.empty()) {
            std::vector<LonLat> whole;
            for (auto k = before.rbegin(); k != before.rend(); ++k) {
                const std::vector<LonLat>& part = parts[*k];
                whole.insert(whole.end(), part.begin() + (whole.empty() ? 0 : 1), part.end());
            }
            whole.insert(whole.end(), chain.begin() + 1, chain.end());
            chain = std::move(whole);
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace tiger
