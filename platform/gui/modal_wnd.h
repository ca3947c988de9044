// The modal run of a dialog window, shared by dialogs and property sheets: the seam runs it
// shown (its own loop until it ends) or opens it hidden and works it by control id; either way
// it ends once, with the code of the button or of EndDialog.
//
// A dialog window shows again where the last one of its id was when it was hidden (where the
// user left it); the first of an id shows in the middle of its owner. Left to itself Qt would
// place it anew at every showing, which a window manager's frame shifts down and right each
// time.
#pragma once

#include <QDialog>
#include <string>

#include "platform/gui/wnd.h"
#include "platform/modal_seam.h"

namespace platform::gui {

class CModalWnd : public CWndOn<QDialog>, public ModalDialog {
  public:
    using CWndOn<QDialog>::CWndOn;

    // Runs the window through the modal seam; the end code (IDOK, IDCANCEL ...).
    int DoModal();
    // Ends the run with `code`: a shown window leaves its loop, a hidden one stays hidden.
    void EndDialog(int code);

    std::string DialogCaption() const override;
    int RunShown() override;
    int IsEnded() const override { return ended_; }
    int EndCode() const override { return code_; }
    void End(int code) override { EndDialog(code); }

    // Shows or hides the window; a window that shows takes its id's last place first, one that
    // hides notes where it is (inside the window manager's frame), for the next showing.
    void setVisible(bool visible) override;

  protected:
    // The window has run its initialisation: the seam notes it with the title it now has.
    void Opened() { Seam().DialogOpened(*this); }
    // A new run begins: not ended, no code yet.
    void StartRun() {
        ended_ = 0;
        code_ = 0;
    }

  private:
    bool runningShown_ = false;
    int ended_ = 0;
    int code_ = 0;
};

}  // namespace platform::gui
