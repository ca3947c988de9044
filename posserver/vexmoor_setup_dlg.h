// The map-link set-up: whether the position file for the map program is written, its path, and
// the third word of its lines for the states open and closed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/dialog.h"

struct FleetorSettings;

class CVexmoorSetupDlg : public platform::gui::CDialog {
  public:
    // Starts with the four values of `settings`.
    explicit CVexmoorSetupDlg(const FleetorSettings& settings,
                              platform::gui::CWnd* parent = nullptr);
    // After OK: stores the four values in `settings`.
    void TakeValues(FleetorSettings& settings) const;

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int32_t enable_;
    std::string gpsPath_;
    std::string tokenOpen_;
    std::string tokenClose_;
};
