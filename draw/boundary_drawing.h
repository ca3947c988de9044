// The boundaries pass: the visible boundaries of every open map filled in the area-fill style of
// their area type, through AreaFiller.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "draw/area_filler.h"
#include "draw/view_transform.h"
#include "platform/paint/dc.h"
#include "styles/composite_styles.h"

class MapSet;
class TokenTable;

// Calls made while the pass walks the boundary names.
struct BoundaryPassProgress {
    // Before each name: true ends the pass (Esc).
    std::function<bool()> abort;
    // After the Esc poll of each name (the progress copy of the picture).
    std::function<void()> tick;
};

// Whether area type `type` is filled at a window `windowWidth` map units wide: a type 0..31
// whose style is on and whose show range is at least the width. Another type is never filled.
[[nodiscard]] bool IsAreaTypeShown(std::span<const AreaFillRecord, AreaFiller::kAreaTypes> styles,
                                   int type, int64_t windowWidth);

// Walks the boundary names of every map of `set`, slot by slot, and fills each boundary whose
// area type is shown and whose bounding box meets the window (AreaFiller::FillBoundaryName with
// a filler of 5000 edges). Nothing when no area type is shown.
void DrawBoundaries(platform::paint::CDC& dc, MapSet& set, const ViewTransform& transform,
                    TokenTable& tokens,
                    std::span<const AreaFillRecord, AreaFiller::kAreaTypes> styles,
                    const BoundaryPassProgress& progress);
