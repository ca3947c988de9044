/*
 * A modal print preview: a row of buttons above a QPrintPreviewWidget that renders the printer's
 * pages through the caller's paint callback. The buttons are wired by control id with
 * ConnectControl and OnControl, so PressButton can drive them as a user would. Print and Close end
 * the run with kPrint or IDCANCEL; the rest page, switch to two pages or zoom, and then
 * UpdateButtons enables only the steps that stay within the pages and the zoom range. OpenHidden
 * resets each run to one page at whole-page size.
 */
#include "platform/gui/print_preview.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/win_types.h"
#include "platform/paint/windows_text.h"
#include "texts/user_texts.h"

namespace platform::gui {

using paint::FromWindows1252;

namespace {

// The window's first size: a page fits whole with room to read it.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

}  // namespace

CPrintPreviewWnd::CPrintPreviewWnd(QPrinter& printer, std::function<void(QPrinter&)> paint,
                                   CWnd* parent)
    : CModalWnd(parent ? parent->GetWidget() : nullptr) {
    setWindowTitle(FromWindows1252(texts::kPrintPreviewTitle));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    for (const auto& [id, text] :
         {std::pair{kPrint, texts::kPreviewPrint}, std::pair{kNext, texts::kPreviewNextPage},
          std::pair{kPrev, texts::kPreviewPrevPage}, std::pair{kNumPage, texts::kPreviewTwoPage},
          std::pair{kZoomIn, texts::kPreviewZoomIn}, std::pair{kZoomOut, texts::kPreviewZoomOut},
          std::pair{kClose, texts::kPreviewClose}}) {
        // The buttons are placed left to right in this order, with the stretch after them pushing
        // them to the left.
        row->addWidget(AddButton(id, text));
    }
    row->addStretch();
    // The preview widget does not own the printer, so the caller's printer must outlive this
    // window.
    preview_ = new QPrintPreviewWidget(&printer, this);
    layout->addWidget(preview_, 1);
    resize(kWidth, kHeight);
    // The callback is moved into the slot; paintRequested fires on each updatePreview with the
    // preview's printer to draw on.
    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, Receiver(),
                     [paint = std::move(paint)](QPrinter* target) { paint(*target); });

    // Print ends with its own control id as the end code, which the caller tells apart from
    // IDCANCEL.
    OnControl(kPrint, BN_CLICKED, [this] { EndDialog(kPrint); });
    OnControl(kClose, BN_CLICKED, [this] { EndDialog(IDCANCEL); });
    OnControl(kNext, BN_CLICKED, [this] {
        // In two-page mode a step moves a whole spread.
        preview_->setCurrentPage(CurrentPage() + (twoPages_ ? 2 : 1));
        UpdateButtons();
    });
    OnControl(kPrev, BN_CLICKED, [this] {
        preview_->setCurrentPage(CurrentPage() - (twoPages_ ? 2 : 1));
        UpdateButtons();
    });
    OnControl(kNumPage, BN_CLICKED, [this] {
        twoPages_ = !twoPages_;
        preview_->setViewMode(twoPages_ ? QPrintPreviewWidget::FacingPagesView
                                        : QPrintPreviewWidget::SinglePageView);
        // The fit depends on the view mode, so the zoom is computed again after a switch.
        ShowZoom();
        UpdateButtons();
    });
    OnControl(kZoomIn, BN_CLICKED, [this] {
        ++zoomStep_;
        ShowZoom();
        UpdateButtons();
    });
    OnControl(kZoomOut, BN_CLICKED, [this] {
        --zoomStep_;
        ShowZoom();
        UpdateButtons();
    });
}

QPushButton* CPrintPreviewWnd::AddButton(int id, std::string_view text) {
    auto* button = new QPushButton(FromWindows1252(text), this);
    // Without this, Enter would press a button of the dialog instead of doing nothing.
    button->setAutoDefault(false);
    ConnectControl(*this, id, button);
    return button;
}

void CPrintPreviewWnd::OpenHidden() {
    StartRun();
    zoomStep_ = 0;
    twoPages_ = false;
    preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The pages are rendered before a page is chosen, so that page 1 exists when it is set.
    preview_->updatePreview();
    preview_->setCurrentPage(1);
    ShowZoom();
    UpdateButtons();
    Opened();
}

int CPrintPreviewWnd::PressButton(int controlId) {
    // No button has IDCANCEL, so it ends the run directly.
    if (controlId == IDCANCEL) {
        EndDialog(IDCANCEL);
        return 1;
    }
    auto* button = qobject_cast<QPushButton*>(GetDlgItem(controlId));
    // A disabled button gives 0, so a script cannot page or zoom past what the buttons allow.
    if (!button || !button->isEnabled()) return 0;
    button->click();
    return 1;
}

int CPrintPreviewWnd::PageCount() const {
    return preview_->pageCount();
}

int CPrintPreviewWnd::CurrentPage() const {
    return preview_->currentPage();
}

void CPrintPreviewWnd::ShowZoom() {
    // Each step doubles the size of the whole page.
    preview_->fitInView();
    if (zoomStep_ > 0) preview_->setZoomFactor(preview_->zoomFactor() * (1 << zoomStep_));
}

void CPrintPreviewWnd::UpdateButtons() {
    const int pages = PageCount();
    const int step = twoPages_ ? 2 : 1;
    // With 5 pages in two-page mode, Next is disabled at page 4, since 4 + 2 > 5.
    EnableDlgItem(kNext, CurrentPage() + step <= pages);
    EnableDlgItem(kPrev, CurrentPage() > 1);
    // Two pages side by side only for a document of more than one, at the whole page's size.
    EnableDlgItem(kNumPage, pages > 1 && zoomStep_ == 0);
    // The button names the mode it would switch to.
    SetDlgItemText(kNumPage, twoPages_ ? texts::kPreviewOnePage : texts::kPreviewTwoPage);
    // Zoom stops at step kZoomSteps - 1.
    EnableDlgItem(kZoomIn, zoomStep_ + 1 < kZoomSteps);
    EnableDlgItem(kZoomOut, zoomStep_ > 0);
}

}  // namespace platform::gui
