// Where the map lands on a printed page. The map is printed on one page at the size of the
// view's client area scaled to fill the page, times the print size's percent, moved by the
// print size's offsets in inches. The printer's inches are its page size in millimetres rounded
// to whole inches, so an offset moves the map by (page pixels / whole inches) per inch.
#pragma once

#include <cstdint>

#include "platform/paint/dc.h"

// The print size (in memory only, never saved: every start prints at 100 %, offsets 0.0 and
// 0.0), edited by the Print Size dialog.
struct PrintSizeRecord {
    uint16_t size = 100;      // percent of the size that fills the page
    double horizontal = 0.0;  // inches the printed map moves right
    double vertical = 0.0;    // inches the printed map moves down
};

extern PrintSizeRecord g_PrintSize;

struct PrintGeometry {
    double ratio = 0.0;  // page pixels per client pixel, the smaller of width and height
    int printedWidth = 0;
    int printedHeight = 0;
    int inchesX = 1;  // whole inches of the page, at least 1
    int inchesY = 1;
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
    int offsetX = 0;  // page pixels
    // Half the vertical offset in page pixels: it reaches the page twice, through the context's
    // viewport origin and through the view transform, whose screen y runs up from the
    // viewport's bottom edge (its screen x starts at 0 whatever the left edge).
    int offsetY = 0;
    platform::paint::CRect viewport;  // (offsetX, offsetY) to (width + offsetX, height + offsetY)
};

// `page` the printable page in pixels, `client` the view's client area, `widthMm` and
// `heightMm` the page's size in millimetres. An empty client area counts as one pixel.
PrintGeometry ComputePrintGeometry(const platform::paint::CRect& page,
                                   const platform::paint::CRect& client,
                                   const PrintSizeRecord& size, int widthMm, int heightMm);
