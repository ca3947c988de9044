/*
 * Shows a CPickListDlg's entries in a modal list and reports the chosen item back to it.
 * OnInitDialog copies the sorted entries, so that list row i maps straight to entries_[i].index.
 * OnOK, also reached by a double click, turns the selected row into that index and closes with OK.
 */
#include "app/dialogs/pick_list_window.h"

#include "platform/gui/list_controls.h"

using platform::gui::CWnd;

PickListWindow::PickListWindow(CPickListDlg& list, CWnd* parent)
    : CDialog(CPickListDlg::kDialogId, parent ? parent : platform::gui::AfxGetMainWnd()),
      list_(list) {}

bool PickListWindow::OnInitDialog() {
    SetWindowText(list_.Title());
    // The entries come sorted: the list keeps them in that order, row i being entries_[i].
    entries_ = list_.ListEntries();
    QWidget* box = GetDlgItem(CPickListDlg::kListControl);
    for (const CPickListDlg::ListEntry& entry : entries_) platform::gui::AddString(box, entry.text);
    OnControl(CPickListDlg::kListControl, platform::gui::LBN_DBLCLK, [this] { OnOK(); });
    return true;
}

void PickListWindow::OnOK() {
    const int row = platform::gui::GetCurSel(GetDlgItem(CPickListDlg::kListControl));
    // With nothing selected GetCurSel gives -1, and -1 is stored as the choice.
    list_.SetChosen(row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row].index : -1);
    EndDialog(platform::IDOK);
}

int RunPickListWindow(CPickListDlg& list) {
    PickListWindow window(list);
    return window.DoModal();
}
