#include "mapdata/tiger_convert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "mapdata/address_record.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/mp1_header.h"
#include "mapdata/tiger_plane.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"

namespace tiger {

namespace {

constexpr size_t kMaxStreetText = 100;
constexpr size_t kMaxPairTries = 64;
constexpr size_t kNameLimit = 29;

// The fields of a line; more than `limit` are not split further (the line has too many).
std::vector<std::string_view> Split(std::string_view line, char separator, size_t limit) {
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
        if (fields.size() > limit) return fields;  // too many already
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
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) {
            return false;
        }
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

// The projection of a new map (`vxmap create`), which the import converts the points with.
const LambertProjection& NewMapProjection() {
    static const LambertProjection projection = [] {
        const Mp1Header h;
        LambertProjection p;
        p.Setup(h.parallel1, h.parallel2, h.originLat, h.originLong, h.mileScale);
        return p;
    }();
    return projection;
}

// The point as written (six decimals) lands on a new map.
bool OnNewMap(const LonLat& p) {
    const WrittenPoint w = Written(p);
    int32_t x = 0, y = 0;
    return NewMapProjection().ToMap(x, y, static_cast<double>(w.second) / kWrittenUnitsPerDegree,
                                    static_cast<double>(w.first) / kWrittenUnitsPerDegree) == 1;
}

// Well-known text of a LINESTRING or MULTILINESTRING as the standard writes it: keywords in
// any case, blanks (spaces, tabs) between any two tokens and none needed around parentheses and
// commas, a dimension Z, M or ZM after the keyword, EMPTY for no points. Its lines' points, x
// and y of each (a third and fourth number, when the point has them, are left out).
class WktReader {
  public:
    explicit WktReader(std::string_view text) : text_(text) {}

    LineFault Read(std::vector<std::vector<LonLat>>& lines) {
        lines.clear();
        bool multi = false;
        if (Keyword("MULTILINESTRING")) {
            multi = true;
        } else if (!Keyword("LINESTRING")) {
            return LineFault::kGeometry;
        }
        if (!Keyword("ZM") && !Keyword("Z")) Keyword("M");
        LineFault fault = LineFault::kNone;
        if (Keyword("EMPTY")) {
            fault = LineFault::kEmpty;
        } else if (!multi) {
            lines.emplace_back();
            fault = Line(lines.back());
        } else if (!Take('(')) {
            fault = LineFault::kGeometry;
        } else {
            do {
                if (Keyword("EMPTY")) continue;
                lines.emplace_back();
                fault = Line(lines.back());
            } while (fault == LineFault::kNone && Take(','));
            if (fault == LineFault::kNone && !Take(')')) fault = LineFault::kGeometry;
            if (fault == LineFault::kNone && lines.empty()) fault = LineFault::kEmpty;
        }
        Blanks();
        if (fault == LineFault::kNone && at_ != text_.size()) fault = LineFault::kGeometry;
        return fault;
    }

  private:
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    // The word in any case, not followed by another letter.
    bool Keyword(std::string_view word) {
        Blanks();
        if (!platform::EqualsNoCase(text_.substr(at_, word.size()), word)) return false;
        const size_t end = at_ + word.size();
        if (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) {
            return false;
        }
        at_ = end;
        return true;
    }

    bool Take(char c) {
        Blanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    bool Number(double& value) {
        Blanks();
        const size_t start = at_;
        while (at_ < text_.size() && std::strchr("0123456789+-.eE", text_[at_]) != nullptr &&
               text_[at_] != '\0') {
            ++at_;
        }
        return at_ > start && ParseDouble(text_.substr(start, at_ - start), value);
    }

    // "( x y [z [m]], ... )": every point with as many numbers as the first.
    LineFault Line(std::vector<LonLat>& points) {
        if (!Take('(')) return LineFault::kGeometry;
        size_t numbers = 0;
        do {
            double v[4] = {0.0, 0.0, 0.0, 0.0};
            size_t n = 0;
            while (n < 4 && Number(v[n])) ++n;
            if (n < 2 || (numbers != 0 && n != numbers)) return LineFault::kGeometry;
            numbers = n;
            if (++points_ > kMaxPoints) return LineFault::kPointCount;
            points.push_back({v[0], v[1]});
        } while (Take(','));
        if (!Take(')')) return LineFault::kGeometry;
        return points.size() < 2 ? LineFault::kPointCount : LineFault::kNone;
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t points_ = 0;  // of all lines read
};

// A line's points in longitude/latitude on a new map, with a length and no step longer than
// any street's.
LineFault CheckLine(const std::vector<LonLat>& points) {
    for (const LonLat& p : points) {
        if (p.lon < -180.0 || p.lon > 180.0 || p.lat < -90.0 || p.lat > 90.0) {
            return LineFault::kCoordinate;
        }
    }
    for (const LonLat& p : points) {
        if (!OnNewMap(p)) return LineFault::kOffMap;
    }
    bool hasLength = false;
    for (size_t k = 1; k < points.size(); ++k) {
        if (Distance(points[k - 1], points[k]) * kMetresPerDegree > kMaxSegmentMetres) {
            return LineFault::kLongStep;
        }
        hasLength = hasLength || Written(points[k]) != Written(points[0]);
    }
    return hasLength ? LineFault::kNone : LineFault::kNoLength;
}

// The geometry's lines: those whose ends meet (write alike) joined into one, those of no
// length left out (unless all are).
LineFault ParseGeometry(std::string_view text, std::vector<std::vector<LonLat>>& lines) {
    std::vector<std::vector<LonLat>> read;
    const LineFault fault = WktReader(text).Read(read);
    if (fault != LineFault::kNone) return fault;
    lines.clear();
    LineFault first = LineFault::kNone;
    for (std::vector<LonLat>& points : read) {
        const LineFault f = CheckLine(points);
        if (f == LineFault::kNoLength) {
            if (first == LineFault::kNone) first = f;
            continue;
        }
        if (f != LineFault::kNone) return f;
        if (!lines.empty() && Written(lines.back().back()) == Written(points.front())) {
            lines.back().insert(lines.back().end(), points.begin() + 1, points.end());
        } else {
            lines.push_back(std::move(points));
        }
    }
    return lines.empty() ? first : LineFault::kNone;
}

// The field without blanks around it and, when it is enclosed in double quotes, without them
// ("" inside stands for one).
std::string Unquoted(std::string_view field) {
    field = Trim(field);
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    std::string text;
    field = field.substr(1, field.size() - 2);
    for (size_t i = 0; i < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return text;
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

// A highway: its line type (0 for an interstate or US highway, 1 for a state or county route),
// its name in the form that the default highway signs look for ("State Hwy" and "CO-" begin
// the names of state and county routes) and the direction after its number (canonical, or
// empty); line type -1 for no highway.
struct Highway {
    int lineType = -1;
    std::string name;
    std::string suffix;
};

// The words of an upper-case text; "COUNTY125" (a word that TIGER runs together) is two.
std::vector<std::string> Words(const std::string& upper) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < upper.size()) {
        const size_t end = std::min(upper.find(' ', start), upper.size());
        std::string word = upper.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (word.size() > 6 && StartsWith(word, "COUNTY") && IsDigits(word.substr(6))) {
            words.push_back("COUNTY");
            word = word.substr(6);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// A route's number: digits, and letters after them ("7", "21A").
bool IsRouteNumber(const std::string& word) {
    return !word.empty() && word[0] >= '0' && word[0] <= '9' &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// The spellings of a county road and a state route before their number, in TIGER's names,
// longest first where one begins another. "<county> County 7" is the county's road 7.
struct RouteSpelling {
    std::vector<std::string_view> words;
    bool county;
};
const RouteSpelling kRouteSpellings[] = {
    {{"COUNTY", "HIGHWAY"}, true},
    {{"COUNTY", "ROAD"}, true},
    {{"COUNTY", "HWY"}, true},
    {{"COUNTY", "RTE"}, true},
    {{"COUNTY", "RD"}, true},
    {{"CO", "ROAD"}, true},
    {{"CO", "HWY"}, true},
    {{"CO", "RD"}, true},
    {{"CORD"}, true},
    {{"COUNTY"}, true},
    {{"STATE", "HIGHWAY"}, false},
    {{"STATE", "ROUTE"}, false},
    {{"STATE", "ROAD"}, false},
    {{"STATE", "HWY"}, false},
    {{"STATE", "RTE"}, false},
    {{"STATE", "RD"}, false},
};

Highway HighwayOf(const std::string& upper) {
    Highway h;
    const std::vector<std::string> words = Words(upper);
    size_t numberAt = 0;
    if (StartsWith(upper, "US HWY ") || IsInterstate(upper)) {
        h = {0, upper, ""};
    } else if (!words.empty() && words[0] != "OLD") {
        // A county road or state route named in any of its spellings, anywhere in the text
        // ("Alt Rte Route County Road 59"), but an old road's ("Old County Rd 5") own name.
        for (size_t at = 0; at < words.size() && h.lineType < 0; ++at) {
            for (const RouteSpelling& r : kRouteSpellings) {
                const size_t n = r.words.size();
                // The bare "COUNTY" follows the county's name.
                if ((n == 1 && r.words[0] == "COUNTY" && at == 0) || at + n >= words.size() ||
                    !std::equal(r.words.begin(), r.words.end(), words.begin() + at) ||
                    !IsRouteNumber(words[at + n])) {
                    continue;
                }
                numberAt = at + n;
                h.lineType = 1;
                h.name = r.county ? "CO-" : "STATE HWY ";
                for (size_t k = numberAt; k < words.size(); ++k) {
                    h.name += (k == numberAt ? "" : " ") + words[k];
                }
                break;
            }
        }
    }
    if (h.lineType < 0) return h;
    // A direction after the number ("CO-40 W") in its canonical form, also the suffix.
    const size_t last = h.name.rfind(' ');
    if (last != std::string::npos && (h.lineType == 0 || words.size() > numberAt + 1)) {
        char direction[16] = {};
        const std::string word = h.name.substr(last + 1);
        if (word.size() < sizeof direction) {
            std::memcpy(direction, word.data(), word.size());
            if (AddressRecord::NormalizeDirection(direction)) {
                h.suffix = direction;
                h.name = h.name.substr(0, last + 1) + h.suffix;
            }
        }
    }
    return h;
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

// The column names of a header line, matched in any case; "wkt" is the geometry's name in GIS
// tools' CSV files. City and state are not read.
struct ColumnName {
    std::string_view name;
    size_t Columns::*index;
    bool needed;
};
const ColumnName kColumnNames[] = {
    {"from", &Columns::from, true},
    {"to", &Columns::to, true},
    {"interpolation", &Columns::interpolation, true},
    {"street", &Columns::street, true},
    {"postcode", &Columns::postcode, true},
    {"geometry", &Columns::geometry, true},
    {"wkt", &Columns::geometry, false},
};

// True when the line is a header: two or more of its fields name columns (a range's fields are
// numbers, odd/even/all, texts and well-known text). Its columns then, or the first column
// that a range needs and it does not name.
bool ReadHeader(std::string_view line, Columns& columns, std::string& missing) {
    const std::vector<std::string_view> fields = Split(line, ';', 1000);
    Columns found;
    found.count = fields.size();
    std::set<std::string_view> named;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string name = Unquoted(fields[i]);
        for (const ColumnName& c : kColumnNames) {
            if (!platform::EqualsNoCase(name, c.name) || named.count(c.name) != 0) continue;
            named.insert(c.name);
            found.*c.index = i;
        }
    }
    if (named.size() < 2) return false;
    if (named.count("wkt") != 0) named.insert("geometry");
    for (const ColumnName& c : kColumnNames) {
        if (c.needed && named.count(c.name) == 0) {
            missing = c.name;
            return true;
        }
    }
    columns = found;
    return true;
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
    const std::vector<std::string_view> f = Split(line, ';', columns.count);
    if (f.size() != columns.count) return LineFault::kFieldCount;
    Range r;
    if (!ParseHouseNumber(Unquoted(f[columns.from]), r.from) ||
        !ParseHouseNumber(Unquoted(f[columns.to]), r.to)) {
        return LineFault::kHouseNumber;
    }
    const std::string parity = Unquoted(f[columns.interpolation]);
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
    const std::string zip = Unquoted(f[columns.postcode]);
    if (zip.size() == 5 && IsDigits(zip)) r.postcode = zip;
    std::vector<std::vector<LonLat>> lines;
    const LineFault fault = ParseGeometry(Unquoted(f[columns.geometry]), lines);
    if (fault != LineFault::kNone) return fault;
    if (lines.size() == 1) {
        r.points = std::move(lines[0]);
        out.push_back(std::move(r));
        return LineFault::kNone;
    }
    // The numbers from `from` to `to` shared out along the lines by length, each to one line
    // (a line whose share holds none has none: 0 to 0).
    std::vector<double> lengths;
    double total = 0.0;
    for (const std::vector<LonLat>& points : lines) {
        double length = 0.0;
        for (size_t k = 1; k < points.size(); ++k) length += Distance(points[k - 1], points[k]);
        lengths.push_back(length);
        total += length;
    }
    const int64_t sign = r.to < r.from ? -1 : 1;
    const int64_t numbers = std::abs(static_cast<int64_t>(r.to) - r.from) + 1;
    double done = 0.0;
    int64_t begin = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        done += lengths[i];
        const int64_t end =
            i + 1 == lines.size()
                ? numbers
                : std::clamp<int64_t>(std::llround(static_cast<double>(numbers) * done / total),
                                      begin, numbers);
        Range part = r;
        part.from = end > begin ? static_cast<int32_t>(r.from + sign * begin) : 0;
        part.to = end > begin ? static_cast<int32_t>(r.from + sign * (end - 1)) : 0;
        part.points = std::move(lines[i]);
        out.push_back(std::move(part));
        begin = end;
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

StreetName NameOf(std::string_view street) {
    StreetName n;
    const std::string upper = Upper(CleanText(street));
    const Highway highway = HighwayOf(upper);
    if (highway.lineType >= 0) {
        n.name = Cut(highway.name, kNameLimit);
        n.suffix = highway.suffix;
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
            for (Range& r : read) ranges.push_back(std::move(r));
        } else {
            ++counts.duplicates;
        }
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
