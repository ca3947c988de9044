// The Autoplace dialogs: "Autoplace" (190) chooses the point map and the options and runs
// "Running Autoplace..." (189), which makes the pass once it is on the screen and offers its
// counts. RunAutoplacePass is the common end of the dialog and of the point import.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/bound_check_button.h"
#include "platform/gui/dialog.h"

// The Autoplacer of the program: the project's AutoSearch byte, the settings' address offset and
// the report file.
class Autoplacer;
Autoplacer MakeAutoplacer();

class CAutoplaceRunDlg : public platform::gui::CDialog {
  public:
    // The message the dialog posts itself to begin its pass.
    static constexpr unsigned kMsgStartPass = 0x0400 + 10;  // WM_USER + 10

    explicit CAutoplaceRunDlg(platform::gui::CWnd* parent = nullptr);
    void SetParams(int16_t slot, uint8_t retestAll);

    bool OnInitDialog() override;
    // Opened without being shown (an answer script, a test): no show event will come, so the
    // pass runs at once.
    void OpenHidden() override;
    int RunShown() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnStartPass();

    int16_t slot_ = -1;
    uint8_t retestAll_ = 0;
    uint8_t started_ = 0;
    uint8_t cancel_ = 0;
    bool shown_ = false;
};

// Runs "Running Autoplace..." on the map of `slot`; when it ends with 1, asks "Would you like to
// view the search log?" and shows the report on Yes.
void RunAutoplacePass(int16_t slot, uint8_t retestAll);

class CAutoplaceDlg : public platform::gui::CDialog {
  public:
    explicit CAutoplaceDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;

  private:
    void OnChooseMap();
    void OnStart();

    std::string mapName_;
    int16_t slot_ = -1;
    uint8_t retest_ = 0;
    CBoundCheckButton autoSearch_;
    CBoundCheckButton retestCheck_;
};
