#include "draw/drawing_state.h"

// Map drawing runs where no window exists (pictures, printing, the tests of the drawing), so
// it builds on the painting layer alone. Qt defines QT_WIDGETS_LIB for every target that links
// Qt Widgets: should it ever come in through a dependency, stop here.
#ifdef QT_WIDGETS_LIB
#error "vx_draw must not link Qt Widgets: depend on vx_platform_paint, not vx_platform_gui"
#endif

int32_t g_Printing = 0;

namespace {

std::function<int()> g_DrawSmallTextSource;

}  // namespace

void SetDrawSmallTextSource(std::function<int()> source) {
    g_DrawSmallTextSource = std::move(source);
}

int DrawSmallText() {
    return g_DrawSmallTextSource ? g_DrawSmallTextSource() : 0;
}
