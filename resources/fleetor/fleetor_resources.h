// Fleetor's resources as tables: its menu (128) and its dialogs "About Fleetor" (100), "Enter
// Port" (130), "Server Setup Parameters" (132), the map-link set-up (133) and the vehicle list
// (134), with their control ids.
#pragma once

#include <vector>

#include "platform/gui/dialog_template.h"
#include "platform/gui/frame.h"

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
// The framework's status bar switch (the frame handles it).
using platform::gui::ID_VIEW_STATUS_BAR;

// Dialogs and their controls.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PORT = 130;
inline constexpr int IDC_PORT = 1000;

inline constexpr int IDD_SERVER_SETUP = 132;
inline constexpr int IDC_SERVER_PORT = 1000;
inline constexpr int IDC_REDIRECT_ENABLE = 1001;
inline constexpr int IDC_REMOTE_IP = 1002;
inline constexpr int IDC_IP_1 = 1003;  // the four numbers of the redirect address, 1003 to 1006
inline constexpr int IDC_IP_4 = 1006;
inline constexpr int IDC_REDIRECT_PORT = 1008;
inline constexpr int IDC_LAT_CORR = 1009;
inline constexpr int IDC_LONG_CORR = 1010;
inline constexpr int IDC_TCP_MAP_UPDATE = 1012;
inline constexpr int IDC_TCP_MAP_PORT = 1013;
inline constexpr int IDC_LAT_MEAN = 1014;
inline constexpr int IDC_LONG_MEAN = 1015;
inline constexpr int IDC_DEVIATION = 1016;
inline constexpr int IDC_BACKUP = 1017;
inline constexpr int IDC_TIME_DIFF = 1018;

inline constexpr int IDD_VEXMOOR_SETUP = 133;
inline constexpr int IDC_VEXMOOR_ENABLE = 1018;
inline constexpr int IDC_GPS_PATH = 1019;
inline constexpr int IDC_TOKEN_OPEN = 1020;
inline constexpr int IDC_TOKEN_CLOSE = 1021;

inline constexpr int IDD_VEHICLE_LIST = 134;
inline constexpr int IDC_VEHICLE_NEW = 1022;
inline constexpr int IDC_VEHICLE_DELETE = 1023;
inline constexpr int IDC_VEHICLE_SAVE = 1024;
inline constexpr int IDC_VEHICLE_NAME = 1025;
inline constexpr int IDC_VEHICLE_IP = 1026;
inline constexpr int IDC_VEHICLE_PORT = 1027;

const std::vector<platform::gui::MenuItemTemplate>& FleetorMainMenu();

// Registers the dialog tables; call once after the application object exists.
void RegisterFleetorDialogs();
