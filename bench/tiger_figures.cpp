// The figures of the TIGER converter's output that a dispatcher meets, for a change's closing
// note (not a benchmark: it times nothing). It converts a TIGER CSV (default the demo's), or
// reads an import text made before, and counts against the ranges of the CSV:
// - segments, those whose ends write alike (the import drops them) and those shorter than 5 m;
// - every house number of every range (odd, even, or all of them): on how many segments of its
//   street (name, prefix, suffix) and ZIP it lies (a side holds the numbers of its first
//   number's parity between its two ends): once, more than once, or not at all (segments whose
//   ends write alike do not count); the numbers of "all" ranges apart, by parity;
// - numbers that a segment holds but no range of its street and ZIP.
// - the numbers that ranges of two names, which the map writes as one ("Autauga County 70" and
//   "Co Rd 70" are both "CO-70"), each hold once and that lie on more than one segment of the
//   street and ZIP as the map names it, and the pairs of ranges that share them: a search for
//   such a number answers "Multiple solutions" with two entries alike.
//   ./build-release/bench/tiger_figures [CSV [IMPORT_TEXT]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tiger/convert.h"

namespace {

struct SideNumbers {
    int32_t from, to;
    long segment = -1;  // the record's index in the import text
};

using StreetKey = std::tuple<std::string, std::string, std::string, std::string>;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

bool Holds(const SideNumbers& s, int32_t n) {
    if (s.from == 0 && s.to == 0) return false;
    if ((n % 2) != (s.from % 2)) return false;
    return n >= std::min(s.from, s.to) && n <= std::max(s.from, s.to);
}

double Metres(double lat1, double lon1, double lat2, double lon2) {
    const double k = 6371008.8 * 3.14159265358979323846 / 180.0;
    const double dx =
        (lon2 - lon1) * k * std::cos((lat1 + lat2) / 2.0 * 3.14159265358979323846 / 180.0);
    const double dy = (lat2 - lat1) * k;
    return std::hypot(dx, dy);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string csvPath = argc > 1 ? argv[1] : VX_DEMO_CSV;
    std::string textPath = argc > 2 ? argv[2] : "";
    if (textPath.empty()) {
        textPath = "tiger_figures.txt";
        tiger::ConvertCounts counts;
        if (!tiger::ConvertFile(csvPath, textPath, counts)) {
            std::fprintf(stderr, "cannot convert %s\n", csvPath.c_str());
            return 1;
        }
        std::printf("network rebuild: %llu steps of work\n",
                    static_cast<unsigned long long>(counts.network.work));
    }
    std::ifstream text(textPath, std::ios::binary);
    std::map<StreetKey, std::vector<SideNumbers>> sides;
    long segments = 0, zero = 0, zeroNumbered = 0, shortOnes = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 25) continue;
        ++segments;
        const SideNumbers left{std::atoi(f[11].c_str()), std::atoi(f[12].c_str()), segments};
        const SideNumbers right{std::atoi(f[13].c_str()), std::atoi(f[14].c_str()), segments};
        const bool numbered = left.from || left.to || right.from || right.to;
        if (f[19] == f[21] && f[20] == f[22]) {
            ++zero;
            zeroNumbered += numbered;
            continue;
        }
        const double metres = Metres(std::atof(f[19].c_str()), std::atof(f[20].c_str()),
                                     std::atof(f[21].c_str()), std::atof(f[22].c_str()));
        if (metres < 5.0) ++shortOnes;
        sides[{f[0], f[15], f[16], f[17]}].push_back(left);
        sides[{f[0], f[15], f[16], f[18]}].push_back(right);
    }

    // The distinct ranges of each street and ZIP.
    std::ifstream csv(csvPath, std::ios::binary);
    std::set<std::string> seen;
    std::map<StreetKey, std::vector<tiger::Range>> ranges;
    std::vector<std::pair<StreetKey, tiger::Range>> all;
    while (std::getline(csv, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        tiger::Range r;
        if (!tiger::ParseRange(line, r) || !seen.insert(line).second) continue;
        const tiger::StreetName n = tiger::NameOf(r.street);
        const StreetKey key{n.name, n.prefix, n.suffix, r.postcode};
        ranges[key].push_back(r);
        all.emplace_back(key, r);
    }
    auto rangeHolds = [](const tiger::Range& r, int32_t v) {
        const bool odd = v % 2 == 1;
        if ((r.parity == tiger::Parity::kOdd && !odd) ||
            (r.parity == tiger::Parity::kEven && odd)) {
            return false;
        }
        return v >= std::min(r.from, r.to) && v <= std::max(r.from, r.to);
    };
    // Each number of each range: on how many segments of its street and ZIP.
    long numbers = 0, once = 0, twice = 0, twiceHeldOnce = 0, lost = 0;
    long allSame = 0, allSameOnce = 0, allOther = 0, allOtherOnce = 0;
    std::vector<std::string> lostSamples, twiceSamples;
    for (const auto& [key, r] : all) {
        const std::vector<SideNumbers>& list = sides[key];
        const std::vector<tiger::Range>& given = ranges[key];
        const int32_t low = std::min(r.from, r.to), high = std::max(r.from, r.to);
        for (int32_t v = std::max(low, 1); v <= high; ++v) {
            if (!rangeHolds(r, v)) continue;
            const long on = std::count_if(list.begin(), list.end(),
                                          [&](const SideNumbers& s) { return Holds(s, v); });
            ++numbers;
            const std::string what = std::to_string(v) + " " + std::get<0>(key) + " " + r.postcode;
            once += on == 1;
            twice += on > 1;
            lost += on == 0;
            const bool heldOnce =
                std::count_if(given.begin(), given.end(),
                              [&](const tiger::Range& g) { return rangeHolds(g, v); }) == 1;
            if (on > 1 && heldOnce) {
                ++twiceHeldOnce;
                if (twiceSamples.size() < 5) twiceSamples.push_back(what);
            }
            if (on == 0 && lostSamples.size() < 5) lostSamples.push_back(what);
            if (r.parity == tiger::Parity::kAll) {
                const bool same = (v % 2) == (r.from % 2);
                (same ? allSame : allOther) += 1;
                if (on >= 1) (same ? allSameOnce : allOtherOnce) += 1;
            }
        }
    }
    // Numbers that ranges of two names of one map street and ZIP each hold once, on more than
    // one segment, and the pairs of ranges (by their order in the CSV) that share them.
    std::map<StreetKey, std::vector<std::pair<size_t, tiger::Range>>> numbered;
    for (size_t i = 0; i < all.size(); ++i) numbered[all[i].first].emplace_back(i, all[i].second);
    long sharedNumbers = 0;
    std::set<std::pair<size_t, size_t>> sharingPairs;
    std::set<std::pair<long, long>> sharingSegments;
    std::vector<std::string> sharedSamples;
    for (const auto& [key, list] : numbered) {
        std::map<int32_t, std::vector<size_t>> holders;  // number: ranges that hold it
        for (const auto& [index, r] : list) {
            for (int32_t v = std::max(std::min(r.from, r.to), 1); v <= std::max(r.from, r.to);
                 ++v) {
                if (rangeHolds(r, v)) holders[v].push_back(index);
            }
        }
        const std::vector<SideNumbers>& segs = sides[key];
        for (const auto& [v, by] : holders) {
            std::map<std::string, int> perName;
            for (const size_t index : by) ++perName[all[index].second.street];
            const bool oncePerName = std::all_of(perName.begin(), perName.end(),
                                                 [](const auto& p) { return p.second == 1; });
            if (perName.size() < 2 || !oncePerName) continue;
            std::vector<long> on;
            for (const SideNumbers& s : segs) {
                if (Holds(s, v)) on.push_back(s.segment);
            }
            if (on.size() < 2) continue;
            ++sharedNumbers;
            for (size_t a = 0; a < on.size(); ++a) {
                for (size_t b = a + 1; b < on.size(); ++b) sharingSegments.insert({on[a], on[b]});
            }
            for (size_t a = 0; a < by.size(); ++a) {
                for (size_t b = a + 1; b < by.size(); ++b) sharingPairs.insert({by[a], by[b]});
            }
            if (sharedSamples.size() < 5) {
                sharedSamples.push_back(std::to_string(v) + " " + std::get<0>(key) + " " +
                                        std::get<3>(key) + " (" + all[by[0]].second.street + ", " +
                                        all[by[1]].second.street + ")");
            }
        }
    }
    // Numbers that segments hold and no range of their street and ZIP does.
    long outside = 0;
    for (const auto& [key, list] : sides) {
        const std::vector<tiger::Range>& given = ranges[key];
        for (const SideNumbers& s : list) {
            if (s.from == 0 && s.to == 0) continue;
            for (int32_t v = std::min(s.from, s.to); v <= std::max(s.from, s.to); v += 2) {
                const bool held =
                    std::any_of(given.begin(), given.end(),
                                [&](const tiger::Range& r) { return rangeHolds(r, v); });
                outside += !held;
            }
        }
    }
    std::printf(
        "segments %ld, ends that write alike %ld (%ld with numbers), shorter than 5 m %ld\n",
        segments, zero, zeroNumbered, shortOnes);
    std::printf(
        "numbers of the ranges %ld: on one segment %ld, on more %ld (%ld of them held by "
        "one range only), on none %ld\n",
        numbers, once, twice, twiceHeldOnce, lost);
    std::printf(
        "\"all\" ranges: first number's parity %ld (%ld on a segment), the other %ld "
        "(%ld)\n",
        allSame, allSameOnce, allOther, allOtherOnce);
    std::printf("numbers on segments that no range of their street and ZIP holds %ld\n", outside);
    std::printf(
        "numbers that ranges of two names of one map street and ZIP each hold once, on more "
        "than one segment %ld, in %zu pairs of ranges, %zu pairs of segments\n",
        sharedNumbers, sharingPairs.size(), sharingSegments.size());
    for (const std::string& s : sharedSamples)
        std::printf("  on lines of two names: %s\n", s.c_str());
    for (const std::string& s : twiceSamples)
        std::printf("  held by one range, on more than one segment: %s\n", s.c_str());
    for (const std::string& s : lostSamples) std::printf("  on none: %s\n", s.c_str());
    return 0;
}
