/*
 * Edits the vehicle list in a dialog whose fields show one unit. OnInitDialog fills the combo box
 * with the listed names and loads the unit chosen last, and picking a name loads its address and
 * port. Save, Delete and OK first copy the three fields into unit_. Save and Delete change the
 * file at once, while OK only stores the name as the session.
 */
#include "posserver/vehicle_list_dlg.h"

#include "platform/gui/list_controls.h"
#include "resources/fleetor/fleetor_resources.h"

using namespace platform::gui;

CVehicleListDlg::CVehicleListDlg(CWnd* parent) : CDialog(IDD_VEHICLE_LIST, parent) {
    OnControl(IDC_VEHICLE_NAME, CBN_SELCHANGE, [this] { OnNameChosen(); });
    OnControl(IDC_VEHICLE_NEW, BN_CLICKED, [this] { OnNew(); });
    OnControl(IDC_VEHICLE_SAVE, BN_CLICKED, [this] { OnSave(); });
    OnControl(IDC_VEHICLE_DELETE, BN_CLICKED, [this] { OnDelete(); });
}

void CVehicleListDlg::LoadUnit(const std::string& name) {
    const VehicleUnit unit = ReadVehicleUnit(name);
    SetDlgItemText(IDC_VEHICLE_IP, unit.ip);
    SetDlgItemText(IDC_VEHICLE_PORT, unit.port);
}

bool CVehicleListDlg::OnInitDialog() {
    QWidget* names = GetDlgItem(IDC_VEHICLE_NAME);
    ResetContent(names);
    // The fields start on the unit chosen last; an empty session reads no keys and leaves the
    // address and port empty.
    for (const std::string& name : ReadVehicleNames()) AddString(names, name);
    const std::string session = ReadVehicleSession();
    SetDlgItemText(IDC_VEHICLE_NAME, session);
    LoadUnit(session);
    return true;
}

void CVehicleListDlg::TakeFields() {
    unit_.name = GetDlgItemText(IDC_VEHICLE_NAME);
    unit_.ip = GetDlgItemText(IDC_VEHICLE_IP);
    unit_.port = GetDlgItemText(IDC_VEHICLE_PORT);
}

void CVehicleListDlg::OnNameChosen() {
    QWidget* names = GetDlgItem(IDC_VEHICLE_NAME);
    // -1 when nothing is selected, for example after New, and then the address and port edits keep
    // what they show.
    const int index = GetCurSel(names);
    if (index >= 0) LoadUnit(GetItemText(names, index));
}

void CVehicleListDlg::OnNew() {
    unit_ = VehicleUnit{};
    SetCurSel(GetDlgItem(IDC_VEHICLE_NAME), -1);
    SetDlgItemText(IDC_VEHICLE_NAME, "");
    SetDlgItemText(IDC_VEHICLE_IP, "");
    SetDlgItemText(IDC_VEHICLE_PORT, "");
}

void CVehicleListDlg::OnSave() {
    TakeFields();
    // Nothing is added to the list when the name is empty or a write fails.
    if (!WriteVehicleUnit(unit_)) return;
    // Saving a unit again changes its keys; the list shows each name once.
    QWidget* names = GetDlgItem(IDC_VEHICLE_NAME);
    if (FindStringExact(names, unit_.name) < 0) AddString(names, unit_.name);
}

void CVehicleListDlg::OnDelete() {
    TakeFields();
    if (unit_.name.empty()) return;
    // The entry of the name in the fields, which is the unit deleted from the file, whether it
    // was chosen from the list or typed.
    QWidget* names = GetDlgItem(IDC_VEHICLE_NAME);
    // The list entry is looked up by the typed name, so a name typed rather than picked is still
    // removed from the file below.
    DeleteString(names, FindStringExact(names, unit_.name));
    DeleteVehicleUnit(unit_.name);
    // Clears unit_ and every field so the deleted unit is no longer shown.
    OnNew();
}

void CVehicleListDlg::OnOK() {
    TakeFields();
    // The name field is stored as typed, even when it was never saved or is empty.
    WriteVehicleSession(unit_.name);
    EndDialog(platform::IDOK);
}
