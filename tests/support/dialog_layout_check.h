// The layout of a dialog's controls as a person reads it: each control's text fits inside the
// control (measured with the control's own font, as its style draws it), no two controls
// overlap unless one is a group frame that holds the other whole (and then not its title), every
// control lies inside the dialog, a drop-down list shows several rows and a list box whole rows
// (its last row not cut). Shared by the layout tests of the three programs; it measures the
// built widgets, never the tables.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace testing_support {

// Every fault of the controls of `dialog` (its direct child widgets that are not hidden), one
// text each naming the control; empty when the dialog reads as it should.
std::vector<std::string> LayoutFaults(const QWidget& dialog);

// A button that shows what was chosen with it (a file, a map) reads "..." while nothing is, as
// the dialogs' other choosing buttons do: a blank button reads as no button. One text for each
// of `buttons` that shows anything else, naming it; call it before anything is chosen.
std::vector<std::string> UnchosenButtonFaults(const std::vector<const QWidget*>& buttons);

// The faults of `dialog`, shown and made taller than it is by 0, 1, ... `upTo` pixels one at a
// time (a resizable dialog whose controls follow its edges), each named with the pixels added:
// those of LayoutFaults, and a list box whose rows as laid out (its viewport) are not whole.
// The dialog keeps the last height.
std::vector<std::string> FaultsWhenTaller(QWidget& dialog, int upTo);

}  // namespace testing_support
