/*
 * Three command handlers, each running a modal dialog over `parent` and applying its result to the
 * document. The server set-up copies each settings field into the dialog and back on OK. The
 * map-link set-up hands the whole settings object to its dialog. The update request polls the unit
 * picked in the vehicle list.
 */
#include "posserver/setup_commands.h"

#include "platform/modal_seam.h"
#include "posserver/server_setup_dlg.h"
#include "posserver/udp_doc.h"
#include "posserver/vehicle_list_dlg.h"
#include "posserver/vexmoor_setup_dlg.h"
#include "texts/user_texts.h"

void OnViewServerSetup(CUDPDoc& doc, platform::gui::CWnd* parent) {
    // A reference, so the values taken back on OK change the document's own settings, which
    // SaveServerSetup then writes.
    FleetorSettings& s = doc.Settings();
    CServerSetupDlg dialog(parent);
    dialog.SetRedirect(s.redirectEnabled);
    dialog.SetUseRemoteIp(s.useRemoteIp);
    dialog.SetRedirectPort(s.redirectPort);
    dialog.SetAddress(s.redirectAddress);
    dialog.SetCorrections(s.latCorr, s.longCorr);
    dialog.SetTimeDiff(s.timeDiff);
    dialog.SetServerPort(s.serverPort);
    dialog.SetTcpMapUpdate(s.tcpMapUpdate);
    dialog.SetTcpMapPort(s.tcpMapPort);
    dialog.SetLatMean(s.latMean);
    dialog.SetLongMean(s.longMean);
    dialog.SetDeviation(s.latLongDev);
    dialog.SetBackup(s.backupEnabled);
    if (dialog.DoModal() == platform::IDOK) {
        s.redirectEnabled = dialog.Redirect();
        s.useRemoteIp = dialog.UseRemoteIp();
        s.redirectPort = dialog.RedirectPort();
        s.redirectAddress = dialog.Address();
        dialog.GetCorrections(s.latCorr, s.longCorr);
        s.timeDiff = dialog.TimeDiff();
        s.serverPort = dialog.ServerPort();
        s.tcpMapUpdate = dialog.TcpMapUpdate();
        s.tcpMapPort = dialog.TcpMapPort();
        s.latMean = dialog.LatMean();
        s.longMean = dialog.LongMean();
        s.latLongDev = dialog.Deviation();
        s.backupEnabled = dialog.Backup();
        platform::Seam().MessageBox(texts::kSetupChangesNextStart, texts::kPleaseNote,
                                    platform::MB_OK);
    }
    doc.SaveServerSetup();
}

void OnViewVexmoorSetup(CUDPDoc& doc, platform::gui::CWnd* parent) {
    CVexmoorSetupDlg dialog(doc.Settings(), parent);
    // On Cancel nothing is taken or saved, unlike the server set-up, which saves either way.
    if (dialog.DoModal() != platform::IDOK) return;
    dialog.TakeValues(doc.Settings());
    doc.SaveVexmoorSetup();
}

void OnActionUpdateRequest(CUDPDoc& doc, platform::gui::CWnd* parent) {
    CVehicleListDlg dialog(parent);
    if (dialog.DoModal() != platform::IDOK) return;
    // Without a server socket the chosen unit is dropped with no message.
    if (doc.HasServerSocket()) doc.SendUpdateRequest(dialog.Unit().ip, dialog.Unit().port);
}
