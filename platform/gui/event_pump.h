// One round of the event loop inside a long handler (a redraw, Autoplace, label dragging).
// Paints and timers run as usual; the Esc key and, when asked, the left mouse button of one
// window are reported and swallowed; every other input event, every window's close request and
// every event type made with RegisterDeferredEventType (posted messages, draw requests, scripted
// commands, signal close requests) is held and posted again after the round, so that it is handled
// after the long handler returns, never inside it.
#pragma once

#include <QEvent>

class QWidget;

namespace platform::gui {

struct PumpResult {
    int escape = 0;      // 1: the Esc key was pressed
    int mouseEvent = 0;  // 1 left button down, 2 moved with it down, 3 released, 0 none
    int x = 0;           // client coordinates of the mouse event in the polled window
    int y = 0;
};

// `mouseWindow`: the window whose left button is polled (its child widgets included), or
// nullptr for none.
PumpResult PumpEvents(QWidget* mouseWindow);
// A new event type (QEvent::registerEventType) that pump rounds hold back until after the
// round: the window layer's own events that must never run inside a long handler.
QEvent::Type RegisterDeferredEventType();
// True while a pump round runs.
bool InsidePump();

}  // namespace platform::gui
