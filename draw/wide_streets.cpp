/*
 * Turns the widened street types inside the current window into filled, outlined bands on the
 * device context, in one or two passes run by WideStreetBuilder::Run. Each pass is a fixed
 * pipeline over two shared vectors. segments_ holds the bands, first as centre lines in screen
 * pixels and later as their two offset edges. ends_ holds one record per kept segment end,
 * pointing back into segments_ by index. Because ends_ stores those indexes, every step that
 * removes segments must run before MakeEnds, and both vectors are cleared before the second pass.
 * The ground pass runs first, so elevated bands are painted over it.
 */
#include "draw/wide_streets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "draw/area_filler.h"
#include "draw/line_drawing.h"
#include "mapdata/line_record.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

using platform::paint::CDC;

namespace {

constexpr uint32_t kNoColour = 0xFFFFFFFF;
// Split of WideEnd::ref: the low 15 bits hold a segment index, so indexes up to 32767 fit, well
// above kMaxSegments; the top bit marks end 2.
constexpr uint16_t kEndIndexMask = 0x7FFF;
constexpr uint16_t kEnd2Bit = 0x8000;

int16_t T16(double v) {
    return Tools::Trunc<int16_t>(v);
}

// The stored angles are twice the degrees, so 180 means 90 degrees, pi/2.
double Radians(int16_t twiceDegrees) {
    return twiceDegrees / 2.0 * std::numbers::pi / 180.0;
}

// Lane and centre lines of lane counts 2..10, as fractions of the way from edge A to edge B.
struct LaneRow {
    std::vector<double> lanes;
    std::vector<double> centres;
};
// Indexed by the style's lane count; rows 0 and 1 are empty and never read because DrawLanes
// accepts only 2..10. For 4 lanes there are lane lines at a quarter and three quarters of the
// width and one centre line in the middle; 3 lanes draw two centre lines and no lane lines.
const std::array<LaneRow, 11>& LaneTable() {
    static const std::array<LaneRow, 11> table{{
        {},
        {},
        {{0.5}, {}},
        {{}, {0.33, 0.66}},
        {{0.25, 0.75}, {0.5}},
        {{0.2, 0.8}, {0.4, 0.6}},
        {{0.166, 0.33, 0.66, 0.83}, {0.5}},
        {{0.14, 0.286, 0.714, 0.857}, {0.43, 0.57}},
        {{0.125, 0.25, 0.375, 0.625, 0.75, 0.875}, {0.5}},
        {{0.11, 0.22, 0.33, 0.66, 0.77, 0.88}, {0.44, 0.55}},
        {{0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9}, {0.5}},
    }};
    return table;
}

// The four edges of the rounded cap at a free end whose edge points are a (edge A) and b (edge
// B): a to p1, p1 to p2, p2 to p3, p3 to b; the tip p2 lies half the band's width beyond the
// end, p1 and p3 at 45 degrees.
std::array<std::array<int16_t, 4>, 4> Cap(const WideSegment& s, bool end2) {
    const int16_t ax = end2 ? s.ax2 : s.ax1;
    const int16_t ay = end2 ? s.ay2 : s.ay1;
    const int16_t bx = end2 ? s.bx2 : s.bx1;
    const int16_t by = end2 ? s.by2 : s.by1;
    // d is half the distance between the two edge points, the band's half width at this end; m is
    // their midpoint, the end of the centre line.
    const double d = Tools::Distance(ax, ay, bx, by) / 2.0;
    const double mx = std::trunc(ax + 0.5 * (bx - ax));
    const double my = std::trunc(ay + 0.5 * (by - ay));
    const double a = Radians(s.angle);
    const double c = std::cos(a);
    const double n = std::sin(a);
    int16_t p1x, p1y, p2x, p2y, p3x, p3y;
    // At end 2 the cap bulges forward along the angle (cos, sin), at end 1 backward. Since the
    // normal (-sin, cos) points to edge A, p1 = m + 0.7 d (direction + normal) lies about d from m
    // at 45 degrees toward edge A, 0.7 being close to 1/sqrt 2; p3 lies the same way toward edge
    // B.
    if (end2) {
        p1x = T16(mx + 0.7 * d * (c - n));
        p1y = T16(my + 0.7 * d * (n + c));
        p2x = T16(mx + d * c);
        p2y = T16(my + d * n);
        p3x = T16(mx + 0.7 * d * (c + n));
        p3y = T16(my + 0.7 * d * (n - c));
    } else {
        p1x = T16(mx + 0.7 * d * (-c - n));
        p1y = T16(my + 0.7 * d * (c - n));
        p2x = T16(mx - d * c);
        p2y = T16(my - d * n);
        p3x = T16(mx + 0.7 * d * (n - c));
        p3y = T16(my + 0.7 * d * (-n - c));
    }
    return {{{ax, ay, p1x, p1y}, {p1x, p1y, p2x, p2y}, {p2x, p2y, p3x, p3y}, {p3x, p3y, bx, by}}};
}

}  // namespace

// input and everything reached through it must outlive the builder, which keeps only a reference;
// wide is copied into wide_.
WideStreetBuilder::WideStreetBuilder(CDC& dc, MapSet& set, const StreetPassInput& input,
                                     const TokenStyleRecord& wide, WideStreetProgress progress)
    : dc_(dc), set_(set), input_(input), wide_(wide), progress_(std::move(progress)) {}

// Style width in map units times pixels per map unit, truncated: wideWidth 20 with a pixel size of
// 0.5 units gives 40 pixels. Only meaningful after Run has set perUnitX_.
int WideStreetBuilder::WidthX(int type) const {
    return Tools::Trunc<int32_t>(input_.styles[static_cast<size_t>(type)].wideWidth * perUnitX_);
}

int WideStreetBuilder::WidthY(int type) const {
    return Tools::Trunc<int32_t>(input_.styles[static_cast<size_t>(type)].wideWidth * perUnitY_);
}

int16_t WideStreetBuilder::Run() {
    const MapRect window = input_.transform->GetWindow();
    // The width is taken in 64 bits so a window spanning most of the 32-bit range cannot overflow;
    // a window wider than the show range draws nothing and returns 0.
    if (int64_t{window.x2} - window.x1 > wide_.showRange) return 0;
    const PixelUnits units = input_.transform->PixelSize();
    perUnitX_ = 1.0 / units.ux;
    perUnitY_ = 1.0 / units.uy;
    segments_.clear();
    ends_.clear();
    segments_.reserve(kMaxSegments);
    ends_.reserve(kMaxEnds);

    // Pass 1 draws ground-level streets. Only when Collect saw an exit level other than 0 is the
    // whole pipeline rerun as pass 0 for elevated ones. A failed first pass returns 0 without
    // trying the second.
    pass_ = 1;
    elevatedSeen_ = 0;
    if (Pipeline() == 0) return 0;
    if (elevatedSeen_ == 0) return 1;
    pass_ = 0;
    segments_.clear();
    ends_.clear();
    return Pipeline();
}

// The order matters. Collapsing can create duplicates, so it precedes DropDuplicates. All
// removals, which swap the last segment into the gap, precede MakeEnds, whose ends hold indexes.
// Sorting puts ends at one point next to each other for JoinEnds and JoinCorners. JoinEnds clears
// the free flags that OffsetAll reads to decide which ends to extend.
int16_t WideStreetBuilder::Pipeline() {
    if (progress_.status) progress_.status(WideStatus::kWidening);
    if (Collect() == 0) return 0;
    CollapseShort();
    DropByLevel();
    if (DropDuplicates() == 0) return 0;
    MakeEnds();
    SortEnds();
    JoinEnds();
    if (OffsetAll() == 0) return 0;
    JoinCorners();
    Draw();
    return 1;
}

int16_t WideStreetBuilder::Collect() {
    const MapRect window = input_.transform->GetWindow();
    // Ends far outside the window would leave the 16-bit pixel range and wrap into stray
    // bands: each segment is first clipped to the window grown by twice the widest widened
    // width, far enough that neither a band, its joint nor its cap at a clipped end shows.
    int64_t widest = 0;
    for (const LineStyleRecord& style : input_.styles) {
        if (style.widened == 1)
            widest = std::max<int64_t>(widest, std::abs(int64_t{style.wideWidth}));
    }
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    // Clamped so the grown bounds stay representable as 32-bit coordinates when the window lies
    // near the limits.
    const auto grown = [&](int64_t v) { return static_cast<int32_t>(std::clamp(v, kLow, kHigh)); };
    const int32_t gx1 = grown(int64_t{window.x1} - 2 * widest);
    const int32_t gy1 = grown(int64_t{window.y1} - 2 * widest);
    const int32_t gx2 = grown(int64_t{window.x2} + 2 * widest);
    const int32_t gy2 = grown(int64_t{window.y2} + 2 * widest);

    int32_t index = -1;
    LineRecord line;
    LineRectIterator lines(index, line, window.x1, window.y1, window.x2, window.y2, set_);
    while (lines.Next() == 1) {
        if (!IsLineTypeShown(input_.styles, line.type, input_.drawMode, input_.windowWidth))
            continue;
        // Only segments crossing the real window are kept; the grown window is used only to clip
        // them below.
        if (Tools::SegmentIntersectsRect(window.x1, window.y1, window.x2, window.y2, line.x1,
                                         line.y1, line.x2, line.y2) == 0) {
            continue;
        }
        const int type = line.type;
        if (input_.styles[static_cast<size_t>(type)].widened != 1) continue;
        // Zero-length lines, and lines whose two ends land on one pixel, give no direction and are
        // skipped.
        if (line.x1 == line.x2 && line.y1 == line.y2) continue;
        int32_t x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
        if (Tools::ClipSegment(gx1, gy1, gx2, gy2, x1, y1, x2, y2) == 0) continue;
        const ScreenPoint p = input_.transform->WorldToScreenFixed(x1, y1);
        const ScreenPoint q = input_.transform->WorldToScreenFixed(x2, y2);
        if (p == q) continue;
        // Exit levels come from bits 12-13 and 14-15 of the line's flags; any nonzero one makes
        // Run add the elevated pass.
        const int level1 = static_cast<int>((line.flags >> 12) & 3u);
        const int level2 = static_cast<int>((line.flags >> 14) & 3u);
        if (level1 != 0 || level2 != 0) elevatedSeen_ = 1;
        // More than kMaxSegments widened segments abandons the whole draw with 0.
        if (segments_.size() >= kMaxSegments) return 0;
        WideSegment s;
        s.ax1 = s.bx1 = p.x;
        s.ay1 = s.by1 = p.y;
        s.ax2 = s.bx2 = q.x;
        s.ay2 = s.by2 = q.y;
        double dx = static_cast<double>(q.x) - p.x;
        if (dx == 0.0) dx = 0.000000001;
        // Twice the screen direction in degrees, y down: a step of (10, 10) is 45 degrees, stored
        // as 90; a vertical step gives plus or minus 180.
        s.angle =
            T16(2.0 * std::atan2(static_cast<double>(q.y) - p.y, dx) * 180.0 / std::numbers::pi);
        // Midpoint of the centre line, kept through the offset for CutRamp.
        s.mx = T16(p.x + 0.5 * (q.x - p.x));
        s.my = T16(p.y + 0.5 * (q.y - p.y));
        // Both ends start free; JoinEnds clears the flag of each end that meets another.
        s.flags = static_cast<uint16_t>(
            (type & WideSegment::kTypeMask) | WideSegment::kFree1 | WideSegment::kFree2 |
            (line.Traffic() << WideSegment::kTrafficShift) | (level1 << WideSegment::kLevel1Shift) |
            (level2 << WideSegment::kLevel2Shift));
        segments_.push_back(s);
    }
    return 1;
}

// Repeatedly takes the first segment shorter than 1.1 times its width, moves every other segment
// end at its less connected end onto its other end, and removes it. The scan restarts from the
// start because removal reorders the vector. Each round removes one segment, so the loop ends.
void WideStreetBuilder::CollapseShort() {
    for (;;) {
        size_t i = 0;
        for (; i < segments_.size(); ++i) {
            const WideSegment& s = segments_[i];
            if (Tools::Distance(s.ax1, s.ay1, s.ax2, s.ay2) < 1.1 * WidthX(s.Type())) break;
        }
        if (i == segments_.size()) return;
        const WideSegment s = segments_[i];
        // Counts the segments, s included, with an end at the point. On a tie end 1 is moved, so a
        // stub with c1 = 1 and c2 = 3 simply vanishes, as nothing else ends at its end 1.
        const auto endsAt = [&](int16_t x, int16_t y) {
            int count = 0;
            for (const WideSegment& o : segments_) {
                if ((o.ax1 == x && o.ay1 == y) || (o.ax2 == x && o.ay2 == y)) ++count;
            }
            return count;
        };
        const int c1 = endsAt(s.ax1, s.ay1);
        const int c2 = endsAt(s.ax2, s.ay2);
        int16_t fx, fy, tx, ty;
        if (c1 <= c2) {
            fx = s.ax1, fy = s.ay1, tx = s.ax2, ty = s.ay2;
        } else {
            fx = s.ax2, fy = s.ay2, tx = s.ax1, ty = s.ay1;
        }
        // Moved ends whose exit level equals s's other level take s's nonzero level: for a ramp
        // with levels 0 and 1, ends at level 0 become 1. When both levels of s are 0, nothing
        // changes.
        const int level = s.Level1() != 0 ? s.Level1() : s.Level2();
        const int other = s.Level1() != 0 ? s.Level2() : s.Level1();
        for (size_t k = 0; k < segments_.size(); ++k) {
            if (k == i) continue;
            WideSegment& o = segments_[k];
            if (o.ax1 == fx && o.ay1 == fy) {
                o.ax1 = o.bx1 = tx;
                o.ay1 = o.by1 = ty;
                if (o.Level1() == other) o.SetLevel1(level);
            } else if (o.ax2 == fx && o.ay2 == fy) {
                o.ax2 = o.bx2 = tx;
                o.ay2 = o.by2 = ty;
                if (o.Level2() == other) o.SetLevel2(level);
            }
        }
        // Swap with the last and pop: constant time, order not kept.
        segments_[i] = segments_.back();
        segments_.pop_back();
    }
}

void WideStreetBuilder::DropByLevel() {
    for (size_t i = 0; i < segments_.size();) {
        const WideSegment& s = segments_[i];
        // Pass 1 drops bands elevated at both ends, pass 0 bands at ground at both ends. Ramps,
        // with one end at 0, stay for both passes, and CutRamp draws the proper half in each.
        const bool drop = pass_ == 1 ? (s.Level1() != 0 && s.Level2() != 0)
                                     : (s.Level1() == 0 && s.Level2() == 0);
        if (drop) {
            segments_[i] = segments_.back();
            segments_.pop_back();
        } else {
            ++i;
        }
    }
}

// Keeps the first of any segments with the same two end points in either direction; an abort,
// polled per outer segment, stops with 0.
int16_t WideStreetBuilder::DropDuplicates() {
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (Aborted()) return 0;
        const WideSegment s = segments_[i];
        for (size_t k = i + 1; k < segments_.size();) {
            const WideSegment& o = segments_[k];
            const bool same = o.ax1 == s.ax1 && o.ay1 == s.ay1 && o.ax2 == s.ax2 && o.ay2 == s.ay2;
            const bool reverse =
                o.ax1 == s.ax2 && o.ay1 == s.ay2 && o.ax2 == s.ax1 && o.ay2 == s.ay1;
            if (same || reverse) {
                segments_[k] = segments_.back();
                segments_.pop_back();
            } else {
                ++k;
            }
        }
    }
    return 1;
}

void WideStreetBuilder::MakeEnds() {
    for (size_t i = 0; i < segments_.size(); ++i) {
        const WideSegment& s = segments_[i];
        const auto index = static_cast<uint16_t>(i & kEndIndexMask);
        // Pass 1 keeps only ends at exit level 0, pass 0 only elevated ends, so a ramp is joined
        // at its ground end in one pass and at its raised end in the other.
        const auto wanted = [&](int level) { return pass_ == 1 ? level == 0 : level != 0; };
        // With two ends per segment and at most 1500 segments, the 3000 cap is never reached.
        if (wanted(s.Level1()) && ends_.size() < kMaxEnds) {
            ends_.push_back({s.ax1, s.ay1, s.angle, index});
        }
        // The opposite direction, brought into (-360, 360] (twice the degrees).
        int direction = s.angle + 360;
        // End 2 leaves toward end 1: 90 (45 degrees) becomes 450, then -270; -90 becomes 270; 360
        // becomes 720, then 0.
        if (direction > 360) direction -= 720;
        if (wanted(s.Level2()) && ends_.size() < kMaxEnds) {
            ends_.push_back({s.ax2, s.ay2, static_cast<int16_t>(direction),
                             static_cast<uint16_t>(index | kEnd2Bit)});
        }
    }
}

void WideStreetBuilder::SortEnds() {
    // By point, then direction, so ends sharing a point form a run ordered around the junction by
    // angle.
    std::sort(ends_.begin(), ends_.end(), [](const WideEnd& a, const WideEnd& b) {
        if (a.y != b.y) return a.y < b.y;
        if (a.x != b.x) return a.x < b.x;
        return a.direction < b.direction;
    });
}

// Every end with an equal neighbour in the sorted list is joined, so all ends at a shared point
// lose their free flag. An end alone at its point keeps it and later gets a cap.
void WideStreetBuilder::JoinEnds() {
    const auto join = [&](const WideEnd& e) {
        WideSegment& s = segments_[e.ref & kEndIndexMask];
        s.flags = static_cast<uint16_t>(
            s.flags & ~((e.ref & kEnd2Bit) ? WideSegment::kFree2 : WideSegment::kFree1));
    };
    for (size_t i = 0; i + 1 < ends_.size(); ++i) {
        if (ends_[i].x == ends_[i + 1].x && ends_[i].y == ends_[i + 1].y) {
            join(ends_[i]);
            join(ends_[i + 1]);
        }
    }
}

int16_t WideStreetBuilder::OffsetAll() {
    for (WideSegment& s : segments_) {
        if (Aborted()) return 0;
        // Half the width across the band, and a full width (Y scale) of extension into joints.
        const double h = WidthX(s.Type()) * 0.5;
        const double e = WidthY(s.Type());
        const double a = Radians(s.angle);
        const double c = std::cos(a);
        const double n = std::sin(a);
        // Normal (-sin, cos) points to edge A: for angle 0, heading right with y down, edge A lies
        // h below the centre line and edge B h above.
        const double nx = -n;
        const double ny = c;
        double px = s.ax1, py = s.ay1, qx = s.ax2, qy = s.ay2;
        // A joined end reaches one width into the joint; JoinCorners cuts it back.
        if (!(s.flags & WideSegment::kFree1)) {
            px -= e * c;
            py -= e * n;
        }
        if (!(s.flags & WideSegment::kFree2)) {
            qx += e * c;
            qy += e * n;
        }
        // With h = 5 and angle 0, a free centre end at (100, 50) gives A (100, 55) and B (100,
        // 45).
        s.ax1 = T16(px + h * nx);
        s.ay1 = T16(py + h * ny);
        s.bx1 = T16(px - h * nx);
        s.by1 = T16(py - h * ny);
        s.ax2 = T16(qx + h * nx);
        s.ay2 = T16(qy + h * ny);
        s.bx2 = T16(qx - h * nx);
        s.by2 = T16(qy - h * ny);
    }
    return 1;
}

void WideStreetBuilder::JoinCorners() {
    size_t start = 0;
    // Each run of ends at one point is closed into a ring: ends a, b, c give corners (a, b), (b,
    // c), (c, a). Two ends give (a, b) and (b, a), the two sides of the joint; a single end gives
    // none.
    while (start < ends_.size()) {
        size_t stop = start + 1;
        while (stop < ends_.size() && ends_[stop].x == ends_[start].x &&
               ends_[stop].y == ends_[start].y) {
            ++stop;
        }
        for (size_t k = start; k + 1 < stop; ++k) JoinCorner(ends_[k], ends_[k + 1]);
        if (stop - start > 1) JoinCorner(ends_[stop - 1], ends_[start]);
        start = stop;
    }
}

void WideStreetBuilder::JoinCorner(const WideEnd& first, const WideEnd& second) {
    WideSegment& s = segments_[first.ref & kEndIndexMask];
    WideSegment& u = segments_[second.ref & kEndIndexMask];
    // The facing edges: the one of S to the right of the direction in which it leaves the
    // junction, the one of U to the left.
    const bool s2 = (first.ref & kEnd2Bit) != 0;
    const bool u2 = (second.ref & kEnd2Bit) != 0;
    // References, so the assignments below move the edge points of the segments themselves.
    int16_t& snx = s2 ? s.bx2 : s.ax1;
    int16_t& sny = s2 ? s.by2 : s.ay1;
    const int16_t sfx = s2 ? s.bx1 : s.ax2;
    const int16_t sfy = s2 ? s.by1 : s.ay2;
    int16_t& unx = u2 ? u.ax2 : u.bx1;
    int16_t& uny = u2 ? u.ay2 : u.by1;
    const int16_t ufx = u2 ? u.ax1 : u.bx2;
    const int16_t ufy = u2 ? u.ay1 : u.by2;
    int16_t x = 0;
    int16_t y = 0;
    // Moves both near edge points to where the two edges, taken from far point to near point,
    // cross; since both were extended into the joint, they normally overlap. If the call does not
    // return 1, the midpoint of the near points is used: (10, 0) and (20, 4) give (15, 2).
    if (Tools::IntersectSegments16(sfx, sfy, snx, sny, ufx, ufy, unx, uny, x, y, 1) != 1) {
        x = T16(snx + 0.5 * (unx - snx));
        y = T16(sny + 0.5 * (uny - sny));
    }
    snx = x;
    sny = y;
    unx = x;
    uny = y;
}

// A ramp is cut at the projections of its centre midpoint onto each edge. The half kept is the one
// whose end has the level drawn in this pass: in pass 1 the end at level 0, in pass 0 the raised
// end.
void WideStreetBuilder::CutRamp(WideSegment& s) const {
    if (s.Level1() == s.Level2()) return;
    int32_t fax = 0, fay = 0, fbx = 0, fby = 0;
    Tools::ProjectOnSegment(s.mx, s.my, s.ax1, s.ay1, s.ax2, s.ay2, fax, fay);
    Tools::ProjectOnSegment(s.mx, s.my, s.bx1, s.by1, s.bx2, s.by2, fbx, fby);
    const bool keepEnd1 = (pass_ == 1 && s.Level1() == 0) || (pass_ == 0 && s.Level1() != 0);
    if (keepEnd1) {
        s.ax2 = static_cast<int16_t>(fax);
        s.ay2 = static_cast<int16_t>(fay);
        s.bx2 = static_cast<int16_t>(fbx);
        s.by2 = static_cast<int16_t>(fby);
        // The cut end is neither free nor joined but closed, so the fill gets a straight edge
        // across it and no cap.
        s.flags = static_cast<uint16_t>((s.flags & ~WideSegment::kFree2) | WideSegment::kClosed2);
    } else {
        s.ax1 = static_cast<int16_t>(fax);
        s.ay1 = static_cast<int16_t>(fay);
        s.bx1 = static_cast<int16_t>(fbx);
        s.by1 = static_cast<int16_t>(fby);
        s.flags = static_cast<uint16_t>((s.flags & ~WideSegment::kFree1) | WideSegment::kClosed1);
    }
}

void WideStreetBuilder::DrawLanes(const WideSegment& s) {
    const LineStyleRecord& style = input_.styles[static_cast<size_t>(s.Type())];
    const int n = style.lanes;
    // Lanes are drawn only for 2 to 10 lanes and when the band is at least one pixel per lane
    // wide.
    if (n < 2 || n > 10 || WidthX(s.Type()) < n) return;
    // Point at fraction f from edge A to edge B at each end: f = 0.25 with A at (0, 0) and B at
    // (0, 8) gives (0, 2).
    const auto at = [&](double f, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
        x1 = T16(s.ax1 + f * (s.bx1 - s.ax1));
        y1 = T16(s.ay1 + f * (s.by1 - s.ay1));
        x2 = T16(s.ax2 + f * (s.bx2 - s.ax2));
        y2 = T16(s.ay2 + f * (s.by2 - s.ay2));
    };
    const LaneRow& row = LaneTable()[static_cast<size_t>(n)];
    LineStyleRecord work = style;
    // A copy, so the pattern set for lane lines leaves the style itself unchanged.
    work.SetPattern(5, 15, 0, 0, 0, 0);
    for (double f : row.lanes) {
        int16_t x1, y1, x2, y2;
        at(f, x1, y1, x2, y2);
        DrawStyledLine(dc_, work, x1, y1, x2, y2, wide_.color2, kNoColour, 1);
    }
    for (double f : row.centres) {
        int16_t x1, y1, x2, y2;
        at(f, x1, y1, x2, y2);
        DrawSolidLine(dc_, work, x1, y1, x2, y2, wide_.color3, 1);
    }
}

void WideStreetBuilder::Draw() {
    // Ramps are cut first, since the fill's edge count and the cap outlines read the flags CutRamp
    // changes.
    for (WideSegment& s : segments_) CutRamp(s);

    const ViewportRect viewport = input_.transform->GetViewport();
    // Cap outlines are clipped one pixel inside the viewport; the band edges are passed on
    // unclipped.
    const int32_t clipLeft = viewport.left + 1;
    const int32_t clipTop = viewport.top + 1;
    const int32_t clipRight = viewport.right - 1;
    const int32_t clipBottom = viewport.bottom - 1;

    // The fill: solid rows in colour 1 whatever the pattern code; a negative code or a kind
    // other than 0 draws none. The style's on byte does not switch it.
    if (wide_.kind == 0 && wide_.code >= 0) {
        // Two edges per band and four per free cap, plus 100 spare, capped at INT16_MAX: 10 bands
        // with 3 free ends ask for 132. A filler smaller than needed, or no input_.tokens, skips
        // the fill and reports kFillSkipped.
        size_t needed = 2 * segments_.size();
        for (const WideSegment& s : segments_) {
            if (s.flags & WideSegment::kFree1) needed += 4;
            if (s.flags & WideSegment::kFree2) needed += 4;
        }
        AreaFiller filler(static_cast<int16_t>(std::min<size_t>(needed + 100, INT16_MAX)));
        if (filler.Capacity() >= needed && input_.tokens) {
            filler.BeginWorldFill(*input_.transform, dc_, *input_.tokens, 0, 0, wide_.color1);
            for (const WideSegment& s : segments_) {
                filler.AddScreenEdgeAsWorld(s.ax1, s.ay1, s.ax2, s.ay2);
                filler.AddScreenEdgeAsWorld(s.bx1, s.by1, s.bx2, s.by2);
                if (s.flags & WideSegment::kClosed1) {
                    filler.AddScreenEdgeAsWorld(s.ax1, s.ay1, s.bx1, s.by1);
                }
                if (s.flags & WideSegment::kClosed2) {
                    filler.AddScreenEdgeAsWorld(s.ax2, s.ay2, s.bx2, s.by2);
                }
                for (int end = 0; end < 2; ++end) {
                    if (!(s.flags & (end == 0 ? WideSegment::kFree1 : WideSegment::kFree2)))
                        continue;
                    for (const auto& e : Cap(s, end == 1)) {
                        filler.AddScreenEdgeAsWorld(e[0], e[1], e[2], e[3]);
                    }
                }
            }
            filler.FillWorld();
        } else if (progress_.status) {
            progress_.status(WideStatus::kFillSkipped);
        }
    }

    for (const WideSegment& s : segments_) {
        const LineStyleRecord& style = input_.styles[static_cast<size_t>(s.Type())];
        const uint32_t code = s.Traffic();
        // Closed streets are outlined dashed in colours A and B, all others in colour A alone.
        if (code == LineRecord::TRAFFIC_CLOSED) {
            LineStyleRecord closed = style;
            closed.SetDash();
            DrawStyledLine(dc_, closed, s.ax1, s.ay1, s.ax2, s.ay2, style.colorA, style.colorB, 1);
            DrawStyledLine(dc_, closed, s.bx1, s.by1, s.bx2, s.by2, style.colorA, style.colorB, 1);
        } else {
            DrawStyledLine(dc_, style, s.ax1, s.ay1, s.ax2, s.ay2, style.colorA, kNoColour, 1);
            DrawStyledLine(dc_, style, s.bx1, s.by1, s.bx2, s.by2, style.colorA, kNoColour, 1);
        }
        if (wide_.laneLines == 1) DrawLanes(s);
        if (code == LineRecord::TRAFFIC_ONE_WAY_1_TO_2 ||
            code == LineRecord::TRAFFIC_ONE_WAY_2_TO_1) {
            // The one-way symbol is placed along edge B, converted back to map coordinates.
            const MapPoint p = input_.transform->ScreenToWorld(s.bx1, s.by1);
            const MapPoint q = input_.transform->ScreenToWorld(s.bx2, s.by2);
            DrawOneWayArrow(dc_, input_, p.x, p.y, q.x, q.y, code, 1);
        }
        // A band with a closed end, that is a cut ramp, gets no cap outline at either end, though
        // its free end was filled with a cap.
        if (s.flags & (WideSegment::kClosed1 | WideSegment::kClosed2)) continue;
        for (int end = 0; end < 2; ++end) {
            if (!(s.flags & (end == 0 ? WideSegment::kFree1 : WideSegment::kFree2))) continue;
            for (const auto& e : Cap(s, end == 1)) {
                int32_t x1 = e[0], y1 = e[1], x2 = e[2], y2 = e[3];
                if (Tools::ClipSegment(clipLeft, clipTop, clipRight, clipBottom, x1, y1, x2, y2) ==
                    0) {
                    continue;
                }
                DrawStyledLine(dc_, style, x1, y1, x2, y2, style.colorA, kNoColour, 1);
            }
        }
    }
}

int16_t DrawWideStreets(CDC& dc, MapSet& set, const StreetPassInput& input,
                        const TokenStyleRecord& wide, const WideStreetProgress& progress) {
    const bool any = std::any_of(input.styles.begin(), input.styles.end(),
                                 [](const LineStyleRecord& s) { return s.widened == 1; });
    // Nothing is widened: returns 0 without building anything.
    if (!any) return 0;
    WideStreetBuilder builder(dc, set, input, wide, progress);
    return builder.Run();
}
