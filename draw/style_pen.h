// The pen of a line style, and the selection of a pen that puts the previous one back.
#pragma once

#include <cstdint>

#include "platform/paint/dc.h"

// The pen rule: an inside-frame pen. Width below 2: on the screen width 1 and the colour as a
// palette-relative colour; while printing width 2 and the colour as it is. Width 2 or more:
// width and colour as they are.
class StylePen {
  public:
    StylePen(int width, uint32_t colour);
    platform::paint::CPen& Pen() { return pen_; }

  private:
    platform::paint::CPen pen_;
};

// Selects a pen into a context for the length of a scope.
class PenSelection {
  public:
    PenSelection(platform::paint::CDC& dc, platform::paint::CPen& pen)
        : dc_(dc), previous_(dc.SelectObject(&pen)) {}
    ~PenSelection() { dc_.SelectObject(previous_); }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

  private:
    platform::paint::CDC& dc_;
    platform::paint::CPen* previous_;
};
