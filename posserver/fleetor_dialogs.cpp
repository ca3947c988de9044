#include "posserver/fleetor_dialogs.h"

#include <QWidget>
#include <string>

#include "platform/modal_seam.h"
#include "posserver/number_text.h"
#include "resources/fleetor/fleetor_resources.h"

namespace posserver {
namespace {

using fleetor_resources::IDC_PORT;

void FieldMessage(const char* text) {
    platform::Seam().MessageBox(text, platform::AppTitle(),
                                platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace

CPortDlg::CPortDlg(int port, platform::gui::CWnd* parent)
    : CDialog(fleetor_resources::IDD_PORT, parent), port_(port) {}

bool CPortDlg::OnInitDialog() {
    SetDlgItemInt(IDC_PORT, port_);
    return true;
}

void CPortDlg::OnOK() {
    std::string text = GetDlgItemText(IDC_PORT);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    const auto value = digits ? ReadInteger(text) : std::nullopt;
    if (!value) {
        FieldMessage("Please enter a positive integer.");
    } else if (*value < 1025 || *value > 5000) {
        FieldMessage("Please enter an integer between 1025 and 5000.");
    } else {
        port_ = *value;
        EndDialog(platform::IDOK);
        return;
    }
    if (QWidget* edit = GetDlgItem(IDC_PORT)) edit->setFocus();
}

CAboutDlg::CAboutDlg(platform::gui::CWnd* parent)
    : CDialog(fleetor_resources::IDD_ABOUTBOX, parent) {}

}  // namespace posserver
