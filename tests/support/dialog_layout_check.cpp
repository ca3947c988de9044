/*
 * Inspects a laid-out Qt dialog and returns readable fault strings instead of asserting, so one
 * test can report every problem it finds. LayoutFaults takes the dialog's visible direct children
 * and checks that each text fits, that list boxes show whole rows, and that each control lies
 * inside the dialog. It then compares each pair of controls for overlap, allowing a group box to
 * hold a control below its title. FaultsWhenTaller repeats this while the dialog grows a pixel at
 * a time and adds a row check on list viewports. UnchosenButtonFaults checks given buttons for a
 * "..." text.
 */
#include "tests/support/dialog_layout_check.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <optional>

namespace testing_support {
namespace {

// A drop-down list that shows fewer rows than this is a slit, not a list.
constexpr int kMinimumDropRows = 3;
// What a push button's text keeps free on its left and its right inside the button's contents
// (within its frame), as Qt's own size for a button gives it: a text that reaches the frame
// reads as cut.
constexpr int kButtonTextMargin = 3;
// What QLineEdit keeps free on each side of its text inside its contents rectangle.
constexpr int kLineEditTextMargin = 2;

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// At most one of these casts matches a control, and a control of any other type shows empty
// quotes. The geometry is in the parent's coordinates, giving for example: QLabel "Name" at 10,20
// 80x16.
std::string Describe(const QWidget* control) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control)) text = group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) text = edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) text = combo->currentText();
    const QRect r = control->geometry();
    return std::string(control->metaObject()->className()) + " \"" + Text(text) + "\" at " +
           std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + Size(r.width(), r.height());
}

// Rebuilds the space QLabel draws its text in: the contents minus the margin on every side, minus
// the indent on the aligned side. boundingRect then lays out the text in that space with the
// label's alignment, wrap and mnemonic flags, and any part outside the space is a fault.
std::optional<std::string> LabelFault(const QLabel* label) {
    if (label->text().isEmpty()) return std::nullopt;
    const QFontMetrics fm(label->font());
    QRect space = label->contentsRect();
    const int margin = label->margin();
    space.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent on a framed label becomes half the width of 'x', as QLabel itself treats
    // it.
    if (indent < 0 && label->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        if (label->alignment() & Qt::AlignLeft) space.setLeft(space.left() + indent);
        if (label->alignment() & Qt::AlignRight) space.setRight(space.right() - indent);
    }
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    // With a buddy, the & marks a shortcut and is not drawn, so it must not count toward the size.
    if (label->buddy()) flags |= Qt::TextShowMnemonic;
    const QRect needed = fm.boundingRect(space, flags, label->text());
    if (space.contains(needed)) return std::nullopt;
    return "text needs " + Size(needed.width(), needed.height()) + ", has " +
           Size(space.width(), space.height());
}

std::optional<std::string> PushButtonFault(const QPushButton* button) {
    // Buttons with an icon are skipped, since the space is measured for the text alone.
    if (button->text().isEmpty() || !button->icon().isNull()) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect space =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize text = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    // A text 60 pixels wide needs 66 with the margins on both sides.
    const int needed = text.width() + 2 * kButtonTextMargin;
    if (needed <= space.width() && text.height() <= space.height()) return std::nullopt;
    return "text and its margins need " + Size(needed, text.height()) + ", has " +
           Size(space.width(), space.height());
}

// Check boxes and radio buttons: the box, the gap and the text side by side.
std::optional<std::string> CheckFault(const QAbstractButton* button) {
    if (button->text().isEmpty()) return std::nullopt;
    // The width comes from the button's own size hint, which covers the box, the gap and the text;
    // the height is one line of the font.
    const QSize needed(button->sizeHint().width(), QFontMetrics(button->font()).height());
    if (needed.width() <= button->width() && needed.height() <= button->height())
        return std::nullopt;
    return "box and text need " + Size(needed.width(), needed.height()) + ", has " +
           Size(button->width(), button->height());
}

std::optional<std::string> GroupFault(const QGroupBox* group) {
    if (group->title().isEmpty()) return std::nullopt;
    // The group's minimum size hint stands for what its title needs.
    const int needed = group->minimumSizeHint().width();
    if (needed <= group->width()) return std::nullopt;
    return "title needs width " + std::to_string(needed) + ", has " +
           std::to_string(group->width());
}

std::optional<std::string> LineEditFault(const QLineEdit* edit) {
    if (edit->text().isEmpty()) return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The option follows the edit's own state (its rect, a frame width only when it has a frame,
    // sunken), so the style gives the contents rectangle for that state.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // Contents 100 wide with no text margins leave 96 for the text.
    const int space = contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
    // displayText is measured, so an edit that masks its input is checked with the characters it
    // actually shows.
    const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->displayText());
    if (needed <= space) return std::nullopt;
    return "text needs width " + std::to_string(needed) + ", has " + std::to_string(space);
}

std::optional<std::string> ComboFault(const QComboBox* combo) {
    // This check comes before the text check, so a combo box with no current text is still checked
    // for its drop rows.
    if (combo->maxVisibleItems() < kMinimumDropRows) {
        return "its list drops " + std::to_string(combo->maxVisibleItems()) + " rows";
    }
    if (combo->currentText().isEmpty()) return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    // Only the edit field counts as room for the text; the arrow's part of the box is not.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const int needed = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
    if (needed <= field.width()) return std::nullopt;
    return "text needs width " + std::to_string(needed) + ", has " + std::to_string(field.width());
}

std::optional<std::string> TextFault(const QWidget* control) {
    // A control of any type not handled here yields no text fault.
    if (auto* label = qobject_cast<const QLabel*>(control)) return LabelFault(label);
    if (auto* check = qobject_cast<const QCheckBox*>(control)) return CheckFault(check);
    if (auto* radio = qobject_cast<const QRadioButton*>(control)) return CheckFault(radio);
    if (auto* button = qobject_cast<const QPushButton*>(control)) return PushButtonFault(button);
    if (auto* group = qobject_cast<const QGroupBox*>(control)) return GroupFault(group);
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return LineEditFault(edit);
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return ComboFault(combo);
    return std::nullopt;
}

// The height of a row of `list`, measured on a row of its own, or of a list of the same font
// when it has none.
int RowHeight(const QListWidget* list) {
    // The first row's size hint stands for every row. An empty list is measured through a
    // throwaway list of the same font holding one row.
    if (list->count() > 0) return list->sizeHintForRow(0);
    QListWidget probe;
    probe.setFont(list->font());
    probe.addItem(QStringLiteral("X"));
    return probe.sizeHintForRow(0);
}

// A list box shows whole rows: the height inside its frame (and above a horizontal scroll bar)
// is a whole number of rows, else its last row shows cut.
std::optional<std::string> ListFault(const QListWidget* list) {
    const int row = RowHeight(list);
    // A row height of 0 or less gives no fault, which also keeps the % and / below from dividing
    // by zero.
    if (row <= 0) return std::nullopt;
    int shown = list->contentsRect().height();
    const QScrollBar* bar = list->horizontalScrollBar();
    if (bar->isVisibleTo(list)) shown -= bar->height();
    // With 100 pixels shown and rows of 18, this reports 5 rows and 10 pixels of a row cut.
    if (shown % row == 0) return std::nullopt;
    return "shows " + std::to_string(shown / row) + " rows of " + std::to_string(row) +
           " pixels and " + std::to_string(shown % row) + " pixels of a row cut";
}

// The band at the top of a group frame where its title is drawn.
QRect TitleBand(const QGroupBox* group) {
    if (group->title().isEmpty()) return {};
    const QFontMetrics fm(group->font());
    const QRect frame = group->geometry();
    // In the parent's coordinates, like geometry, so it can be compared with a sibling's geometry;
    // the width is the group's minimum size hint and the height one line of the font.
    return {frame.x(), frame.y(), group->minimumSizeHint().width(), fm.height()};
}

// Whether `a` and `b` may share pixels: a group frame and a control inside it, below its title.
bool Holds(const QWidget* a, const QWidget* b) {
    auto* group = qobject_cast<const QGroupBox*>(a);
    // Only a group box can hold: `b` must lie wholly inside it and clear of its title band.
    // LayoutFaults tries both orders.
    return group && a->geometry().contains(b->geometry()) &&
           !TitleBand(group).intersects(b->geometry());
}

}  // namespace

std::vector<std::string> LayoutFaults(const QWidget& dialog) {
    std::vector<const QWidget*> controls;
    // Direct children only, so controls inside a group box are not compared with each other here.
    // isHidden is true only for a widget hidden explicitly, so this also works on a dialog that
    // has not been shown.
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden()) controls.push_back(child);
    }
    std::vector<std::string> faults;
    // rect() starts at 0,0, the same coordinates as the children's geometry.
    const QRect inside = dialog.rect();
    for (size_t i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls[i];
        if (auto fault = TextFault(control)) faults.push_back(Describe(control) + ": " + *fault);
        if (auto* list = qobject_cast<const QListWidget*>(control)) {
            if (auto fault = ListFault(list)) faults.push_back(Describe(control) + ": " + *fault);
        }
        if (!inside.contains(control->geometry())) {
            faults.push_back(Describe(control) + ": outside the dialog's " +
                             Size(inside.width(), inside.height()));
        }
        // Starting at i + 1 compares each pair once.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* other = controls[j];
            if (!control->geometry().intersects(other->geometry())) continue;
            if (Holds(control, other) || Holds(other, control)) continue;
            faults.push_back(Describe(control) + " overlaps " + Describe(other));
        }
    }
    return faults;
}

std::vector<std::string> UnchosenButtonFaults(const std::vector<const QWidget*>& buttons) {
    std::vector<std::string> faults;
    for (const QWidget* control : buttons) {
        const auto* button = qobject_cast<const QPushButton*>(control);
        if (!button) {
            // A null entry is reported as "no button" instead of being described.
            faults.push_back(control ? Describe(control) + ": not a push button" : "no button");
        } else if (button->text() != QStringLiteral("...")) {
            faults.push_back(Describe(button) + ": shows no \"...\" before a choice");
        }
    }
    return faults;
}

std::vector<std::string> FaultsWhenTaller(QWidget& dialog, int upTo) {
    // Shown first so the layout sets the sizes, and the base size is taken after that.
    dialog.show();
    const QSize opened = dialog.size();
    std::vector<std::string> faults;
    // upTo is included, so upTo 3 checks the dialog at 0, 1, 2 and 3 pixels taller. The dialog is
    // left at the last of these sizes.
    for (int taller = 0; taller <= upTo; ++taller) {
        dialog.resize(opened + QSize(0, taller));
        const std::string added = std::to_string(taller) + " pixels taller: ";
        for (const std::string& fault : LayoutFaults(dialog)) faults.push_back(added + fault);
        // Unlike LayoutFaults, this search is recursive, so lists inside group boxes are also
        // checked, here by their viewport's height.
        for (const QListWidget* list : dialog.findChildren<QListWidget*>()) {
            const int row = RowHeight(list);
            const int shown = list->viewport()->height();
            if (row > 0 && shown % row != 0) {
                faults.push_back(added + Describe(list) + ": its viewport of " +
                                 std::to_string(shown) + " pixels for rows of " +
                                 std::to_string(row));
            }
        }
    }
    return faults;
}

}  // namespace testing_support
