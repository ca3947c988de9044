#include "app/message_loop.h"

#include <algorithm>

#include "draw/drawing_state.h"
#include "platform/modal_seam.h"
#include "platform/stop_request.h"

namespace {

constexpr size_t kMaxPopupItems = 20;  // command ids 104 to 123

}  // namespace

int16_t UserAbort() {
    // A request to end the program (SIGTERM, SIGINT) stops a long loop as Esc does: the close
    // that it asks for waits until the handler has returned.
    if (platform::StopRequested()) return 1;
    if (g_Printing == 1) return 0;
    return platform::Seam().UserAbort() == 1 ? 1 : 0;
}

int16_t PopupChoose(const std::vector<std::string>& items) {
    return PopupChoose(items, {});
}

int16_t PopupChoose(const std::vector<std::string>& items, const std::vector<uint8_t>& greyed) {
    const size_t count = std::min(items.size(), kMaxPopupItems);
    std::vector<std::string> shown(items.begin(),
                                   items.begin() + static_cast<std::ptrdiff_t>(count));
    const int chosen = greyed.empty() ? platform::Seam().PopupChoose(shown)
                                      : platform::Seam().PopupChooseGreyed(shown, greyed);
    if (chosen < 0 || chosen >= static_cast<int>(shown.size())) return -1;
    if (static_cast<size_t>(chosen) < greyed.size() && greyed[chosen] == 1) return -1;
    return static_cast<int16_t>(chosen);
}

int16_t PollMouse(platform::gui::CWnd* window, int& x, int& y, int& event) {
    return platform::Seam().PollMouse(window, x, y, event) == 0 ? 0 : 1;
}
