/*
 * Runs the boundaries pass. It first checks that some area type is shown at the window's width,
 * then walks every boundary name of the set and fills each one whose type is shown and whose box
 * meets the window. One AreaFiller is reused across all the names, and the progress callbacks run
 * once per name.
 */
#include "draw/boundary_drawing.h"

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

namespace {

// Edges a boundary may have in the window's y range.
constexpr int16_t kBoundaryEdges = 5000;

}  // namespace

// Example: a style that is on, with show range 5000, is filled in a window 5000 wide but not in
// one 6000 wide.
bool IsAreaTypeShown(std::span<const AreaFillRecord, AreaFiller::kAreaTypes> styles, int type,
                     int64_t windowWidth) {
    if (type < 0 || type >= AreaFiller::kAreaTypes) return false;
    const AreaFillRecord& style = styles[static_cast<size_t>(type)];
    return style.fill.on != 0 && windowWidth <= style.fill.showRange;
}

void DrawBoundaries(platform::paint::CDC& dc, MapSet& set, const ViewTransform& transform,
                    TokenTable& tokens,
                    std::span<const AreaFillRecord, AreaFiller::kAreaTypes> styles,
                    const BoundaryPassProgress& progress) {
    const MapRect window = transform.GetWindow();
    // The width is 64-bit because x2 - x1 can exceed the int32 range.
    const int64_t width = int64_t{window.x2} - window.x1;
    bool anyShown = false;
    for (int t = 0; t < AreaFiller::kAreaTypes; ++t)
        anyShown = anyShown || IsAreaTypeShown(styles, t, width);
    // When no type is shown, the names are not walked at all.
    if (!anyShown) return;

    // One filler serves every name; each FillBoundaryName empties its edges through BeginAreaFill
    // before loading.
    AreaFiller filler(kBoundaryEdges);
    int32_t index = -1;
    NameRecord name;
    BoundaryNameIterator names;
    names.Start(index, name, set);
    while (names.Next() == 1) {
        if (progress.abort && progress.abort()) break;
        if (progress.tick) progress.tick();
        // The area type is the name's type byte, signed: 0xFF (a cleared name) is -1.
        const int type = static_cast<int8_t>(name.reserved);
        if (name.kind != NameRecord::KIND_BOUNDARY || !IsAreaTypeShown(styles, type, width)) {
            continue;
        }
        // The name's bounding box is tested against the window before any of its lines are read.
        if (Tools::SegmentBoxOverlapsRect(name.minX, name.minY, name.maxX, name.maxY, window.x1,
                                          window.y1, window.x2, window.y2) == 0) {
            continue;
        }
        // index, set through Start and Next, is the name's number, and the slot is the map the
        // iterator is currently on.
        filler.FillBoundaryName(set, transform, dc, tokens, styles, index, set.CurrentSlot());
    }
}
