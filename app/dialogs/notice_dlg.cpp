/*
 * ShowNotice copies each view into an owned string before DoModal, so callers may pass
 * temporaries. OnInitDialog then sets the title and the seven line controls, and an empty line
 * sets an empty text.
 */
#include "app/dialogs/notice_dlg.h"

CNoticeDlg::CNoticeDlg(platform::gui::CWnd* parent)
    : CDialog(kDialogId, parent ? parent : platform::gui::AfxGetMainWnd()) {}

bool CNoticeDlg::OnInitDialog() {
    SetWindowText(caption);
    for (int i = 0; i < kLines; ++i) SetDlgItemText(kFirstLineControl + i, lines[i]);
    return true;
}

void ShowNotice(std::string_view caption, std::string_view line1, std::string_view line2,
                std::string_view line3, std::string_view line4, std::string_view line5,
                std::string_view line6, std::string_view line7) {
    CNoticeDlg notice;
    notice.caption = std::string(caption);
    notice.lines = {std::string(line1), std::string(line2), std::string(line3), std::string(line4),
                    std::string(line5), std::string(line6), std::string(line7)};
    notice.DoModal();
}
