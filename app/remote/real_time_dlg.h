// The "GPS / Real Time Display" dialog (175), run modally by the map view's GPS command: how
// position lists are shown (single with tail, or multiple; a project's single mode 0 has no
// button of its own and is kept unless the user picks one), the name of the item the map
// follows, and "&Clear data", which empties the GPS map at once. It edits a copy of the
// project's 348-byte remote interface block; only OK copies it back and saves the project.
#pragma once

#include "app/dialogs/bound_edit.h"
#include "platform/gui/dialog.h"
#include "project/remote_interface.h"

class CRealTimeDlg : public platform::gui::CDialog {
  public:
    // The copy starts at the defaults.
    explicit CRealTimeDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // The item name loses every white-space character; an empty name forgets the item's
    // position. The copy goes back into the project, which is saved.
    void OnOK() override;

    const RemoteInterface& Copy() const { return remote_; }

  private:
    void OnClearData();

    RemoteInterface remote_;
    CBoundEdit itemName_;
};
