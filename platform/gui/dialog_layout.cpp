/*
 * Turns dialog table entries into pixel geometry and widens controls whose texts the chosen font
 * would cut. PlaceControl and SetControlPlace put each control at its table rectangle, giving
 * combo lists and list boxes whole rows. SetMnemonics ties '&' labels to the next control that can
 * take focus. FitTexts then walks the controls in table order, measures each with WidthForText and
 * widens it where RoomIsFree allows, growing a holding group frame when that frame is the only
 * obstacle. Later controls see the widened geometry of earlier ones, so table order affects the
 * result.
 */
#include "platform/gui/dialog_layout.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace platform::gui {
namespace {

// A static text without its mnemonic marks: "&x" shows "x", "&&" shows "&".
QString WithoutMarks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the '&' and keeps the character after it: "&&" keeps one '&' and "A&B" gives "AB".
        // A trailing '&' with nothing after it stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

bool TakesMnemonic(ControlKind kind) {
    // Static texts and group frames cannot take the focus from a mnemonic, so a label's marks look
    // past them.
    return kind != ControlKind::Static && kind != ControlKind::GroupBox;
}

int LabelWidthForText(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    // With a buddy the '&' marks are drawn as underlines rather than characters, so they are
    // measured that way.
    const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
    // frame is everything around the text area plus the margin on both sides, added back so the
    // result is a whole widget width.
    const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();
    const int oneLine = metrics.size(flags, label->text()).width();
    // How many font lines the label's height holds. With fewer than two, the one-line width is the
    // answer.
    const int lines = label->contentsRect().height() / std::max(1, metrics.height());
    if (!label->wordWrap() || lines < 2) return oneLine + frame;
    // Several lines: the narrowest width (from the control's own) at which the wrapped text
    // takes no more lines than the control holds.
    const int height = label->contentsRect().height();
    // Widens one pixel at a time from the current width. A two-line label 100 px wide whose text
    // is 180 px on one line gets the first width from 100 px upward at which the wrapped text fits
    // two lines.
    for (int width = label->contentsRect().width(); width < oneLine; ++width) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 16),
                                                   flags | Qt::TextWordWrap, label->text());
        // The wrapped width must fit as well, since a single word that cannot be broken can be
        // wider than the box.
        if (wrapped.height() <= height && wrapped.width() <= width) return width + frame;
    }
    return oneLine + frame;
}

int PushButtonWidthForText(const QPushButton* button) {
    // Buttons without text, or with an icon, are not widened.
    if (button->text().isEmpty() || !button->icon().isNull()) return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int text =
        QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text()).width();
    // Text width plus the style's padding, which is however much wider the button is than its
    // contents rectangle.
    return text + button->width() - contents.width();
}

// Whether `grown`, the new place of `control`, is free: inside the dialog's left edge, inside
// the group frame that holds the control, and over no other control it did not cover before.
bool RoomIsFree(const QRect& grown, const QWidget* control,
                const std::vector<BuiltControl>& controls) {
    // The left bound matters for right-aligned labels, which grow leftwards.
    if (grown.left() < 0) return false;
    const QRect place = control->geometry();
    for (const BuiltControl& built : controls) {
        const QWidget* other = built.widget;
        if (other == control || other->isHidden()) continue;
        const QRect otherPlace = other->geometry();
        // A group frame that holds the control acts as a wall: the grown place must stay inside
        // it.
        if (qobject_cast<const QGroupBox*>(other) && otherPlace.contains(place)) {
            if (!otherPlace.contains(grown)) return false;
            continue;
        }
        // A group frame being widened may cover the controls it contains.
        if (qobject_cast<const QGroupBox*>(control) && place.contains(otherPlace)) continue;
        // Only new overlap counts, so a control that already overlaps another may keep doing so.
        if (grown.intersects(otherPlace) && !place.intersects(otherPlace)) return false;
    }
    return true;
}

// The group frame that holds `control` whole, if any.
QWidget* HoldingGroup(const QWidget* control, const std::vector<BuiltControl>& controls) {
    for (const BuiltControl& built : controls) {
        if (built.widget != control && qobject_cast<const QGroupBox*>(built.widget) &&
            !built.widget->isHidden() && built.widget->geometry().contains(control->geometry())) {
            return built.widget;
        }
    }
    return nullptr;
}

}  // namespace

QRect ControlRect(const ControlTemplate& entry, DialogBaseUnits base) {
    return {DialogUnitsToPixelsX(entry.x, base), DialogUnitsToPixelsY(entry.y, base),
            DialogUnitsToPixelsX(entry.cx, base), DialogUnitsToPixelsY(entry.cy, base)};
}

void PlaceControl(QWidget* control, const ControlTemplate& entry, DialogBaseUnits base) {
    const QRect place = ControlRect(entry, base);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo) {
        SetControlPlace(control, place);
        return;
    }
    // The field keeps its natural height, and the table height beyond it sets how many rows the
    // drop-down list shows.
    const int field = combo->sizeHint().height();
    combo->setGeometry(place.x(), place.y(), place.width(), field);
    // The height of a row of the list, measured on an item of the list's own.
    combo->addItem(QStringLiteral("X"));
    const int row = std::max(1, combo->view()->sizeHintForRow(0));
    combo->clear();
    // A 100 px table height, a 24 px field and 16 px rows give (100 - 24) / 16 = 4 visible items.
    combo->setMaxVisibleItems(std::max(1, (place.height() - field) / row));
}

void SetControlPlace(QWidget* control, const QRect& place) {
    auto* list = qobject_cast<QListWidget*>(control);
    if (!list) {
        control->setGeometry(place);
        return;
    }
    // The height of a row, measured on a row of the list's own (a new list has none yet).
    int row = list->count() > 0 ? list->sizeHintForRow(0) : 0;
    if (row <= 0) {
        // Signals are blocked so that adding and removing the temporary item triggers none of the
        // list's connected handlers.
        const QSignalBlocker block(list);
        list->addItem(QStringLiteral("X"));
        row = list->sizeHintForRow(0);
        delete list->takeItem(list->count() - 1);
    }
    row = std::max(1, row);
    const int frame = 2 * list->frameWidth();
    // A 100 px place with a 2 px frame on each side and 16 px rows gives (100 - 4) / 16 = 6 rows,
    // so the list is 4 + 96 = 100 px. With 18 px rows, 5 rows give 94 px and leave 6 px free.
    const int rows = std::max(1, (place.height() - frame) / row);
    list->setGeometry(place.x(), place.y(), place.width(), frame + rows * row);
}

void SetMnemonics(const std::vector<BuiltControl>& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls[i].widget);
        if (!label || !label->text().contains(QLatin1Char('&'))) continue;
        QWidget* next = nullptr;
        for (size_t j = i + 1; j < controls.size() && !next; ++j) {
            // Stops at the first control that takes mnemonics, skipping any static texts and group
            // frames in between.
            if (TakesMnemonic(controls[j].entry->kind)) next = controls[j].widget;
        }
        if (next) {
            label->setBuddy(next);
        } else {
            // With no control to take the mnemonic, the marks are removed so the '&' does not
            // show.
            label->setText(WithoutMarks(label->text()));
        }
    }
}

int WidthForText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text().isEmpty() ? 0 : LabelWidthForText(label);
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
        const auto* button = static_cast<const QAbstractButton*>(control);
        // Check boxes and radios use their size hint, which includes the check indicator.
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        return PushButtonWidthForText(button);
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    }
    return 0;
}

QSize FitTexts(const std::vector<BuiltControl>& controls, QSize dialog, int margin) {
    const auto widen = [&](QWidget* control, const QRect& grown) {
        control->setGeometry(grown);
        dialog.setWidth(std::max(dialog.width(), grown.right() + 1 + margin));
    };
    for (const BuiltControl& built : controls) {
        QWidget* control = built.widget;
        if (control->isHidden()) continue;
        // extra is how many pixels the text lacks; controls whose text already fits are left
        // alone.
        const int extra = WidthForText(control) - control->width();
        if (extra <= 0) continue;
        QRect grown = control->geometry();
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && (label->alignment() & Qt::AlignRight)) {
            // A right-aligned label grows leftwards and keeps its right edge.
            grown.setLeft(grown.left() - extra);
        } else {
            grown.setRight(grown.right() + extra);
        }
        if (RoomIsFree(grown, control, controls)) {
            // widen keeps the dialog at least margin pixels past the control: a control ending at
            // x = 299 with a margin of 11 makes the dialog at least 311 px wide.
            widen(control, grown);
            continue;
        }
        // Held by a group frame whose right edge is in the way: the frame grows as much, when
        // its own room is free, keeping the gap it had beside the control.
        QWidget* group = HoldingGroup(control, controls);
        // Only a control growing rightwards may push a frame; a right-aligned label growing left
        // stays as it is.
        if (!group || grown.left() != control->geometry().left()) continue;
        QRect groupGrown = group->geometry();
        groupGrown.setRight(std::max(
            groupGrown.right(), grown.right() + groupGrown.right() - control->geometry().right()));
        if (!RoomIsFree(groupGrown, group, controls)) continue;
        const QRect groupBefore = group->geometry();
        // The frame is moved first so that the control's room is checked against the grown frame;
        // if that check fails, the frame is put back.
        group->setGeometry(groupGrown);
        if (!RoomIsFree(grown, control, controls)) {
            group->setGeometry(groupBefore);
            continue;
        }
        widen(group, groupGrown);
        widen(control, grown);
    }
    return dialog;
}

}  // namespace platform::gui
