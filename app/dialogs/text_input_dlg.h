// Asks for one line of text: dialog 163 with the caption as its title, a prompt (control 1289)
// above an edit (control 1288) that takes at most size - 1 characters, OK and Cancel. OK copies
// the text into the caller's buffer; Cancel leaves the buffer as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/dialog.h"

class CTextInputDlg : public platform::gui::CDialog {
  public:
    static constexpr int kDialogId = 163;
    static constexpr int kPromptControl = 1289;
    static constexpr int kEditControl = 1288;

    // Copies the caption, the prompt and the buffer's text (each cut to 255 characters); the
    // buffer holds `size` bytes. With startEmpty 1 the edit starts empty.
    CTextInputDlg(std::string_view caption, std::string_view prompt, char* buffer, uint16_t size,
                  int32_t startEmpty, platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string caption_;
    std::string prompt_;
    std::string text_;  // the working copy
    char* buffer_;
    uint16_t maxLength_;
    int32_t startEmpty_;
};
