/*
 * Builds a line style's inside-frame pen, turning a thin pen into width 2 when printing or into
 * palette-relative width 1 on screen.
 */
#include "draw/style_pen.h"

#include "draw/drawing_state.h"

StylePen::StylePen(int width, uint32_t colour) {
    if (width < 2) {
        if (g_Printing == 1) {
            width = 2;
        } else {
            width = 1;
            colour = 0x02000000u | (colour & 0x00FFFFFFu);
        }
    }
    pen_.CreatePen(platform::paint::PS_INSIDEFRAME, width, colour);
}
