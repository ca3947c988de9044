// The street network of the TIGER converter (tiger/convert.h): TIGER address ranges
// draw each street stretch on its own, cut short at both ends, so that no two of them share a
// point, and they leave out every stretch of road without addresses. `RebuildNetwork` makes them
// one network, in seven passes, each with a tolerance in metres (docs/demo-map.md says what each
// does to the demo county):
//
// 1. Ends: line ends of different lines within kSnapMetres of each other become one shared end
//    point, where the lines' end directions meet (else at their mean). A group of ends is kept
//    only when every two of them lie within kSnapMetres and the shared point lies ahead of each
//    end (within kAheadDegrees of its direction) or within kNearMetres of it, so that two dead
//    ends side by side stay apart; the two ends of one line never join, and no point gathers
//    more than kMaxEndsAtAPoint ends.
// 2. T junctions: an end, or a shared end point, that lies within kJoinMetres ahead of another
//    line's stretch is moved onto it, and that line is split there: it gains a vertex, and the
//    house numbers shared out along its segments by length give each half its share.
// 3. Crossings: two lines that cross without a break are both split at the crossing when both
//    may be (`NetworkLine::splitAtCrossings`: streets of the same level with house numbers);
//    otherwise the crossing is left alone, an overpass.
// 4. Gaps: TIGER has no range where a road has no addresses (a bridge, a stretch through the
//    woods), so parts of the network stay apart. Closest first, a line end of one part is joined
//    to the nearest point of a line of another part by a straight gap line, when it lies within
//    kGapMetres; a part is joined to another only once, so no dead end within a part is closed.
//    A gap ahead of the end counts as shorter than one to its side (its length times
//    2 - cos of the angle), so that a road is continued rather than bent across.
// 5. Detours: a dead end with a line ahead of it within kDetourGapMetres, nearest first, is
//    joined to it by a gap line when the network's shortest way there is longer than
//    kDetourFactor times the distance and longer than the distance plus kDetourMetres: the
//    stretch the ranges left out, which routes would otherwise go round.
// 6. Short links (tiger/short_links.h): two points where lines meet, joined by a stretch
//    of line or a gap line shorter than kShortLinkMetres, become one point, so that no line
//    shorter than a few metres joins two others.
// 7. Simplification: between the points that a line shares with others, a vertex within
//    kSimplifyMetres of the straight line between the vertices kept is left out
//    (Douglas-Peucker), so that a route's search area, which holds a fixed number of segments,
//    holds more of the network; so is a vertex of its own within kShortPieceMetres of the ones
//    beside it, and a dead end that near the next vertex.
//
// Its time and memory grow as its input does: its searches take at most kWorkPerPoint steps
// for each point given (and kWorkBase more), and an input that needs more is refused.
//
// A point that falls within kVertexMetres of a vertex of the line it joins takes that vertex.
// The result depends only on the input order (no hash order, no threads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tiger {

struct LonLat {
    double lon;
    double lat;
};

inline constexpr double kSnapMetres = 40.0;
inline constexpr size_t kMaxEndsAtAPoint = 8;
inline constexpr double kJoinMetres = 40.0;
inline constexpr double kNearMetres = 5.0;
inline constexpr double kAheadDegrees = 60.0;
inline constexpr double kVertexMetres = 1.0;
inline constexpr double kGapMetres = 600.0;
inline constexpr double kDetourGapMetres = 2000.0;
inline constexpr double kDetourMetres = 1000.0;
inline constexpr double kDetourFactor = 3.0;
inline constexpr double kSimplifyMetres = 8.0;
inline constexpr double kShortLinkMetres = 16.0;
inline constexpr double kShortPieceMetres = 5.0;
// The work of a rebuild (tiger/network.cpp: steps of its searches): at most
// kWorkPerPoint for each point given, and kWorkBase more. A crossing split costs as much as a
// point given, so that the crossings split, and the segments written, are never many more than
// the points given. The demo county takes 160 steps a point.
inline constexpr uint64_t kWorkPerPoint = 1000;
inline constexpr uint64_t kWorkBase = 4000000;
inline constexpr uint64_t kWorkPerCrossing = kWorkPerPoint;

struct NetworkLine {
    std::vector<LonLat> points;  // at least two
    bool splitAtCrossings = true;
    bool numbered = false;  // holds house numbers: never dropped
};

// A straight line that closes a gap: from an end of line `from` (`a`) to a point of another
// line (`b`); it continues line `from`.
struct GapLine {
    size_t from = 0;
    LonLat a{};
    LonLat b{};
};

struct NetworkCounts {
    int32_t joinedEnds = 0;     // ends moved onto a shared end point of two or more ends
    int32_t junctions = 0;      // those shared end points
    int32_t tJunctions = 0;     // ends or shared end points joined to another line's stretch
    int32_t crossings = 0;      // crossings split
    int32_t overpasses = 0;     // crossings left alone
    int32_t gaps = 0;           // gap lines added
    double gapMetres = 0.0;     // their length
    int32_t detours = 0;        // gap lines added where the network went a long way round
    double detourMetres = 0.0;  // their length
    int32_t shortLinks = 0;     // short links whose two joints were made one point
    int32_t keptShort = 0;      // short numbered lines kept apart at one end
    int32_t dropped = 0;        // vertices left out by the simplification
    uint64_t work = 0;          // steps of its searches spent
    bool overBudget = false;    // the input needs more work than kWorkPerPoint allows: no result
};

// Rebuilds the network of `lines` in place (points moved and added; a line without numbers
// that a short link took is left without points) and appends the gap lines to `gaps`. An input
// over the budget gives counts with `overBudget` set, and the lines and gap lines are then of no
// use.
NetworkCounts RebuildNetwork(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps);

}  // namespace tiger
