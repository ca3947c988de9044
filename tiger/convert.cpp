#include "tiger/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"
#include "tiger/house_numbers.h"
#include "tiger/plane.h"

namespace tiger {

namespace {

constexpr size_t kMaxStreetText = 100;
constexpr size_t kMaxPairTries = 64;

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

// 1 when `b` follows `a` vertex by vertex, -1 when in reverse, 0 when they do not match.
int Matches(const std::vector<LonLat>& a, const std::vector<LonLat>& b) {
    if (a.size() != b.size()) return 0;
    const size_t n = a.size();
    bool forward = true, backward = true;
    for (size_t i = 0; i < n && (forward || backward); ++i) {
        if (forward && DegreesApart(a[i], b[i]) > kPairTolerance) forward = false;
        if (backward && DegreesApart(a[i], b[n - 1 - i]) > kPairTolerance) backward = false;
    }
    return forward ? 1 : backward ? -1 : 0;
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

// The numbers of an odd or even range as a side, taken from its `to` end when reversed.
Side RangeSide(const Range& r, bool reversed) {
    const int32_t from = reversed ? r.to : r.from;
    const int32_t to = reversed ? r.from : r.to;
    return SideOf(from, to, r.parity == Parity::kOdd, {r.postcode, r.plus4});
}

void AppendSegments(const StreetName& name, const std::vector<LonLat>& line, const Side& left,
                    const Side& right, std::string& out, ConvertCounts& counts) {
    std::vector<double> steps;
    for (size_t i = 1; i < line.size(); ++i) steps.push_back(DegreesApart(line[i - 1], line[i]));
    const std::vector<double> fractions = LengthFractions(steps);
    // A side without numbers takes the other's ZIP (a street of one range has it on both
    // sides), not its add-on, which belongs to the numbers.
    const std::string leftZip = left.numbered ? left.zip : right.zip;
    const std::string rightZip = right.numbered ? right.zip : left.zip;
    const std::string leftPlus4 = left.numbered ? left.plus4 : "";
    const std::string rightPlus4 = right.numbered ? right.plus4 : "";
    char buffer[512];
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        int32_t lf, lt, rf, rt;
        SegmentNumbers(left, fractions, i, lf, lt);
        SegmentNumbers(right, fractions, i, rf, rt);
        std::snprintf(buffer, sizeof buffer,
                      "\"%s\",0,0,\"\",0,0,%d,0,0,0,3,%ld,%ld,%ld,%ld,%s,%s,\"%s\",\"%s\","
                      "%.6f,%.6f,%.6f,%.6f,\"%s\",\"%s\"\r\n",
                      name.name.c_str(), name.lineType, static_cast<long>(lf),
                      static_cast<long>(lt), static_cast<long>(rf), static_cast<long>(rt),
                      name.prefix.c_str(), name.suffix.c_str(), leftZip.c_str(), rightZip.c_str(),
                      line[i].lat, line[i].lon, line[i + 1].lat, line[i + 1].lon, leftPlus4.c_str(),
                      rightPlus4.c_str());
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

LineFault ReadRanges(std::string_view line, const Columns& columns, std::vector<Range>& out) {
    out.clear();
    std::vector<std::string> f;
    if (!SplitFields(line, columns.separator, columns.count, f)) return LineFault::kQuote;
    if (f.size() != columns.count) return LineFault::kFieldCount;
    Range r;
    if (!ParseHouseNumber(f[columns.from], r.from) || !ParseHouseNumber(f[columns.to], r.to)) {
        return LineFault::kHouseNumber;
    }
    const std::string_view parity = Trim(f[columns.interpolation]);
    if (platform::EqualsNoCase(parity, "odd")) {
        r.parity = Parity::kOdd;
    } else if (platform::EqualsNoCase(parity, "even")) {
        r.parity = Parity::kEven;
    } else if (platform::EqualsNoCase(parity, "all")) {
        r.parity = Parity::kAll;
    } else {
        return LineFault::kInterpolation;
    }
    // The name is cut to 29 characters later; a longer text is cut here, as it would be there.
    r.street = CleanText(f[columns.street]).substr(0, kMaxStreetText);
    if (r.street.empty()) return LineFault::kStreet;
    Postcode code;
    r.postcodeUnread = !ReadPostcode(f[columns.postcode], code);
    r.postcode = std::move(code.zip);
    r.plus4 = std::move(code.plus4);
    std::vector<std::vector<LonLat>> lines;
    const LineFault fault = ReadGeometry(Trim(f[columns.geometry]), lines);
    if (fault != LineFault::kNone) return fault;
    if (lines.size() == 1) {
        r.points = std::move(lines[0]);
        out.push_back(std::move(r));
        return LineFault::kNone;
    }
    // The numbers from `from` to `to` shared out along the lines by length, each to one line
    // (a line whose share holds none has none: 0 to 0).
    std::vector<double> lengths;
    for (const std::vector<LonLat>& points : lines) {
        double length = 0.0;
        for (size_t k = 1; k < points.size(); ++k) length += DegreesApart(points[k - 1], points[k]);
        lengths.push_back(length);
    }
    const std::vector<double> fractions = LengthFractions(lengths);
    const int64_t sign = r.to < r.from ? -1 : 1;
    const int64_t numbers = std::abs(static_cast<int64_t>(r.to) - r.from) + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        int64_t begin = 0, end = 0;
        ShareOf(numbers, fractions, i, begin, end);
        Range part = r;
        part.from = end > begin ? static_cast<int32_t>(r.from + sign * begin) : 0;
        part.to = end > begin ? static_cast<int32_t>(r.from + sign * (end - 1)) : 0;
        part.points = std::move(lines[i]);
        out.push_back(std::move(part));
    }
    return LineFault::kNone;
}

bool ParseRange(std::string_view line, Range& out) {
    std::vector<Range> ranges;
    if (ReadRanges(line, Columns{}, ranges) != LineFault::kNone || ranges.size() != 1) {
        return false;
    }
    out = std::move(ranges[0]);
    return true;
}

LineFault ConvertCounts::FirstFault() const {
    size_t first = 0;
    for (size_t k = 1; k < kLineFaults; ++k) {
        if (faults[k] > 0 && (first == 0 || firstLineOf[k] < firstLineOf[first])) first = k;
    }
    return static_cast<LineFault>(first);
}

ConvertCounts Convert(std::string_view csv, std::string& out) {
    ConvertCounts counts;
    std::vector<Range> ranges;
    // A range given twice (the same line, or the same file read twice) is one.
    std::set<std::string_view> seen;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
    Columns columns;
    bool first = true;
    int64_t number = 0;
    std::vector<Range> read;
    for (size_t start = 0; start < csv.size();) {
        // A line ends at LF, CR LF or CR.
        const size_t end = std::min(csv.find_first_of("\r\n", start), csv.size());
        const std::string_view line = csv.substr(start, end - start);
        start = end + (csv.substr(end, 2) == "\r\n" ? 2 : 1);
        ++number;
        if (line.empty()) continue;
        if (first) {
            first = false;
            if (ReadHeader(line, columns, counts.missingColumn)) {
                if (!counts.missingColumn.empty()) return counts;
                continue;
            }
        }
        ++counts.lines;
        const LineFault fault = ReadRanges(line, columns, read);
        if (fault != LineFault::kNone) {
            const auto k = static_cast<size_t>(fault);
            if (counts.faults[k]++ == 0) counts.firstLineOf[k] = number;
            ++counts.skipped;
        } else if (seen.insert(line).second) {
            if (read.front().postcodeUnread && counts.unreadPostcodes++ == 0) {
                counts.firstUnreadPostcodeLine = number;
            }
            for (Range& r : read) ranges.push_back(std::move(r));
        } else {
            ++counts.duplicates;
        }
    }
    counts.ranges = static_cast<int32_t>(ranges.size());

    // One street stretch per odd and even pair, then one per range without a partner.
    std::vector<Stretch> stretches;
    auto add = [&](const std::string& street, std::vector<LonLat> points, Side left, Side right) {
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
            Side oddSide = RangeSide(odd, false);
            Side evenSide = RangeSide(even, match < 0);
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
            add(r.street, r.points, Side{}, RangeSide(r, false));
            continue;
        }
        // Every number: those of the first number's parity on the right, the others on the
        // left.
        const bool odd = r.from % 2 == 1;
        add(r.street, r.points, SideOf(r.from, r.to, !odd, {r.postcode, r.plus4}),
            SideOf(r.from, r.to, odd, {r.postcode, r.plus4}));
    }

    // Each number of a street and ZIP on one line, the street as the map names it: TIGER's
    // names for one road ("Autauga County 70", "Co Rd 70") each hold a number once, the map's
    // one name would hold it twice.
    std::vector<StreetName> names;
    std::vector<NumberedSide> sides;
    std::vector<NetworkLine> network;
    names.reserve(stretches.size());
    network.reserve(stretches.size());
    for (Stretch& s : stretches) {
        names.push_back(NameOf(s.street));
        const StreetName& n = names.back();
        const std::string street = n.name + "\n" + n.prefix + "\n" + n.suffix;
        sides.push_back({street, s.street, &s.left});
        sides.push_back({street, s.street, &s.right});
        // A street of addresses meets the streets it crosses at grade, whether or not another
        // of its lines holds its numbers.
        const bool addressed = s.left.numbered || s.right.numbered;
        network.push_back({s.given, addressed && !n.interstate, false});
    }
    KeepEachNumberOnce(sides);
    for (size_t i = 0; i < stretches.size(); ++i) {
        network[i].numbered = stretches[i].left.numbered || stretches[i].right.numbered;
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
        AppendSegments(names[i], network[i].points, stretches[i].left, stretches[i].right, out,
                       counts);
    }
    // A gap line continues its street (name and line type) without house numbers, in the
    // street's ZIP.
    for (const GapLine& gap : gaps) {
        const Stretch& s = stretches[gap.from];
        const Side none{0, 0, false, s.right.numbered ? s.right.zip : s.left.zip, ""};
        AppendSegments(names[gap.from], {gap.a, gap.b}, none, none, out, counts);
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
    if (counts.overBound || !counts.missingColumn.empty()) return false;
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
