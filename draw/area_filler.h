// The scanline filler of areas: boundary fills in map units, the fills of wide streets (edges
// given in pixels, kept in map units), the closed parts of symbols in pixels, the point-in-area
// tests of boundaries, and the fill samples of the options pages.
//
// Rows are filled by the even-odd rule: the crossings of a row with the edges are sorted and
// every pair (first and second, third and fourth, ...) is one run. An edge end lying exactly on
// a row is taken one unit up first, so a vertex on a row counts once, and a horizontal edge
// never counts. A row may have any number of crossings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "draw/view_transform.h"
#include "platform/paint/dc.h"
#include "styles/composite_styles.h"

class MapSet;
class TokenTable;

// A hatch pattern: dashes of `dash` pixels with gaps of `gap` pixels (0: solid lines) on rows
// `spacing` pixels apart.
struct FillPattern {
    int16_t dash = 100;
    int16_t gap = 0;
    int16_t spacing = 1;
    bool valid = false;  // false for a code outside 0..131, which fills every row solid

    friend constexpr bool operator==(const FillPattern&, const FillPattern&) = default;
};

// Codes 0..3: solid rows every 1, 2, 4, 8 pixels. Codes 4..131 (c = code - 4): dash
// 2^((c >> 3) & 3), gap 2^((c >> 1) & 3), spacing 2^(((c >> 5) & 3) + 1), plus 1 for odd c.
[[nodiscard]] FillPattern DecodeFillPattern(int16_t code);

// One edge of an area: map units in the map modes, pixels in the screen mode.
struct FillEdge {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

class AreaFiller {
  public:
    // Symbol fills put a symbol every this many pixels, on rows this many pixels apart.
    static constexpr int kSymbolStep = 15;
    static constexpr int kSymbolSize = 5;
    // The number of area-fill types (styles 0..31).
    static constexpr int kAreaTypes = 32;

    // Room for `capacity` edges; an edge beyond it is not kept.
    explicit AreaFiller(int16_t capacity);

    // ---- Map units ----

    // A fill whose edges arrive in pixels and are kept in map units (wide streets): kind 1 is a
    // symbol fill with symbol `code`, any other kind hatch lines of pattern `code`; no 3-D
    // effect and no doubling while printing. Empties the edges.
    void BeginWorldFill(const ViewTransform& transform, platform::paint::CDC& dc,
                        TokenTable& tokens, uint16_t kind, int16_t code, uint32_t colour);
    // The fill of an area-fill style: its colour and kind, its symbol or pattern (the hatch
    // spacing doubled while printing), its 3-D effect. Empties the edges.
    void BeginAreaFill(const ViewTransform& transform, platform::paint::CDC& dc, TokenTable& tokens,
                       const AreaFillRecord& style);
    // Unless the colour is -1: both ends to map units (ViewTransform::ScreenToWorld), the
    // bounding box widened, the edge appended.
    void AddScreenEdgeAsWorld(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // An edge in map units, the bounding box widened; false when the filler is full.
    [[nodiscard]] bool AddWorldEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // ClipToWindow, then Fill when the area meets the window.
    void FillWorld();
    // False when the bounding box and the window do not overlap; else the box's y range is
    // limited to the window's.
    [[nodiscard]] bool ClipToWindow();
    // Fills the edges held (map units), rows `spacing` pixels apart (15 for symbols) from the
    // top of the bounding box down; each run is clipped to the window. Hatch rows are solid
    // from x1 + 1 to x2 (or dashed from x1), with a white pixel at x1 + 1 and a black one at
    // x2 + 1 when the 3-D effect is on. Nothing when the colour is -1.
    void Fill();

    // The boundary `name` of map `slot`, filled in the style of its area type (the name's
    // type byte, 0..31; another type is not drawn), with the lines that reach the window's y
    // range. "Street boundary is too large (%ld) \"%s\"." when its lines there are more than
    // the filler holds; nothing is drawn then.
    void FillBoundaryName(MapSet& set, const ViewTransform& transform, platform::paint::CDC& dc,
                          TokenTable& tokens, std::span<const AreaFillRecord, kAreaTypes> styles,
                          int32_t name, int16_t slot);
    // Selects the slot, reads the name and keeps, unclipped, each of its lines that reaches the
    // y band ymin..ymax; the bounding box becomes the name's. False when the name cannot be
    // read or the filler is full (with the error box).
    [[nodiscard]] bool LoadBoundary(MapSet& set, int32_t name, int16_t slot, int32_t ymin,
                                    int32_t ymax);

    // Whether the map point lies inside the boundary: inside its bounding box (edges
    // included) and strictly between an odd and the next crossing of its row. Loads only the
    // lines near the point's row.
    [[nodiscard]] bool IsPointInArea(MapSet& set, int32_t x, int32_t y, int32_t name, int16_t slot);
    // The same on all the boundary's lines, loaded only when `loaded` is below 1 (it is then
    // set to 1), so that many points are tested against one boundary.
    [[nodiscard]] bool IsPointInLoadedArea(MapSet& set, int32_t x, int32_t y, int32_t name,
                                           int16_t slot, int16_t& loaded);
    // The crossing test on the edges held.
    [[nodiscard]] bool IsPointInLoadedEdges(int32_t x, int32_t y) const;

    // ---- Pixels ----

    // A solid fill in pixels (every row), no 3-D effect, not a symbol fill; drawing limited to
    // the clip rectangle unless all four values are 0. Empties the edges.
    void BeginScreenFill(platform::paint::CDC& dc, uint32_t colour, int32_t clipLeft,
                         int32_t clipTop, int32_t clipRight, int32_t clipBottom);
    // Unless the colour is -1: the bounding box widened, the edge appended (dropped when the
    // filler is full).
    void AddScreenEdge(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // Fills the edges held (pixels): rows from the top of the bounding box + step while below
    // its bottom; runs solid from x1 + 1 to x2. Nothing when the colour is -1.
    void FillScreen();

    // The fill symbol at x from + 15, + 30, ... while x < x to - 15, in the fill colour at
    // size 5.
    void DrawSymbolRow(int32_t xFrom, int32_t y, int32_t xTo);

    // ---- Rows ----

    // Where edge `e` crosses the row, with an end on the row taken one unit up first; false
    // when it does not cross it.
    [[nodiscard]] static bool Crossing(FillEdge e, int32_t row, int32_t& x);
    // The crossings of the rows of one fill, taken one row after another in one direction (map
    // y down, or pixel y up): an edge is looked at only from the first row that reaches its y
    // range until the rows have passed it, so a row costs the edges beside it, not all of them.
    // Each row gives the same crossings as Crossing on every edge held, sorted.
    class RowEdges {
      public:
        RowEdges(const std::vector<FillEdge>& edges, bool downward);
        // Valid until the next call.
        [[nodiscard]] const std::vector<int32_t>& Crossings(int32_t row);

      private:
        static int32_t Top(const FillEdge& e) { return std::max(e.y1, e.y2); }
        static int32_t Bottom(const FillEdge& e) { return std::min(e.y1, e.y2); }

        const std::vector<FillEdge>& edges_;
        bool downward_;
        std::vector<uint32_t> order_;   // edge indexes in the order the rows reach them
        size_t next_ = 0;               // the first of order_ not yet reached
        std::vector<uint32_t> active_;  // reached and not yet passed
        std::vector<int32_t> crossings_;
        bool started_ = false;
        int32_t last_ = 0;
    };

    // What is held.
    [[nodiscard]] const std::vector<FillEdge>& Edges() const { return edges_; }
    [[nodiscard]] size_t Capacity() const { return capacity_; }
    // The bounding box: x0..x1, y0..y1.
    [[nodiscard]] MapRect Bounds() const { return {boxX0_, boxY0_, boxX1_, boxY1_}; }

  private:
    void Reset();
    [[nodiscard]] bool Append(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Widen(int32_t x, int32_t y);
    // The sorted crossings of the edges with the row at `row` (map units or pixels).
    [[nodiscard]] std::vector<int32_t> Crossings(int32_t row) const;
    // One run of a hatch or symbol row, in pixels.
    void DrawRun(int32_t x1, int32_t x2, int32_t y);

    platform::paint::CDC* dc_ = nullptr;
    std::vector<FillEdge> edges_;
    size_t capacity_ = 0;
    int32_t boxX0_ = 0;
    int32_t boxX1_ = 0;
    int32_t boxY0_ = 0;
    int32_t boxY1_ = 0;
    int32_t clipLeft_ = 0;
    int32_t clipTop_ = 0;
    int32_t clipRight_ = 0;
    int32_t clipBottom_ = 0;
    int16_t dash_ = 999;
    int16_t gap_ = 0;
    int16_t spacing_ = 1;
    int16_t symbolCode_ = 0;
    uint16_t kind_ = 0;
    uint32_t colour_ = 0;
    int16_t effect3d_ = 1;
    ViewTransform transform_;
    TokenTable* tokens_ = nullptr;
    bool anyEdge_ = false;  // the bounding box holds a point
};

// The filler of the closed parts of symbols: room for 50 edges per part; edges beyond are
// dropped and the part is filled from those held.
extern AreaFiller g_TokenFiller;

// A style sample in `rect`: the rectangle painted white (with the selected pen's outline),
// then, unless the colour is -1, the code is negative or the kind is not 0, the pattern's
// rows from rect.top every spacing pixels, in a width-1 pen of the colour, dashed by the
// pattern. Drawing is limited to `rect` meanwhile.
void DrawAreaFillSample(platform::paint::CDC& dc, int16_t code, uint16_t kind,
                        const platform::paint::CRect& rect, uint32_t colour);
