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

}  // namespace testing_support
