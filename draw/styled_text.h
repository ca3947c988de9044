// Text in a text style, and the small-size rule of labels, signs and symbols.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/paint/dc.h"
#include "styles/text_style_record.h"

// True when the project's draw-small-text byte is 1 or `size` (pixels, after scaling) is at
// least 4.
bool IsLegibleSize(int16_t size);

// The font of a text style: height = size (cell height), weight 700 for the bold styles (2, 3),
// italic for 1 and 3, underline and strikeout from their bytes, the face name, escapement =
// angle x 10 (tenths of a degree), the angle taken modulo 360 and NaN or infinite as 0.
platform::paint::LogFont StyleFont(const TextStyleRecord& style);

// Draws `text` at the screen point (x, y) in the style, nothing when its on byte is 0: its
// colours (a background of -1 is transparent), left, centre or right of x by the horizontal
// byte, top or bottom at y by the vertical byte; vertical centre draws bottom-aligned at
// y + cell height x 0.5 (truncated). The context's font, colours, mode and alignment are put
// back afterwards.
void DrawStyledText(platform::paint::CDC& dc, int x, int y, std::string_view text,
                    const TextStyleRecord& style);
// The pixel width and height of `text` in the style's font (the measure of label texts).
void MeasureStyledText(platform::paint::CDC& dc, std::string_view text,
                       const TextStyleRecord& style, int16_t& width, int16_t& height);
