/*
 * Draws the streets pass. DrawStreets walks the line records that meet the window, drops types
 * that are hidden or were already drawn by the wide pre-pass, and copies and clips each remaining
 * record. It then hands the record to DrawStreetSegment, which selects pens through one StreetPens
 * cache shared by the whole pass, draws the type's pattern, and adds the one-way symbol. The pens'
 * destructor restores the context's earlier pen when the pass returns, including after an abort.
 */
#include "draw/street_drawing.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "draw/line_drawing.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

using platform::paint::CDC;

// Odd counts draw their tiny segment and even counts skip it.
int32_t g_QuickDrawCount = 0;

namespace {

// A one-way symbol is drawn only on a visible part longer than this many pixels.
constexpr double kArrowMinimumLength = 40.0;
// Distance of the one-way symbol from the street, pixels.
constexpr int32_t kArrowOffsetPixels = 6;
// The Esc poll runs at record numbers that are multiples of this.
constexpr int32_t kAbortInterval = 300;

// A colour of a style that is not drawn.
constexpr uint32_t kNone = 0xFFFFFFFFu;

bool IsTypeIndex(int type) {
    return type >= 0 && type < kLineTypes;
}

}  // namespace

bool IsLineTypeShown(std::span<const LineStyleRecord, kLineTypes> styles, int type,
                     uint8_t drawMode, int64_t windowWidth) {
    if (!IsTypeIndex(type)) return false;
    if (drawMode == 0) return true;
    if (drawMode == 1) return type < 3;
    const LineStyleRecord& style = styles[static_cast<size_t>(type)];
    return style.on != 0 && windowWidth <= style.showRange;
}

// All 64 pens are created up front, even when the context is null.
StreetPens::StreetPens(CDC* dc, std::span<const LineStyleRecord, kLineTypes> styles) : dc_(dc) {
    for (size_t t = 0; t < kLineTypes; ++t) {
        // The styles are packed: their fields are passed as values.
        const int width = styles[t].penWidth;
        const uint32_t colourA = styles[t].colorA;
        const uint32_t colourB = styles[t].colorB;
        penA_[t].emplace(width, colourA);
        penB_[t].emplace(1, colourB);
    }
}

StreetPens::~StreetPens() {
    // Only the pen displaced by the first selection is put back, so the context never keeps one of
    // these pens after the pass.
    if (dc_ && selectedAny_) dc_->SelectObject(previous_);
}

void StreetPens::Select(int type, Kind kind) {
    if (!IsTypeIndex(type) || kind == kNoPen) return;
    if (type_ == type && kind_ == kind) return;
    type_ = static_cast<int16_t>(type);
    kind_ = kind;
    // With a null context the cache is still updated, but nothing is selected or counted.
    if (!dc_) return;
    auto& pens = kind == kPenA ? penA_ : penB_;
    platform::paint::CPen* before = dc_->SelectObject(&pens[static_cast<size_t>(type)]->Pen());
    if (!selectedAny_) {
        previous_ = before;
        selectedAny_ = true;
    }
    ++selections_;
}

void DrawOneWayArrow(CDC& dc, const StreetPassInput& input, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2, uint32_t code, int16_t check) {
    if (x1 == x2 && y1 == y2) return;
    const ViewTransform& t = *input.transform;
    if (check == 1) {
        const ScreenPoint a = t.WorldToScreenFixed(x1, y1);
        const ScreenPoint b = t.WorldToScreenFixed(x2, y2);
        if (Tools::Distance(a.x, a.y, b.x, b.y) <= kArrowMinimumLength) return;
    }
    const double direction = ViewTransform::SegmentAngle(x1, y1, x2, y2, 1);
    // Code 2 turns the symbol by the segment's direction, and code 1 by that direction less 180
    // degrees.
    const double angle = code == LineRecord::TRAFFIC_ONE_WAY_2_TO_1 ? direction : direction - 180.0;
    // Six pixels converted to map units through the horizontal pixel size.
    const double d = static_cast<double>(kArrowOffsetPixels) * t.PixelSize().ux;
    // Computed in double so that x2 - x1 cannot overflow int32_t.
    const double mx = std::trunc(x1 + 0.5 * (static_cast<double>(x2) - x1));
    const double my = std::trunc(y1 + 0.5 * (static_cast<double>(y2) - y1));
    const double radians = direction * std::numbers::pi / 180.0;
    // Offsets the midpoint by d along (-sin, cos), which is perpendicular to the segment's
    // direction (cos, sin).
    const auto px = static_cast<int32_t>(std::trunc(mx - std::sin(radians) * d));
    const auto py = static_cast<int32_t>(std::trunc(my + std::cos(radians) * d));
    const ScreenPoint p = t.WorldToScreenFixed(px, py);
    if (!input.tokens) return;
    input.tokens->DrawToken(dc, p.x, p.y, input.oneWay.code, input.oneWay.color1,
                            input.oneWay.color2, input.oneWay.color3,
                            static_cast<int16_t>(input.oneWay.size), angle, 0, 0);
}

void DrawStreetSegment(CDC& dc, const StreetPassInput& input, const LineRecord& line,
                       StreetPens& pens, PixelUnits units) {
    const int type = line.type;
    // The type indexes the 32 styles: another type is not drawn.
    if (!IsTypeIndex(type)) return;
    const LineStyleRecord& style = input.styles[static_cast<size_t>(type)];
    const ViewTransform& t = *input.transform;

    // The differences are taken in int64_t so that opposite extreme coordinates do not overflow. A
    // segment qualifies only when it is shorter than one pixel on both axes.
    if (input.quickDraw == 1 && std::abs(int64_t{line.x2} - line.x1) < units.ux &&
        std::abs(int64_t{line.y2} - line.y1) < units.uy) {
        ++g_QuickDrawCount;
        if (g_QuickDrawCount % 2 == 0) return;
        pens.Select(type, StreetPens::kPenA);
        const ScreenPoint s = t.WorldToScreenFixed(line.x1, line.y1);
        dc.MoveTo(s.x, s.y);
        // GDI leaves out the last pixel, so this sets exactly the one pixel at end 1.
        dc.LineTo(s.x + 1, s.y + 1);
        return;
    }

    const ScreenPoint a = t.WorldToScreenFixed(line.x1, line.y1);
    const ScreenPoint b = t.WorldToScreenFixed(line.x2, line.y2);
    const uint32_t code = line.Traffic();
    if (code == LineRecord::TRAFFIC_CLOSED) {
        // Dashes a copy, so the project style itself stays unchanged.
        LineStyleRecord closed = style;
        closed.SetDash();
        pens.Select(type, StreetPens::kPenA);
        DrawPattern(dc, closed, a.x, a.y, b.x, b.y);
        return;
    }
    // A colour A of -1 skips the first stroke only. The colour B stroke below is still tested on
    // its own.
    if (style.colorA != kNone) {
        pens.Select(type, StreetPens::kPenA);
        DrawPattern(dc, style, a.x, a.y, b.x, b.y);
    }
    if (style.colorB != style.colorA && style.colorB != kNone && style.penWidth > 1) {
        pens.Select(type, StreetPens::kPenB);
        DrawPattern(dc, style, a.x, a.y, b.x, b.y);
    }
    if (code == LineRecord::TRAFFIC_ONE_WAY_1_TO_2 || code == LineRecord::TRAFFIC_ONE_WAY_2_TO_1) {
        // The record was clipped to the window, so the symbol sits at the middle of the visible
        // part. With check 1, parts of 40 pixels or less get none.
        DrawOneWayArrow(dc, input, line.x1, line.y1, line.x2, line.y2, code, 1);
    }
}

void DrawStreets(CDC* dc, MapSet& set, const StreetPassInput& input,
                 const StreetPassProgress& progress) {
    const MapRect window = input.transform->GetWindow();
    // The QuickDraw thresholds, for the whole pass.
    const PixelUnits units = input.transform->PixelSize();
    StreetPens pens(dc, input.styles);
    // Starts at -1. The abort poll tests it against multiples of 300.
    int32_t index = -1;
    LineRecord line;
    LineRectIterator lines(index, window.x1, window.y1, window.x2, window.y2, set);
    while (const LineRecord* next = lines.NextInPlace()) {
        // Only a record that is drawn is copied (the clip rewrites its ends), and before the
        // progress calls: the messages they dispatch may read the map.
        const int type = next->type;
        const bool drawn =
            IsLineTypeShown(input.styles, type, input.drawMode, input.windowWidth) &&
            !(input.wideDrawn && input.styles[static_cast<size_t>(type)].widened == 1);
        if (drawn) line = *next;
        if (progress.tick) progress.tick();
        // The poll runs for hidden records too. Breaking out leaves the pen restore to the
        // destructor.
        if (index % kAbortInterval == 0 && progress.abort && progress.abort()) break;
        // A clip result of 0 means nothing of the segment lies in the window.
        if (!drawn || line.ClipTo(window) == 0) continue;
        // Without a context the walk still copies, clips and ticks, but draws nothing.
        if (dc) DrawStreetSegment(*dc, input, line, pens, units);
    }
}
