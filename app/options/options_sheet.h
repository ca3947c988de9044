// The Options sheet ("Options Menu"): six pages that edit the drawing styles and a few program
// settings, every control bound straight to a field of g_Project or g_Settings. Nothing is
// kept aside: Cancel and the close box undo nothing (but the street speeds of the
// Streets/Lines page, which only OK writes), and the view's command saves the project however
// the sheet ended.
//
// Tabs, in order: "Points", "Streets/Lines", "Boundaries", "Highway Signs", "Other Features",
// "Misc."; the sheet opens on "Points", and a page is initialised when it is first shown.
#pragma once

#include <memory>
#include <vector>

#include "app/options/options_page.h"

class COptionsLine;
class COptionsPoints;
class COptionsBoundaries;

class COptionsPropertySheet : public platform::gui::CPropertySheet {
  public:
    static constexpr int kPageCount = 6;

    explicit COptionsPropertySheet(platform::gui::CWnd* parent = nullptr);
    // Takes the drawing context back from the pages and clears g_OptionsSheet.
    ~COptionsPropertySheet() override;

    // The page of tab `index` (0 .. 5), or nullptr.
    [[nodiscard]] COptionsPage* Page(int index) const;
    [[nodiscard]] bool HasDrawingContext() const { return drawingContext_; }

  protected:
    // g_OptionsSheet := this, and the drawing context is lent to every page.
    void OnInitSheet() override;

  private:
    std::vector<std::unique_ptr<COptionsPage>> pages_;
    bool drawingContext_ = false;
};

// The open sheet, nullptr while none is.
extern COptionsPropertySheet* g_OptionsSheet;

// The view's "&Options" command: the input file is not polled while the sheet runs (modal,
// through the modal seam); the project is saved whatever ended the sheet.
void RunOptionsSheet(platform::gui::CWnd* parent);
