// Drawing of the user symbols (TokenTable::DrawToken): the table itself, with its loading and
// its rotation, lives in draw/symbols/ without the device contexts.
#include <cstdint>

#include "draw/area_filler.h"
#include "draw/style_pen.h"
#include "draw/symbols/token_table.h"

namespace {

// A colour of -1 arrives as this value and means no fill: edges of a shape in it are stroked as
// lines instead of going to the filler.
constexpr uint32_t kNone = 0xFFFFFFFFu;

}  // namespace

// Walks the byte pairs after the three-byte header and strokes or fills them; with fillAllowed
// false the fill markers are skipped, so every stroke is drawn as a line.
bool TokenTable::DrawPass(platform::paint::CDC& dc, const int8_t* token, int16_t x, int16_t y,
                          const uint32_t colours[3], int16_t flip, int16_t mirror,
                          bool fillAllowed) {
    const int m = mirror == 1 ? -1 : 1;
    const int f = flip == 1 ? -1 : 1;
    // Bytes left in the selected set from this symbol on, so a symbol without its -64, -64 end
    // still stops at the set's end.
    const int end = static_cast<int>(selected_ + setByteCount_ - token);
    bool hasFills = false;
    bool shapeOpen = false;
    uint32_t fillColour = colours[1];
    bool penUp = true;
    int currentX = x, currentY = y;
    // Starts at 3 to skip the code and the a and b bytes.
    for (int p = 3; p + 1 < end; p += 2) {
        const int8_t px = token[p], py = token[p + 1];
        if (px == kFill) {
            if (!fillAllowed) continue;
            if (py == 0) {
                if (shapeOpen) g_TokenFiller.FillScreen();
                shapeOpen = false;
                continue;
            }
            // An index outside 1..3 keeps the colour in use, which starts as colour2.
            if (py >= 1 && py <= 3) fillColour = colours[py - 1];
            g_TokenFiller.BeginScreenFill(dc, fillColour, 0, 0, 0, 0);
            shapeOpen = true;
            hasFills = true;
            continue;
        }
        if (px == kPenUp) {
            if (py == kPenUp) break;
            penUp = true;
            continue;
        }
        const int sx = Scale(static_cast<int16_t>(m * px));
        const int sy = Scale(static_cast<int16_t>(f * py));
        // Arithmetic shifts of the 1024-scaled rotation.
        const int nx = x + ((sx * cos_ - sy * sin_) >> 10);
        const int ny = y + ((sx * sin_ + sy * cos_) >> 10);
        if (!penUp) {
            // Edges are collected for the filler only while a shape is open with a real colour;
            // otherwise they are stroked.
            if (shapeOpen && fillColour != kNone) {
                g_TokenFiller.AddScreenEdge(static_cast<int16_t>(currentX),
                                            static_cast<int16_t>(currentY),
                                            static_cast<int16_t>(nx), static_cast<int16_t>(ny));
            } else {
                dc.MoveTo(currentX, currentY);
                dc.LineTo(nx, ny);
            }
        }
        // The first point after a pen up only moves the current point.
        penUp = false;
        currentX = nx;
        currentY = ny;
    }
    // The end of the symbol (or of the set) fills a shape left open.
    if (shapeOpen) g_TokenFiller.FillScreen();
    return hasFills;
}

void TokenTable::DrawToken(platform::paint::CDC& dc, int16_t x, int16_t y, int16_t code,
                           uint32_t colour1, uint32_t colour2, uint32_t colour3, int16_t size,
                           double angle, int16_t flip, int16_t mirror) {
    SetAngle(angle);
    SelectSet(kUserSet);
    SetSize(static_cast<uint16_t>(size < 0 ? 0 : size));
    // The angle, set and size are changed even when the code is rejected.
    if (code < 0 || code >= symbols_) return;
    StylePen pen(1, colour1);
    PenSelection selection(dc, pen.Pen());
    // The dot is two short diagonal strokes side by side.
    if (size < 2) {
        dc.MoveTo(x, y);
        dc.LineTo(x + 1, y + 1);
        dc.MoveTo(x + 1, y);
        dc.LineTo(x + 2, y + 1);
        return;
    }
    const int8_t* token = FindToken(static_cast<uint8_t>(code));
    if (!token) return;
    const uint32_t colours[3] = {colour1, colour2, colour3};
    const bool hasFills = DrawPass(dc, token, x, y, colours, flip, mirror, true);
    // The outline strokes again, on top of the fills.
    if (hasFills && (colour2 != kNone || colour3 != kNone)) {
        DrawPass(dc, token, x, y, colours, flip, mirror, false);
    }
}
