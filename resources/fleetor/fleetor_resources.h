// Fleetor's resources as tables: its menu (128) and its dialogs "About Fleetor" (100) and
// "Enter Port" (130), with their control ids.
#pragma once

#include <vector>

#include "platform/gui/dialog_template.h"
#include "platform/gui/frame.h"

namespace fleetor_resources {

// Menu commands.
inline constexpr int ID_FILE_START_SERVER = 32771;
inline constexpr int ID_VIEW_SERVER_SETUP = 32772;
inline constexpr int ID_VIEW_VEXMOOR_SETUP = 32774;
inline constexpr int ID_ACTION_UPDATE_REQUEST = 32776;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Dialogs and their controls.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PORT = 130;
inline constexpr int IDC_PORT = 1000;

const std::vector<platform::gui::MenuItemTemplate>& MainMenu();

// Registers the dialog tables; call once after the application object exists.
void RegisterFleetorDialogs();

}  // namespace fleetor_resources
