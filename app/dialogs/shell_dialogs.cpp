/*
 * Describes three dialogs as tables of controls, giving each control's kind, id, position, size,
 * text and resize behaviour, and hands them to the dialog layer. InstallShellDialogs registers all
 * three tables and sets the function that runs a pick list.
 */
#include "app/dialogs/shell_dialogs.h"

#include "app/dialogs/notice_dlg.h"
#include "app/dialogs/pick_list_window.h"
#include "app/dialogs/text_input_dlg.h"
#include "platform/gui/dialog_template.h"
#include "platform/modal_seam.h"
#include "texts/user_texts.h"

using namespace platform::gui;

// The pick list can be made larger: the list grows with the window, its buttons stay centred
// below it.
const DialogTemplate kPickListTemplate{
    CPickListDlg::kDialogId,
    texts::kPickListTitle.data(),
    282,
    101,
    {{ControlKind::ListBox, CPickListDlg::kListControl, 7, 7, 268, 68, "", kGrowRight | kGrowDown},
     {ControlKind::DefButton, platform::IDOK, 85, 80, 50, 14, "OK", kMoveDown | kMoveHalfRight},
     {ControlKind::Button, platform::IDCANCEL, 147, 80, 50, 14, "Cancel",
      kMoveDown | kMoveHalfRight}},
    kResizable};

// This table has no resize flags, so the dialog keeps its size. The edit's id is the one
// CTextInputDlg::OnInitDialog looks up and casts to a QLineEdit.
const DialogTemplate kTextInputTemplate{
    CTextInputDlg::kDialogId,
    "Enter Text:",
    235,
    41,
    {{ControlKind::Static, CTextInputDlg::kPromptControl, 7, 5, 166, 9},
     {ControlKind::Edit, CTextInputDlg::kEditControl, 7, 18, 166, 13},
     {ControlKind::DefButton, platform::IDOK, 180, 4, 48, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 180, 21, 48, 14, "Cancel"}}};

// Seven static lines are stacked 10 units apart, from 5 to 65. The OK button sits at 77, just
// below the last line, which ends at 74.
const DialogTemplate kNoticeTemplate{
    CNoticeDlg::kDialogId,
    "",
    186,
    95,
    {{ControlKind::Static, 1408, 7, 5, 172, 9},
     {ControlKind::Static, 1409, 7, 15, 172, 9},
     {ControlKind::Static, 1410, 7, 25, 172, 9},
     {ControlKind::Static, 1411, 7, 35, 172, 9},
     {ControlKind::Static, 1412, 7, 45, 172, 9},
     {ControlKind::Static, 1413, 7, 55, 172, 9},
     {ControlKind::Static, 1414, 7, 65, 172, 9},
     {ControlKind::DefButton, platform::IDOK, 68, 77, 50, 14, "OK"}}};

void InstallShellDialogs() {
    // Only the addresses of these namespace-scope tables are passed, and the tables live until the
    // program ends.
    RegisterDialogTemplates({&kPickListTemplate, &kTextInputTemplate, &kNoticeTemplate});
    // Every CPickListDlg is then run through RunPickListWindow.
    CPickListDlg::SetRunner(RunPickListWindow);
}
