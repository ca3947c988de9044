/*
 * Runs a tabbed sheet of pages inside a tab widget, with OK, Cancel and Apply below it. Each page
 * is a dialog of its own. Build makes the widgets once. OpenHidden then marks every page
 * uninitialised and activates the first, and a page is initialised when its tab first becomes
 * current. Tab changes pass through OnTabChanged, where the page being left may refuse. OK, Apply
 * and Cancel reach every page initialised in this run. The seam's SetControlText and PressButton
 * look on the active page first, then switch to the first other page that has the control.
 */
#include "platform/gui/property_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::FromWindows1252;
using paint::ToWindows1252;

// Runs OpenHidden at most once until ForgetInitialised clears the flag; the flag is set before the
// call, so a re-entrant call during OpenHidden does nothing.
void CPropertyPage::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    OpenHidden();
}

// Every page shares the sheet's single Apply button, so the last page to call this decides whether
// it is enabled; a page with no sheet changes nothing.
void CPropertyPage::SetModified(bool changed) {
    if (sheet_) sheet_->EnableApply(changed);
}

// Esc inside an embedded page becomes the sheet's Cancel, so every initialised page gets OnCancel
// and the sheet ends; a page with no sheet ignores it.
void CPropertyPage::reject() {
    if (sheet_) sheet_->PressButton(IDCANCEL);
}

void CPropertyPage::accept() {
    if (sheet_) sheet_->PressButton(IDOK);
}

CPropertySheet::CPropertySheet(std::string_view caption, CWnd* parent, int dialogId)
    : CModalWnd(parent ? parent->GetWidget() : nullptr), dialogId_(dialogId) {
    setWindowTitle(FromWindows1252(caption));
}

// Build re-parents each page under the tab widget, so Qt would delete them along with the sheet;
// detaching them leaves them to their maker, and the QPointer skips pages already destroyed.
CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : pages_) {
        if (page) page->setParent(nullptr);
    }
}

// Only pages added before Build get a tab, since Build runs once and AddPage adds no tab itself.
void CPropertySheet::AddPage(CPropertyPage* page) {
    page->SetSheet(this);
    pages_.push_back(page);
}

// Runs once, with tabs_ serving as the built flag. Apply starts disabled and changes only through
// EnableApply.
void CPropertySheet::Build() {
    if (tabs_) return;
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    for (CPropertyPage* page : pages_) {
        page->BuildControls();
        // Clears the page's window flags so it sits inside its tab instead of showing as a window
        // of its own.
        page->setWindowFlags(Qt::Widget);
        tabs_->addTab(page, page->windowTitle());
    }
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    apply_ = buttons->addButton(QDialogButtonBox::Apply);
    apply_->setEnabled(false);
    layout->addWidget(buttons);
    RegisterControl(IDOK, ok);
    RegisterControl(IDCANCEL, cancel);
    RegisterControl(ID_APPLY_NOW, apply_);
    RegisterControl(AFX_IDC_TAB_CONTROL, tabs_);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { PressButton(IDOK); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { PressButton(IDCANCEL); });
    QObject::connect(apply_, &QPushButton::clicked, this, [this] { PressButton(ID_APPLY_NOW); });
    QObject::connect(tabs_, &QTabWidget::currentChanged, this,
                     [this](int index) { OnTabChanged(index); });
}

// switching_ marks the revert below, so the currentChanged it emits does not ask the page again.
// With current_ at 2 and page 2 refusing OnKillActive, a click on tab 0 snaps the tabs back to 2
// and current_ stays 2.
void CPropertySheet::OnTabChanged(int index) {
    if (switching_ || index == current_) return;
    if (current_ >= 0 && !pages_[static_cast<size_t>(current_)]->OnKillActive()) {
        switching_ = true;
        tabs_->setCurrentIndex(current_);
        switching_ = false;
        return;
    }
    current_ = index;
    // The tab widget reports -1 when it has no current tab; current_ takes that value and no page
    // is touched.
    if (index < 0) return;
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    page->Initialise();
    page->OnSetActive();
}

// Out-of-range indexes are ignored. When the tab is already current, setCurrentIndex would emit no
// currentChanged, so OnTabChanged is called directly. This is how OpenHidden, with current_ reset
// to -1 and tab 0 still selected, activates page 0.
void CPropertySheet::SetActivePage(int index) {
    Build();
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    if (tabs_->currentIndex() == index) {
        OnTabChanged(index);
    } else {
        tabs_->setCurrentIndex(index);
    }
}

int CPropertySheet::GetActiveIndex() const {
    return current_;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return current_ >= 0 ? pages_[static_cast<size_t>(current_)] : nullptr;
}

void CPropertySheet::EnableApply(bool enable) {
    if (apply_) apply_->setEnabled(enable);
}

// Each run starts with no active page and every page uninitialised, so a page first shown in this
// run goes through OpenHidden again. OnInitSheet runs before page 0 is activated.
void CPropertySheet::OpenHidden() {
    Build();
    StartRun();
    current_ = -1;
    for (CPropertyPage* page : pages_) page->ForgetInitialised();
    OnInitSheet();
    if (!pages_.empty()) SetActivePage(0);
    Opened();
}

int CPropertySheet::SetControlText(int controlId, std::string_view text) {
    Build();
    // The tab control takes a caption, compared in its Windows-1252 form, or a decimal index, so
    // "1" selects the second tab. The answer is 1 only if the active page allowed the switch.
    if (controlId == AFX_IDC_TAB_CONTROL) {
        for (int i = 0; i < tabs_->count(); ++i) {
            if (ToWindows1252(tabs_->tabText(i)) == text || std::to_string(i) == text) {
                SetActivePage(i);
                return current_ == i ? 1 : 0;
            }
        }
        return 0;
    }
    if (CPropertyPage* page = GetActivePage(); page && page->GetDlgItem(controlId)) {
        return page->SetControlText(controlId, text);
    }
    // A control on another page means switching there first; if the active page refuses to leave,
    // nothing is set and 0 is returned.
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->GetDlgItem(controlId)) continue;
        SetActivePage(static_cast<int>(i));
        if (current_ != static_cast<int>(i)) return 0;
        return pages_[i]->SetControlText(controlId, text);
    }
    return 0;
}

int CPropertySheet::PressButton(int controlId) {
    Build();
    if (controlId == IDOK || controlId == ID_APPLY_NOW) {
        // A disabled Apply counts as no enabled button.
        if (controlId == ID_APPLY_NOW && !apply_->isEnabled()) return 0;
        // A page that refuses OnKillActive keeps the sheet open, yet the press still counts as
        // handled.
        if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive()) return 1;
        // Pages not shown in this run are skipped, so they get neither OnOK nor OnApply.
        for (CPropertyPage* page : pages_) {
            if (!page->Initialised()) continue;
            if (controlId == IDOK) {
                page->OnOK();
            } else {
                page->OnApply();
            }
        }
        if (controlId == IDOK) {
            EndDialog(IDOK);
        } else {
            // After Apply the button stays disabled until a page calls SetModified again.
            EnableApply(false);
        }
        return 1;
    }
    if (controlId == IDCANCEL) {
        for (CPropertyPage* page : pages_) {
            if (page->Initialised()) page->OnCancel();
        }
        EndDialog(IDCANCEL);
        return 1;
    }
    if (CPropertyPage* page = GetActivePage(); page && page->GetDlgItem(controlId)) {
        return page->PressButton(controlId);
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->GetDlgItem(controlId)) continue;
        SetActivePage(static_cast<int>(i));
        // If the active page refuses to leave, the switch fails and the button is not pressed.
        return current_ == static_cast<int>(i) ? pages_[i]->PressButton(controlId) : 0;
    }
    return 0;
}

}  // namespace platform::gui
