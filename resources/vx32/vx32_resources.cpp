#include "resources/vx32/vx32_resources.h"

#include "platform/gui/win_types.h"
#include "platform/modal_seam.h"

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;

const std::vector<platform::gui::MenuItemTemplate>& Vx32MainMenu() {
    static const std::vector<platform::gui::MenuItemTemplate> menu = {
        {0, "&File"},
        {1, "&Map files", ID_FILE_OPEN_MAPS},
        {1, "&New Window", ID_NEW_MAP_WINDOW},
        {1, nullptr},
        {1, "P&rint Setup...", ID_FILE_PRINT_SETUP},
        {1, nullptr},
        {1, "E&xit", ID_APP_EXIT},
        {0, "&Help"},
        {1, "&Contents...", ID_HELP_CONTENTS},
        {1, "&About Vexmoor...", ID_APP_ABOUT},
    };
    return menu;
}

const std::vector<platform::gui::ToolbarButtonTemplate>& Vx32MainToolbar() {
    static const std::vector<platform::gui::ToolbarButtonTemplate> buttons = {
        {ID_TOOL_OPEN_MAP_FILES, "Open Map Files"},
        {ID_WINDOW_NEW, "New Window"},
        {0, nullptr},
        {ID_EDIT_COPY, "Copy"},
        {0, nullptr},
        {ID_FILE_PRINT, "Print"},
        {ID_APP_ABOUT, "About"},
        {ID_TOOL_ZOOM, "Zoom"},
        {ID_TOOL_SCROLL_UP, "Scroll Up"},
        {ID_TOOL_SCROLL_DOWN, "Scroll Down"},
        {ID_TOOL_SCROLL_LEFT, "Scroll Left"},
        {ID_TOOL_SCROLL_RIGHT, "Scroll Right"},
        {ID_TOOL_DRAW_OVERALL_MAP, "Draw Overall Map"},
        {ID_TOOL_UPDATE_SCREEN, "Update Screen"},
        {ID_TOOL_UPDATE_LABELS, "Update Screen Labels"},
    };
    return buttons;
}

namespace {

const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    "About Vexmoor",
    217,
    75,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 40, 10, 150, 8, "Vexmoor Version 2.0X"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 40, 25, 150, 8,
      "Street maps and vehicle tracking"},
     {ControlKind::Button, IDC_MAKER_PAGE, 40, 50, 80, 14, "Web page"},
     {ControlKind::DefButton, platform::IDOK, 178, 7, 32, 14, "OK"}}};

// The Files dialog: its map-slot and project buttons come with the map file management.
const DialogTemplate kFiles{IDD_FILES,
                            "Files ",
                            200,
                            60,
                            {{ControlKind::DefButton, platform::IDOK, 140, 7, 50, 14, "OK"},
                             {ControlKind::Button, platform::IDCANCEL, 140, 24, 50, 14, "Cancel"}}};

// The tool dialogs are created hidden at start-up; their controls come with the tools.
const DialogTemplate kZoom{IDD_ZOOM, "Zoom", 150, 60, {}};
const DialogTemplate kScroll{IDD_SCROLL, "Scroll", 150, 60, {}};
const DialogTemplate kTravelRoute{IDD_TRAVEL_ROUTE, "Travel Route", 250, 150, {}};
const DialogTemplate kLabelsSelect{IDD_LABELS_SELECT, "Labels Select", 150, 100, {}};

}  // namespace

void RegisterVx32Dialogs() {
    platform::gui::RegisterDialogTemplates(
        {&kAbout, &kFiles, &kZoom, &kScroll, &kTravelRoute, &kLabelsSelect});
}
