// Views: the client window of a frame, showing a document. Each view keeps a client-sized
// picture that stands for its screen: drawing on the screen (CClientDC, and OnDraw) draws on
// that picture with the painting layer's context and reading the screen reads it back; Qt's
// paint events only present it.
// Invalidate asks for OnDraw from the event loop (held back while a long handler pumps);
// a resize keeps the old picture in the top-left corner, sends WM_SIZE (posts it while a long
// handler pumps) and invalidates.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/gui/document.h"
#include "platform/gui/wnd.h"
#include "platform/paint/dc.h"

namespace platform::gui {

class CView : public CWndOn<QWidget> {
  public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return document_; }
    // Joins the view to its document (and leaves the previous one).
    void SetDocument(CDocument* document);
    void DetachDocument() { document_ = nullptr; }

    // Draws the view on its screen picture.
    virtual void OnDraw(paint::CDC* dc);
    void Invalidate() override;
    // Cancels a pending OnDraw.
    void ValidateRect() { drawPending_ = false; }
    // Runs a pending OnDraw now.
    void UpdateWindow();
    paint::CRect GetClientRect() const { return {0, 0, width(), height()}; }

    QImage& ScreenImage() { return screen_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void DrawNow();

    CDocument* document_ = nullptr;
    QImage screen_;
    bool drawPending_ = false;
    bool drawPosted_ = false;
};

// A context on a view's screen picture; after each drawing it asks the view for a paint, so
// what it draws shows at the next one.
class CClientDC : public paint::CDC {
  public:
    explicit CClientDC(CView* view);
};

}  // namespace platform::gui
