/*
 * Empties one screen picture slot; zoomed becomes 1, not 0.
 */
#include "project/screen_picture_slot.h"

#include <cstring>

void ScreenPictureSlot::Clear() {
    std::memset(description, 0, sizeof(description));
    x0 = 0;
    y0 = 0;
    x1 = 0;
    y1 = 0;
    zoomed = 1;
}
