/*
 * Turns a range's ends into the run of one parity on a side, lays a side's numbers along a
 * street's segments by length, and trims sides of different given names that share a street, ZIP
 * and parity so each number is held once. SideOf makes the Side; LengthFractions feeds ShareOf,
 * which SegmentNumbers turns back into house numbers.
 */
#include "tiger/house_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

namespace tiger {

Side SideOf(int32_t from, int32_t to, bool odd, const Postcode& code) {
    // Each end steps inward to the wanted parity, e.g. 100..111 odd gives 101..111.
    const int32_t sign = to < from ? -1 : 1;
    if ((from % 2 == 1) != odd) from += sign;
    if ((to % 2 == 1) != odd) to -= sign;
    // A 0 end moves one number further in: 0..10 even gives 2..10, and 10..0 even gives 10..2.
    if (from == 0) from += 2 * sign;
    if (to == 0) to -= 2 * sign;
    Side s;
    s.zip = code.zip;
    s.plus4 = code.plus4;
    // When the ends cross after the steps, e.g. 4..4 odd becoming 5..3, the side keeps its ZIP but
    // has no numbers.
    if ((to - from) * sign < 0 || from <= 0 || to <= 0) return s;
    s.from = from;
    s.to = to;
    s.numbered = true;
    return s;
}

std::vector<double> LengthFractions(const std::vector<double>& lengths) {
    std::vector<double> fractions(lengths.size() + 1, 0.0);
    double total = 0.0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        total += lengths[i];
        fractions[i + 1] = total;
    }
    for (double& f : fractions) f = total > 0.0 ? f / total : 0.0;
    // Set exactly so that the last piece's share reaches the last number despite rounding.
    fractions.back() = 1.0;
    return fractions;
}

void ShareOf(int64_t numbers, const std::vector<double>& fractions, size_t i, int64_t& begin,
             int64_t& end) {
    // The index of the first number of the share that starts at fraction f.
    auto first = [&](double f) {
        return std::clamp<int64_t>(std::llround(static_cast<double>(numbers) * f), 0, numbers);
    };
    // The first piece always starts at index 0 and the last always ends at `numbers`, so no index
    // falls outside every share.
    begin = i == 0 ? 0 : first(fractions[i]);
    end = i + 2 == fractions.size() ? numbers : first(fractions[i + 1]);
}

void SegmentNumbers(const Side& s, const std::vector<double>& fractions, size_t i, int32_t& from,
                    int32_t& to) {
    from = to = 0;
    if (!s.numbered) return;
    const int32_t sign = s.to < s.from ? -1 : 1;
    // Six numbers for 101..111. With fractions {0, 0.25, 1}, llround(1.5) is 2, so segment 0 gets
    // 101..103 and segment 1 gets 105..111.
    const int64_t numbers = std::abs(static_cast<int64_t>(s.to) - s.from) / 2 + 1;
    int64_t begin = 0, end = 0;
    ShareOf(numbers, fractions, i, begin, end);
    if (end <= begin) return;
    from = static_cast<int32_t>(s.from + sign * 2 * begin);
    to = static_cast<int32_t>(s.from + sign * 2 * (end - 1));
}

void KeepEachNumberOnce(std::vector<NumberedSide>& sides) {
    // The numbered sides of each street, ZIP and parity, widest first.
    using Key = std::tuple<std::string, std::string, bool>;
    std::map<Key, std::vector<const NumberedSide*>> groups;
    for (const NumberedSide& n : sides) {
        // Sides without numbers are left out, so they are never changed.
        if (n.side->numbered) groups[{n.street, n.side->zip, n.side->from % 2 == 1}].push_back(&n);
    }
    const auto width = [](const NumberedSide* n) { return std::abs(n->side->to - n->side->from); };
    struct Run {
        int32_t low, high;
        const std::string* given;
    };
    for (auto& [key, group] : groups) {
        if (group.size() < 2) continue;
        std::stable_sort(
            group.begin(), group.end(),
            [&](const NumberedSide* a, const NumberedSide* b) { return width(a) > width(b); });
        // The numbers of the sides taken so far, as given. A wider run of another name holds an
        // end of this side (or all of it), so cutting the ends away leaves a run.
        std::vector<Run> wider;
        for (const NumberedSide* n : group) {
            Side& s = *n->side;
            const int32_t low0 = std::min(s.from, s.to), high0 = std::max(s.from, s.to);
            int32_t low = low0, high = high0;
            // Cutting repeats until nothing changes, because moving one end can bring it inside
            // another wider run.
            for (bool cut = true; cut && low <= high;) {
                cut = false;
                for (const Run& w : wider) {
                    if (*w.given == n->given) continue;
                    if (w.low <= low && low <= w.high) low = w.high + 2, cut = true;
                    if (low <= high && w.low <= high && high <= w.high)
                        high = w.low - 2, cut = true;
                }
            }
            // The run is kept as given, not as trimmed, so a narrower side loses every number this
            // side holds.
            wider.push_back({low0, high0, &n->given});
            if (low > high) {
                s.from = s.to = 0;
                s.numbered = false;
                continue;
            }
            // A side that counts down stays counting down.
            const bool down = s.to < s.from;
            s.from = down ? high : low;
            s.to = down ? low : high;
        }
    }
}

}  // namespace tiger
