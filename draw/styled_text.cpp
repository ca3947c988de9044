/*
 * Turns a text style into a font and draws or measures text in it. DrawStyledText selects the
 * font, text colour, background mode and colour, and alignment, draws, then restores each setting
 * in reverse order. MeasureStyledText selects the font only long enough to take the text extent.
 */
#include "draw/styled_text.h"

#include <cmath>
#include <cstring>

#include "draw/drawing_state.h"

using namespace platform::paint;

bool IsLegibleSize(int16_t size) {
    return DrawSmallText() == 1 || size >= 4;
}

LogFont StyleFont(const TextStyleRecord& style) {
    LogFont font;
    font.height = style.size;
    // Style 0, or any value other than 1..3, is upright and of normal weight.
    font.weight = style.style == 2 || style.style == 3 ? 700 : 400;
    font.italic = style.style == 1 || style.style == 3 ? 1 : 0;
    font.underline = style.underline;
    font.strikeOut = style.strikeout;
    // The face array need not hold a terminating zero, so at most kFaceSize bytes are taken.
    font.faceName.assign(style.face, strnlen(style.face, TextStyleRecord::kFaceSize));
    // The angle comes from the project file as any float: NaN and the infinities count as 0,
    // and it is taken modulo 360 so that the tenths always fit.
    const double angle = std::isfinite(style.angle) ? std::fmod(style.angle, 360.0) : 0.0;
    // Example: 45.5 gives 455. fmod keeps the sign, so -30 gives -300 and 400 gives 400.
    font.escapement = static_cast<int32_t>(angle * 10);
    return font;
}

void DrawStyledText(CDC& dc, int x, int y, std::string_view text, const TextStyleRecord& style) {
    if (style.on == 0) return;
    CFont font;
    font.CreateFontIndirect(StyleFont(style));
    CFont* previousFont = dc.SelectObject(&font);
    // Sets the top byte to 0x02, the palette-relative form that StylePen also uses for thin screen
    // pens.
    const COLORREF previousText = dc.SetTextColor(0x02000000u | (style.textColor & 0x00FFFFFFu));
    const bool opaque = style.backColor != 0xFFFFFFFFu;
    const int previousMode = dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    COLORREF previousBack = 0;
    // The background colour is set, and later restored, only for an opaque background.
    if (opaque) previousBack = dc.SetBkColor(0x02000000u | (style.backColor & 0x00FFFFFFu));
    unsigned align = style.hAlign == 1 ? TA_CENTER : style.hAlign == 2 ? TA_RIGHT : TA_LEFT;
    int drawY = y;
    if (style.vAlign == 0) {
        align |= TA_TOP;
    } else {
        align |= TA_BOTTOM;
        // Bottom alignment half a cell below y centres the text on y. Example: a cell height of 20
        // draws at y + 10.
        if (style.vAlign == 2) drawY = y + static_cast<int>(dc.GetTextExtent(text).cy * 0.5);
    }
    const unsigned previousAlign = dc.SetTextAlign(align);
    dc.TextOut(x, drawY, text);
    dc.SetTextAlign(previousAlign);
    if (opaque) dc.SetBkColor(previousBack);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousText);
    dc.SelectObject(previousFont);
}

void MeasureStyledText(CDC& dc, std::string_view text, const TextStyleRecord& style, int16_t& width,
                       int16_t& height) {
    CFont font;
    font.CreateFontIndirect(StyleFont(style));
    CFont* previous = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(previous);
    // The extent is narrowed to int16_t.
    width = static_cast<int16_t>(extent.cx);
    height = static_cast<int16_t>(extent.cy);
}
