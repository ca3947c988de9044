/*
 * Scanline-fills areas held as a list of edges with a bounding box, either in map units or in
 * pixels. A Begin call (BeginWorldFill, BeginAreaFill or BeginScreenFill) sets the device context,
 * colour and pattern and empties the edges. Add calls or LoadBoundary then append edges up to the
 * capacity, widening the box as they go. Fill (map units) and FillScreen (pixels) walk the rows
 * through RowEdges, pair each row's sorted crossings into runs and pass each run to DrawRun, which
 * draws a hatch line or a row of symbols. The point-in-area tests reuse the loaded edges and box
 * through the const Crossings, so every fill or test must start from a Begin call or a load.
 */
#include "draw/area_filler.h"

#include <algorithm>

#include "draw/drawing_state.h"
#include "draw/line_drawing.h"
#include "draw/style_pen.h"
#include "draw/symbols/token_table.h"
#include "mapdata/line_record.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

// Holds at most 50 edges: Append refuses the 51st, so a larger part is filled from its first 50.
AreaFiller g_TokenFiller(50);

namespace {

using platform::paint::CDC;
using platform::paint::CPen;
using platform::paint::CRect;

// The colour value meaning no colour. A fill in it draws nothing, and DrawSymbolRow passes it for
// the second and third colours of its symbols.
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr uint32_t kBlack = 0x00000000u;
// The y band that holds every line of a boundary, and the x range of the band.
constexpr int32_t kBandTop = 2147483600;

// Exponents here are 0..4 (codes 0..3, and two-bit fields plus one), so results 1..16 fit in
// int16_t.
int16_t PowerOfTwo(int exponent) {
    return static_cast<int16_t>(1 << exponent);
}

}  // namespace

// Example: code 45 gives c = 41 (binary 101001): dash 2^((41>>3)&3) = 2, gap 2^((41>>1)&3) = 1,
// and spacing 2^(((41>>5)&3) + 1) = 4, plus 1 for odd c, so 5. Code 131 gives dash 8, gap 8,
// spacing 17.
FillPattern DecodeFillPattern(int16_t code) {
    FillPattern pattern;
    // Out of range, the defaults stay (dash 100, gap 0, spacing 1) with valid false, so the caller
    // gets a solid fill of every row.
    if (code < 0 || code > 131) return pattern;
    pattern.valid = true;
    // Codes 0..3 keep gap 0, which DrawRun draws as solid lines; code 2 gives rows 4 pixels apart.
    if (code <= 3) {
        pattern.spacing = PowerOfTwo(code);
        return pattern;
    }
    // Every field here is at least 1, so codes 4..131 are always dashed, since gap is above 0.
    const int c = code - 4;
    pattern.dash = PowerOfTwo((c >> 3) & 3);
    pattern.gap = PowerOfTwo((c >> 1) & 3);
    pattern.spacing = static_cast<int16_t>(PowerOfTwo(((c >> 5) & 3) + 1) + (c & 1));
    return pattern;
}

// A negative capacity becomes 0, and Append then refuses every edge. Reserving up front means
// appends within the capacity never reallocate the vector.
AreaFiller::AreaFiller(int16_t capacity) : capacity_(capacity > 0 ? capacity : 0) {
    edges_.reserve(capacity_);
}

// Setting anyEdge_ to false makes the next Widen start the box at its own point rather than merge
// it with the zeros set here.
void AreaFiller::Reset() {
    edges_.clear();
    boxX0_ = boxX1_ = boxY0_ = boxY1_ = 0;
    anyEdge_ = false;
}

void AreaFiller::Widen(int32_t x, int32_t y) {
    if (!anyEdge_) {
        boxX0_ = boxX1_ = x;
        boxY0_ = boxY1_ = y;
        anyEdge_ = true;
        return;
    }
    boxX0_ = std::min(boxX0_, x);
    boxX1_ = std::max(boxX1_, x);
    boxY0_ = std::min(boxY0_, y);
    boxY1_ = std::max(boxY1_, y);
}

// The size check keeps at most capacity_ edges; false tells the caller the edge was dropped.
bool AreaFiller::Append(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (edges_.size() >= capacity_) return false;
    edges_.push_back({x1, y1, x2, y2});
    return true;
}

// ---- Map units ----

void AreaFiller::BeginWorldFill(const ViewTransform& transform, CDC& dc, TokenTable& tokens,
                                uint16_t kind, int16_t code, uint32_t colour) {
    // The transform is copied into the member, so later changes to the caller's transform do not
    // reach this fill. dc and tokens are kept as pointers and must outlive it.
    transform_ = transform;
    dc_ = &dc;
    tokens_ = &tokens;
    Reset();
    kind_ = kind;
    colour_ = colour;
    effect3d_ = 0;
    // The clip rectangle is read only by FillScreen, where all zeros means no clip.
    clipLeft_ = clipTop_ = clipRight_ = clipBottom_ = 0;
    // A symbol fill leaves dash_, gap_ and spacing_ as they were, because Fill and DrawRun do not
    // read them for kind 1.
    if (kind_ == 1) {
        symbolCode_ = code;
    } else {
        const FillPattern pattern = DecodeFillPattern(code);
        dash_ = pattern.dash;
        gap_ = pattern.gap;
        spacing_ = pattern.spacing;
    }
}

void AreaFiller::BeginAreaFill(const ViewTransform& transform, CDC& dc, TokenTable& tokens,
                               const AreaFillRecord& style) {
    BeginWorldFill(transform, dc, tokens, style.fill.kind, style.fill.code, style.fill.color1);
    // This is set after BeginWorldFill, which zeroes it.
    effect3d_ = style.effect3d;
    // Printing doubles only the hatch spacing, so 4 pixels become 8; symbol rows keep kSymbolStep.
    if (kind_ != 1 && g_Printing == 1) spacing_ = static_cast<int16_t>(spacing_ * 2);
}

void AreaFiller::AddScreenEdgeAsWorld(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // With no colour the edge is not kept at all, and Fill would draw nothing anyway.
    if (colour_ == kNone) return;
    const MapPoint a = transform_.ScreenToWorld(x1, y1);
    const MapPoint b = transform_.ScreenToWorld(x2, y2);
    (void)AddWorldEdge(a.x, a.y, b.x, b.y);
}

// The box is widened only for an appended edge, so a dropped edge never enlarges the rows Fill
// walks.
bool AreaFiller::AddWorldEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!Append(x1, y1, x2, y2)) return false;
    Widen(x1, y1);
    Widen(x2, y2);
    return true;
}

void AreaFiller::FillWorld() {
    if (ClipToWindow()) Fill();
}

bool AreaFiller::ClipToWindow() {
    const MapRect window = transform_.GetWindow();
    if (boxX1_ < window.x1 || boxX0_ > window.x2 || boxY1_ < window.y1 || boxY0_ > window.y2) {
        return false;
    }
    boxY0_ = std::max(boxY0_, window.y1);
    boxY1_ = std::min(boxY1_, window.y2);
    return true;
}

// Walks every held edge, unlike RowEdges, which suits the single row of a point test.
std::vector<int32_t> AreaFiller::Crossings(int32_t row) const {
    // Growable: a row may cross any number of edges (a fixed count would drop crossings and
    // pair the rest wrongly, so that runs leak out of the area).
    std::vector<int32_t> crossings;
    for (const FillEdge& e : edges_) {
        int32_t x = 0;
        if (Crossing(e, row, x)) crossings.push_back(x);
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

// e is a copy, so the shifted ends never change the held edge. Example: edges (0,0)-(5,10) and
// (5,10)-(10,20) at row 10 become 0..11, which crosses, and 11..20, which does not, so the shared
// vertex counts once. A horizontal edge has equal y ends before or after the shift and is skipped.
bool AreaFiller::Crossing(FillEdge e, int32_t row, int32_t& x) {
    if (e.y1 == row) ++e.y1;
    if (e.y2 == row) ++e.y2;
    if (e.y1 == e.y2) return false;
    return Tools::XAtY(row, e.x1, e.y1, e.x2, e.y2, x) == 1;
}

// edges_ is a reference, so the vector must outlive this walk and must not change while it runs.
AreaFiller::RowEdges::RowEdges(const std::vector<FillEdge>& edges, bool downward)
    : edges_(edges), downward_(downward) {
    order_.resize(edges.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    // In the order the rows reach them: by the top of their y range going down, by its bottom
    // going up.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        // Downward sorts by descending top and upward by ascending bottom, so next_ only ever
        // moves forward.
        return downward_ ? Top(edges_[a]) > Top(edges_[b]) : Bottom(edges_[a]) < Bottom(edges_[b]);
    });
}

const std::vector<int32_t>& AreaFiller::RowEdges::Crossings(int32_t row) {
    // A row against the direction starts the walk again (the rows of a fill never do).
    if (started_ && (downward_ ? row > last_ : row < last_)) {
        // next_ and active_ describe rows already passed, so a row taken back against the
        // direction would miss edges already dropped from active_.
        next_ = 0;
        active_.clear();
    }
    started_ = true;
    last_ = row;
    // Example, downward: edge A spans y 50..100 and B spans 20..80. Row 90 adds only A, row 60
    // adds B, and row 40 drops A because its bottom 50 lies above the row.
    while (next_ < order_.size() &&
           (downward_ ? Top(edges_[order_[next_]]) >= row : Bottom(edges_[order_[next_]]) <= row)) {
        active_.push_back(order_[next_++]);
    }
    crossings_.clear();
    for (size_t i = 0; i < active_.size();) {
        const FillEdge& e = edges_[active_[i]];
        // Past the row: no later row reaches it either.
        if (downward_ ? Bottom(e) > row : Top(e) < row) {
            // Swap with the last entry and pop: the order of active_ does not matter, because the
            // crossings are sorted below.
            active_[i] = active_.back();
            active_.pop_back();
            continue;
        }
        int32_t x = 0;
        // An edge whose lower end lies exactly on the row stays active, but after Crossing's
        // one-unit shift it gives no crossing.
        if (Crossing(e, row, x)) crossings_.push_back(x);
        ++i;
    }
    std::sort(crossings_.begin(), crossings_.end());
    return crossings_;
}

void AreaFiller::DrawRun(int32_t x1, int32_t x2, int32_t y) {
    if (kind_ == 1) {
        DrawSymbolRow(x1, y, x2);
        return;
    }
    // Both ends of a solid run are moved one pixel right, the same x + 1 at which Fill sets the
    // 3-D pixels.
    if (gap_ == 0) {
        dc_->MoveTo(x1 + 1, y);
        dc_->LineTo(x2 + 1, y);
    } else {
        const int16_t pattern[6] = {dash_, gap_, 0, 0, 0, 0};
        DrawDashes(*dc_, pattern, x1, y, x2, y);
    }
}

// Works in screen rows stepPixels apart, from the screen row one step above the box top down to
// the row of the box bottom, which is excluded.
void AreaFiller::Fill() {
    if (colour_ == kNone || !dc_) return;
    StylePen fillPen(1, colour_);
    const PixelUnits units = transform_.PixelSize();
    // A spacing_ below 1 still steps one pixel, so the loop always advances.
    const int stepPixels = kind_ == 1 ? kSymbolStep : std::max<int>(spacing_, 1);
    // The 64-bit product keeps uy times the step from wrapping. Example: 10 map units per pixel
    // and spacing 2 give stepUnits 20.
    const int64_t stepUnits = int64_t{units.uy} * stepPixels;
    // Rows are taken at the window's left edge: x plays no part in them, and a point of the
    // window keeps the fixed-point product within 32 bits.
    const MapRect window = transform_.GetWindow();
    // The cap at kBandTop keeps the step added to a box top near the int32 limit in range.
    // Example: boxY1_ 1000 with stepUnits 20 starts at 1020.
    const int32_t firstY =
        static_cast<int32_t>(std::min<int64_t>(int64_t{boxY1_} + stepUnits, kBandTop));
    const int first = transform_.WorldToScreenFixed(window.x1, firstY).y;
    const int last = transform_.WorldToScreenFixed(window.x1, boxY0_).y;
    // Each row is taken at the map y that the fixed-point path draws on it and filled on that
    // row. (The map y of the row's pixel through ScreenToWorld, taken back through the
    // fixed-point path, may give the row below: that row was filled twice and the one above
    // never.)
    RowEdges rows(edges_, true);
    // Screen y grows from first to last, so map y falls from row to row, as the downward RowEdges
    // needs.
    for (int r = first; r < last; r += stepPixels) {
        const int32_t y = transform_.RowToWorldFixed(static_cast<int16_t>(r));
        const std::vector<int32_t>& crossings = rows.Crossings(y);
        // The fixed-point path may put the window's top or bottom edge a row inside it, so the
        // map y of an edge row may lie just outside the window: the runs are clipped across.
        const int32_t inside = std::clamp(y, window.y1, window.y2);
        // Even-odd pairing: crossings 10, 30, 50 and 70 give runs 10..30 and 50..70, and an odd
        // last crossing is left unpaired.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int32_t ax = crossings[i], ay = inside, bx = crossings[i + 1], by = inside;
            // ClipSegment trims the run to the window's x range and returns 0 when none of it is
            // inside.
            if (Tools::ClipSegment(window.x1, window.y1, window.x2, window.y2, ax, ay, bx, by) ==
                0) {
                continue;
            }
            const ScreenPoint a = transform_.WorldToScreenFixed(ax, ay);
            const ScreenPoint b = transform_.WorldToScreenFixed(bx, by);
            {
                // The pen selection is scoped to the run, so the 3-D pixels below are set after it
                // ends.
                PenSelection selection(*dc_, fillPen.Pen());
                DrawRun(a.x, b.x, r);
            }
            // The 3-D effect marks each hatch run's left end white and its right end black.
            if (kind_ != 1 && effect3d_ == 1) {
                dc_->SetPixel(a.x + 1, r, kWhite);
                dc_->SetPixel(b.x + 1, r, kBlack);
            }
        }
    }
}

// The area type is read from the name before the fill begins; LoadBoundary then selects the slot
// and reads the name again for its lines and box.
void AreaFiller::FillBoundaryName(MapSet& set, const ViewTransform& transform, CDC& dc,
                                  TokenTable& tokens,
                                  std::span<const AreaFillRecord, kAreaTypes> styles, int32_t name,
                                  int16_t slot) {
    if (set.SelectMap(slot) != 1) return;
    NameRecord record;
    if (set.Mp3().ReadCached(name, record) != 1) return;
    // The area type indexes the styles: a type outside them is not drawn.
    const int type = static_cast<int8_t>(record.reserved);
    if (type < 0 || type >= kAreaTypes) return;
    BeginAreaFill(transform, dc, tokens, styles[type]);
    const MapRect window = transform_.GetWindow();
    // A failure, whether an unreadable name or too many lines (after the error box), leaves the
    // fill undrawn.
    if (!LoadBoundary(set, name, slot, window.y1, window.y2)) return;
    if (!ClipToWindow()) return;
    Fill();
}

// Clears only the edges. The box is replaced by the name record's extent rather than built from
// the loaded lines.
bool AreaFiller::LoadBoundary(MapSet& set, int32_t name, int16_t slot, int32_t ymin, int32_t ymax) {
    if (set.SelectMap(slot) != 1) return false;
    NameRecord record;
    if (set.Mp3().ReadCached(name, record) != 1) return false;
    edges_.clear();
    LineRecord line;
    NameLineIterator lines(name, line, set, ymin, ymax);
    for (int32_t i = lines.Next(); i != -1; i = lines.Next()) {
        // The test rectangle spans x 0..kBandTop and the y band ymin..ymax. A kept line stays
        // whole, so its crossings fall at their true x.
        if (Tools::SegmentIntersectsRect(0, ymin, kBandTop, ymax, line.x1, line.y1, line.x2,
                                         line.y2) == 0) {
            continue;
        }
        // On overflow the edges appended so far stay, the error box shows their count and the
        // name, and false means nothing may be filled.
        if (!Append(line.x1, line.y1, line.x2, line.y2)) {
            ErrorBox(
                texts::StreetBoundaryTooLarge(static_cast<int32_t>(edges_.size()), record.Text()));
            return false;
        }
    }
    boxX0_ = record.minX;
    boxY0_ = record.minY;
    boxX1_ = record.maxX;
    boxY1_ = record.maxY;
    anyEdge_ = true;
    return true;
}

// Example: with crossings 10, 30, 50 and 70 on row y, x 20 and x 60 are inside, 40 is outside, and
// 30, which lies on an edge, counts as outside.
bool AreaFiller::IsPointInLoadedEdges(int32_t x, int32_t y) const {
    if (Tools::PointInRect(x, y, boxX0_, boxY0_, boxX1_, boxY1_) == 0) return false;
    const std::vector<int32_t> crossings = Crossings(y);
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i] < x && x < crossings[i + 1]) return true;
    }
    return false;
}

// The record's box rejects far points before any line is read.
bool AreaFiller::IsPointInArea(MapSet& set, int32_t x, int32_t y, int32_t name, int16_t slot) {
    if (set.SelectMap(slot) != 1) return false;
    NameRecord record;
    if (set.Mp3().ReadCached(name, record) != 1) return false;
    if (Tools::PointInRect(x, y, record.minX, record.minY, record.maxX, record.maxY) == 0) {
        return false;
    }
    // Only lines that reach the band y - 1..y + 1 are loaded, which includes every line that can
    // cross row y.
    if (!LoadBoundary(set, name, slot, y - 1, y + 1)) return false;
    return IsPointInLoadedEdges(x, y);
}

bool AreaFiller::IsPointInLoadedArea(MapSet& set, int32_t x, int32_t y, int32_t name, int16_t slot,
                                     int16_t& loaded) {
    // The filler does not record which name it holds, so the caller must set loaded below 1
    // whenever the name or the slot changes.
    if (loaded < 1) {
        // The y band 0..kBandTop takes the name's lines whatever their y within it, so later
        // points can be tested against the same edges.
        if (!LoadBoundary(set, name, slot, 0, kBandTop)) return false;
        loaded = 1;
    }
    return IsPointInLoadedEdges(x, y);
}

// ---- Pixels ----

void AreaFiller::BeginScreenFill(CDC& dc, uint32_t colour, int32_t clipLeft, int32_t clipTop,
                                 int32_t clipRight, int32_t clipBottom) {
    // No transform or token table is set: FillScreen works in pixels, and kind 0 never draws
    // symbols.
    dc_ = &dc;
    Reset();
    colour_ = colour;
    clipLeft_ = clipLeft;
    clipTop_ = clipTop;
    clipRight_ = clipRight;
    clipBottom_ = clipBottom;
    // Code 0 decodes to gap 0 and spacing 1, which means solid lines on every row.
    const FillPattern solid = DecodeFillPattern(0);
    dash_ = solid.dash;
    gap_ = solid.gap;
    spacing_ = solid.spacing;
    effect3d_ = 0;
    kind_ = 0;
}

// Pixels are stored as they come, with no conversion. An edge past the capacity is dropped without
// telling the caller, and the box is widened only for a kept edge.
void AreaFiller::AddScreenEdge(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (colour_ == kNone) return;
    if (!Append(x1, y1, x2, y2)) return;
    Widen(x1, y1);
    Widen(x2, y2);
}

void AreaFiller::FillScreen() {
    if (colour_ == kNone || !dc_ || edges_.empty()) return;
    StylePen fillPen(1, colour_);
    // One pen selection serves every run of this fill.
    PenSelection selection(*dc_, fillPen.Pen());
    const int step = kind_ == 1 ? kSymbolStep : std::max<int>(spacing_, 1);
    const bool clipped = clipLeft_ != 0 || clipTop_ != 0 || clipRight_ != 0 || clipBottom_ != 0;
    // Upward: pixel y grows from row to row, so edges are reached by their bottom.
    RowEdges rows(edges_, false);
    // Example: a box at y 10..14 with step 1 gives rows 11, 12 and 13; the box's top and bottom
    // rows are not filled.
    for (int32_t y = boxY0_ + step; y < boxY1_; y += step) {
        const std::vector<int32_t>& crossings = rows.Crossings(y);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int32_t ax = crossings[i], ay = y, bx = crossings[i + 1], by = y;
            // min and max make the clip rectangle work whichever pair of corners was given.
            if (clipped &&
                Tools::ClipSegment(std::min(clipLeft_, clipRight_), std::min(clipTop_, clipBottom_),
                                   std::max(clipLeft_, clipRight_), std::max(clipTop_, clipBottom_),
                                   ax, ay, bx, by) == 0) {
                continue;
            }
            DrawRun(ax, bx, y);
        }
    }
}

// Example: a run from 0 to 60 gets symbols at 15 and 30, since 45 is not below 45. A run of 30
// pixels or less gets none.
void AreaFiller::DrawSymbolRow(int32_t xFrom, int32_t y, int32_t xTo) {
    if (!tokens_ || !dc_) return;
    for (int32_t x = xFrom + kSymbolStep; x < xTo - kSymbolStep; x += kSymbolStep) {
        tokens_->DrawToken(*dc_, static_cast<int16_t>(x), static_cast<int16_t>(y), symbolCode_,
                           colour_, kNone, kNone, kSymbolSize, 0.0, 0, 0);
    }
}

void DrawAreaFillSample(CDC& dc, int16_t code, uint16_t kind, const CRect& rect, uint32_t colour) {
    dc.SelectClipRect(rect);
    dc.SelectStockObject(platform::paint::WHITE_BRUSH);
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    // Only hatch patterns (kind 0) are drawn as a sample. Other kinds, negative codes and no
    // colour leave the rectangle white, and so do codes above 131, which decode as invalid.
    if (colour != kNone && code >= 0 && kind == 0) {
        const FillPattern pattern = DecodeFillPattern(code);
        if (pattern.valid) {
            StylePen pen(1, colour);
            PenSelection selection(dc, pen.Pen());
            const int16_t dashes[6] = {pattern.dash, pattern.gap, 0, 0, 0, 0};
            // Example: code 2 (spacing 4) draws rows at top, top + 4, top + 8 and so on while they
            // stay above rect.bottom.
            for (int y = rect.top; y < rect.bottom; y += pattern.spacing) {
                DrawDashes(dc, dashes, rect.left, y, rect.right, y);
            }
        }
    }
    dc.SelectClipNone();
}
