// The pixels of a width-1 line as GDI draws it: from the start pixel, stepping one pixel along
// the major axis each time, the minor coordinate rounded from the exact line (halves toward the
// end point's side); the end pixel is not drawn, so consecutive segments of a polyline meet
// without overlap and a line of zero length draws nothing.
#pragma once

namespace platform::paint {

template <class Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot plot) {
    const long dx = static_cast<long>(x2) - x1;
    const long dy = static_cast<long>(y2) - y1;
    const long adx = dx < 0 ? -dx : dx;
    const long ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    if (adx >= ady) {
        // error is 2 * (exact minor offset - drawn minor offset) * adx
        long error = 0;
        int y = y1;
        for (long i = 0; i < adx; ++i) {
            plot(x1 + static_cast<int>(i) * sx, y);
            error += 2 * ady;
            if (error >= adx) {
                y += sy;
                error -= 2 * adx;
            }
        }
    } else {
        long error = 0;
        int x = x1;
        for (long i = 0; i < ady; ++i) {
            plot(x, y1 + static_cast<int>(i) * sy);
            error += 2 * adx;
            if (error >= ady) {
                x += sx;
                error -= 2 * ady;
            }
        }
    }
}

}  // namespace platform::paint
