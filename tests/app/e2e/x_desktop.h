// A desktop as a user of the programs has one, for the end-to-end runs that depend on a window
// manager: a virtual X screen (Xvfb) with the window manager openbox on it. The test reads what
// the window manager keeps (its stacking order of the programs' windows, their frames, their
// owners and titles, the active window) through the X protocol (libxcb), asks it to close a
// window as its close button does, and clicks and presses keys as the user (XTEST). The
// window manager can be ended and started again while the programs run.
#pragma once

#include <xcb/xcb.h>

#include <QProcess>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A window that the window manager manages, as it lists and frames it.
struct XManagedWindow {
    uint32_t id = 0;
    std::string title;          // _NET_WM_NAME (UTF-8)
    QRect client;               // the window itself, in screen coordinates
    QRect frame;                // with the frame the window manager puts around it
    uint32_t transientFor = 0;  // WM_TRANSIENT_FOR: the window it belongs to, or 0
};

class XDesktop {
  public:
    XDesktop() = default;
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    // Ends openbox and the X server.
    ~XDesktop();

    // Starts an X server of `width` x `height` pixels on a free display and openbox on it, and
    // waits until openbox manages the screen; false (with the reason in Problem()) otherwise.
    bool Start(int width, int height);
    // Ends openbox, which leaves every window where it is, unframed; and starts it again, which
    // frames and lists them anew (false, with the reason in Problem(), when it does not).
    void StopManager();
    bool StartManager();
    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }

    // The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING).
    std::vector<XManagedWindow> Stacking();
    // The first window of Stacking() whose title starts with `title`.
    std::optional<XManagedWindow> Find(const std::string& title);
    // Asks the window manager to close the window, as its close button does
    // (_NET_CLOSE_WINDOW).
    void Close(uint32_t id);
    // With no window manager: the shown top-level window whose title starts with `title`, a
    // child of the root window itself (client and frame alike).
    std::optional<XManagedWindow> FindUnmanaged(const std::string& title);
    // Asks the window to close as a window manager does for a click on its close button
    // (WM_PROTOCOLS WM_DELETE_WINDOW), when there is none.
    void AskToClose(uint32_t id);
    // The window the window manager has made the active one (_NET_ACTIVE_WINDOW), 0 for none.
    uint32_t ActiveWindow();
    // How many times the active window was set (_NET_ACTIVE_WINDOW written) since the last call
    // (since Start at the first).
    int ActiveWindowChanges();
    // The window that has the keyboard (the X server's input focus), 0 for none.
    uint32_t KeyboardWindow();
    // A click of the left mouse button at (x, y) of the screen, as the user's (XTEST).
    void Click(int x, int y);
    // A press and release of the key of `keysym` (0xff1b Escape), as the user's (XTEST); false
    // when no key of the keyboard gives it.
    bool PressKey(uint32_t keysym);

  private:
    uint32_t Atom(const char* name);
    std::vector<uint32_t> WindowsProperty(uint32_t window, uint32_t property);
    std::string Title(uint32_t window);

    QProcess server_;
    QProcess manager_;
    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    std::string display_;
    std::string problem_;
};

}  // namespace testing_support
