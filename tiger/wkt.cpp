#include "tiger/wkt.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mapdata/lambert_projection.h"
#include "mapdata/mp1_header.h"
#include "platform/path_resolver.h"
#include "tiger/part_chains.h"
#include "tiger/plane.h"

namespace tiger {

namespace {

// A number token of digits, signs, points and exponent marks (WktReader::Number), read whole.
bool ParseDouble(std::string_view text, double& value) {
    if (text.empty() || text.size() > 30) return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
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

// Well-known text of a LINESTRING or MULTILINESTRING as the standard and GIS tools write it:
// keywords in any case, blanks (spaces, tabs) between any two tokens and none needed around
// parentheses and commas, a dimension Z, M or ZM after the keyword or run on to it
// ("LineStringZ"), EMPTY for no points; PostGIS's "SRID=n;" before it (EWKT) for n 4326
// (WGS 84) or 4269 (NAD 83, within a metre of it), any other n a fault, as the points would not
// be longitude/latitude. Its lines' points, x and y of each (a third and fourth number, when the
// point has them, are left out).
class WktReader {
  public:
    explicit WktReader(std::string_view text) : text_(text) {}

    LineFault Read(std::vector<std::vector<LonLat>>& lines) {
        lines.clear();
        const LineFault srid = Srid();
        if (srid != LineFault::kNone) return srid;
        bool multi = false, dimension = false;
        if (!GeometryKeyword(multi, dimension)) return LineFault::kGeometry;
        if (!dimension && !Keyword("ZM") && !Keyword("Z")) Keyword("M");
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

    // "SRID=n;" when the text starts with it: a fault unless n is 4326 or 4269.
    LineFault Srid() {
        Blanks();
        if (!platform::EqualsNoCase(text_.substr(at_, 4), "SRID")) return LineFault::kNone;
        at_ += 4;
        if (!Take('=')) return LineFault::kGeometry;
        Blanks();
        const size_t start = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        const std::string_view number = text_.substr(start, at_ - start);
        if (number.empty() || !Take(';')) return LineFault::kGeometry;
        return number == "4326" || number == "4269" ? LineFault::kNone : LineFault::kSrid;
    }

    // LINESTRING or MULTILINESTRING in any case, alone or with Z, M or ZM run on to it.
    bool GeometryKeyword(bool& multi, bool& dimension) {
        Blanks();
        size_t end = at_;
        while (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) ++end;
        std::string_view word = text_.substr(at_, end - at_);
        multi = platform::EqualsNoCase(word.substr(0, 5), "MULTI");
        if (multi) word.remove_prefix(5);
        constexpr std::string_view kLine = "LINESTRING";
        if (!platform::EqualsNoCase(word.substr(0, kLine.size()), kLine)) return false;
        const std::string_view suffix = word.substr(kLine.size());
        dimension = !suffix.empty();
        if (dimension && !platform::EqualsNoCase(suffix, "Z") &&
            !platform::EqualsNoCase(suffix, "M") && !platform::EqualsNoCase(suffix, "ZM")) {
            return false;
        }
        at_ = end;
        return true;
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
        if (DegreesApart(points[k - 1], points[k]) * kMetresPerDegree > kMaxSegmentMetres) {
            return LineFault::kLongStep;
        }
        hasLength = hasLength || Written(points[k]) != Written(points[0]);
    }
    return hasLength ? LineFault::kNone : LineFault::kNoLength;
}

}  // namespace

LineFault ReadGeometry(std::string_view text, std::vector<std::vector<LonLat>>& lines) {
    lines.clear();
    std::vector<std::vector<LonLat>> read;
    const LineFault fault = WktReader(text).Read(read);
    if (fault != LineFault::kNone) return fault;
    std::vector<std::vector<LonLat>> kept;
    LineFault first = LineFault::kNone;
    for (std::vector<LonLat>& points : read) {
        const LineFault f = CheckLine(points);
        if (f == LineFault::kNoLength) {
            if (first == LineFault::kNone) first = f;
            continue;
        }
        if (f != LineFault::kNone) return f;
        kept.push_back(std::move(points));
    }
    if (kept.empty()) return first;
    lines = JoinedParts(std::move(kept));
    return LineFault::kNone;
}

}  // namespace tiger
