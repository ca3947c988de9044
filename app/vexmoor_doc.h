// The map document: it holds no data of its own (the maps live in g_MapSet, the settings in
// g_Project); it lets the program reach every view of a map window, so that an edit of points,
// labels, routes, highlights or positions refreshes them all.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/document.h"

class CVexmoorDoc : public platform::gui::CDocument {
  public:
    // The newest document becomes g_Doc.
    CVexmoorDoc();
    // g_Doc is null once the document it names is gone.
    ~CVexmoorDoc() override;
    CVexmoorDoc(const CVexmoorDoc&) = delete;
    CVexmoorDoc& operator=(const CVexmoorDoc&) = delete;

    // The name of the current project, as the title of the document's windows: its file's name
    // without folder and extension ("Default" for ".../Default.PJ1"); "Vx32" while there is
    // no project.
    std::string GetTitle() const override;

    // Posts WM_USER+4 with wParam `code` (1 keeps the automatic labels, 0 recomputes them) to
    // every view of g_Doc, so that they redraw their overlays over the cached picture; nothing
    // while g_Doc is null.
    static void PostRefresh(int32_t code);
};

// The document whose views get the refreshes: the one created last, null when it is gone.
extern CVexmoorDoc* g_Doc;
