// The search area of a leg: the ellipse around its stops, the test pass that counts the lines
// in sixteen rings around each stop and finds each stop's nearest line, the choice of rings that
// fits the graph's capacity, and the load pass. Both passes walk the lines of the ellipse's box
// in the line cache, as the map line iterator would give them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mapdata/tools.h"
#include "platform/messages.h"
#include "route/autoroute.h"
#include "route/route_line_cache.h"
#include "route/travel_route.h"
#include "texts/user_texts.h"

namespace {

constexpr int32_t kSmallestSemiAxis = 100000;

int LineClass(const LineRecord& line) {
    return line.type >= 0 && line.type <= 2 ? line.type : 3;
}

// RoutePathHeader::IsRoutable with the speeds looked up once per pass.
class Routable {
  public:
    explicit Routable(const RoutePathHeader& header) {
        for (int16_t type = -1; type <= 31; ++type) {
            routable_[type + 1] = header.GetSpeed(type) >= 1;
        }
    }
    bool operator()(const LineRecord& line) const {
        return !(line.x1 == line.x2 && line.y1 == line.y2) && line.type >= -1 && line.type <= 31 &&
               routable_[line.type + 1];
    }

  private:
    bool routable_[33] = {};
};

// The nearest line of a stop among those tried: the first of equal distances in walk order. A
// line whose box lies no nearer than the best distance so far cannot be nearer (the foot of the
// perpendicular is clamped into that box), so it is not measured.
struct NearestLine {
    int32_t x, y;   // the stop
    int32_t& line;  // the request's fields for this stop
    int16_t& slot;
    int32_t& projX;
    int32_t& projY;
    uint16_t& level;
    double best = 1e30;
    double bestSquared = 1e60;

    void Try(const LineRecord& record, int32_t n, int16_t s) {
        if (best == 0.0) return;  // no line is nearer than one through the stop
        // Copies: the record's fields are packed.
        const int32_t x1 = record.x1, y1 = record.y1, x2 = record.x2, y2 = record.y2;
        const double dx = double(std::clamp(x, std::min(x1, x2), std::max(x1, x2))) - x;
        const double dy = double(std::clamp(y, std::min(y1, y2), std::max(y1, y2))) - y;
        if (dx * dx + dy * dy > bestSquared * (1.0 + 1e-9)) return;
        int32_t fx = 0;
        int32_t fy = 0;
        const double dist = Tools::ProjectOnSegment(x, y, x1, y1, x2, y2, fx, fy);
        if (dist < best) {
            best = dist;
            bestSquared = dist * dist;
            line = n;
            slot = s;
            projX = fx;
            projY = fy;
            level = 0;
        }
    }
};

// The first line of the walk with an end at exit level 0 exactly at a stop; line -1 when none.
struct LineAtStop {
    int32_t line = -1;
    int16_t slot = 0;

    void Note(const LineRecord& record, int32_t n, int16_t s, int32_t x, int32_t y) {
        if (line >= 0) return;
        const bool atEnd1 = record.x1 == x && record.y1 == y && record.ExitLevel1() == 0;
        const bool atEnd2 = record.x2 == x && record.y2 == y && record.ExitLevel2() == 0;
        if (!atEnd1 && !atEnd2) return;
        line = n;
        slot = s;
    }

    // A stop that no measured line passes through, lying on a line's end point, belongs to
    // that line: it enters the graph whole and the stop needs no connector.
    void Take(double bestDistance, int32_t x, int32_t y, int32_t& nearest, int16_t& nearestSlot,
              int32_t& projX, int32_t& projY) const {
        if (line < 0 || bestDistance <= 0.0) return;
        nearest = line;
        nearestSlot = slot;
        projX = x;
        projY = y;
    }
};

}  // namespace

void SearchAreaTable::Clear() {
    std::memset(this, 0, sizeof(*this));
}

double Autoroute::SquaredDistance(int32_t x, int32_t y, int32_t sx, int32_t sy) {
    const double dx = double(x) - sx;
    const double dy = double(y) - sy;
    const double d = dx * dx + dy * dy;
    return d > 0.0 ? d : 0.0;
}

void Autoroute::SetupEllipse(int16_t mode) {
    const RouteRequest& r = request_;
    const double d = 0.55 * Tools::Distance(r.startX, r.startY, r.endX, r.endY);
    double a = 1.3 * d;
    double b = 0.6 * d;
    if (a < kSmallestSemiAxis) a = kSmallestSemiAxis;
    if (b < kSmallestSemiAxis) b = kSmallestSemiAxis;
    if (mode == 1) {
        a *= 1.25;
        b *= 1.4;
    } else if (mode == -1) {
        a *= 0.8;
        b *= 0.8;
        if (a < kSmallestSemiAxis) a = kSmallestSemiAxis;
        if (b < kSmallestSemiAxis) b = kSmallestSemiAxis;
    }
    if (a < d) a = d;
    const auto cx = Tools::Trunc<int32_t>(r.startX + (double(r.endX) - r.startX) * 0.5);
    const auto cy = Tools::Trunc<int32_t>(r.startY + (double(r.endY) - r.startY) * 0.5);
    const double slope =
        r.endX == r.startX ? 1000000.0 : (double(r.endY) - r.startY) / (double(r.endX) - r.startX);
    ellipse_.Set(cx, cy, Tools::Trunc<int32_t>(a), Tools::Trunc<int32_t>(b), slope);
}

int16_t Autoroute::TestAndLoadArea() {
    table_.Clear();
    ReportMessage(texts::kTestingSearchArea, 1);
    if (!TestArea()) return 0;
    const int16_t chosen =
        route_->Path().Header().searchArea == 1 ? ChooseRingsLarge() : ChooseRingsNormal();
    if (!chosen) {
        request_.status = kRouteTooLarge;
        return 0;
    }
    ReportMessage(texts::kLoadingSearchArea, 1);
    return LoadArea();
}

void Autoroute::TakeRadii() {
    for (int k = 0; k < kRings; ++k) radii_[k] = table_.rings[k].squaredRadius;
}

int Autoroute::FirstRingHolding(double squaredDistance) const {
    // The radii grow with k: the first ring beyond the distance is the number of rings within
    // it. Most lines lie beyond the last ring; the others are counted two radii at a time (a
    // comparison of vectors gives -1 where it holds).
    if (squaredDistance >= radii_[kRings - 1]) return kRings;
    using Pair = double __attribute__((vector_size(16)));
    using Mask = long long __attribute__((vector_size(16)));
    const Pair distance = {squaredDistance, squaredDistance};
    Mask within = {0, 0};
    for (int k = 0; k < kRings; k += 2) {
        Pair radii;
        std::memcpy(&radii, &radii_[k], sizeof radii);
        within += distance >= radii;
    }
    return static_cast<int>(-(within[0] + within[1]));
}

int16_t Autoroute::TestArea() {
    RouteRequest& r = request_;
    table_.Clear();
    double d = Tools::Distance(r.startX, r.startY, r.endX, r.endY);
    if (d < 1.0) d = 1.0;
    const double ringUnit = d / 33.0;
    for (int k = 0; k < kRings; ++k) {
        const double radius = ringUnit * (std::pow(16.0, (k + 1) / 16.0) - 1.0);
        table_.rings[k].squaredRadius = radius * radius;
    }
    TakeRadii();
    // Every attempt looks for the nearest lines afresh: a stop with no line in this area is
    // not found here, and the retry widens the area.
    r.startLine = r.endLine = -1;
    r.startSlot = r.endSlot = 0;
    r.startProjX = r.startProjY = r.endProjX = r.endProjY = 0;
    r.startLevel = r.endLevel = 0;
    area_.clear();
    areaMeasured_ = false;
    NearestLine start{r.startX,     r.startY,     r.startLine, r.startSlot,
                      r.startProjX, r.startProjY, r.startLevel};
    NearestLine end{r.endX, r.endY, r.endLine, r.endSlot, r.endProjX, r.endProjY, r.endLevel};

    const Routable routable(route_->Path().Header());
    const RouteLineCache::Ranges walk =
        lines_->Walk(ellipse_.minX, ellipse_.minY, ellipse_.maxX, ellipse_.maxY);
    // Each line is measured against the stop whose rings hold its first end point, or against
    // both when neither does. So a stop on the second end of a line whose first end lies near
    // the other stop is never measured against that line; it would be tied to another line by
    // a connector, even one that runs along the line the stop lies on. The first line of the
    // walk with an end at a stop is noted.
    const auto atStop = [&](int32_t x, int32_t y) {
        LineAtStop noted;
        lines_->ForEachEndAt(x, y, 0, [&](int16_t slot, int32_t n, const LineRecord& line) {
            if (!walk[size_t(slot)].Holds(n) || line.IsDeleted() || !routable(line)) return true;
            noted.Note(line, n, slot, x, y);
            return false;
        });
        return noted;
    };
    const LineAtStop startOnEnd = atStop(r.startX, r.startY);
    const LineAtStop endOnEnd = atStop(r.endX, r.endY);

    // Each line is counted in the first ring that holds it; the rings' counts are summed up
    // after the pass.
    int32_t firstStart[kRings][kLineClasses] = {};
    int32_t firstEnd[kRings][kLineClasses] = {};
    int32_t beyond[kLineClasses] = {};
    int16_t fullSlot = -1;
    int32_t fullLine = -1;
    lines_->ForEachFirstEndIn(
        walk, ellipse_.minX, ellipse_.minY, ellipse_.maxX, ellipse_.maxY,
        [&](int16_t slot, int32_t n, const LineRecord& line) {
            if (!routable(line) || !ellipse_.Contains(line.x1, line.y1)) return true;
            const int lineClass = LineClass(line);
            // The line is counted in every ring of the start that holds its first end point
            // (the rings grow, so from the first that reaches it to ring 15), as the load pass
            // takes it; else in every ring of the end that holds it; else in end ring 15 as a
            // line beyond both stops' rings. A line in ring 0 of a stop is tried as that stop's
            // nearest line only, any other line as the nearest line of both.
            const int startRing =
                FirstRingHolding(SquaredDistance(line.x1, line.y1, r.startX, r.startY));
            const int endRing =
                startRing < kRings
                    ? kRings
                    : FirstRingHolding(SquaredDistance(line.x1, line.y1, r.endX, r.endY));
            if (startRing < kRings) {
                ++firstStart[startRing][lineClass];
            } else if (endRing < kRings) {
                ++firstEnd[endRing][lineClass];
            } else {
                ++beyond[lineClass];
            }
            area_.push_back({&line, n, slot, static_cast<int8_t>(lineClass),
                             static_cast<int8_t>(startRing),
                             static_cast<int8_t>(startRing < kRings ? -1 : endRing)});
            ++table_.total;
            if (lineClass < 3) ++table_.classCount[lineClass];
            if (startRing == 0) {
                start.Try(line, n, slot);
            } else if (endRing == 0) {
                end.Try(line, n, slot);
            } else {
                start.Try(line, n, slot);
                end.Try(line, n, slot);
            }
            if (r.capacity < table_.classCount[0]) {
                fullSlot = slot;
                fullLine = n;
                return false;
            }
            return true;
        });
    for (int k = 0; k < kRings; ++k) {
        for (int c = 0; c < kLineClasses; ++c) {
            table_.rings[k].start[c] =
                firstStart[k][c] + (k > 0 ? table_.rings[k - 1].start[c] : 0);
            table_.rings[k].end[c] = firstEnd[k][c] + (k > 0 ? table_.rings[k - 1].end[c] : 0);
        }
    }
    for (int c = 0; c < kLineClasses; ++c) table_.rings[kRings - 1].end[c] += beyond[c];
    // More class 0 lines than the graph holds: the walk gives up at the next routable line.
    if (fullSlot >= 0 && lines_->AnyAfter(walk, fullSlot, fullLine, routable)) {
        r.status = kRouteTooLarge;
        return 0;
    }
    startOnEnd.Take(start.best, r.startX, r.startY, r.startLine, r.startSlot, r.startProjX,
                    r.startProjY);
    endOnEnd.Take(end.best, r.endX, r.endY, r.endLine, r.endSlot, r.endProjX, r.endProjY);
    if (r.startLine < 0 || r.endLine < 0) {
        r.status = kRouteNotFound;
        return 0;
    }
    areaWalk_ = walk;
    areaKey_ = CurrentAreaKey();
    areaMeasured_ = true;
    return 1;
}

Autoroute::AreaKey Autoroute::CurrentAreaKey() const {
    const RouteRequest& r = request_;
    const RoutePathHeader& header = route_->Path().Header();
    AreaKey key{r.startX,    r.startY,   r.endX,     r.endY,         ellipse_.cx,
                ellipse_.cy, ellipse_.a, ellipse_.b, ellipse_.slope, {}};
    for (int16_t type = -1; type <= 31; ++type)
        key.speeds[size_t(type + 1)] = header.GetSpeed(type);
    return key;
}

void Autoroute::FitRing(int end, int lineClass, int32_t& budget, int32_t limit) {
    int32_t& ring = table_.chosen[end][lineClass - 1];
    while (ring >= 0 && (table_.Count(end, lineClass, ring) > budget ||
                         table_.Count(end, lineClass, ring) > limit)) {
        --ring;
    }
    if (ring >= 0) budget -= table_.Count(end, lineClass, ring);
}

int16_t Autoroute::ChooseRingsNormal() {
    if (request_.capacity < table_.classCount[0]) {
        request_.status = kRouteTooLarge;
        return 0;
    }
    int32_t budget = request_.capacity - table_.classCount[0];
    const auto fifth = static_cast<int32_t>(budget * 0.2);
    for (int end = 0; end < 2; ++end) {
        for (int lineClass = 1; lineClass <= 3; ++lineClass) {
            int32_t ring = kRings - 1;
            for (int k = 0; k < kRings; ++k) {
                if (table_.Count(end, lineClass - 1, k) > 100) {
                    ring = k;
                    break;
                }
            }
            table_.chosen[end][lineClass - 1] = ring;
        }
    }
    constexpr int32_t kNoLimit = INT32_MAX;
    FitRing(0, 3, budget, fifth);
    FitRing(0, 1, budget, kNoLimit);
    FitRing(1, 1, budget, kNoLimit);
    FitRing(0, 2, budget, kNoLimit);
    FitRing(1, 2, budget, kNoLimit);
    FitRing(1, 3, budget, fifth);
    return 1;
}

int16_t Autoroute::ChooseRingsLarge() {
    if (request_.capacity < table_.classCount[0]) {
        request_.status = kRouteTooLarge;
        return 0;
    }
    int32_t budget = request_.capacity - table_.classCount[0];
    constexpr int32_t kNoLimit = INT32_MAX;
    constexpr int kOrder[5][2] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}};
    for (const auto& [end, lineClass] : kOrder) {
        int32_t ring = 0;
        for (int k = kRings - 1; k >= 0; --k) {
            if (table_.Count(end, lineClass, k) < budget / 6) {
                ring = k;
                break;
            }
        }
        table_.chosen[end][lineClass - 1] = ring;
        FitRing(end, lineClass, budget, kNoLimit);
    }
    table_.chosen[1][2] = kRings - 1;
    FitRing(1, 3, budget, kNoLimit);
    return 1;
}

int16_t Autoroute::LoadArea() {
    const RouteRequest& r = request_;
    TakeRadii();
    const RouteLineCache::Ranges walk =
        lines_->Walk(Tools::Saturate32(int64_t{ellipse_.minX} - 10),
                     Tools::Saturate32(int64_t{ellipse_.minY} - 10),
                     Tools::Saturate32(int64_t{ellipse_.maxX} + 10),
                     Tools::Saturate32(int64_t{ellipse_.maxY} + 10));
    // The load pass takes a line when its class is 0 or a ring chosen for its class holds its
    // first end point; end ring 15 stands for everything beyond the start's ring 15. The end's
    // ring is found when it decides.
    const auto taken = [&](const LineRecord& line, int lineClass, int startRing, int endRing) {
        if (lineClass == 0) return true;
        const int32_t rs = table_.chosen[0][lineClass - 1];
        const int32_t re = table_.chosen[1][lineClass - 1];
        if ((rs >= 0 && startRing <= rs) || (re == kRings - 1 && startRing == kRings)) return true;
        if (re < 0 || re >= kRings - 1) return false;
        if (endRing < 0)
            endRing = FirstRingHolding(SquaredDistance(line.x1, line.y1, r.endX, r.endY));
        return endRing <= re;
    };
    const auto add = [&](int16_t slot, int32_t n, const LineRecord& line) {
        if ((n == r.startLine && slot == r.startSlot) || (n == r.endLine && slot == r.endSlot)) {
            return true;
        }
        if (engine_.AddMapLine(line, n, slot)) return true;
        request_.status = kRouteTooManyLines;
        ReportMessage(texts::kTooManyAreaLines, 2);
        return false;
    };
    // The lines the test pass measured, when this walk holds the same lines of the box.
    if (areaMeasured_ && areaKey_ == CurrentAreaKey() &&
        lines_->SameLinesIn(walk, areaWalk_, ellipse_.minX, ellipse_.minY, ellipse_.maxX,
                            ellipse_.maxY)) {
        for (const AreaLine& a : area_) {
            if (taken(*a.line, a.lineClass, a.startRing, a.endRing) &&
                !add(a.slot, a.index, *a.line)) {
                return 0;
            }
        }
        return 1;
    }
    const Routable routable(route_->Path().Header());
    int16_t result = 1;
    lines_->ForEachFirstEndIn(
        walk, ellipse_.minX, ellipse_.minY, ellipse_.maxX, ellipse_.maxY,
        [&](int16_t slot, int32_t n, const LineRecord& line) {
            if (!routable(line)) return true;
            const int lineClass = LineClass(line);
            const int startRing =
                FirstRingHolding(SquaredDistance(line.x1, line.y1, r.startX, r.startY));
            if (!taken(line, lineClass, startRing, -1) || !ellipse_.Contains(line.x1, line.y1)) {
                return true;
            }
            if (add(slot, n, line)) return true;
            result = 0;
            return false;
        });
    return result;
}
