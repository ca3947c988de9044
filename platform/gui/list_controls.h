// List box and combo box items by index, as the LB_ and CB_ messages give them. Setting the
// selection from code sends no notification (as in Win32); a user's (or a script's) choice does.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace platform::gui {

// Keeps a list or combo box sorted: AddString puts each item in its place, without regard to
// case in the order of platform::CompareNoCase1252 (the dialog tables' kSort flag).
void MarkSorted(QWidget* control);

// Each gives -1 (LB_ERR) on a control that is neither a list nor a combo box.
int AddString(QWidget* control, std::string_view text);  // index of the new item
int GetCount(QWidget* control);
int GetCurSel(QWidget* control);
int SetCurSel(QWidget* control, int index);  // -1 clears the selection
// The index of the first item whose text is `text` without regard to case, or -1.
int FindStringExact(QWidget* control, std::string_view text);
std::string GetItemText(QWidget* control, int index);
void ResetContent(QWidget* control);
// Removes item `index`; gives the number of items left, or -1 when there is no such item.
int DeleteString(QWidget* control, int index);
// Chooses an item as a user would (with the selection-change notification); 1 when it exists.
int ChooseItem(QWidget* control, int index);

}  // namespace platform::gui
