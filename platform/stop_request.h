// A request to end the program (SIGTERM, SIGINT) that comes while a long task runs in the
// user-interface thread. The window layer closes the main window from the event loop, which
// does not run during the task; so the signal handler also sets this flag, and the long loops
// over what a user named (point and line imports, a command file) look at it between records
// and return early. The program then ends as its Exit does, with what was done kept.
#pragma once

namespace platform {

// Sets the request; safe inside a signal handler.
void RequestStop();
bool StopRequested();
// Once the long work it was meant for has returned: before the main window is asked to close,
// so that what the close saves is saved whole.
void ClearStopRequest();

}  // namespace platform
