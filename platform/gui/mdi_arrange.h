// Where the MDI frame's Window commands put the child windows, as rectangles in the client
// area of the frame's MDI area (its viewport).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace platform::gui {

// Cascade: `count` windows of one size from the top-left corner of `area`, each `step` pixels
// right of and below the one before, so that every title bar shows; their size is the area less
// the steps of the others, but at least half the area: a cascade that would go further begins
// again at the corner.
std::vector<QRect> Cascade(int count, const QRect& area, int step);

// Tile: `count` windows side by side in columns, each as wide as its column and stacked in it,
// so that two or three windows lie one above the other at the area's full width (columns: the
// whole square root of the count; the last columns take one window more when it does not
// divide). The windows cover `area` without overlapping; in order, column by column, top down.
std::vector<QRect> TileHorizontally(int count, const QRect& area);

// Arrange Icons: the minimised windows of `sizes` in a row along the bottom of `area`, from the
// left, in further rows above it when a row is full. The top-left corner of each.
std::vector<QPoint> ArrangeIcons(const std::vector<QSize>& sizes, const QRect& area);

}  // namespace platform::gui
