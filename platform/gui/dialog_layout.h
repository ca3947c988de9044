// How the controls of a dialog table take their places: positions and sizes in the base units
// of the dialog's font, a combo box's field and list heights, the mnemonics of static texts, and
// controls widened into the free room beside them (the dialog growing when the room is at its
// edge) so that the texts of the table show whole in whatever font the dialogs use.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "platform/gui/dialog_template.h"

class QWidget;

namespace platform::gui {

// The rectangle of a table entry in pixels.
QRect ControlRect(const ControlTemplate& entry, DialogBaseUnits base);

// Puts `control`, made for `entry`, at its place. A combo box's table height is how far its
// list drops: the field gets the height its font needs, and the list as many rows as fit into
// the rest (at least one). A list box is placed by SetControlPlace.
void PlaceControl(QWidget* control, const ControlTemplate& entry, DialogBaseUnits base);

// Puts `control` at `place`. A list box shows whole rows, as a desktop list box does: it keeps
// the top of `place` and takes the height of its frame and the most rows that fit (at least
// one), so that its last row is never cut; the rest of the place stays free.
void SetControlPlace(QWidget* control, const QRect& place);

// A control of a dialog with the table entry it was made from.
struct BuiltControl {
    const ControlTemplate* entry;
    QWidget* widget;
};

// A static text's "&" marks the mnemonic of the control after it in the table (the next one that
// is not a static text or a group frame), as on the desktop: the letter is underlined instead of
// the "&" shown, and the key takes the focus there. A text with no such control loses its marks
// ("&&" stays a single "&").
void SetMnemonics(const std::vector<BuiltControl>& controls);

// The width `control` needs to show its text whole in its font: on one line, or for a static
// text high enough for several lines, wrapped into as many; 0 for a control without text.
int WidthForText(const QWidget* control);

// Widens every control whose text does not fit, into the free room on its right (on its left
// for a right-aligned static text): the room ends at another control, or at the edge of the
// group frame that holds it, unless that frame can grow as much into free room of its own. Room
// at the dialog's right edge is always free: the dialog grows to keep `margin` pixels beside
// the widened control. Gives the dialog's size.
QSize FitTexts(const std::vector<BuiltControl>& controls, QSize dialog, int margin);

}  // namespace platform::gui
