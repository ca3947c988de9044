/*
 * Keeps a copy of four map-link settings while the dialog runs. The constructor copies them in,
 * OnInitDialog shows them, OnOK reads the controls back, and TakeValues copies them out. The
 * caller's settings change only when it calls TakeValues after OK.
 */
#include "posserver/vexmoor_setup_dlg.h"

#include "posserver/fleetor_settings.h"
#include "resources/fleetor/fleetor_resources.h"

CVexmoorSetupDlg::CVexmoorSetupDlg(const FleetorSettings& settings, platform::gui::CWnd* parent)
    : CDialog(IDD_VEXMOOR_SETUP, parent),
      enable_(settings.vexmoorEnable),
      gpsPath_(settings.gpsPath),
      tokenOpen_(settings.tokenOpen),
      tokenClose_(settings.tokenClose) {}

void CVexmoorSetupDlg::TakeValues(FleetorSettings& settings) const {
    settings.vexmoorEnable = enable_;
    settings.gpsPath = gpsPath_;
    settings.tokenOpen = tokenOpen_;
    settings.tokenClose = tokenClose_;
}

bool CVexmoorSetupDlg::OnInitDialog() {
    CheckDlgButton(IDC_VEXMOOR_ENABLE, enable_);
    SetDlgItemText(IDC_GPS_PATH, gpsPath_);
    SetDlgItemText(IDC_TOKEN_OPEN, tokenOpen_);
    SetDlgItemText(IDC_TOKEN_CLOSE, tokenClose_);
    return true;
}

void CVexmoorSetupDlg::OnOK() {
    // Only OK reads the controls back into the members.
    enable_ = IsDlgButtonChecked(IDC_VEXMOOR_ENABLE);
    gpsPath_ = GetDlgItemText(IDC_GPS_PATH);
    tokenOpen_ = GetDlgItemText(IDC_TOKEN_OPEN);
    tokenClose_ = GetDlgItemText(IDC_TOKEN_CLOSE);
    EndDialog(platform::IDOK);
}
