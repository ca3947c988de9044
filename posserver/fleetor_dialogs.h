// Fleetor's dialogs, built from their tables in resources/fleetor/.
#pragma once

#include "platform/gui/dialog.h"

// "Enter Port": the UDP port of the server socket. OK checks it the framework's way (an
// unsigned number, then 1025 to 5000); a bad value gets its message and the dialog stays.
class CPortDlg : public platform::gui::CDialog {
  public:
    explicit CPortDlg(int port, platform::gui::CWnd* parent = nullptr);
    int Port() const { return port_; }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int port_;
};

// "About Fleetor".
class CUDPAboutDlg : public platform::gui::CDialog {
  public:
    explicit CUDPAboutDlg(platform::gui::CWnd* parent = nullptr);
};
