/*
 * Runs the symbol and pattern chooser: 64 cell buttons show consecutive codes starting at first_,
 * drawn as symbols or fill patterns according to mode_. The two mode buttons switch mode_ and the
 * scroll bar moves first_, and both redraw every cell through ShowFrom. Clicking a cell records
 * first_ plus its index as the chosen code and ends the dialog with OK. SetAllowed must be called
 * before the dialog runs, because OnInitDialog reads it.
 */
#include "app/styles/token_select_dlg.h"

CTokenSelectDlg::CTokenSelectDlg(platform::gui::CWnd* parent) : CDialog(IDD_TOKEN_SELECT, parent) {
    using platform::gui::BN_CLICKED;
    for (int i = 0; i < kCellCount; ++i) {
        // Each lambda captures its own index, so cell i reports i.
        OnControl(kFirstCell + i, BN_CLICKED, [this, i] { OnCell(i); });
    }
    OnControl(kTokens, BN_CLICKED, [this] { SetMode(kSymbolMode); });
    OnControl(kPatterns, BN_CLICKED, [this] { SetMode(kPatternMode); });
}

QWidget* CTokenSelectDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                              QWidget* parent) {
    if (control.id >= kFirstCell && control.id < kFirstCell + kCellCount) {
        return new CSelectCellButton(parent);
    }
    if (control.id == kScrollBar) {
        // A row a line, 64 codes a page; the position follows the thumb only when it is
        // released (dragging changes nothing).
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        // The range 0..64 matches what ShowFrom accepts; a single step of 8 moves one row and a
        // page step of 64 moves one screen.
        bar->setRange(0, kLastFirstCode);
        bar->setSingleStep(kRowLength);
        bar->setPageStep(kCellCount);
        // With tracking off, valueChanged fires only once the thumb is released.
        bar->setTracking(false);
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int v) { ShowFrom(v); });
        return bar;
    }
    return CDialog::CreateCustomControl(control, parent);
}

CSelectCellButton* CTokenSelectDlg::Cell(int index) const {
    return dynamic_cast<CSelectCellButton*>(GetDlgItem(kFirstCell + index));
}

bool CTokenSelectDlg::OnInitDialog() {
    if (tokensAllowed_ == 0) {
        EnableDlgItem(kTokens, false);
        mode_ = kPatternMode;
    } else {
        // With both kinds allowed, the second SetMode below runs last and leaves pattern mode
        // selected.
        SetMode(kSymbolMode);
    }
    if (patternsAllowed_ == 0) {
        EnableDlgItem(kPatterns, false);
        // With neither kind allowed both buttons are disabled and mode_ ends as symbols, with
        // neither button checked.
        mode_ = kSymbolMode;
    } else {
        SetMode(kPatternMode);
    }
    first_ = 0;
    // The cells are refreshed once more from code 0, after the mode has settled.
    ShowFrom(0);
    return true;
}

void CTokenSelectDlg::SetMode(uint16_t mode) {
    mode_ = mode;
    CheckDlgButton(kTokens, mode == kSymbolMode ? 1 : 0);
    CheckDlgButton(kPatterns, mode == kPatternMode ? 1 : 0);
    ShowFrom(first_);
}

void CTokenSelectDlg::ShowFrom(int first) {
    // Values outside 0..64 are ignored, and the cells keep what they show.
    if (first < 0 || first > kLastFirstCode) return;
    first_ = static_cast<uint16_t>(first);
    const uint16_t kind =
        mode_ == kPatternMode ? CSelectCellButton::kPattern : CSelectCellButton::kSymbol;
    for (int i = 0; i < kCellCount; ++i) {
        // From first 8 the cells show codes 8..71; a control that is not a cell button is skipped.
        if (CSelectCellButton* cell = Cell(i))
            cell->SetCell(static_cast<uint16_t>(first + i), kind);
    }
    update();
}

void CTokenSelectDlg::OnCell(int index) {
    // With first_ at 64 the last cell (index 63) gives code 127.
    chosen_ = static_cast<uint16_t>(first_ + index);
    EndDialog(platform::IDOK);
}
