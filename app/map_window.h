// One map window: the MDI child frame that holds a map view on a map document. A further window
// on the same document (Window, New Window) shares it, so a refresh reaches both views.
#pragma once

#include <memory>

#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "platform/gui/frame.h"

class QResizeEvent;

class CChildFrame : public platform::gui::CMDIChildWnd {
  public:
    // A map window on `document`, or on a new document (which becomes g_Doc) when it is null.
    // While the window is active the main frame shows the map view's menu.
    explicit CChildFrame(std::shared_ptr<CVexmoorDoc> document = nullptr);
    // The view's WM_DESTROY work runs while the frame is still whole.
    ~CChildFrame() override;

    [[nodiscard]] CVexmoorView* MapView() const;
    [[nodiscard]] const std::shared_ptr<CVexmoorDoc>& Document() const { return document_; }

  protected:
    // While the Zoom tool waits for a rectangle, a resized window forgets it.
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Window, New Window: another map window on this window's document.
    void OnWindowNew();

    std::shared_ptr<CVexmoorDoc> document_;
};
