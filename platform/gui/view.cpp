/*
 * Backs each view with an off-screen image that OnDraw and CClientDC paint into and that
 * paintEvent only copies to the widget. Invalidate coalesces requests: drawPending_ records that a
 * draw is wanted and drawPosted_ that one private event is already queued, so many calls post one
 * event. CView and CDocument keep a two-way link: a view joins and leaves the document's list, and
 * a dying document clears each view's pointer.
 */
#include "platform/gui/view.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>

#include "platform/gui/event_pump.h"

namespace platform::gui {
namespace {

class DrawRequestEvent : public QEvent {
  public:
    DrawRequestEvent() : QEvent(Type()) {}
    static QEvent::Type Type() {
        static const QEvent::Type type = RegisterDeferredEventType();
        return type;
    }
    QEvent* clone() const override { return new DrawRequestEvent(*this); }
};

}  // namespace

CView::CView(QWidget* parent) : CWndOn<QWidget>(parent) {
    // A white 1x1 picture gives drawing before the first resize a valid surface.
    screen_ = QImage(1, 1, QImage::Format_RGB32);
    screen_.fill(qRgb(255, 255, 255));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CView::~CView() {
    if (document_) document_->RemoveView(this);
}

void CView::SetDocument(CDocument* document) {
    if (document_) document_->RemoveView(this);
    document_ = document;
    if (document_) document_->AddView(this);
}

void CView::OnDraw(paint::CDC*) {}

void CView::Invalidate() {
    drawPending_ = true;
    if (drawPosted_) return;
    drawPosted_ = true;
    QCoreApplication::postEvent(this, new DrawRequestEvent);
}

void CView::UpdateWindow() {
    if (drawPending_) DrawNow();
}

void CView::DrawNow() {
    drawPending_ = false;
    CClientDC dc(this);
    OnDraw(&dc);
    update();
}

bool CView::event(QEvent* event) {
    if (event->type() == DrawRequestEvent::Type()) {
        // Clearing drawPosted_ before drawing lets an Invalidate made inside OnDraw post a fresh
        // event instead of being lost.
        drawPosted_ = false;
        if (drawPending_) DrawNow();
        return true;
    }
    return CWndOn<QWidget>::event(event);
}

void CView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
}

void CView::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    // A zero-sized or unchanged size keeps the current picture.
    if (size.width() > 0 && size.height() > 0 && size != screen_.size()) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(qRgb(255, 255, 255));
        QPainter painter(&resized);
        painter.drawImage(0, 0, screen_);
        painter.end();
        screen_ = resized;
    }
    // Width goes in the low 16 bits and height in the high 16, e.g. 800x600 gives 0x02580320.
    const auto sizeParam =
        static_cast<LPARAM>((size.height() & 0xFFFF) << 16 | (size.width() & 0xFFFF));
    // Inside a long handler's pump (a redraw) the size handler, which redraws, must not run
    // nested in that handler: it gets the message after it.
    if (InsidePump()) {
        PostMessage(WM_SIZE, 0, sizeParam);
    } else {
        SendMessage(WM_SIZE, 0, sizeParam);
    }
    Invalidate();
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

CClientDC::CClientDC(CView* view) {
    SetSurface(&view->ScreenImage(), [view] { view->update(); });
}

}  // namespace platform::gui
