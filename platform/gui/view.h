// Views: the client window of a frame, showing a document.
#pragma once

#include <QWidget>

#include "platform/gui/document.h"
#include "platform/gui/wnd.h"

namespace platform::gui {

class CView : public CWndOn<QWidget> {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return document_; }
    // Joins the view to its document (and leaves the previous one).
    void SetDocument(CDocument* document);
    void DetachDocument() { document_ = nullptr; }

private:
    CDocument* document_ = nullptr;
};

}  // namespace platform::gui
