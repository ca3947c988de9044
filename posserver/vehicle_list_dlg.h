// The vehicle list of the Update Request command: the units of "Udp_VList.ini" in a sorted
// combo box, the chosen unit's address and port, and New, Save and Delete. OK remembers the
// unit as the one chosen last.
#pragma once

#include <string>

#include "platform/gui/dialog.h"
#include "posserver/vehicle_list.h"

class CVehicleListDlg : public platform::gui::CDialog {
  public:
    explicit CVehicleListDlg(platform::gui::CWnd* parent = nullptr);

    // The fields as OK took them.
    const VehicleUnit& Unit() const { return unit_; }

    // Reads "MOBILE_IP" and "MOBILE_PORT" of the unit into the edits.
    void LoadUnit(const std::string& name);

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void TakeFields();
    void OnNameChosen();
    void OnNew();
    void OnSave();
    void OnDelete();

    VehicleUnit unit_;
};
