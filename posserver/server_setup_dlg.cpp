/*
 * Carries the server settings between the command and the dialog in members. The setters replace
 * out-of-range values with fallbacks, OnInitDialog copies the members into the controls, and OnOK
 * reads them back with range checks before closing. Corrections are held in degrees and converted
 * to and from units only in the setter and getter.
 */
#include "posserver/server_setup_dlg.h"

#include "platform/gui/data_exchange.h"
#include "posserver/correction_units.h"
#include "posserver/number_text.h"
#include "resources/fleetor/fleetor_resources.h"

using platform::gui::BN_CLICKED;
using platform::gui::DoubleFieldText;
using platform::gui::IntFieldText;

CServerSetupDlg::CServerSetupDlg(platform::gui::CWnd* parent) : CDialog(IDD_SERVER_SETUP, parent) {
    OnControl(IDC_REDIRECT_ENABLE, BN_CLICKED, [this] { ApplyEnablingRules(); });
    OnControl(IDC_REMOTE_IP, BN_CLICKED, [this] { ApplyEnablingRules(); });
}

int CServerSetupDlg::SetCorrections(int32_t latitude, int32_t longitude) {
    // Both start at 0. An out-of-range latitude therefore leaves both at 0, and an out-of-range
    // longitude keeps the latitude already set.
    latCorr_ = longCorr_ = 0;
    if (latitude < -kMaxCorrectionUnits || latitude > kMaxCorrectionUnits) return 0;
    latCorr_ = CorrectionDegrees(latitude);
    if (longitude < -kMaxCorrectionUnits || longitude > kMaxCorrectionUnits) return 0;
    longCorr_ = CorrectionDegrees(longitude);
    return 1;
}

void CServerSetupDlg::SetServerPort(int32_t port) {
    serverPort_ = port <= 1024 || port > 9999 ? 4099 : port;
}

void CServerSetupDlg::SetLatMean(int32_t degrees) {
    latMean_ = degrees < -180 || degrees > 180 ? 49 : degrees;
}

void CServerSetupDlg::SetLongMean(int32_t degrees) {
    longMean_ = degrees < -180 || degrees > 180 ? -123 : degrees;
}

void CServerSetupDlg::SetDeviation(int32_t degrees) {
    // Only values above 180 are replaced here; a negative value is kept as it is.
    deviation_ = degrees > 180 ? 2 : degrees;
}

// For example, "10.0.5" gives 10, 0, 5 and 0, because the fourth start lies past the end. Text
// after a fourth dot is ignored, and a part without digits reads as 0.
void CServerSetupDlg::SetAddress(const std::string& text) {
    address_ = text;
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        if (start > text.size()) {
            ip_[i] = 0;
            continue;
        }
        size_t dot = text.find('.', start);
        if (dot == std::string::npos) dot = text.size();
        ip_[i] = ReadInteger(text.substr(start, dot - start)).value_or(0);
        start = dot + 1;
    }
}

void CServerSetupDlg::GetCorrections(int32_t& latitude, int32_t& longitude) const {
    latitude = CorrectionUnitsFromDegrees(latCorr_);
    longitude = CorrectionUnitsFromDegrees(longCorr_);
}

bool CServerSetupDlg::OnInitDialog() {
    CheckDlgButton(IDC_REDIRECT_ENABLE, redirect_);
    CheckDlgButton(IDC_REMOTE_IP, useRemoteIp_);
    SetDlgItemText(IDC_REDIRECT_PORT, IntFieldText(redirectPort_));
    for (int i = 0; i < 4; ++i) SetDlgItemText(IDC_IP_1 + i, IntFieldText(ip_[i]));
    SetDlgItemText(IDC_LAT_CORR, DoubleFieldText(latCorr_));
    SetDlgItemText(IDC_LONG_CORR, DoubleFieldText(longCorr_));
    SetDlgItemText(IDC_SERVER_PORT, IntFieldText(serverPort_));
    CheckDlgButton(IDC_TCP_MAP_UPDATE, tcpMapUpdate_);
    SetDlgItemText(IDC_TCP_MAP_PORT, IntFieldText(tcpMapPort_));
    SetDlgItemText(IDC_LAT_MEAN, IntFieldText(latMean_));
    SetDlgItemText(IDC_LONG_MEAN, IntFieldText(longMean_));
    SetDlgItemText(IDC_DEVIATION, IntFieldText(deviation_));
    CheckDlgButton(IDC_BACKUP, backup_);
    SetDlgItemText(IDC_TIME_DIFF, IntFieldText(timeDiff_));
    ApplyEnablingRules();
    return true;
}

void CServerSetupDlg::ApplyEnablingRules() {
    const bool redirect = IsDlgButtonChecked(IDC_REDIRECT_ENABLE) != 0;
    EnableDlgItem(IDC_REDIRECT_PORT, redirect);
    EnableDlgItem(IDC_REMOTE_IP, redirect);
    // The remote box is cleared before it is read, so turning redirect off also resets the
    // address.
    if (!redirect) CheckDlgButton(IDC_REMOTE_IP, 0);
    const bool remote = IsDlgButtonChecked(IDC_REMOTE_IP) != 0;
    if (!remote) {
        static constexpr int kLocalHost[4] = {127, 0, 0, 1};
        // Only the edits change here; ip_ and address_ take the address when OnOK reads the edits.
        for (int i = 0; i < 4; ++i) SetDlgItemText(IDC_IP_1 + i, IntFieldText(kLocalHost[i]));
    }
    for (int id = IDC_IP_1; id <= IDC_IP_4; ++id) EnableDlgItem(id, remote);
}

void CServerSetupDlg::OnOK() {
    platform::gui::CDataExchange dx(*this);
    // Check boxes are stored before the fields are checked, so they keep their new state even when
    // a field fails and the dialog stays open.
    redirect_ = IsDlgButtonChecked(IDC_REDIRECT_ENABLE);
    useRemoteIp_ = IsDlgButtonChecked(IDC_REMOTE_IP);
    dx.Int(IDC_REDIRECT_PORT, redirectPort_, 0, 10000);
    for (int i = 0; i < 4; ++i) dx.Int(IDC_IP_1 + i, ip_[i], 0, 255);
    dx.Double(IDC_LAT_CORR, latCorr_, -0.1, 0.1);
    dx.Double(IDC_LONG_CORR, longCorr_, -0.1, 0.1);
    dx.Int(IDC_SERVER_PORT, serverPort_, 1024, 10000);
    tcpMapUpdate_ = IsDlgButtonChecked(IDC_TCP_MAP_UPDATE);
    dx.Int(IDC_TCP_MAP_PORT, tcpMapPort_, 1024, 10000);
    dx.Int(IDC_LAT_MEAN, latMean_, -180, 180);
    dx.Int(IDC_LONG_MEAN, longMean_, -180, 180);
    dx.Int(IDC_DEVIATION, deviation_, 0, 180);
    backup_ = IsDlgButtonChecked(IDC_BACKUP);
    dx.Int(IDC_TIME_DIFF, timeDiff_);
    // A failed field keeps the dialog open, and the address text is rebuilt only after every field
    // has passed.
    if (dx.Failed()) return;
    address_ = IntFieldText(ip_[0]) + "." + IntFieldText(ip_[1]) + "." + IntFieldText(ip_[2]) +
               "." + IntFieldText(ip_[3]);
    EndDialog(platform::IDOK);
}
