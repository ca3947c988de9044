/*
 * Accumulates the window's text, emptying it whenever the addition count passes 1000.
 */
#include "serialhost/host_display.h"

void HostDisplay::Add(std::string_view piece) {
    text_ += piece;
    if (++additions_ > 1000) {
        text_.clear();
        additions_ = 0;
    }
}
