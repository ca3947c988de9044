// One map window: its document, its view and the MDI child frame that holds them. The document
// and the view stand in for the map document and view of the map drawing: the view paints its
// background and completes its first drawing once the splash is gone, which starts the main
// frame's input-file timer.
#pragma once

#include <memory>

#include "platform/gui/document.h"
#include "platform/gui/frame.h"
#include "platform/gui/view.h"

class CVexmoorDoc : public platform::gui::CDocument {};

// The document whose views get the overlay refresh.
extern CVexmoorDoc* g_Doc;

class CVexmoorView : public platform::gui::CView {
  public:
    CVexmoorView();
    ~CVexmoorView() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool drawn_ = false;
};

class CChildFrame : public platform::gui::CMDIChildWnd {
  public:
    CChildFrame();
    ~CChildFrame() override;

  private:
    std::unique_ptr<CVexmoorDoc> document_;
};
