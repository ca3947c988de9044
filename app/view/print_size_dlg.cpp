/*
 * Runs the Print Size dialog on a copy of g_PrintSize. The copy goes back into the global only in
 * OnOK, so Cancel leaves the global untouched.
 */
#include "app/view/print_size_dlg.h"

namespace {

constexpr double kMinSize = 1;
constexpr double kMaxSize = 100;
constexpr double kMaxOffset = 100.0;

}  // namespace

CPrintSizeDlg::CPrintSizeDlg(platform::gui::CWnd* parent) : CDialog(IDD_PRINT_SIZE, parent) {}

bool CPrintSizeDlg::OnInitDialog() {
    working_ = g_PrintSize;
    // The number edit binds a short, so the size lives in its own member while editing. OnOK
    // writes it back into working_ before working_ is copied out.
    size_ = static_cast<int16_t>(working_.size);
    sizeEdit_.SubclassDlgItem(kSize, this);
    sizeEdit_.BindShort(&size_, "%3d", kMinSize, kMaxSize);
    horizontalEdit_.SubclassDlgItem(kHorizontal, this);
    horizontalEdit_.BindDouble(&working_.horizontal, "%3.1lf", 0.0, kMaxOffset);
    verticalEdit_.SubclassDlgItem(kVertical, this);
    verticalEdit_.BindDouble(&working_.vertical, "%3.1lf", 0.0, kMaxOffset);
    return true;
}

void CPrintSizeDlg::OnOK() {
    working_.size = static_cast<uint16_t>(size_);
    g_PrintSize = working_;
    EndDialog(platform::IDOK);
}
