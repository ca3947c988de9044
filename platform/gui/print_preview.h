// The framework's print preview: the pages that a paint function draws on a printer, in a
// window with the preview's row of buttons: "&Print...", "&Next Page", "Pre&v Page",
// "&Two Page" (then "&One Page"), "Zoom &In", "Zoom &Out" and "&Close". It runs as a modal
// dialog through the seam, with the dialog id and button ids of the framework's preview bar,
// so that an answer script drives it as a user would. Print ends it with kPrint (its caller
// then prints, with the print dialog); Close and Esc end it with IDCANCEL.
#pragma once

#include <functional>

#include "platform/gui/modal_wnd.h"

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace platform::gui {

class CPrintPreviewWnd : public CModalWnd {
  public:
    static constexpr int kDialogId = 30721;
    static constexpr int kClose = 0xE300;
    static constexpr int kNumPage = 0xE301;  // "&Two Page" / "&One Page"
    static constexpr int kNext = 0xE302;
    static constexpr int kPrev = 0xE303;
    static constexpr int kPrint = 0xE304;
    static constexpr int kZoomIn = 0xE305;
    static constexpr int kZoomOut = 0xE306;
    // Zoom steps: the whole page, then twice and four times its size.
    static constexpr int kZoomSteps = 3;

    CPrintPreviewWnd(QPrinter& printer, std::function<void(QPrinter&)> paint,
                     CWnd* parent = nullptr);

    QWidget* GetWidget() override { return this; }
    int DialogId() const override { return kDialogId; }
    // Draws the pages and sets the buttons; the window shows the first page, whole.
    void OpenHidden() override;
    int SetControlText(int, std::string_view) override { return 0; }
    // A button of the row by its id; IDCANCEL is Esc (Close).
    int PressButton(int controlId) override;

    [[nodiscard]] int PageCount() const;
    [[nodiscard]] int CurrentPage() const;
    [[nodiscard]] int ZoomStep() const { return zoomStep_; }
    [[nodiscard]] bool TwoPages() const { return twoPages_; }

  protected:
    void reject() override { EndDialog(IDCANCEL); }

  private:
    QPushButton* AddButton(int id, std::string_view text);
    void ShowZoom();
    void UpdateButtons();

    QPrintPreviewWidget* preview_;
    int zoomStep_ = 0;
    bool twoPages_ = false;
};

}  // namespace platform::gui
