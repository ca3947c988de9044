/*
 * Sets a symbol record to its default position, range and colours, and leaves byte 37 (laneLines)
 * as it was.
 */
#include "styles/token_style_record.h"

void TokenStyleRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    x = 0;
    y = 0;
    showRange = alwaysRange;
    on = 1;
    code = -1;
    variableSize = 1;
    kind = 1;
    size = 8;
    color1 = colors[0];
    color2 = kNoColor;
    color3 = kNoColor;
    angle = 0.0f;
    flip = 0;
    mirror = 0;
}
