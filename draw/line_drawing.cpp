/*
 * Draws map lines in their styles. A positive first pattern length gives dashes; otherwise the
 * pattern gives railroad crossties. Lines can be drawn in one or two colours, solid, or inverted
 * with R2_NOT. SegmentWalk supplies the points along a segment for both patterns. While printing
 * (g_Printing 1), dash and tie lengths are doubled.
 */
#include "draw/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "draw/drawing_state.h"
#include "draw/style_pen.h"

LineStyleRecord g_XorLineStyle = {};

namespace {

using platform::paint::CDC;

// The colour value that means "draw nothing" for that pass.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// A walk along a segment in steps measured on its major axis, stopping on the end point.
class SegmentWalk {
  public:
    SegmentWalk(int x1, int y1, int x2, int y2)
        : x1_(x1),
          y1_(y1),
          x2_(x2),
          y2_(y2),
          x_(x1),
          y_(y1),
          horizontal_(std::abs(y2 - y1) < std::abs(x2 - x1)) {}

    bool Horizontal() const { return horizontal_; }
    bool AtEnd() const { return x_ == x2_ && y_ == y2_; }
    double X() const { return x_; }
    double Y() const { return y_; }

    // The minor coordinate is worked out from the start point, not added up step by step, so it
    // does not drift: on (0,0)-(10,5), Step(4) gives (4,2), and a further Step(8) is clamped to
    // (10,5).
    void Step(double length) {
        if (horizontal_) {
            const int direction = x2_ > x1_ ? 1 : -1;
            const double nx = x_ + direction * length;
            if ((direction > 0 && nx >= x2_) || (direction < 0 && nx <= x2_)) {
                x_ = x2_;
                y_ = y2_;
                return;
            }
            x_ = nx;
            y_ = y1_ + (nx - x1_) * (y2_ - y1_) / static_cast<double>(x2_ - x1_);
        } else {
            const int direction = y2_ > y1_ ? 1 : -1;
            const double ny = y_ + direction * length;
            if ((direction > 0 && ny >= y2_) || (direction < 0 && ny <= y2_)) {
                x_ = x2_;
                y_ = y2_;
                return;
            }
            y_ = ny;
            x_ = x1_ + (ny - y1_) * (x2_ - x1_) / static_cast<double>(y2_ - y1_);
        }
    }

  private:
    int x1_, y1_, x2_, y2_;
    double x_, y_;
    bool horizontal_;
};

void Segment(CDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

void DrawDashes(CDC& dc, const int16_t pattern[6], int x1, int y1, int x2, int y2) {
    // A project file may hold negative lengths after P0; they count as 0, as SetPattern stores
    // them (a negative one would walk backwards or make the period 0).
    int p[6];
    p[0] = pattern[0];
    bool restZero = true;
    for (int i = 1; i < 6; ++i) {
        p[i] = std::max<int>(pattern[i], 0);
        if (p[i] != 0) restZero = false;
    }
    if (g_Printing == 1 && !restZero) {
        for (int& v : p) v *= 2;
    }
    // A negative P0 draws nothing, even when the rest of the pattern is zero.
    if (p[0] < 0) return;
    if (restZero) {
        Segment(dc, x1, y1, x2, y2);  // the solid line, whatever P0 holds
        return;
    }
    // Every round of the walk passes element 0; without a length there it never gets on.
    if (p[0] == 0) return;
    SegmentWalk walk(x1, y1, x2, y2);
    int element = 0;
    double step = p[0];
    if (walk.Horizontal()) {
        // Period is positive here because p[0] is. The phase keeps dashes in step with the x
        // position across joined segments: with {4,2,0,0,0,0} and x1 13, the phase is 1, so the
        // walk starts in element 0 with 3 left; with x1 -13, the phase is -1 and the first step is
        // 5.
        int period = 0;
        for (int v : p) period += v;
        const int phase = x1 % period;  // truncating: negative for negative x1
        int sum = 0;
        for (int i = 0; i < 6; ++i) {
            sum += p[i];
            if (sum >= phase) {
                element = i;
                step = sum - phase;
                break;
            }
        }
    }
    while (!walk.AtEnd()) {
        const double fromX = walk.X();
        const double fromY = walk.Y();
        walk.Step(step);
        // Even elements are dashes and odd elements are gaps; the integer casts truncate the
        // points.
        if (element % 2 == 0) {
            Segment(dc, static_cast<int>(fromX), static_cast<int>(fromY),
                    static_cast<int>(walk.X()), static_cast<int>(walk.Y()));
        }
        ++element;
        // A zero length ends the pattern early: with {4,2,0,...}, element 1 is followed by element
        // 0 again.
        if (element > 5 || p[element] == 0) element = 0;
        step = p[element];
    }
}

// Draws the rail, then a tie of 2×halfLength across the line every `spacing` pixels. Because the
// walk steps before drawing and the end point is skipped, no tie is drawn at either end.
void DrawRailroad(CDC& dc, int x1, int y1, int x2, int y2, int spacing, int halfLength) {
    Segment(dc, x1, y1, x2, y2);
    if (g_Printing == 1) {
        spacing *= 2;
        halfLength *= 2;
    }
    if (spacing < 1 || halfLength < 1) return;
    double angle;
    // A vertical line takes an angle of almost ±π/2 from atan2, with the sign following its
    // direction.
    if (x1 == x2) {
        angle = y1 > y2 ? std::atan2(-160000.0, 1.0) : std::atan2(160000.0, 1.0);
    } else {
        angle = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    }
    const double h = halfLength;
    // The tie's end offsets are rounded once, relative to x1,y1, and the same offsets are added at
    // each step point.
    const int endAx = static_cast<int>(x1 - h * std::sin(angle) + 0.5) - x1;
    const int endAy = static_cast<int>(y1 + h * std::cos(angle) + 0.5) - y1;
    const int endBx = static_cast<int>(x1 + h * std::sin(angle) + 0.5) - x1;
    const int endBy = static_cast<int>(y1 - h * std::cos(angle) + 0.5) - y1;
    SegmentWalk walk(x1, y1, x2, y2);
    while (!walk.AtEnd()) {
        walk.Step(spacing);
        if (walk.AtEnd()) break;
        const int x = static_cast<int>(walk.X());
        const int y = static_cast<int>(walk.Y());
        Segment(dc, x + endAx, y + endAy, x + endBx, y + endBy);
    }
}

// A P0 of 0 or less selects the railroad, with pattern[1] as the spacing and pattern[2] as the
// half length.
void DrawPattern(CDC& dc, const LineStyleRecord& style, int x1, int y1, int x2, int y2) {
    if (style.pattern[0] > 0) {
        DrawDashes(dc, style.pattern, x1, y1, x2, y2);
    } else {
        DrawRailroad(dc, x1, y1, x2, y2, style.pattern[1], style.pattern[2]);
    }
}

void DrawStyledLine(CDC& dc, const LineStyleRecord& style, int x1, int y1, int x2, int y2,
                    uint32_t colourA, uint32_t colourB, int width) {
    if (colourA == kNone) return;
    {
        StylePen pen(width, colourA);
        PenSelection selection(dc, pen.Pen());
        DrawPattern(dc, style, x1, y1, x2, y2);
    }
    // A 1-pixel pass in colourB is drawn over the wider line, but only when it differs from
    // colourA and the line is wider than 1.
    if (colourB != kNone && colourB != colourA && width > 1) {
        StylePen pen(1, colourB);
        PenSelection selection(dc, pen.Pen());
        DrawPattern(dc, style, x1, y1, x2, y2);
    }
}

void DrawSolidLine(CDC& dc, LineStyleRecord& style, int x1, int y1, int x2, int y2, uint32_t colour,
                   int width) {
    // The caller's style is changed by SetSolid before the colour check, so it changes even when
    // nothing is drawn.
    style.SetSolid();
    if (colour == kNone) return;
    StylePen pen(width, colour);
    PenSelection selection(dc, pen.Pen());
    DrawPattern(dc, style, x1, y1, x2, y2);
}

void DrawInvertedLine(CDC& dc, LineStyleRecord& style, int x1, int y1, int x2, int y2, int width) {
    // With R2_NOT, the pixels under the line are inverted whatever the pen colour, and drawing the
    // same line again restores them. The previous mode is put back afterwards.
    const int previous = dc.SetROP2(platform::paint::R2_NOT);
    DrawSolidLine(dc, style, x1, y1, x2, y2, 0, width);
    dc.SetROP2(previous);
}
