/*
 * Sets a LineStyleRecord to a starting state; InitDefault builds on Init, while InitOff zeroes the
 * whole record first.
 */
#include "styles/line_style_record.h"

#include <cstring>

void LineStyleRecord::Init() {
    // The memset stops at showRange, so Init keeps showRange and every later field.
    std::memset(this, 0, offsetof(LineStyleRecord, showRange));
    SetSolid();
    penWidth = 1;
}

void LineStyleRecord::InitDefault(int32_t alwaysRange) {
    Init();
    showRange = alwaysRange;
    on = 1;
    colorA = 0;
    colorB = 0;
    signsOn = 0;
}

void LineStyleRecord::InitOff(const ColorTable& colors) {
    std::memset(this, 0, sizeof(*this));
    showRange = 200000;  // map units, not converted
    colorB = colors[12];
    signsOn = 1;
}

void LineStyleRecord::SetPattern(int16_t p0, int16_t p1, int16_t p2, int16_t p3, int16_t p4,
                                 int16_t p5) {
    const int16_t values[6] = {p0, p1, p2, p3, p4, p5};
    pattern[0] = p0;
    // Only p0 keeps a negative value; p1 to p5 below zero become 0.
    for (int i = 1; i < 6; ++i) pattern[i] = values[i] < 0 ? 0 : values[i];
}
