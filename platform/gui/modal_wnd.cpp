#include "platform/gui/modal_wnd.h"

#include <QHideEvent>
#include <QPoint>
#include <map>

#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::ToWindows1252;

namespace {

// The top-left corner of the frame of the last shown window of each dialog id, when it was
// hidden.
std::map<int, QPoint>& LastPlaces() {
    static std::map<int, QPoint> places;
    return places;
}

}  // namespace

void CModalWnd::setVisible(bool visible) {
    if (visible && isWindow() && isHidden()) {
        const auto place = LastPlaces().find(DialogId());
        if (place != LastPlaces().end()) move(place->second);
    }
    CWndOn<QDialog>::setVisible(visible);
}

void CModalWnd::hideEvent(QHideEvent* event) {
    CWndOn<QDialog>::hideEvent(event);
    // Not when the window manager hides it (minimised with its owner).
    if (isWindow() && !event->spontaneous()) LastPlaces()[DialogId()] = pos();
}

int CModalWnd::DoModal() {
    return Seam().DoModal(*this);
}

std::string CModalWnd::DialogCaption() const {
    return ToWindows1252(windowTitle());
}

int CModalWnd::RunShown() {
    OpenHidden();
    if (!ended_) {
        // Modal to the window it belongs to, as a dialog box keeps only its owner from input:
        // a window of no owner (the program's text window, standing in for a viewer program)
        // stays usable beside it. A dialog of no owner still keeps every window.
        if (parentWidget()) setWindowModality(Qt::WindowModal);
        runningShown_ = true;
        exec();
        runningShown_ = false;
    }
    return code_;
}

void CModalWnd::EndDialog(int code) {
    ended_ = 1;
    code_ = code;
    if (runningShown_) {
        done(code);
    } else {
        hide();
    }
}

}  // namespace platform::gui
