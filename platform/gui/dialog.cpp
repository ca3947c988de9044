/*
 * Builds Qt dialogs from their table entries and drives them the way the modal seam expects.
 * BuildControls makes a widget for each entry through MakeControl or the overridable
 * CreateCustomControl, then places it, wires its notifications, sets mnemonics and widens controls
 * to fit their texts. A resizable dialog also records which controls follow its edges, so that
 * resizeEvent can move them. OpenHidden runs the build, then StartRun, OnInitDialog and Opened in
 * that order. SetControlAsUser, SetControlText and PressButton act on controls as a user would, so
 * their signals and handlers run.
 */
#include "platform/gui/dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gui/dialog_layout.h"
#include "platform/gui/list_controls.h"
#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::FromWindows1252;

namespace {

// radioGroup lives across calls so that consecutive radio buttons join one exclusive group;
// BuildControls resets it after any other kind of control.
QWidget* MakeControl(const ControlTemplate& c, QWidget* parent, QButtonGroup*& radioGroup) {
    const QString text = FromWindows1252(c.text ? c.text : "");
    switch (c.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            // Right wins over center when both flags are set, and every label aligns to the top.
            label->setAlignment((c.flags & kRight)    ? Qt::AlignRight | Qt::AlignTop
                                : (c.flags & kCenter) ? Qt::AlignHCenter | Qt::AlignTop
                                                      : Qt::AlignLeft | Qt::AlignTop);
            if (c.flags & kBorder) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::Edit: {
            if (c.flags & kMultiline) {
                auto* edit = new QPlainTextEdit(text, parent);
                edit->setReadOnly(c.flags & kReadOnly);
                return edit;
            }
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(c.flags & kReadOnly);
            if (c.flags & kPassword) edit->setEchoMode(QLineEdit::Password);
            return edit;
        }
        case ControlKind::Button:
        case ControlKind::DefButton: {
            auto* button = new QPushButton(text, parent);
            // No push button becomes default just by taking the focus. Only a DefButton entry is
            // default, because Enter presses the default button.
            button->setAutoDefault(false);
            if (c.kind == ControlKind::DefButton) button->setDefault(true);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::Radio: {
            auto* radio = new QRadioButton(text, parent);
            // A new exclusive group starts at the first radio of a run or at one flagged kGroup.
            // For example, radios A, B (kGroup) and C give the groups {A} and {B, C}.
            if (!radioGroup || (c.flags & kGroup)) radioGroup = new QButtonGroup(parent);
            radioGroup->addButton(radio);
            return radio;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            if (c.flags & kSort) MarkSorted(list);
            // Rows of one height, in a list whose height is a whole number of them (no
            // horizontal scroll bar under the last, as a list box of a table has none).
            list->setUniformItemSizes(true);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return list;
        }
        case ControlKind::ComboBox:
        case ControlKind::DropList: {
            auto* combo = new QComboBox(parent);
            // A DropList is the non-editable form, and neither form adds typed text as a new item.
            combo->setEditable(c.kind == ControlKind::ComboBox);
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (c.flags & kSort) MarkSorted(combo);
            return combo;
        }
        case ControlKind::Custom:
            // BuildControls sends Custom entries to CreateCustomControl, so they never reach this
            // case from there.
            return nullptr;
    }
    return nullptr;
}

}  // namespace

int SetControlAsUser(QWidget* control, std::string_view text) {
    // 0 means the control ignored the value: it is missing, disabled, read-only, or not one of the
    // kinds handled below.
    if (!control || !control->isEnabled()) return 0;
    const QString value = FromWindows1252(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->isReadOnly()) return 0;
        edit->setText(value);
        // Emitted by hand because setText does not emit editingFinished, and the control's
        // handlers may listen for that signal.
        emit edit->editingFinished();
        return 1;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (plain->isReadOnly()) return 0;
        plain->setPlainText(value);
        return 1;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        // A radio can only be turned on. Any value other than "1" succeeds only when the radio is
        // already off, so "0" on a checked radio gives 0.
        if (value != "1") return radio->isChecked() ? 0 : 1;
        if (!radio->isChecked()) radio->click();
        return 1;
    }
    // This test comes after the QRadioButton one because a radio is also a QAbstractButton.
    // click() is used so that the click signals fire.
    if (auto* check = qobject_cast<QAbstractButton*>(control)) {
        if (!check->isCheckable() || (value != "0" && value != "1")) return 0;
        if (check->isChecked() != (value == "1")) check->click();
        return 1;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // An item with exactly this text is chosen through ChooseItem. Otherwise only an editable
        // combo takes the text as typed.
        const int index = FindStringExact(combo, text);
        if (index >= 0) return ChooseItem(combo, index);
        if (!combo->isEditable()) return 0;
        combo->setEditText(value);
        return 1;
    }
    if (qobject_cast<QListWidget*>(control))
        return ChooseItem(control, FindStringExact(control, text));
    return 0;
}

CDialog::CDialog(int templateId, CWnd* parent)
    : CModalWnd(parent ? parent->GetWidget() : nullptr), templateId_(templateId) {
    // An unknown template id leaves the title unset, and BuildControls then builds nothing either.
    if (const DialogTemplate* t = FindDialogTemplate(templateId)) {
        setWindowTitle(FromWindows1252(t->caption ? t->caption : ""));
    }
}

void CDialog::BuildControls() {
    if (built_) return;
    // Set before the table lookup, so a second call does nothing even when the template was
    // missing.
    built_ = true;
    const DialogTemplate* t = FindDialogTemplate(templateId_);
    if (!t) return;
    // Dialog units are those of the font the dialog shows its texts in.
    const DialogBaseUnits base = BaseUnitsOf(font());
    std::vector<BuiltControl> built;
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& c : t->controls) {
        QWidget* control = c.kind == ControlKind::Custom ? CreateCustomControl(c, this)
                                                         : MakeControl(c, this, radioGroup);
        if (!control) continue;
        // Any control other than a radio ends a run of radios, so the next radio starts a new
        // group even without kGroup.
        if (c.kind != ControlKind::Radio) radioGroup = nullptr;
        PlaceControl(control, c, base);
        if (c.flags & kDisabled) control->setEnabled(false);
        // Hidden is applied before FitTexts, which skips hidden controls both when widening them
        // and when checking room.
        if (c.flags & kHidden) control->hide();
        ConnectControl(*this, c.id, control);
        built.push_back({&c, control});
    }
    SetMnemonics(built);
    // The table size in pixels is the starting size. FitTexts only ever grows the width, keeping
    // the margin beside any widened control at the edge.
    const QSize size =
        FitTexts(built, QSize(DialogUnitsToPixelsX(t->cx, base), DialogUnitsToPixelsY(t->cy, base)),
                 DialogUnitsToPixelsX(kDialogMargin, base));
    // A fixed-size dialog returns before builtSize_ and followers_ are set, so resizeEvent ignores
    // it.
    if (!(t->flags & kResizable)) {
        setFixedSize(size);
        return;
    }
    setMinimumSize(size);
    resize(size);
    // The built size and each follower's place are captured after FitTexts, so resize offsets are
    // measured from the fitted layout.
    builtSize_ = size;
    for (const BuiltControl& control : built) {
        if (control.entry->flags & (kGrowRight | kGrowDown | kMoveDown | kMoveHalfRight)) {
            followers_.push_back(
                {control.widget, control.widget->geometry(), control.entry->flags});
        }
    }
}

void CDialog::resizeEvent(QResizeEvent* event) {
    CModalWnd::resizeEvent(event);
    if (builtSize_.isEmpty()) return;
    // The built size is also the minimum size, so these offsets are never negative. A dialog 40 px
    // wider and 20 px taller moves a kMoveHalfRight control 20 px right and a kMoveDown control 20
    // px down.
    const int wider = width() - builtSize_.width();
    const int taller = height() - builtSize_.height();
    for (const Follower& follower : followers_) {
        // Each place is worked out from the built place rather than the current geometry, so
        // offsets never pile up across resizes.
        QRect place = follower.place;
        if (follower.flags & kGrowRight) place.setRight(place.right() + wider);
        if (follower.flags & kGrowDown) place.setBottom(place.bottom() + taller);
        if (follower.flags & kMoveDown) place.translate(0, taller);
        if (follower.flags & kMoveHalfRight) place.translate(wider / 2, 0);
        // The QPointer becomes null if the control was deleted. SetControlPlace keeps list boxes
        // to whole rows.
        if (follower.widget) SetControlPlace(follower.widget, place);
    }
}

QWidget* CDialog::CreateCustomControl(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(FromWindows1252(control.text ? control.text : ""), parent);
    button->setAutoDefault(false);
    return button;
}

bool CDialog::Create() {
    // The qualified call skips virtual dispatch, so Create always runs CDialog's own build
    // sequence even when a subclass overrides OpenHidden.
    CDialog::OpenHidden();
    return true;
}

void CDialog::OpenHidden() {
    BuildControls();
    StartRun();
    OnInitDialog();
    Opened();
}

bool CDialog::OnControlNotify(int id, int code) {
    if (CWnd::OnControlNotify(id, code)) return true;
    // Only clicks reach OK and Cancel, and only when no control handler took the notification
    // first.
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

int CDialog::SetControlText(int controlId, std::string_view text) {
    return SetControlAsUser(GetDlgItem(controlId), text);
}

std::optional<std::string> CDialog::ReadControlText(int controlId) const {
    // nullopt tells a missing control apart from one whose text is empty.
    if (!GetDlgItem(controlId)) return std::nullopt;
    return GetDlgItemText(controlId);
}

int CDialog::PressButton(int controlId) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(controlId));
    if (!button) {
        // Enter and Esc give IDOK and IDCANCEL even to a dialog without such buttons.
        if (controlId != IDOK && controlId != IDCANCEL) return 0;
        // Routed as a click so that OnOK or OnCancel runs through the same path a real button
        // would take.
        OnControlNotify(controlId, BN_CLICKED);
        return 1;
    }
    // A disabled button refuses the press, as it would refuse a user.
    if (!button->isEnabled()) return 0;
    button->click();
    return 1;
}

}  // namespace platform::gui
