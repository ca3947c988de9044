/*
 * Holds the default street/line, point and area rows and the highway-sign rows as constexpr data,
 * and hands out one row per type number. Street types past the 19 named rows share one unnamed
 * row. Point types past the 16 named rows share another, while entry 64 has a row of its own. Area
 * rows are built by value on each call, with only types 0 and 1 named and on. None of the lookups
 * checks its argument, so callers must keep to the ranges given in the header.
 */
#include "styles/style_default_tables.h"

namespace {

// Short alias so that the rows stay readable; it is the no-colour index, -1.
constexpr int8_t N = kNoColorIndex;

// The pattern macros spell the same six values that LineStyleRecord's SetSolid, SetDash, SetDotted
// and SetBoundary store, and the railroad row repeats SetRailroad's values.
#define SOLID \
    { 999, 0, 0, 0, 0, 0 }
#define DASH \
    { 5, 5, 0, 0, 0, 0 }
#define DOTTED \
    { 1, 2, 0, 0, 0, 0 }
#define BOUNDARY \
    { 20, 3, 3, 3, 3, 3 }

// name, width, pattern, colour A, colour B, drawn, wide width, wide, sign, lanes,
// label range, label colour, label on, follow line
constexpr StreetTypeDefault kStreets[] = {
    {"highway1", 3, SOLID, 0, 4, 1, 0.01325, 1, 1, 6, 5, 4, 1, 0},
    {"highway2", 3, SOLID, 0, 10, 1, 0.0114, 1, 1, 5, 3, 2, 1, 0},
    {"major street", 2, SOLID, 0, 10, 1, 0.01, 1, 0, 4, 3, 0, 1, 1},
    {"local street", 1, SOLID, 2, 2, 1, 0.0075, 1, 0, 1, 2, 2, 1, 1},
    {"minor street", 1, SOLID, 6, 6, 1, 0.005, 1, 0, 1, 1, 6, 1, 1},
    {"walkway", 1, DASH, 6, 6, 1, 0, 1, 0, 1, 1, 6, 1, 1},
    {"ramp", 1, DOTTED, 4, 4, 1, 0, 0, 0, 1, 1, 4, 0, 1},
    {"landmark", 1, {2, 5, 0, 0, 0, 0}, 15, 15, 1, 0, 0, 0, 1, 1, 15, 1, 1},
    {"railroad", 1, {-1, 20, 3, 0, 0, 0}, 4, 4, 1, 0, 0, 0, 1, 1, 4, 1, 1},
    {"pipeline,etc.", 1, DASH, 2, 2, 1, 0, 0, 0, 1, 1, 2, 1, 1},
    {"water", 1, DOTTED, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1},
    {"topographic", 1, {20, 3, 3, 3, 0, 0}, 6, 6, 1, 0, 0, 0, 1, 1, 6, 1, 1},
    {"duplicate", 1, DOTTED, 2, 2, 0, 0, 0, 0, 1, 1, 0, 0, 1},
    {"boundary line", 1, BOUNDARY, 15, 15, 1, 0, 0, 0, 1, 1, 15, 0, 1},
    {"water bndry", 1, BOUNDARY, 1, 1, 1, 0, 0, 0, 1, 1, 4, 0, 1},
    {"MCD bndry", 1, BOUNDARY, 5, 5, 1, 0, 0, 0, 1, 1, 5, 1, 1},
    {"census tract", 1, BOUNDARY, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1},
    {"census block", 1, BOUNDARY, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1},
    {"census place", 1, BOUNDARY, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1},
};
// Types 19..31 have no name of their own: a reset empties a name the user gave them.
constexpr StreetTypeDefault kOtherStreet = {"", 1, SOLID,           0, 0, 1, 0, 0,
                                            0,  1, kAlwaysDistance, 0, 0, 1};

// name, symbol, size, colour 1, colour 2, symbol range, label range, label colour, background
constexpr PointTypeDefault kPoints[] = {
    {"city", 16, 8, 15, 15, 2, 5, 14, 1},
    {"airport", 45, 8, 1, 11, 2, 5, 1, N},
    {"building", 51, 8, 0, 3, 2, 1, 0, N},
    {"cemetery", 50, 8, 0, 10, 2, 1, 2, N},
    {"church", 49, 8, 5, 15, 2, 1, 5, N},
    {"park", 37, 8, 6, N, 2, 1, 6, N},
    {"hospital", 17, 8, 4, 16, 2, 1, 4, N},
    {"school", 48, 8, 1, 4, 2, 1, 4, N},
    {"water", 26, 8, 9, N, 2, 1, 9, N},
    {"land", 2, 8, 2, N, 2, 1, 2, N},
    {"oilfield", 29, 8, 0, N, 2, 1, 0, N},
    {"other", 3, 8, 6, N, 2, 1, 6, N},
    {"zip", 14, 8, 2, N, 2, 1, 2, N},
    {"user", 22, 8, 0, 15, kAlwaysDistance, 1, 0, 16},
    {"", 16, 8, 1, N, kAlwaysDistance, kAlwaysDistance, 1, N},
    {"", 17, 8, 5, N, kAlwaysDistance, kAlwaysDistance, 5, N},
};
// Shared by point types 16 to 63: no name, symbol 1, and shown at every width.
constexpr PointTypeDefault kOtherPoint = {"", 1, 8, 0, N, kAlwaysDistance, kAlwaysDistance, 0, N};
// Returned only for type 64 (kPointTypeCount - 1), the entry for points of all other types.
constexpr PointTypeDefault kAnyPoint = {"*.*", 7, 5, 0, 4, kAlwaysDistance, kAlwaysDistance, 16, 4};

// Fill colours of area types 2..31 (types 16..31 take colour 0).
constexpr int8_t kAreaColors[16] = {9, 2, 0, 8, 6, 6, 4, 13, 3, 2, 4, 6, 2, 10, 1, 5};

// prefix, text colour, text background, symbol, colour 1, colour 2, colour 3
constexpr HighwaySignDefault kSigns[] = {
    {"I-", 16, 16, 9, 0, 4, 1},  {"US Hwy", 0, 16, 8, 0, 16, N}, {"State Hwy", 16, 16, 7, 16, 2, N},
    {"US-", 0, 16, 8, 0, 16, N}, {"ST-", 16, 16, 7, 16, 2, N},   {"CO-", 0, 16, 6, 0, 3, N},
    {"", 0, 16, 6, 0, 16, N},    {"", 0, 16, 6, 0, 16, N},
};

#undef SOLID
#undef DASH
#undef DOTTED
#undef BOUNDARY

// These counts fix the split points used by the lookups below. A row added or removed would move
// every later type onto another row.
static_assert(sizeof(kStreets) / sizeof(kStreets[0]) == 19);
static_assert(sizeof(kPoints) / sizeof(kPoints[0]) == 16);
static_assert(sizeof(kSigns) / sizeof(kSigns[0]) == kHighwaySignCount);

}  // namespace

const StreetTypeDefault& StreetTypeDefaultOf(int type) {
    // type must be 0 to 31. For example, type 3 returns the local street row, and type 25 returns
    // kOtherStreet.
    return type < 19 ? kStreets[type] : kOtherStreet;
}

const PointTypeDefault& PointTypeDefaultOf(int type) {
    if (type < 16) return kPoints[type];
    // For example, type 20 returns kOtherPoint and type 64 returns kAnyPoint.
    return type == kPointTypeCount - 1 ? kAnyPoint : kOtherPoint;
}

// Types 2 to 31 use their own number as the pattern, are off, and are labelled at every width. For
// example, type 5 gives pattern 5 and colour kAreaColors[5] = 6, while type 20 gives colour 0.
AreaTypeDefault AreaTypeDefaultOf(int type) {
    // Types 0 and 1 keep pattern 0, are on, and take a label range of 1 distance unit.
    if (type == 0) return {"water -blue", 0, kAreaColors[0], 1, 1};
    if (type == 1) return {"misc. -green", 0, kAreaColors[1], 1, 1};
    return {"", static_cast<int16_t>(type), type < 16 ? kAreaColors[type] : int8_t{0}, 0,
            kAlwaysDistance};
}

// sign must be 0 to 7, which is kHighwaySignCount.
const HighwaySignDefault& HighwaySignDefaultOf(int sign) {
    return kSigns[sign];
}
