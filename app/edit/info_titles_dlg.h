// The Edit Point Information Titles dialog (195): the 16 titles of a map's .MP5 text, the labels
// shown in front of the information lines of the same position. "&Save" and "Cancel" both write
// them (through the .MP5 rewrite, which puts the text back when it fails); cancelling the map
// choice closes the dialog without touching a file.
#pragma once

#include <array>
#include <string>

#include "app/dialogs/bound_edit.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CInfoTitlesDlg : public platform::gui::CDialog {
  public:
    static constexpr int kTitleSize = 16;  // 15 characters and the terminator

    explicit CInfoTitlesDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void OnPreset();
    void BindTitles();
    void WriteTitles();

    std::string mapName_;
    std::array<std::array<char, kTitleSize>, kInfoTitles> titles_{};
    std::array<CBoundEdit, kInfoTitles> edits_;
};
