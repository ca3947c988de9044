/*
 * Keeps g_Doc pointing at the newest live document, builds the window title from the settings'
 * project path, and fans refresh messages out to every view of g_Doc.
 */
#include "app/vexmoor_doc.h"

#include <cstring>

#include "app/view/vexmoor_view.h"
#include "platform/gui/view.h"
#include "platform/path_resolver.h"
#include "project/settings_record.h"
#include "texts/user_texts.h"

CVexmoorDoc* g_Doc = nullptr;

CVexmoorDoc::CVexmoorDoc() {
    g_Doc = this;
}

CVexmoorDoc::~CVexmoorDoc() {
    if (g_Doc == this) g_Doc = nullptr;
}

std::string CVexmoorDoc::GetTitle() const {
    // strnlen stops at the array's size, so a path that fills the whole array without a
    // terminating zero is still read only up to its end.
    const std::string name = platform::FileTitle(std::string_view(
        g_Settings.projectPath, strnlen(g_Settings.projectPath, sizeof g_Settings.projectPath)));
    return name.empty() ? std::string(texts::kMapWindowTitle) : name;
}

void CVexmoorDoc::PostRefresh(int32_t code) {
    // Static, so it reaches the views through g_Doc and not through this.
    if (!g_Doc) return;
    for (platform::gui::CView* view : g_Doc->Views()) {
        view->PostMessage(kMsgRedrawOverlays, static_cast<platform::gui::WPARAM>(code), 0);
    }
}
