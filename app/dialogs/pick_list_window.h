// The window of a pick list: dialog 164, the list (control 1290) of the items' texts in
// alphabetical order, OK and Cancel. OK, or a double click on an entry, takes the selected
// entry's own item (none when nothing is selected) and ends with OK.
#pragma once

#include <vector>

#include "picklist/pick_list_dlg.h"
#include "platform/gui/dialog.h"

class PickListWindow : public platform::gui::CDialog {
  public:
    explicit PickListWindow(CPickListDlg& list, platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    CPickListDlg& list_;
    std::vector<CPickListDlg::ListEntry> entries_;  // row -> item
};

// Shows the list modally through the modal seam: the runner of every CPickListDlg.
int RunPickListWindow(CPickListDlg& list);
