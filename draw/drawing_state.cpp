#include "draw/drawing_state.h"

int32_t g_Printing = 0;

namespace {

std::function<int()> g_DrawSmallTextSource;

}  // namespace

void SetDrawSmallTextSource(std::function<int()> source) {
    g_DrawSmallTextSource = std::move(source);
}

int DrawSmallText() { return g_DrawSmallTextSource ? g_DrawSmallTextSource() : 0; }
