/*
 * Gives list widgets and combo boxes one index-based item interface, as the LB_ and CB_ messages
 * do. Each call casts the control to QListWidget or QComboBox and answers -1 (or nothing) for any
 * other widget. Item text goes in and out as Windows-1252 through the paint converters. Changes
 * made from code run under a QSignalBlocker, so no selection signal fires; ChooseItem leaves
 * signals on. MarkSorted sets a dynamic property on the widget, and AddString reads it to pick
 * each new item's place.
 */
#include "platform/gui/list_controls.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/paint/windows_text.h"
#include "platform/windows1252_order.h"

namespace platform::gui {

using paint::FromWindows1252;
using paint::ToWindows1252;

namespace {

// The property stays on the widget, so a control cleared with ResetContent is still sorted when it
// is filled again.
constexpr const char* kSortedProperty = "vxSorted";

// Where a new item goes: at the end, or in a sorted control after the items that do not sort
// after it (without regard to case, as LBS_SORT and CBS_SORT do, in the order of the pick list).
int SortedPosition(QWidget* control, std::string_view item) {
    const int count = GetCount(control);
    if (!control->property(kSortedProperty).toBool()) return count;
    // A linear scan that stops at the first item sorting after the new one, so a new item goes
    // after its equals; with "apple", "Cherry", adding "banana" gives 1.
    int at = 0;
    while (at < count && CompareNoCase1252(GetItemText(control, at), item) <= 0) ++at;
    return at;
}

}  // namespace

void MarkSorted(QWidget* control) {
    if (control) control->setProperty(kSortedProperty, true);
}

int AddString(QWidget* control, std::string_view text) {
    const QString item = FromWindows1252(text);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        const int at = SortedPosition(list, text);
        list->insertItem(at, item);
        return at;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker block(combo);
        const int at = SortedPosition(combo, text);
        // The current index is kept on the same item: inserting at or before it moves it down one,
        // so current 2 with an insert at 1 becomes 3.
        const int before = combo->currentIndex();
        const QString typed = combo->currentText();
        combo->insertItem(at, item);
        // This also undoes the selection Qt makes of the first item put into an empty combo, so
        // before -1 stays -1.
        combo->setCurrentIndex(before >= at ? before + 1 : before);
        // The edit field keeps what it held, as the list's change does not touch it.
        if (combo->isEditable()) combo->setEditText(typed);
        return at;
    }
    return -1;
}

int GetCount(QWidget* control) {
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->count();
    return -1;
}

int GetCurSel(QWidget* control) {
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->currentRow();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    return -1;
}

int SetCurSel(QWidget* control, int index) {
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        // An index past the end clears the selection rather than being ignored; the result is the
        // row that ends up current, so -1 reports a cleared selection.
        list->setCurrentRow(index < list->count() ? index : -1);
        return list->currentRow();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index < combo->count() ? index : -1);
        return combo->currentIndex();
    }
    return -1;
}

int FindStringExact(QWidget* control, std::string_view text) {
    for (int i = 0, n = GetCount(control); i < n; ++i) {
        if (CompareNoCase1252(GetItemText(control, i), text) == 0) return i;
    }
    return -1;
}

std::string GetItemText(QWidget* control, int index) {
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QListWidgetItem* item = list->item(index);
        // An index out of range gives no item here and so an empty string.
        return item ? ToWindows1252(item->text()) : std::string();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return index >= 0 && index < combo->count() ? ToWindows1252(combo->itemText(index))
                                                    : std::string();
    }
    return std::string();
}

void ResetContent(QWidget* control) {
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        list->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
}

int DeleteString(QWidget* control, int index) {
    // GetCount is -1 for any other widget, so this check also ensures the cast below is a combo
    // box.
    if (index < 0 || index >= GetCount(control)) return -1;
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        // takeItem only detaches the item; deleting it frees it.
        delete list->takeItem(index);
        return list->count();
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    const QSignalBlocker block(combo);
    // Removing an item can change the edit field of an editable combo, so the typed text is put
    // back.
    const QString typed = combo->currentText();
    combo->removeItem(index);
    if (combo->isEditable()) combo->setEditText(typed);
    return combo->count();
}

int ChooseItem(QWidget* control, int index) {
    // No signal blocker in this function, so the selection-change signals fire as they would for a
    // user's choice; 0 for a bad index or a widget of another kind.
    if (index < 0 || index >= GetCount(control)) return 0;
    if (auto* list = qobject_cast<QListWidget*>(control)) list->setCurrentRow(index);
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(index);
    return 1;
}

}  // namespace platform::gui
