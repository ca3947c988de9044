#include "app/vexmoor_doc.h"

#include "app/view/vexmoor_view.h"
#include "platform/gui/view.h"

CVexmoorDoc* g_Doc = nullptr;

CVexmoorDoc::CVexmoorDoc() {
    g_Doc = this;
}

CVexmoorDoc::~CVexmoorDoc() {
    if (g_Doc == this) g_Doc = nullptr;
}

void CVexmoorDoc::PostRefresh(int32_t code) {
    if (!g_Doc) return;
    for (platform::gui::CView* view : g_Doc->Views()) {
        view->PostMessage(kMsgRedrawOverlays, static_cast<platform::gui::WPARAM>(code), 0);
    }
}
