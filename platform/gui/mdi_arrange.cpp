/*
 * Computes where the MDI Window commands put child windows: pure geometry on rectangles, one
 * result per window in the order asked for, with no widgets involved. Cascade and TileHorizontally
 * give an empty result for a count below one or an empty area.
 */
#include "platform/gui/mdi_arrange.h"

#include <algorithm>
#include <cmath>

namespace platform::gui {

std::vector<QRect> Cascade(int count, const QRect& area, int step) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    // A step of at least 1 keeps room / step from dividing by zero.
    step = std::max(step, 1);
    // How many steps fit before a window would be smaller than half the area.
    const int room = std::min(area.width() - area.width() / 2, area.height() - area.height() / 2);
    const int steps = std::min(count - 1, room / step);
    const QSize size(area.width() - steps * step, area.height() - steps * step);
    for (int i = 0; i < count; ++i) {
        // After steps + 1 windows the offset returns to 0, so the 17th of the 30 windows starts at
        // the corner again.
        const int offset = (i % (steps + 1)) * step;
        rects.emplace_back(area.topLeft() + QPoint(offset, offset), size);
    }
    return rects;
}

std::vector<QRect> TileHorizontally(int count, const QRect& area) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    // The whole square root: 3 windows give 1 column of 3, and 5 give 2 columns with 2 rows and 3
    // rows.
    const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    const int perColumn = count / columns;
    const int longer = count % columns;  // the last columns that take one more
    for (int column = 0; column < columns; ++column) {
        // Edges are computed from the column number, so the remainder of the width is spread and
        // each column's right edge is the next one's left.
        const int left = area.left() + area.width() * column / columns;
        const int right = area.left() + area.width() * (column + 1) / columns;
        const int rows = perColumn + (column >= columns - longer ? 1 : 0);
        for (int row = 0; row < rows; ++row) {
            const int top = area.top() + area.height() * row / rows;
            const int bottom = area.top() + area.height() * (row + 1) / rows;
            // A QRect built from two corners includes both, hence the -1 so that neighbours do not
            // overlap.
            rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
        }
    }
    return rects;
}

std::vector<QPoint> ArrangeIcons(const std::vector<QSize>& sizes, const QRect& area) {
    std::vector<QPoint> places;
    int x = area.left();
    int bottom = area.bottom() + 1;  // of the row being filled
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        // Wraps only when the row already holds an icon, so an icon wider than the area still goes
        // in at the left.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            // The new row sits on top of the tallest icon of the row below it.
            bottom -= rowHeight;
            rowHeight = 0;
        }
        places.emplace_back(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

}  // namespace platform::gui
