// The streets pass: every street and line of every open map that lies in the view's window,
// drawn with the pens and dash pattern of its type, closed streets dashed, one-way streets
// marked with the one-way symbol, and segments smaller than a pixel thinned out (QuickDraw).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "draw/style_pen.h"
#include "draw/view_transform.h"
#include "mapdata/line_record.h"
#include "platform/paint/dc.h"
#include "styles/line_style_record.h"
#include "styles/token_style_record.h"

class MapSet;
class TokenTable;

// The number of street and line types (styles 0..31).
inline constexpr int kLineTypes = 32;

// Segments that took the QuickDraw path since the program started; never reset, so which of two
// neighbouring tiny segments is drawn may change from one redraw to the next.
extern int32_t g_QuickDrawCount;

// Whether type `type` is drawn at a window `windowWidth` map units wide: draw mode 0 every type,
// 1 types 0, 1 and 2 only, any other mode by the type's on flag and show range. A type outside
// 0..31 is never drawn.
[[nodiscard]] bool IsLineTypeShown(std::span<const LineStyleRecord, kLineTypes> styles, int type,
                                   uint8_t drawMode, int64_t windowWidth);

// The 64 pens of one pass (pen A of type t: the type's pen width and colour A; pen B: width 1 and
// colour B, both by the pen rule) and the cache of the pen selected last. A pen is selected only
// when the cache names another one; the destructor puts back the pen that was selected before.
class StreetPens {
  public:
    enum Kind : int16_t { kNoPen = 0, kPenA = 1, kPenB = 2 };

    StreetPens(platform::paint::CDC* dc, std::span<const LineStyleRecord, kLineTypes> styles);
    ~StreetPens();
    StreetPens(const StreetPens&) = delete;
    StreetPens& operator=(const StreetPens&) = delete;

    // Selects pen `kind` of type `type` unless the cache already names it.
    void Select(int type, Kind kind);
    [[nodiscard]] int16_t CachedType() const { return type_; }
    [[nodiscard]] int16_t CachedKind() const { return kind_; }
    // How many times a pen was selected into the context.
    [[nodiscard]] int Selections() const { return selections_; }

  private:
    platform::paint::CDC* dc_;
    std::array<std::optional<StylePen>, kLineTypes> penA_;
    std::array<std::optional<StylePen>, kLineTypes> penB_;
    platform::paint::CPen* previous_ = nullptr;
    bool selectedAny_ = false;
    int16_t type_ = -1;
    int16_t kind_ = kNoPen;
    int selections_ = 0;
};

// What the streets pass draws with, besides the context and the map set.
struct StreetPassInput {
    const ViewTransform* transform = nullptr;
    std::span<const LineStyleRecord, kLineTypes> styles;
    TokenTable* tokens = nullptr;
    TokenStyleRecord oneWay{};  // the one-way symbol: code, size and three colours
    uint8_t drawMode = 2;       // 0 all types, 1 major types only, 2 by each type
    uint8_t quickDraw = 1;      // 1: segments smaller than a pixel are thinned out
    int64_t windowWidth = 0;    // width of the window at the last redraw (type visibility)
    bool wideDrawn = false;     // the wide-street pre-pass drew the types with the wide flag
};

// Calls made while the pass walks its records.
struct StreetPassProgress {
    // Before each record (the progress copy of the picture).
    std::function<void()> tick;
    // At each record number that is a multiple of 300: true ends the walk (Esc).
    std::function<bool()> abort;
};

// One segment (already clipped to the window) in the style of its type, with its pens from
// `pens`. QuickDraw: a segment smaller than `units` (the transform's PixelSize, taken once at the
// start of the pass) on both axes is a one-pixel line at end 1, every second one not drawn at
// all. Closed (code 0): the style's pen A dashed 5, 5. Codes 1..3: colour A in the type's
// pattern, then colour B along its middle (width above 1 only), and the one-way symbol on codes
// 1 and 2. A type outside 0..31 is not drawn.
void DrawStreetSegment(platform::paint::CDC& dc, const StreetPassInput& input,
                       const LineRecord& line, StreetPens& pens, PixelUnits units);

// The one-way symbol of code 1 or 2 at the middle of the segment (map units), six pixels to its
// left as seen from end 1 towards end 2, turned by the segment's direction (code 2) or that
// less 180 degrees (code 1). With `check` 1 nothing is drawn on a segment 40 pixels long or
// shorter; nothing on a segment without length.
void DrawOneWayArrow(platform::paint::CDC& dc, const StreetPassInput& input, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2, uint32_t code, int16_t check);

// The streets pass over every map of `set` that meets the window. A null context walks the
// records and draws nothing.
void DrawStreets(platform::paint::CDC* dc, MapSet& set, const StreetPassInput& input,
                 const StreetPassProgress& progress);
