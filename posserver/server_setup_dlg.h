// "Server Setup Parameters": every setting of the server but the map link's. The command fills
// it through the setters, runs it, and on OK takes the values back through the getters.
//
// On opening, the redirect address goes into its four edits and two rules set what can be
// edited; they run again whenever either check box is clicked:
// - redirect off: its port edit and "Remote IP Address" are disabled and "Remote IP Address"
//   is turned off;
// - "Remote IP Address" off: the address becomes 127.0.0.1 and its four edits are disabled.
// OK checks every field with its range (the framework's messages; the dialog stays open on a
// bad one) and joins the four numbers into the address text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/dialog.h"

class CServerSetupDlg : public platform::gui::CDialog {
  public:
    explicit CServerSetupDlg(platform::gui::CWnd* parent = nullptr);

    // Corrections in 0.0001 degree, shown in degrees. Each is taken only within -1000 to 1000
    // (what the settings file accepts); otherwise 0 is returned and that and the later value
    // stay 0.
    int SetCorrections(int32_t latitude, int32_t longitude);
    // 1024 or less, or more than 9999, gives 4099.
    void SetServerPort(int32_t port);
    void SetLatMean(int32_t degrees);    // outside -180 to 180 gives 49
    void SetLongMean(int32_t degrees);   // outside -180 to 180 gives -123
    void SetDeviation(int32_t degrees);  // above 180 gives 2
    void SetRedirect(int32_t on) { redirect_ = on; }
    void SetUseRemoteIp(int32_t on) { useRemoteIp_ = on; }
    void SetRedirectPort(int32_t port) { redirectPort_ = port; }
    // The dotted address, split into its four numbers at ".".
    void SetAddress(const std::string& text);
    void SetTimeDiff(int32_t hours) { timeDiff_ = hours; }
    void SetTcpMapUpdate(int32_t on) { tcpMapUpdate_ = on; }
    void SetTcpMapPort(int32_t port) { tcpMapPort_ = port; }
    void SetBackup(int32_t on) { backup_ = on; }

    // The corrections in 0.0001 degree, the typed degrees rounded to the nearest unit.
    void GetCorrections(int32_t& latitude, int32_t& longitude) const;
    int32_t ServerPort() const { return serverPort_; }
    int32_t LatMean() const { return latMean_; }
    int32_t LongMean() const { return longMean_; }
    int32_t Deviation() const { return deviation_; }
    int32_t Redirect() const { return redirect_; }
    int32_t UseRemoteIp() const { return useRemoteIp_; }
    int32_t RedirectPort() const { return redirectPort_; }
    const std::string& Address() const { return address_; }
    int32_t TimeDiff() const { return timeDiff_; }
    int32_t TcpMapUpdate() const { return tcpMapUpdate_; }
    int32_t TcpMapPort() const { return tcpMapPort_; }
    int32_t Backup() const { return backup_; }

    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void ApplyEnablingRules();

    int32_t redirect_ = 0;
    int32_t useRemoteIp_ = 0;
    // Until the setters run, the settings' own defaults.
    int32_t redirectPort_ = 3500;
    int32_t ip_[4] = {127, 0, 0, 1};
    std::string address_ = "127.0.0.1";
    double latCorr_ = 0;  // degrees
    double longCorr_ = 0;
    int32_t serverPort_ = 4099;
    int32_t tcpMapUpdate_ = 0;
    int32_t tcpMapPort_ = 5000;
    int32_t latMean_ = 49;
    int32_t longMean_ = -123;
    int32_t deviation_ = 2;
    int32_t backup_ = 0;
    int32_t timeDiff_ = 0;
};
