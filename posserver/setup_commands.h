// The document's set-up commands: View, Server Setup; View, Vexmoor Setup; Action, Update
// Request. Each runs its dialog over `parent` and works on the server's settings.
#pragma once

namespace platform::gui {
class CWnd;
}

class CUDPDoc;

// Fills "Server Setup Parameters" from the settings; on OK takes every value back and tells
// that the changes count from the next start ("Please Note"). After OK or Cancel alike, the
// set-up's keys are written to "fleetor.ini".
void OnViewServerSetup(CUDPDoc& doc, platform::gui::CWnd* parent);
// The map-link set-up; OK stores its four values, which the next position file follows, and
// writes them to "fleetor.ini".
void OnViewVexmoorSetup(CUDPDoc& doc, platform::gui::CWnd* parent);
// The vehicle list; on OK, while the server socket exists, the chosen unit is polled.
void OnActionUpdateRequest(CUDPDoc& doc, platform::gui::CWnd* parent);
