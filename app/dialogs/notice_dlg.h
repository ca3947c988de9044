// A notice: dialog 191 with a caption and seven lines of text (controls 1408 to 1414 from top
// to bottom) and OK. Callers fill the fields and run it, or call ShowNotice. Texts are shown
// whole, however long.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/gui/dialog.h"

class CNoticeDlg : public platform::gui::CDialog {
  public:
    static constexpr int kDialogId = 191;
    static constexpr int kFirstLineControl = 1408;
    static constexpr int kLines = 7;

    explicit CNoticeDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;

    std::string caption;
    std::array<std::string, kLines> lines;
};

// Shows a notice of up to seven lines and waits for OK; empty lines stay blank.
void ShowNotice(std::string_view caption, std::string_view line1 = {}, std::string_view line2 = {},
                std::string_view line3 = {}, std::string_view line4 = {},
                std::string_view line5 = {}, std::string_view line6 = {},
                std::string_view line7 = {});
