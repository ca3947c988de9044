// Documents: command targets that know their views. Views and frames are in view.h, frame.h.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/cmd_target.h"

namespace platform::gui {

class CView;

class CDocument : public CCmdTarget {
  public:
    ~CDocument() override;
    const std::vector<CView*>& Views() const { return views_; }
    // The title of its windows (Windows-1252); a second window of the document adds ":2" to it.
    virtual std::string GetTitle() const { return {}; }
    void AddView(CView* view);
    void RemoveView(CView* view);

  private:
    std::vector<CView*> views_;
};

}  // namespace platform::gui
