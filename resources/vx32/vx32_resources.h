// The map program's resources as tables: the main frame's menu (128, shown while no map window
// is open), its toolbar (128), the About box (100), the Files dialog (130) and the four tool
// dialogs that the main frame creates hidden at start-up (Zoom 152, Scroll 154, Travel Route 172,
// Labels Select 178).
#pragma once

#include <vector>

#include "platform/gui/dialog_template.h"
#include "platform/gui/frame.h"

// Commands of the application and the main frame.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_CONTENTS = 32899;
inline constexpr int ID_FILE_OPEN_MAPS = 32772;
inline constexpr int ID_NOTHING = 32777;
inline constexpr int ID_NEW_MAP_WINDOW = 32880;
// Toolbar commands of the map view.
inline constexpr int ID_TOOL_ZOOM = 32886;
inline constexpr int ID_TOOL_SCROLL_UP = 32887;
inline constexpr int ID_TOOL_SCROLL_DOWN = 32889;
inline constexpr int ID_TOOL_SCROLL_LEFT = 32890;
inline constexpr int ID_TOOL_SCROLL_RIGHT = 32891;
inline constexpr int ID_TOOL_DRAW_OVERALL_MAP = 32893;
inline constexpr int ID_TOOL_UPDATE_SCREEN = 32894;
inline constexpr int ID_TOOL_UPDATE_LABELS = 32895;
inline constexpr int ID_TOOL_OPEN_MAP_FILES = 32896;

// Dialogs.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_MAKER_PAGE = 1325;
inline constexpr int IDD_FILES = 130;
inline constexpr int IDD_ZOOM = 152;
inline constexpr int IDD_SCROLL = 154;
inline constexpr int IDD_TRAVEL_ROUTE = 172;
inline constexpr int IDD_LABELS_SELECT = 178;

const std::vector<platform::gui::MenuItemTemplate>& Vx32MainMenu();
const std::vector<platform::gui::ToolbarButtonTemplate>& Vx32MainToolbar();

// Registers the dialog tables; call once after the application object exists.
void RegisterVx32Dialogs();
