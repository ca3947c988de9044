/*
 * Turns the page, the view's client area and the print size into the printed map's scale, size,
 * whole-inch page size, dots per inch and offset viewport.
 */
#include "app/view/print_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

PrintSizeRecord g_PrintSize;

PrintGeometry ComputePrintGeometry(const platform::paint::CRect& page,
                                   const platform::paint::CRect& client,
                                   const PrintSizeRecord& size, int widthMm, int heightMm) {
    PrintGeometry g;
    const double clientWidth = std::max(client.Width(), 1);
    const double clientHeight = std::max(client.Height(), 1);
    // Example: a 3000x2000 page and a 600x500 client give 5 and 4, so the ratio is 4; at size 50
    // the map prints 1200x1000.
    g.ratio = std::min(page.Width() / clientWidth, page.Height() / clientHeight);
    g.printedWidth = static_cast<int>(clientWidth * g.ratio * size.size * 0.01);
    g.printedHeight = static_cast<int>(clientHeight * g.ratio * size.size * 0.01);
    // 0.0394 inches per millimetre, rounded: 210 mm is 8.27, plus 0.5, so 8; 297 mm becomes 12.
    g.inchesX = std::max(static_cast<int>(widthMm * 0.0394 + 0.5), 1);
    g.inchesY = std::max(static_cast<int>(heightMm * 0.0394 + 0.5), 1);
    g.dotsPerInchX = std::abs(page.Width() / g.inchesX);
    g.dotsPerInchY = std::abs(page.Height() / g.inchesY);
    g.offsetX = static_cast<int>(g.dotsPerInchX * size.horizontal);
    // Example: a 2000-pixel page height over 12 inches gives 166 dpi (integer division), so 1.0
    // inch down gives 166, halved to 83.
    g.offsetY = static_cast<int>(static_cast<int>(g.dotsPerInchY * size.vertical) * 0.5);
    g.viewport = {g.offsetX, g.offsetY, g.printedWidth + g.offsetX, g.printedHeight + g.offsetY};
    return g;
}
