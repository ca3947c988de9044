// The small message-loop functions that long handlers and ad-hoc menus use. They run one round
// of the event loop inside the handler (through the modal seam), so the windows keep painting;
// callers guard against other commands with g_TimerWorkEnabled, g_ViewMode and
// EnableMainMenus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/modal_seam.h"

// 1 when the Esc key was pressed since the last call (not while printing), or while the
// program is asked to end (platform::StopRequested); else 0.
int16_t UserAbort();
// A pop-up menu at the mouse with the items (at most 20; more are left out): the index chosen,
// or -1 when the menu was dismissed.
int16_t PopupChoose(const std::vector<std::string>& items);
// The same with greyed entries (greyed[i] 1): they show but choosing one gives -1.
int16_t PopupChoose(const std::vector<std::string>& items, const std::vector<uint8_t>& greyed);
// Follows the mouse of `window` inside a handler: event 1 left button down at x, y (its client
// coordinates), 2 moved with the left button down, 3 released, 0 anything else (the buttons of
// other windows wait until after the handler). 0 (stop) for the Esc key, else 1.
int16_t PollMouse(platform::gui::CWnd* window, int& x, int& y, int& event);
