// SIGTERM and SIGINT close the main window the normal way (its close handling saves what the
// program saves at exit), from the event loop, never inside a signal handler or a long handler.
// A long handler learns of the signal through platform::StopRequested (platform/
// stop_request.h), so that it can return and let the close come; the request is cleared before
// the close, so the close's own work is never cut short.
#pragma once

class QWidget;

namespace platform::gui {

// Installs the handlers once; later calls only change the window. With no window (or once it
// is gone) a signal quits the application.
void CloseMainWindowOnSignals(QWidget* mainWindow);

}  // namespace platform::gui
