/*
 * Sets the default font, colours and alignment of a text record, and maps its style byte to a
 * name.
 */
#include "styles/text_style_record.h"

#include <cstring>

void TextStyleRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    showRange = alwaysRange;
    on = 1;
    variableSize = 1;
    // The buffer is zeroed before the five letters are copied, so the face name ends with a NUL
    // and the unused bytes are written as zero.
    std::memset(face, 0, sizeof(face));
    std::memcpy(face, "Arial", 5);
    style = 0;
    hAlign = 0;
    strikeout = 0;
    underline = 0;
    vAlign = 1;
    reserved65 = 0;
    size = 15;
    angle = 0.0f;
    textColor = colors[0];
    backColor = colors[16];
}

const char* TextStyleRecord::StyleName(int style) {
    switch (style) {
        case 0:
            return "Regular";
        case 1:
            return "Italic";
        case 2:
            return "Bold";
        default:
            return "Italic Bold";
    }
}
