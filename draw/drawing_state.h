// Program-wide state that the drawing rules read.
#pragma once

#include <cstdint>
#include <functional>

// 1 while a page is printed (pens of width 1 become 2 and dash patterns double), else 0.
extern int32_t g_Printing;

// Where IsLegibleSize finds the project's draw-small-text byte; until one is set, small text is
// not drawn.
void SetDrawSmallTextSource(std::function<int()> source);
int DrawSmallText();
