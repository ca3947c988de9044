#include "platform/gui/modal_wnd.h"

#include <QPoint>
#include <QRect>
#include <map>

#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::ToWindows1252;

namespace {

// The top-left corner of the last shown window of each dialog id when it was hidden: the
// window's own, inside the window manager's frame.
std::map<int, QPoint>& LastPlaces() {
    static std::map<int, QPoint> places;
    return places;
}

}  // namespace

void CModalWnd::setVisible(bool visible) {
    if (visible && isWindow() && isHidden()) {
        // The window's own place, not the frame's (setGeometry, not move): Qt then asks the
        // window manager to put the window itself there. A frame's place is turned into the
        // window's by the frame's margins as Qt knows them, and Qt does not always know them:
        // a window closed soon after it showed was read with none, and came back the margins
        // (1 and 20 pixels with openbox) further right and down.
        const auto place = LastPlaces().find(DialogId());
        if (place != LastPlaces().end()) setGeometry(QRect(place->second, size()));
    } else if (!visible && isWindow() && isVisible()) {
        // Read while shown. A window the manager hides (minimised with its owner) does not come
        // here.
        LastPlaces()[DialogId()] = geometry().topLeft();
    }
    CWndOn<QDialog>::setVisible(visible);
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
