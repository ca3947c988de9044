#include "mapdata/tiger_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "mapdata/address_record.h"
#include "mapdata/tiger_plane.h"
#include "platform/messages.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"

namespace tiger {

namespace {

constexpr size_t kFieldCount = 8;
constexpr size_t kMaxStreetText = 100;
constexpr size_t kMaxPairTries = 64;
constexpr size_t kNameLimit = 29;

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
        if (fields.size() > kFieldCount) return fields;  // too many already
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool ParseHouseNumber(std::string_view text, int32_t& value) {
    text = Trim(text);
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > kMaxHouseNumber) return false;
    value = v;
    return true;
}

bool ParseDouble(std::string_view text, double& value) {
    text = Trim(text);
    if (text.empty() || text.size() > 30) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// Degrees of a great circle between two points, near enough over a few kilometres.
double Distance(const LonLat& a, const LonLat& b) {
    const double scale = std::cos((a.lat + b.lat) / 2.0 * kPi / 180.0);
    const double dx = (a.lon - b.lon) * scale;
    const double dy = a.lat - b.lat;
    return std::sqrt(dx * dx + dy * dy);
}

bool ParseLineString(std::string_view text, std::vector<LonLat>& points) {
    text = Trim(text);
    constexpr std::string_view kHead = "LINESTRING(";
    if (text.size() < kHead.size() + 1 || text.substr(0, kHead.size()) != kHead ||
        text.back() != ')') {
        return false;
    }
    text = text.substr(kHead.size(), text.size() - kHead.size() - 1);
    points.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = Trim(text.substr(start, end - start));
        const size_t blank = pair.find(' ');
        if (blank == std::string_view::npos) return false;
        LonLat p{};
        if (!ParseDouble(pair.substr(0, blank), p.lon) || !ParseDouble(pair.substr(blank), p.lat)) {
            return false;
        }
        if (p.lon < -180.0 || p.lon > 180.0 || p.lat < -90.0 || p.lat > 90.0) return false;
        if (points.size() >= kMaxPoints) return false;
        points.push_back(p);
        start = end + 1;
    }
    if (points.size() < 2) return false;
    // A line with no length, or with a step longer than any street's, is no street.
    bool hasLength = false;
    for (size_t k = 1; k < points.size(); ++k) {
        if (Distance(points[k - 1], points[k]) * kMetresPerDegree > kMaxSegmentMetres) return false;
        hasLength = hasLength || Written(points[k]) != Written(points[0]);
    }
    return hasLength;
}

// Without control characters (NUL included) and double quotes, which the import text cannot
// hold inside a quoted field.
std::string CleanText(std::string_view text) {
    std::string clean;
    for (const char c : Trim(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"') continue;
        clean += c;
    }
    return clean;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool StartsWith(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsInterstate(const std::string& upper) {
    return StartsWith(upper, "I-") || StartsWith(upper, "INTERSTATE ");
}

// A highway: its line type (0 for an interstate or US highway, 1 for a state or county route)
// and its name in the form that the default highway signs look for ("State Hwy" and "CO-"
// begin the names of state and county routes); line type -1 for no highway.
struct Highway {
    int lineType = -1;
    std::string name;
};

Highway HighwayOf(const std::string& upper) {
    if (StartsWith(upper, "US HWY ") || IsInterstate(upper)) return {0, upper};
    if (StartsWith(upper, "STATE HWY ")) return {1, upper};
    if (StartsWith(upper, "STATE RTE ")) return {1, "STATE HWY " + upper.substr(10)};
    // "<county> COUNTY <number>[ <direction>]" is the county's road number: "CO-<number>".
    const size_t county = upper.find(" COUNTY ");
    if (county != std::string::npos && county > 0) {
        const std::string rest = upper.substr(county + 8);
        if (IsDigits(rest.substr(0, rest.find(' ')))) return {1, "CO-" + rest};
    }
    return {};
}

std::string Cut(std::string text, size_t limit) {
    if (text.size() > limit) text.resize(limit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// 1 when `b` follows `a` vertex by vertex, -1 when in reverse, 0 when they do not match.
int Matches(const std::vector<LonLat>& a, const std::vector<LonLat>& b) {
    if (a.size() != b.size()) return 0;
    const size_t n = a.size();
    bool forward = true, backward = true;
    for (size_t i = 0; i < n && (forward || backward); ++i) {
        if (forward && Distance(a[i], b[i]) > kPairTolerance) forward = false;
        if (backward && Distance(a[i], b[n - 1 - i]) > kPairTolerance) backward = false;
    }
    return forward ? 1 : backward ? -1 : 0;
}

// The house numbers of one side of a street: every other number from `from` to `to` (both of
// one parity), or none.
struct Side {
    int32_t from = 0;
    int32_t to = 0;
    bool numbered = false;
    std::string zip;
};

// Interstates are built without crossings at grade: a crossing with one is an overpass.
bool IsLimitedAccess(std::string_view street) {
    return IsInterstate(Upper(CleanText(street)));
}

// A street stretch: its text as in the file and the house numbers of its two sides.
struct Stretch {
    std::string street;
    Side left;
    Side right;
    std::vector<LonLat> given;  // its line as given, before the network was rebuilt
};

// The line without a vertex that writes as the one before it.
std::vector<LonLat> WithoutRepeats(const std::vector<LonLat>& line) {
    std::vector<LonLat> out;
    for (const LonLat& p : line) {
        if (out.empty() || Written(out.back()) != Written(p)) out.push_back(p);
    }
    return out;
}

// The numbers of one parity of a range from `from` to `to`: from the first of them, counted
// from `from`, to the last, counted back from `to`. None when no number of that parity lies
// between them (0 is no house number).
Side SideOf(int32_t from, int32_t to, bool odd, const std::string& zip) {
    const int32_t sign = to < from ? -1 : 1;
    if ((from % 2 == 1) != odd) from += sign;
    if ((to % 2 == 1) != odd) to -= sign;
    if (from == 0) from += 2 * sign;
    if (to == 0) to -= 2 * sign;
    Side s;
    s.zip = zip;
    if ((to - from) * sign < 0 || from <= 0 || to <= 0) return s;
    s.from = from;
    s.to = to;
    s.numbered = true;
    return s;
}

Side SideOf(const Range& r, bool reversed) {
    const int32_t from = reversed ? r.to : r.from;
    const int32_t to = reversed ? r.from : r.to;
    return SideOf(from, to, r.parity == Parity::kOdd, r.postcode);
}

// The numbers of segment i of a side: the side's numbers are shared out by length, each to one
// segment; a segment whose share holds no number has none (0, 0).
void SegmentNumbers(const Side& s, const std::vector<double>& fractions, size_t i, int32_t& from,
                    int32_t& to) {
    from = to = 0;
    if (!s.numbered) return;
    const int32_t sign = s.to < s.from ? -1 : 1;
    const int64_t numbers = std::abs(static_cast<int64_t>(s.to) - s.from) / 2 + 1;
    // The index of the first number of the share that starts at fraction f.
    auto first = [&](double f) {
        return std::clamp<int64_t>(std::llround(static_cast<double>(numbers) * f), 0, numbers);
    };
    const int64_t begin = i == 0 ? 0 : first(fractions[i]);
    const int64_t end = i + 2 == fractions.size() ? numbers : first(fractions[i + 1]);
    if (end <= begin) return;
    from = static_cast<int32_t>(s.from + sign * 2 * begin);
    to = static_cast<int32_t>(s.from + sign * 2 * (end - 1));
}

void AppendSegments(const StreetName& name, const std::vector<LonLat>& line, const Side& left,
                    const Side& right, std::string& out, ConvertCounts& counts) {
    std::vector<double> fractions(line.size(), 0.0);
    double total = 0.0;
    for (size_t i = 1; i < line.size(); ++i) {
        total += Distance(line[i - 1], line[i]);
        fractions[i] = total;
    }
    for (double& f : fractions) f = total > 0.0 ? f / total : 0.0;
    fractions.back() = 1.0;
    const std::string leftZip = left.numbered ? left.zip : right.zip;
    const std::string rightZip = right.numbered ? right.zip : left.zip;
    char buffer[512];
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        int32_t lf, lt, rf, rt;
        SegmentNumbers(left, fractions, i, lf, lt);
        SegmentNumbers(right, fractions, i, rf, rt);
        std::snprintf(buffer, sizeof buffer,
                      "\"%s\",0,0,\"\",0,0,%d,0,0,0,3,%ld,%ld,%ld,%ld,%s,%s,\"%s\",\"%s\","
                      "%.6f,%.6f,%.6f,%.6f,\"\",\"\"\r\n",
                      name.name.c_str(), name.lineType, static_cast<long>(lf),
                      static_cast<long>(lt), static_cast<long>(rf), static_cast<long>(rt),
                      name.prefix.c_str(), name.suffix.c_str(), leftZip.c_str(), rightZip.c_str(),
                      line[i].lat, line[i].lon, line[i + 1].lat, line[i + 1].lon);
        out += buffer;
        ++counts.segments;
    }
}

// Positive when `offset` lies left of `centre` (taken in its own direction).
double LeftSideness(const std::vector<LonLat>& centre, const std::vector<LonLat>& offset) {
    double sum = 0.0;
    for (size_t i = 0; i < centre.size(); ++i) {
        const size_t a = i + 1 < centre.size() ? i : i - 1;
        const double scale = std::cos(centre[i].lat * kPi / 180.0);
        const double dx = (centre[a + 1].lon - centre[a].lon) * scale;
        const double dy = centre[a + 1].lat - centre[a].lat;
        const double ox = (offset[i].lon - centre[i].lon) * scale;
        const double oy = offset[i].lat - centre[i].lat;
        sum += dx * oy - dy * ox;
    }
    return sum;
}

}  // namespace

bool ParseRange(std::string_view line, Range& out) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const std::vector<std::string_view> f = Split(line, ';');
    if (f.size() != kFieldCount) return false;
    Range r;
    if (!ParseHouseNumber(f[0], r.from) || !ParseHouseNumber(f[1], r.to)) return false;
    const std::string_view parity = Trim(f[2]);
    if (parity == "odd") {
        r.parity = Parity::kOdd;
    } else if (parity == "even") {
        r.parity = Parity::kEven;
    } else if (parity == "all") {
        r.parity = Parity::kAll;
    } else {
        return false;
    }
    // The name is cut to 29 characters later; a longer text is cut here, as it would be there.
    r.street = CleanText(f[3]).substr(0, kMaxStreetText);
    if (r.street.empty()) return false;
    const std::string_view zip = Trim(f[6]);
    if (zip.size() == 5 && IsDigits(zip)) r.postcode = std::string(zip);
    if (!ParseLineString(f[7], r.points)) return false;
    out = std::move(r);
    return true;
}

StreetName NameOf(std::string_view street) {
    StreetName n;
    const std::string upper = Upper(CleanText(street));
    const Highway highway = HighwayOf(upper);
    if (highway.lineType >= 0) {
        n.name = Cut(highway.name, kNameLimit);
        n.lineType = highway.lineType;
        return n;
    }
    // A house number in front, so that a street whose name starts with a number keeps it.
    const std::string text = "1 " + upper.substr(0, 90);
    AddressRecord a;
    a.Parse(text.c_str());
    std::string name = a.name;
    if (a.type[0] != '\0') name += name.empty() ? a.type : std::string(" ") + a.type;
    if (name.empty()) {
        n.name = Cut(upper, kNameLimit);
        return n;
    }
    n.name = Cut(name, kNameLimit);
    n.prefix = Cut(a.prefix, 2);
    n.suffix = Cut(a.suffix, 2);
    // Field 16 and 17 are unquoted: nothing but letters.
    for (std::string* d : {&n.prefix, &n.suffix}) {
        if (!std::all_of(d->begin(), d->end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            d->clear();
        }
    }
    return n;
}

ConvertCounts Convert(std::string_view csv, std::string& out) {
    ConvertCounts counts;
    std::vector<Range> ranges;
    // A range given twice (the same line, or the same file read twice) is one.
    std::set<std::string_view> seen;
    size_t start = 0;
    while (start < csv.size()) {
        size_t end = csv.find('\n', start);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = csv.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Range r;
        if (ParseRange(line, r)) {
            if (seen.insert(line).second) {
                ranges.push_back(std::move(r));
            } else {
                ++counts.duplicates;
            }
        } else if (end > start) {
            ++counts.skipped;
        }
        start = end + 1;
    }
    counts.ranges = static_cast<int32_t>(ranges.size());

    // One street stretch per odd and even pair, then one per range without a partner.
    std::vector<Stretch> stretches;
    std::vector<NetworkLine> network;
    auto add = [&](const std::string& street, std::vector<LonLat> points, Side left, Side right) {
        const bool numbered = left.numbered || right.numbered;
        network.push_back({points, numbered && !IsLimitedAccess(street), numbered});
        stretches.push_back({street, std::move(left), std::move(right), std::move(points)});
    };
    // The even ranges of each street by their number of vertices, for pairing with its odd
    // ones; an odd range tries no more than kMaxPairTries of them, so that a file of thousands
    // of ranges of one street does not take the square of their number.
    std::map<std::pair<std::string, size_t>, std::vector<size_t>> evens;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].parity == Parity::kEven) {
            evens[{ranges[i].street, ranges[i].points.size()}].push_back(i);
        }
    }
    std::vector<bool> used(ranges.size(), false);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& odd = ranges[i];
        if (odd.parity != Parity::kOdd) continue;
        const auto group = evens.find({odd.street, odd.points.size()});
        if (group == evens.end()) continue;
        // Partners taken leave the list, so that the next odd range tries the ones left.
        std::vector<size_t>& list = group->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](size_t j) { return used[j]; }),
                   list.end());
        for (size_t tried = 0; tried < list.size() && tried < kMaxPairTries; ++tried) {
            const size_t j = list[tried];
            const Range& even = ranges[j];
            const int match = Matches(odd.points, even.points);
            if (match == 0) continue;
            used[i] = used[j] = true;
            const size_t n = odd.points.size();
            std::vector<LonLat> centre(n);
            for (size_t k = 0; k < n; ++k) {
                const LonLat& e = even.points[match > 0 ? k : n - 1 - k];
                centre[k] = {(odd.points[k].lon + e.lon) / 2.0, (odd.points[k].lat + e.lat) / 2.0};
            }
            Side oddSide = SideOf(odd, false);
            Side evenSide = SideOf(even, match < 0);
            const bool oddLeft = LeftSideness(centre, odd.points) > 0.0;
            if (oddLeft) {
                add(odd.street, std::move(centre), std::move(oddSide), std::move(evenSide));
            } else {
                add(odd.street, std::move(centre), std::move(evenSide), std::move(oddSide));
            }
            ++counts.pairs;
            break;
        }
    }
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (used[i]) continue;
        const Range& r = ranges[i];
        if (r.parity != Parity::kAll) {
            add(r.street, r.points, Side{}, SideOf(r, false));
            continue;
        }
        // Every number: those of the first number's parity on the right, the others on the
        // left.
        const bool odd = r.from % 2 == 1;
        add(r.street, r.points, SideOf(r.from, r.to, !odd, r.postcode),
            SideOf(r.from, r.to, odd, r.postcode));
    }

    std::vector<GapLine> gaps;
    counts.network = RebuildNetwork(network, gaps);
    if (counts.network.overBudget) {
        counts.overBound = true;
        return counts;
    }
    for (size_t i = 0; i < stretches.size(); ++i) {
        std::vector<LonLat> line = WithoutRepeats(network[i].points);
        // A line whose ends the network made one point keeps its numbers on its line as given
        // (which has a length: ParseRange); one without numbers goes.
        if (line.size() < 2 && network[i].numbered) {
            line = WithoutRepeats(stretches[i].given);
            ++counts.network.keptShort;
        }
        if (line.size() < 2) continue;
        network[i].points = std::move(line);
        AppendSegments(NameOf(stretches[i].street), network[i].points, stretches[i].left,
                       stretches[i].right, out, counts);
    }
    // A gap line continues its street (name and line type) without house numbers, in the
    // street's ZIP.
    for (const GapLine& gap : gaps) {
        const Stretch& s = stretches[gap.from];
        const Side none{0, 0, false, s.right.numbered ? s.right.zip : s.left.zip};
        AppendSegments(NameOf(s.street), {gap.a, gap.b}, none, none, out, counts);
    }
    return counts;
}

bool ConvertFile(std::string_view csvPath, std::string_view outPath, ConvertCounts& counts) {
    // Each failure says which file and why: a name refused for what it stands for (a device,
    // a pipe, a socket or a folder to read; a pipe or a socket to write), or the file's error.
    const auto fail = [](platform::FileError error, std::string_view path, std::string other) {
        const std::string refusal = platform::RefusedFileMessage(error, path);
        ReportMessage(refusal.empty() ? other : refusal, 2);
        return false;
    };
    platform::FileError error = platform::FileError::None;
    std::string csv;
    {
        const platform::StdioPtr in(
            platform::OpenStdio(csvPath, "rb", platform::OpenRule::RegularOnly, &error));
        if (!in) return fail(error, csvPath, texts::CantOpenFile(csvPath));
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
            if (csv.size() + got > kMaxCsvBytes) {
                counts = {};
                counts.overBound = true;
                return false;
            }
            csv.append(buffer, got);
        }
        if (std::ferror(in.get())) return fail(error, csvPath, texts::CantReadFileE02(csvPath));
    }
    std::string text;
    counts = Convert(csv, text);
    if (counts.overBound) return false;
    const platform::StdioPtr out(
        platform::OpenStdio(outPath, "wb", platform::OpenRule::AnyFile, &error));
    if (!out) return fail(error, outPath, texts::CantCreateFile(outPath));
    if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) ||
        std::fflush(out.get()) != 0) {
        return fail(error, outPath, texts::CantWriteFile(outPath));
    }
    return true;
}

}  // namespace tiger
