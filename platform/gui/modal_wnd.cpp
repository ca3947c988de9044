#include "platform/gui/modal_wnd.h"

#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::ToWindows1252;

int CModalWnd::DoModal() {
    return Seam().DoModal(*this);
}

std::string CModalWnd::DialogCaption() const {
    return ToWindows1252(windowTitle());
}

int CModalWnd::RunShown() {
    OpenHidden();
    if (!ended_) {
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
