#include "platform/gui/view.h"

namespace platform::gui {

CView::CView(QWidget* parent) : CWndOn<QWidget>(parent) {}

CView::~CView() {
    if (document_) document_->RemoveView(this);
}

void CView::SetDocument(CDocument* document) {
    if (document_) document_->RemoveView(this);
    document_ = document;
    if (document_) document_->AddView(this);
}

CDocument::~CDocument() {
    for (CView* view : views_) view->DetachDocument();
}

void CDocument::AddView(CView* view) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void CDocument::RemoveView(CView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

}  // namespace platform::gui
