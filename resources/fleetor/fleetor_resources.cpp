/*
 * Describes Fleetor's user interface as data: one menu table, returned by FleetorMainMenu, and
 * five dialog templates, which RegisterFleetorDialogs hands to the platform's dialog registry. The
 * menu is built on the first call and then kept until the program exits. The dialogs are constants
 * of this file and are registered by address, so the registry's pointers stay valid for the whole
 * run.
 */
#include "resources/fleetor/fleetor_resources.h"

#include "platform/gui/win_types.h"
#include "platform/modal_seam.h"

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;
using platform::gui::kDisabled;
using platform::gui::kSort;

// Each entry holds a depth, a text and, where the item issues one, a command id. Depth 0 opens a
// top-level menu, and depth-1 entries belong to the last depth-0 entry above them. Entries with a
// null text carry no command and sit between groups of items. Text after the tab names a shortcut
// key beside the item.
const std::vector<platform::gui::MenuItemTemplate>& FleetorMainMenu() {
    // The vector is built once, on the first call; C++ makes this initialisation thread-safe.
    // Every later call returns the same vector by const reference.
    static const std::vector<platform::gui::MenuItemTemplate> menu = {
        {0, "&File"},
        {1, "Start UDP Server", ID_FILE_START_SERVER},
        {1, nullptr},
        {1, "E&xit", ID_APP_EXIT},
        {0, "&Edit"},
        {1, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
        {1, nullptr},
        {1, "Cu&t\tCtrl+X", ID_EDIT_CUT},
        {1, "&Copy\tCtrl+C", ID_EDIT_COPY},
        {1, "&Paste\tCtrl+V", ID_EDIT_PASTE},
        {0, "&View"},
        {1, "&Status Bar", ID_VIEW_STATUS_BAR},
        {1, "Server Setup", ID_VIEW_SERVER_SETUP},
        {1, "Vexmoor Setup", ID_VIEW_VEXMOOR_SETUP},
        {0, "Action"},
        {1, "Update Request", ID_ACTION_UPDATE_REQUEST},
        {0, "&Help"},
        {1, "&About Fleetor...", ID_APP_ABOUT},
    };
    return menu;
}

namespace {

// In each control entry the kind and the id come first. They are followed by position and size (x,
// y, width, height) and then the text. Labels share IDC_STATIC.
const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    "About Fleetor",
    217,
    55,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 40, 10, 119, 8, "Fleetor Version 1.8"},
     {ControlKind::DefButton, platform::IDOK, 178, 7, 32, 14, "OK"}}};

// IDC_PORT and kServerSetup's IDC_SERVER_PORT are both 1000. They live in different dialogs, so a
// lookup by id within one dialog finds only its own control.
const DialogTemplate kPort{
    IDD_PORT,
    "Enter Port",
    186,
    46,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 74, 8, "UDP Port Number"},
     {ControlKind::Edit, IDC_PORT, 83, 7, 40, 12},
     {ControlKind::DefButton, platform::IDOK, 129, 7, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 129, 25, 50, 14, "Cancel"}}};

// The four address edits take the ids IDC_IP_1, IDC_IP_1 + 1, IDC_IP_1 + 2 and IDC_IP_4, which are
// 1003 to 1006. Because IDC_IP_4 must equal IDC_IP_1 + 3, moving one constant means moving the
// other. The redirect port and all four address edits start out flagged kDisabled. The two columns
// begin at x 7 and x 183 and are each 170 wide, ending at 353 inside the width of 360.
const DialogTemplate kServerSetup{
    IDD_SERVER_SETUP,
    "Server Setup Parameters",
    360,
    213,
    {{ControlKind::GroupBox, IDC_STATIC, 7, 7, 170, 95, "Data Redirect"},
     {ControlKind::CheckBox, IDC_REDIRECT_ENABLE, 14, 18, 150, 10, "Enable UDP Data Redirect"},
     {ControlKind::Static, IDC_STATIC, 14, 32, 90, 8, "Port Number"},
     {ControlKind::Edit, IDC_REDIRECT_PORT, 106, 30, 62, 12, "", kDisabled},
     {ControlKind::CheckBox, IDC_REMOTE_IP, 14, 48, 150, 10, "Remote IP Address"},
     {ControlKind::Static, IDC_STATIC, 14, 64, 90, 8, "IP Address"},
     {ControlKind::Edit, IDC_IP_1, 14, 76, 28, 12, "", kDisabled},
     {ControlKind::Edit, IDC_IP_1 + 1, 46, 76, 28, 12, "", kDisabled},
     {ControlKind::Edit, IDC_IP_1 + 2, 78, 76, 28, 12, "", kDisabled},
     {ControlKind::Edit, IDC_IP_4, 110, 76, 28, 12, "", kDisabled},
     {ControlKind::GroupBox, IDC_STATIC, 7, 106, 170, 48, "Map Correction"},
     {ControlKind::Static, IDC_STATIC, 14, 120, 90, 8, "Latitude Correction"},
     {ControlKind::Edit, IDC_LAT_CORR, 106, 118, 62, 12},
     {ControlKind::Static, IDC_STATIC, 14, 136, 90, 8, "Longitude Correction"},
     {ControlKind::Edit, IDC_LONG_CORR, 106, 134, 62, 12},
     {ControlKind::GroupBox, IDC_STATIC, 183, 7, 170, 30, "Server Socket"},
     {ControlKind::Static, IDC_STATIC, 190, 20, 80, 8, "Port Number"},
     {ControlKind::Edit, IDC_SERVER_PORT, 274, 18, 70, 12},
     {ControlKind::GroupBox, IDC_STATIC, 183, 41, 170, 44, "Map Updates"},
     {ControlKind::CheckBox, IDC_TCP_MAP_UPDATE, 190, 52, 150, 10, "Enable TCP Map updates"},
     {ControlKind::Static, IDC_STATIC, 190, 68, 80, 8, "Port Number"},
     {ControlKind::Edit, IDC_TCP_MAP_PORT, 274, 66, 70, 12},
     {ControlKind::GroupBox, IDC_STATIC, 183, 89, 170, 62, "Validation"},
     {ControlKind::Static, IDC_STATIC, 190, 102, 80, 8, "Latitude Mean"},
     {ControlKind::Edit, IDC_LAT_MEAN, 274, 100, 70, 12},
     {ControlKind::Static, IDC_STATIC, 190, 118, 80, 8, "Longitude Mean"},
     {ControlKind::Edit, IDC_LONG_MEAN, 274, 116, 70, 12},
     {ControlKind::Static, IDC_STATIC, 190, 134, 80, 8, "Deviation"},
     {ControlKind::Edit, IDC_DEVIATION, 274, 132, 70, 12},
     {ControlKind::GroupBox, IDC_STATIC, 7, 158, 170, 30, "Backup"},
     {ControlKind::CheckBox, IDC_BACKUP, 14, 171, 100, 10, "Save Data"},
     {ControlKind::GroupBox, IDC_STATIC, 183, 155, 170, 30, "Time Correction"},
     {ControlKind::Static, IDC_STATIC, 190, 168, 80, 8, "GMT difference"},
     {ControlKind::Edit, IDC_TIME_DIFF, 274, 166, 70, 12},
     {ControlKind::DefButton, platform::IDOK, 248, 192, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 303, 192, 50, 14, "Cancel"}}};

// IDC_VEXMOOR_ENABLE is 1018, the same number as IDC_TIME_DIFF in kServerSetup; the two belong to
// separate dialogs.
const DialogTemplate kVexmoorSetup{
    IDD_VEXMOOR_SETUP,
    "Vexmoor Setup",
    270,
    99,
    {{ControlKind::CheckBox, IDC_VEXMOOR_ENABLE, 7, 7, 100, 10, "Send to Vexmoor"},
     {ControlKind::Static, IDC_STATIC, 7, 24, 88, 8, "GPS file path:"},
     {ControlKind::Edit, IDC_GPS_PATH, 98, 22, 165, 12},
     {ControlKind::Static, IDC_STATIC, 7, 42, 88, 8, "Tailgate open Token:"},
     {ControlKind::Edit, IDC_TOKEN_OPEN, 98, 40, 80, 12},
     {ControlKind::Static, IDC_STATIC, 7, 58, 88, 8, "Tailgate-close Token:"},
     {ControlKind::Edit, IDC_TOKEN_CLOSE, 98, 56, 80, 12},
     {ControlKind::DefButton, platform::IDOK, 157, 78, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 213, 78, 50, 14, "Cancel"}}};

// The name box is a ComboBox flagged kSort. New, Save and Delete have ids of their own, and the
// dialog offers OK but no Cancel.
const DialogTemplate kVehicleList{
    IDD_VEHICLE_LIST,
    "Update Request",
    200,
    109,
    {{ControlKind::Static, IDC_STATIC, 7, 9, 60, 8, "Vehicle Name:"},
     {ControlKind::ComboBox, IDC_VEHICLE_NAME, 70, 7, 123, 80, "", kSort},
     {ControlKind::Static, IDC_STATIC, 7, 27, 60, 8, "IP:"},
     {ControlKind::Edit, IDC_VEHICLE_IP, 70, 25, 80, 12},
     {ControlKind::Static, IDC_STATIC, 7, 43, 60, 8, "Port:"},
     {ControlKind::Edit, IDC_VEHICLE_PORT, 70, 41, 40, 12},
     {ControlKind::Button, IDC_VEHICLE_NEW, 7, 66, 50, 14, "New"},
     {ControlKind::Button, IDC_VEHICLE_SAVE, 62, 66, 50, 14, "Save"},
     {ControlKind::Button, IDC_VEHICLE_DELETE, 117, 66, 50, 14, "Delete"},
     {ControlKind::DefButton, platform::IDOK, 143, 88, 50, 14, "OK"}}};

}  // namespace

// All five templates are namespace-scope constants with static storage, so the addresses passed
// here stay valid until the program exits.
void RegisterFleetorDialogs() {
    platform::gui::RegisterDialogTemplates(
        {&kAbout, &kPort, &kServerSetup, &kVexmoorSetup, &kVehicleList});
}
