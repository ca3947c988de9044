// Drawing one segment (screen pixels) in a line style: solid, dashed or railroad.
#pragma once

#include <cstdint>

#include "platform/paint/dc.h"
#include "styles/line_style_record.h"

// Scratch style of the plain lines (symbol strokes, rubber bands, print frames, wide-street
// outlines): DrawSolidLine and DrawInvertedLine change its pattern, never a project style.
extern LineStyleRecord g_XorLineStyle;

// LineStyleRecord::Draw: with colour A (unless -1) at `width` the style's pattern; then, when
// colour B is not -1, differs from A and width is above 1, the pattern again 1 pixel wide in B.
void DrawStyledLine(platform::paint::CDC& dc, const LineStyleRecord& style, int x1, int y1, int x2,
                    int y2, uint32_t colourA, uint32_t colourB, int width);
// Sets the style's pattern to solid, then (unless colour is -1) draws the segment.
void DrawSolidLine(platform::paint::CDC& dc, LineStyleRecord& style, int x1, int y1, int x2, int y2,
                   uint32_t colour, int width);
// DrawSolidLine inverting the screen: drawing the same line twice removes it.
void DrawInvertedLine(platform::paint::CDC& dc, LineStyleRecord& style, int x1, int y1, int x2,
                      int y2, int width);
// The style's pattern with the pen already selected: dashes for P0 > 0, else railroad.
void DrawPattern(platform::paint::CDC& dc, const LineStyleRecord& style, int x1, int y1, int x2,
                 int y2);

// Dashes of `pattern` (P0..P5) from (x1, y1) to (x2, y2), anchored to the screen column on
// mostly horizontal segments so that the dashes of consecutive segments line up. Each dash is a
// line from one walked point to the next (truncated to pixels), drawn as GDI does: its last
// pixel is left out, so 5, 5 from x = 12 sets the pixels 12-14, 20-24, 30-34 ... Negative
// lengths after P0 count as 0; P1..P5 all 0 is one solid line; otherwise P0 below 1 draws
// nothing.
void DrawDashes(platform::paint::CDC& dc, const int16_t pattern[6], int x1, int y1, int x2, int y2);
// The segment, then a tie across it every `spacing` pixels reaching `halfLength` pixels to
// either side; no tie on the end point.
void DrawRailroad(platform::paint::CDC& dc, int x1, int y1, int x2, int y2, int spacing,
                  int halfLength);
