// The street and line import dialog (198): the import file with a sample of its first records,
// the map to add to and the coordinate form. "Continue" imports through ImportLines and tells the
// count with the notice that names the sort and index tools.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/dialog.h"

class CImportLinesDlg : public platform::gui::CDialog {
  public:
    explicit CImportLinesDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnChooseFile();
    void OnChooseMap();

    std::string importPath_;
    std::string mapName_;
    int16_t slot_ = -1;
    int16_t latLong_ = 0;
};
