// The keyboard stays with a modal window while it runs. Under a window manager a click on a
// window the modal window blocks (its owner; with an application-modal window any window not
// its own) makes that window the active one, and the keyboard then goes where no input is
// taken: Esc and Tab did nothing until the user clicked on the dialog. The modal window takes
// the activation back (and the window manager brings it to the front), as a dialog box does
// when its owner is clicked.
#pragma once

namespace platform::gui {

// Keeps the keyboard with the running application's modal windows from now on; once per
// application (a second call does nothing).
void KeepKeyboardWithModalWindows();

}  // namespace platform::gui
