/*
 * The port dialog fills its field from port_ and closes with IDOK only once the field passes the
 * check.
 */
#include "posserver/fleetor_dialogs.h"

#include "platform/gui/data_exchange.h"
#include "platform/modal_seam.h"
#include "resources/fleetor/fleetor_resources.h"

CPortDlg::CPortDlg(int port, platform::gui::CWnd* parent)
    : CDialog(IDD_PORT, parent), port_(port) {}

bool CPortDlg::OnInitDialog() {
    SetDlgItemInt(IDC_PORT, port_);
    return true;
}

void CPortDlg::OnOK() {
    platform::gui::CDataExchange dx(*this);
    // A failed check returns before EndDialog, so the dialog stays open.
    if (!dx.UInt(IDC_PORT, port_, 1025, 5000)) return;
    EndDialog(platform::IDOK);
}

CUDPAboutDlg::CUDPAboutDlg(platform::gui::CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}
