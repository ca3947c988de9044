// Documents: command targets that know their views. Views and frames are in view.h, frame.h.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gui/cmd_target.h"

namespace platform::gui {

class CView;

class CDocument : public CCmdTarget {
  public:
    ~CDocument() override;
    const std::vector<CView*>& Views() const { return views_; }
    void AddView(CView* view);
    void RemoveView(CView* view);

  private:
    std::vector<CView*> views_;
};

}  // namespace platform::gui
