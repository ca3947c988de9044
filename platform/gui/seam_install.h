// Installing the programs' modal seam. Every program calls InstallSeamFromEnvironment right
// after its QApplication exists:
//   VX_ANSWER_SCRIPT  path of an answer script (see answer_script.h): no box or dialog is
//                     shown, each takes its answer from the script;
//   VX_TRANSCRIPT     path of a transcript file that gets one line per box, dialog, status text
//                     and scripted step (appended, flushed line by line).
// Without VX_ANSWER_SCRIPT the real Qt seam is installed (with the transcript when it is set).
#pragma once

#include <functional>

namespace platform::gui {

class QtSeam;

QtSeam& InstallSeamFromEnvironment();
// Hands the script's `command <id>` steps to `handler` (the main window's command routing);
// call it once the main window is up. A command that `enabled` refuses (the update handlers,
// e.g. CFrameWnd::CommandEnabled) is not run. Without an answer script it does nothing.
void SetScriptCommandHandler(std::function<void(int)> handler,
                             std::function<bool(int)> enabled = {});

}  // namespace platform::gui
