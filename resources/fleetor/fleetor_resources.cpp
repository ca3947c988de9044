#include "resources/fleetor/fleetor_resources.h"

#include "platform/gui/win_types.h"
#include "platform/modal_seam.h"

namespace fleetor_resources {

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;

const std::vector<platform::gui::MenuItemTemplate>& MainMenu() {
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

const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    "About Fleetor",
    217,
    55,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 40, 10, 119, 8, "Fleetor Version 1.8"},
     {ControlKind::DefButton, platform::IDOK, 178, 7, 32, 14, "OK"}}};

const DialogTemplate kPort{
    IDD_PORT,
    "Enter Port",
    186,
    46,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 74, 8, "UDP Port Number"},
     {ControlKind::Edit, IDC_PORT, 83, 7, 40, 12},
     {ControlKind::DefButton, platform::IDOK, 129, 7, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 129, 25, 50, 14, "Cancel"}}};

}  // namespace

void RegisterFleetorDialogs() {
    platform::gui::RegisterDialogTemplates({&kAbout, &kPort});
}

}  // namespace fleetor_resources
