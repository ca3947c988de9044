// The style records built from a text style, a symbol style and a line style: type labels,
// area fills, highway signs, the route style and the search-result style. All are parts of the
// project file: packed, little-endian, sizes and offsets fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "styles/colour_table.h"
#include "styles/line_style_record.h"
#include "styles/text_style_record.h"
#include "styles/token_style_record.h"

#pragma pack(push, 1)

// The label style of one point, street/line or area type.
struct TypeLabelEntry {
    static constexpr int kNameSize = 16;

    TextStyleRecord text;  // 0: style of the type's names
    char name[kNameSize];  // 66: the type's name in the options pages, NUL-terminated
    uint8_t followLine;    // 82: street/line types: names turn to the street's direction
    uint8_t reserved83;    // 83: 0

    // Text Init, follow line 1, byte 83 = 0; the name is kept.
    void Init(const ColorTable& colors, int32_t alwaysRange);
};

// The fill of one boundary (area) type.
struct AreaFillRecord {
    TokenStyleRecord fill;  // 0: pattern number or symbol code, colours, kind; on = filled
    uint8_t effect3d;       // 38: 3-D effect flag of the area fill
    uint8_t reserved39;     // 39: 0

    // Symbol Init, then colours 2 and 3 none, kind 0 (pattern), pattern 16, 3-D effect on.
    void Init(const ColorTable& colors, int32_t alwaysRange);
};

// One highway sign: the number written on it, its symbol, and the name prefix selecting it.
struct HighwaySignRecord {
    static constexpr int kPrefixSize = 16;

    TextStyleRecord text;      // 0
    TokenStyleRecord symbol;   // 66
    char prefix[kPrefixSize];  // 104: "I-", "US Hwy", ... NUL-terminated

    // Text and symbol Init with both show ranges `signRange` (50 miles or km in map units),
    // symbol colour 1 = colour 0, text size 15, prefix all zero.
    void Init(const ColorTable& colors, int32_t signRange);
};

// How the travel route is shown.
struct RouteStyleRecord {
    TextStyleRecord stopText;     // 0: stop names
    TokenStyleRecord stopSymbol;  // 66
    LineStyleRecord line;         // 104: the route line
    uint8_t routeShown;           // 152: set whenever a route is calculated
    uint8_t stopsShown;           // 153

    // Text and symbol Init, the line default (on, show range `alwaysRange`); line pattern 2, 10
    // at width 5 in colour 4 with colour 14 in the middle; stop symbol 20 in colours 14 and 4;
    // stop names in colour 14 on colour 4; route and stops shown.
    void Init(const ColorTable& colors, int32_t alwaysRange);
};

// How search results are drawn.
struct HighlightStyleRecord {
    TextStyleRecord pointText;     // 0: name of a single found point
    TokenStyleRecord pointSymbol;  // 66: symbol of a single found point
    LineStyleRecord line;          // 104: found lines
    uint32_t spareColor;           // 152: never read
    TokenStyleRecord multiSymbol;  // 156: symbol when the list holds several points

    // Bold names of size 15 in colour 10 on colour 13, centred vertically, at every width;
    // single-point symbol 5, size 12, colours 13 and 10; solid line of width 5 in colour 4
    // (both colours), not widened; spare colour 11; several-points symbol 7, size 6, colours
    // 13 and 10.
    void Init(const ColorTable& colors, int32_t alwaysRange);
};

#pragma pack(pop)

static_assert(sizeof(TypeLabelEntry) == 84);
static_assert(offsetof(TypeLabelEntry, name) == 66);
static_assert(offsetof(TypeLabelEntry, followLine) == 82);
static_assert(offsetof(TypeLabelEntry, reserved83) == 83);

static_assert(sizeof(AreaFillRecord) == 40);
static_assert(offsetof(AreaFillRecord, effect3d) == 38);
static_assert(offsetof(AreaFillRecord, reserved39) == 39);

static_assert(sizeof(HighwaySignRecord) == 120);
static_assert(offsetof(HighwaySignRecord, symbol) == 66);
static_assert(offsetof(HighwaySignRecord, prefix) == 104);

static_assert(sizeof(RouteStyleRecord) == 154);
static_assert(offsetof(RouteStyleRecord, stopSymbol) == 66);
static_assert(offsetof(RouteStyleRecord, line) == 104);
static_assert(offsetof(RouteStyleRecord, routeShown) == 152);
static_assert(offsetof(RouteStyleRecord, stopsShown) == 153);

static_assert(sizeof(HighlightStyleRecord) == 194);
static_assert(offsetof(HighlightStyleRecord, pointSymbol) == 66);
static_assert(offsetof(HighlightStyleRecord, line) == 104);
static_assert(offsetof(HighlightStyleRecord, spareColor) == 152);
static_assert(offsetof(HighlightStyleRecord, multiSymbol) == 156);
