// The map program's resources as tables: the main frame's menu (128, shown while no map window
// is open), its toolbar (128), the map window's menu (129), the keys (128), the About box (100),
// the Files dialog (130), the Map Parameters dialog (201), the four tool dialogs that the main
// frame creates hidden at start-up (Zoom 152, Scroll 154, Travel Route 172, Labels Select 178)
// the Label Editor (171), the style dialogs (138, 140, 143, 144, 147, 148) and Print Size (174).
// frame creates hidden at start-up (Zoom 152, Scroll 154, Travel Route 172, Labels Select 178),
// the Label Editor (171), the Travel Report (173) and the GPS / Real Time Display (175).
#pragma once

#include <vector>

#include "platform/gui/dialog_template.h"
#include "platform/gui/frame.h"

// The framework's own commands (the frames handle them): View, Toolbar and Status Bar; Window,
// Cascade, Tile and Arrange Icons.
using platform::gui::ID_VIEW_STATUS_BAR;
using platform::gui::ID_VIEW_TOOLBAR;
using platform::gui::ID_WINDOW_ARRANGE;
using platform::gui::ID_WINDOW_CASCADE;
using platform::gui::ID_WINDOW_TILE_HORZ;
// Commands of the application and the main frame.
inline constexpr int ID_FILE_NEW = 57600;
// inline constexpr gives each of these constants, ID_FILE_NEW included, one definition shared by
// every file that includes the header. It also lets each stand as a switch case label or an array
// bound.
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
// Copy is listed with the application's commands, while Cut, Paste and Undo are listed with the
// map view's.
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_CONTENTS = 32899;
// This differs from ID_TOOL_OPEN_MAP_FILES (32896), so a menu choice and a toolbar press arrive as
// different numbers.
inline constexpr int ID_FILE_OPEN_MAPS = 32772;
inline constexpr int ID_NOTHING = 32777;
// This is a separate number from ID_WINDOW_NEW (57648); the two are distinct commands.
inline constexpr int ID_NEW_MAP_WINDOW = 32880;
// Commands of the map view (menu 129 and accelerators 128).
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_PRINT_SIZE = 32878;
inline constexpr int ID_EDIT_POINTS = 32905;
inline constexpr int ID_EDIT_LOST_POINTS = 32909;
inline constexpr int ID_IMPORT_POINTS = 32903;
inline constexpr int ID_EXPORT_POINTS = 32904;
inline constexpr int ID_AUTOPLACE = 32908;
inline constexpr int ID_EDIT_INFO_TITLES = 32910;
inline constexpr int ID_IMPORT_STREETS = 32906;
inline constexpr int ID_EXPORT_STREETS = 32907;
inline constexpr int ID_MAP_PARAMETERS = 32917;
inline constexpr int ID_DRAW_OVERALL_MAP = 32796;
inline constexpr int ID_UPDATE_SCREEN = 32797;
inline constexpr int ID_UPDATE_SCREEN_LABELS = 32798;
inline constexpr int ID_DRAW_ALL_LINES = 32801;
inline constexpr int ID_DRAW_MAJOR_STREETS = 32802;
inline constexpr int ID_DRAW_BY_OPTIONS = 32803;
inline constexpr int ID_OPTIONS = 32778;
inline constexpr int ID_SCROLL_TOOL = 32785;
// The eight ID_ID_ values skip 32789 and 32792, so they do not form one range that a loop from
// ID_ID_STREET_LINE to ID_ID_LATLONG_DECIMAL could step through.
inline constexpr int ID_ID_STREET_LINE = 32786;
inline constexpr int ID_ID_POINT = 32787;
inline constexpr int ID_ID_BOUNDARY = 32788;
inline constexpr int ID_ID_ADDRESS = 32790;
inline constexpr int ID_ID_ADDRESS_RANGE = 32791;
inline constexpr int ID_ID_XY = 32793;
inline constexpr int ID_ID_LATLONG_DMS = 32794;
inline constexpr int ID_ID_LATLONG_DECIMAL = 32795;
inline constexpr int ID_SEARCH_STREET_NAME = 32872;
inline constexpr int ID_SEARCH_STREET_ADDRESS = 32873;
inline constexpr int ID_SEARCH_CROSS_STREET = 32911;
inline constexpr int ID_SEARCH_POINT = 32875;
inline constexpr int ID_SEARCH_POINT_GROUP = 32901;
inline constexpr int ID_SEARCH_POINT_INFO = 32915;
inline constexpr int ID_SEARCH_ZIP = 32913;
inline constexpr int ID_SEARCH_LAT_LONG = 32916;
inline constexpr int ID_ROUTE = 32877;
inline constexpr int ID_GPS = 32897;
inline constexpr int ID_LABELS = 32898;
// ID_TOOL_ZOOM (32886) is a different number, so a lookup by command number tells the toolbar
// button apart from this command.
inline constexpr int ID_ZOOM = 32783;
inline constexpr int ID_CLEAR_SEARCH = 32876;
// Alt+Up, Alt+Down, Alt+Left, Alt+Right.
inline constexpr int ID_SCROLL_UP_KEY = 138;
inline constexpr int ID_SCROLL_DOWN_KEY = 32806;
inline constexpr int ID_SCROLL_LEFT_KEY = 32807;
inline constexpr int ID_SCROLL_RIGHT_KEY = 32808;
// The Save, Restore and Delete commands of screen picture slots 1..15 (A..O), by slot; slot 0
// has none.
inline constexpr int kPictureSlotCount = 16;
// The Save numbers do not rise with the slot. Slots 1..6 are 32821..32826, slots 7..9 are
// 32818..32820, and slots 10..15 are 32844..32849. So ID_SAVE_PICTURE[7] is 32818, not 32827, and
// finding the slot of a command number means searching this table.
inline constexpr int ID_SAVE_PICTURE[kPictureSlotCount] = {0,     32821, 32822, 32823, 32824, 32825,
                                                           32826, 32818, 32819, 32820, 32844, 32845,
                                                           32846, 32847, 32848, 32849};
// Restore follows the same pattern: slots 1..6 are 32836..32841, slots 7..9 are 32833..32835, and
// slots 10..15 are 32850..32855. For example, ID_RESTORE_PICTURE[7] is 32833.
inline constexpr int ID_RESTORE_PICTURE[kPictureSlotCount] = {
    0,     32836, 32837, 32838, 32839, 32840, 32841, 32833,
    32834, 32835, 32850, 32851, 32852, 32853, 32854, 32855};
// Delete numbers run unbroken from 32857 to 32871 for slots 1..15, so slot 7 is 32863. They are
// still read through the table, the same way as the other two.
inline constexpr int ID_DELETE_PICTURE[kPictureSlotCount] = {
    0,     32857, 32858, 32859, 32860, 32861, 32862, 32863,
    32864, 32865, 32866, 32867, 32868, 32869, 32870, 32871};
// Toolbar commands of the map view.
inline constexpr int ID_TOOL_ZOOM = 32886;
// The toolbar numbers skip 32888 and 32892, and each differs from the menu command of similar
// name.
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
// Control numbers are distinct inside each dialog's list here but repeat between dialogs. 1004 is
// a Files map slot, IDC_SCROLL_HALF_SCREEN, IDC_ROUTE_AREA_LARGE, IDC_REPORT_COLUMNS,
// IDC_FONT_FACE and IDC_IMPORT_TYPE, so a control number identifies a control only together with
// its dialog.
inline constexpr int IDD_FILES = 130;
inline constexpr int IDC_FILES_CLOSE_ALL = 1000;
inline constexpr int IDC_FILES_PROJECT = 1268;
// The buttons of map slots 0..10, in slot order.
inline constexpr int kFilesMapSlots = 11;
// The slot buttons are not numbered in slot order. Slots 0..2 are 1269..1271, slots 3 and 4 are
// 1004 and 1005, slot 5 is 1272, and slots 6..10 are 1007..1011. So IDC_FILES_MAP_SLOT[3] is 1004,
// and a button is mapped back to its slot by searching this table.
inline constexpr int IDC_FILES_MAP_SLOT[kFilesMapSlots] = {1269, 1270, 1271, 1004, 1005, 1272,
                                                           1007, 1008, 1009, 1010, 1011};
inline constexpr int IDD_MAP_PARAMETERS = 201;
inline constexpr int IDC_MAP_TITLE = 1528;
inline constexpr int IDC_MILE_SCALE = 1529;
inline constexpr int IDC_PARALLEL_1 = 1293;
inline constexpr int IDC_PARALLEL_2 = 1294;
inline constexpr int IDC_ORIGIN_LAT = 1295;
inline constexpr int IDC_ORIGIN_LONG = 1296;
inline constexpr int IDC_SORT_SIZE = 1297;
inline constexpr int IDD_ZOOM = 152;
inline constexpr int IDC_ZOOM_2X = 1275;
inline constexpr int IDC_ZOOM_4X = 1276;
inline constexpr int IDC_ZOOM_CONTINUE = 1278;
inline constexpr int IDC_ZOOM_WIDTH = 1279;
inline constexpr int IDD_SCROLL = 154;
inline constexpr int IDC_SCROLL_HALF_SCREEN = 1004;
inline constexpr int IDC_SCROLL_WHOLE_SCREEN = 1005;
// IDC_SCROLL_UP (1281) is a control of the Scroll dialog. It is neither the toolbar command
// ID_TOOL_SCROLL_UP (32887) nor the key command ID_SCROLL_UP_KEY, which are three different
// numbers.
inline constexpr int IDC_SCROLL_UP = 1281;
inline constexpr int IDC_SCROLL_DOWN = 1282;
inline constexpr int IDC_SCROLL_LEFT = 1283;
inline constexpr int IDC_SCROLL_RIGHT = 1284;
inline constexpr int IDD_TRAVEL_ROUTE = 172;
inline constexpr int IDC_ROUTE_STOPS = 1306;
inline constexpr int IDC_ROUTE_AUTOSORT = 1307;
inline constexpr int IDC_ROUTE_CALCULATE = 1308;
inline constexpr int IDC_ROUTE_REPORT = 1309;
inline constexpr int IDC_ROUTE_CLEAR_ALL = 1311;
inline constexpr int IDC_ROUTE_CLEAR_PATH = 1312;
inline constexpr int IDC_ROUTE_AREA_NORMAL = 1003;
inline constexpr int IDC_ROUTE_AREA_LARGE = 1004;
inline constexpr int IDC_ROUTE_TOTAL_STOPS = 1313;
inline constexpr int IDD_TRAVEL_REPORT = 173;
inline constexpr int IDC_REPORT_TURN = 1018;
inline constexpr int IDC_REPORT_STREET = 1019;
inline constexpr int IDC_REPORT_DIRECTION = 1020;
inline constexpr int IDC_REPORT_DISTANCE = 1021;
inline constexpr int IDC_REPORT_SPEED = 1022;
inline constexpr int IDC_REPORT_STOP_NAME = 1023;
inline constexpr int IDC_REPORT_SUBTOTALS = 1026;
inline constexpr int IDC_REPORT_OFF_ROAD = 1029;
inline constexpr int IDC_REPORT_SENTENCES = 1003;
inline constexpr int IDC_REPORT_COLUMNS = 1004;
inline constexpr int IDC_REPORT_NORMAL = 1008;
inline constexpr int IDC_REPORT_DETAILED = 1009;
inline constexpr int IDC_REPORT_COST = 1144;
inline constexpr int IDC_REPORT_FUEL = 1146;
inline constexpr int IDC_REPORT_COST_UNIT = 1314;
inline constexpr int IDC_REPORT_FUEL_UNIT = 1315;
inline constexpr int IDD_REAL_TIME = 175;
inline constexpr int IDC_REAL_TIME_SINGLE_TAIL = 1336;
inline constexpr int IDC_REAL_TIME_MULTIPLE = 1337;
inline constexpr int IDC_REAL_TIME_ITEM_NAME = 1330;
inline constexpr int IDC_REAL_TIME_CLEAR_DATA = 1331;
inline constexpr int IDD_LABELS_SELECT = 178;
inline constexpr int IDC_LABEL_EDIT_MODE = 1347;
inline constexpr int IDC_LABEL_ADD_MODE = 1348;
inline constexpr int IDC_LABEL_MOVE_MODE = 1349;
inline constexpr int IDC_LABEL_MOVE_SINGLE_MODE = 1350;
inline constexpr int IDC_LABEL_RESET_ALL = 1351;
inline constexpr int IDC_LABEL_COUNTS = 1353;
inline constexpr int IDD_LABEL_EDITOR = 171;
inline constexpr int IDC_LABEL_TITLE = 1303;
inline constexpr int IDC_LABEL_TEXT_ON = 1019;
inline constexpr int IDC_LABEL_TEXT_RANGE = 1291;
inline constexpr int IDC_LABEL_TEXT_STYLE = 1001;
inline constexpr int IDC_LABEL_TOKEN_ON = 1018;
inline constexpr int IDC_LABEL_TOKEN_RANGE = 1144;
inline constexpr int IDC_LABEL_TOKEN_STYLE = 1000;
inline constexpr int IDC_LABEL_DELETE = 1352;
// The style dialogs, opened by the style sample buttons, and the Print Size dialog.
inline constexpr int IDD_FONT_STYLE = 138;
inline constexpr int IDC_FONT_RIGHT = 1003;
inline constexpr int IDC_FONT_FACE = 1004;
inline constexpr int IDC_FONT_STYLE = 1005;
inline constexpr int IDC_FONT_PREVIEW = 1006;
inline constexpr int IDC_FONT_SIZE = 1007;
inline constexpr int IDC_FONT_LEFT = 1008;
inline constexpr int IDC_FONT_CENTER = 1009;
inline constexpr int IDC_FONT_BOTTOM = 1013;
inline constexpr int IDC_FONT_TOP = 1015;
inline constexpr int IDC_FONT_BACK_COLOR = 1016;
inline constexpr int IDC_FONT_TEXT_COLOR = 1017;
inline constexpr int IDC_FONT_STRIKEOUT = 1018;
inline constexpr int IDC_FONT_UNDERLINE = 1019;
inline constexpr int IDC_FONT_VCENTER = 1020;
inline constexpr int IDC_FONT_VARIABLE_SIZE = 1342;
inline constexpr int IDD_FONT_COLOR = 148;
inline constexpr int IDC_FONT_COLOR_TEXT = 1000;
inline constexpr int IDC_FONT_COLOR_FACE = 1235;
inline constexpr int IDC_FONT_COLOR_STYLE = 1236;
inline constexpr int IDD_LINE_STYLE = 140;
inline constexpr int IDC_LINE_SOLID = 1019;
inline constexpr int IDC_LINE_DASH = 1020;
inline constexpr int IDC_LINE_DOTTED = 1021;
inline constexpr int IDC_LINE_BOUNDARY = 1022;
inline constexpr int IDC_LINE_RAILROAD = 1023;
inline constexpr int IDC_LINE_THICKNESS = 1024;
inline constexpr int IDC_LINE_PREVIEW = 1025;
// The pattern boxes P0..P5.
inline constexpr int IDC_LINE_PATTERN[6] = {1026, 1027, 1028, 1029, 1030, 1031};
inline constexpr int IDC_LINE_COLOR_A = 1032;
inline constexpr int IDC_LINE_COLOR_B = 1033;
inline constexpr int IDD_TOKEN_SELECT = 143;
inline constexpr int IDC_SELECT_TOKENS = 1003;
inline constexpr int IDC_SELECT_PATTERNS = 1004;
inline constexpr int IDC_SELECT_SCROLL = 1138;
// The chooser's 64 cells are 10001..10064, eight to a row.
inline constexpr int IDC_SELECT_FIRST_CELL = 10001;
inline constexpr int IDD_TOKEN_EDIT = 144;
inline constexpr int IDC_TOKEN_PREVIEW = 1000;
inline constexpr int IDC_TOKEN_COLOR_1 = 1001;
inline constexpr int IDC_TOKEN_COLOR_2 = 1002;
inline constexpr int IDC_TOKEN_COLOR_3 = 1003;
inline constexpr int IDC_TOKEN_SIZE = 1004;
// All dialog and control IDs are plain int, so the compiler accepts one where the other is wanted.
// IDC_TOKEN_SELECT is 1140, while IDD_TOKEN_SELECT is 143, and IDC_FONT_STYLE (1005) likewise
// differs from IDD_FONT_STYLE (138).
inline constexpr int IDC_TOKEN_SELECT = 1140;
inline constexpr int IDC_TOKEN_ANGLE_SPIN = 1143;
inline constexpr int IDC_TOKEN_ANGLE = 1144;
inline constexpr int IDC_TOKEN_FLIP = 1145;
inline constexpr int IDC_TOKEN_MIRROR = 1146;
inline constexpr int IDC_TOKEN_VARIABLE_SIZE = 1343;
inline constexpr int IDD_WIDE_STREETS = 147;
inline constexpr int IDC_WIDE_CENTER_COLOR = 1000;
inline constexpr int IDC_WIDE_LANE_COLOR = 1001;
inline constexpr int IDC_WIDE_FILL_COLOR = 1002;
inline constexpr int IDC_WIDE_FILL_PATTERN = 1003;
inline constexpr int IDC_WIDE_LANES_ON = 1018;
inline constexpr int IDC_WIDE_FILL_ON = 1019;
inline constexpr int IDC_WIDE_RANGE = 1144;
inline constexpr int IDD_PRINT_SIZE = 174;
inline constexpr int IDC_PRINT_SIZE_PERCENT = 1322;
inline constexpr int IDC_PRINT_SIZE_HORIZONTAL = 1323;
inline constexpr int IDC_PRINT_SIZE_VERTICAL = 1324;
// The Search menu's dialogs and the Point Group Search window.
inline constexpr int IDD_NAME_SEARCH = 165;
inline constexpr int IDC_NAME_TEXT = 1144;
inline constexpr int IDC_NAME_PARTIAL = 1018;
inline constexpr int IDC_NAME_MIDDLE = 1020;
inline constexpr int IDC_NAME_SPELLING = 1019;
inline constexpr int IDC_NAME_ZIP_ONLY = 1292;
inline constexpr int IDC_NAME_ZIP = 1291;
inline constexpr int IDC_NAME_STREETS = 1021;
inline constexpr int IDC_NAME_BOUNDARIES = 1022;
inline constexpr int IDC_NAME_WATER = 1300;
inline constexpr int IDD_ADDRESS_SEARCH = 166;
inline constexpr int IDC_ADDRESS_TEXT = 1293;
inline constexpr int IDC_ADDRESS_ZIP = 1295;
inline constexpr int IDC_ADDRESS_AUTOSEARCH = 1018;
inline constexpr int IDD_SEARCH_ZOOM = 167;
// The IDC_ZOOM_ constants from here to IDC_ZOOM_SEND_TO are listed under IDD_SEARCH_ZOOM, whereas
// IDC_ZOOM_2X..IDC_ZOOM_WIDTH are listed under IDD_ZOOM. IDC_ZOOM_GIVEN (1298) shares its number
// with IDC_POINT_NAME.
inline constexpr int IDC_ZOOM_GIVEN = 1298;
inline constexpr int IDC_ZOOM_FOUND = 1296;
inline constexpr int IDC_ZOOM_RANGE = 1144;
inline constexpr int IDC_ZOOM_UNITS = 1297;
inline constexpr int IDC_ZOOM_NOT_SHOWN = 1344;
inline constexpr int IDC_ZOOM_SEND_TO = 1354;
inline constexpr int IDD_POINT_SEARCH = 168;
// This belongs to the Point Search list, and IDC_EDIT_POINT_NAME (1419) is a separate control of
// the Edit Point dialog.
inline constexpr int IDC_POINT_NAME = 1298;
inline constexpr int IDC_POINT_PARTIAL = 1018;
inline constexpr int IDC_POINT_MIDDLE = 1019;
inline constexpr int IDC_POINT_SPELLING = 1020;
inline constexpr int IDC_POINT_TYPE = 1299;
inline constexpr int IDD_ZIP_SEARCH = 196;
inline constexpr int IDC_ZIP_TEXT = 1510;
inline constexpr int IDC_ZIP_DISPLAY = 1509;
inline constexpr int IDC_ZIP_LIST = 1508;
inline constexpr int IDD_POINT_INFO_SEARCH = 199;
inline constexpr int IDC_INFO_WORDS = 1517;
inline constexpr int IDC_INFO_FILE = 1516;
inline constexpr int IDD_LAT_LONG_SEARCH = 200;
inline constexpr int IDC_LATITUDE = 1518;
inline constexpr int IDC_LONGITUDE = 1519;
inline constexpr int IDD_POINT_GROUP_SEARCH = 179;
inline constexpr int IDC_GROUP_BOUNDARY = 1369;
inline constexpr int IDC_GROUP_RADIUS = 1358;
inline constexpr int IDC_GROUP_CENTER_X = 1367;
inline constexpr int IDC_GROUP_CENTER_Y = 1368;
inline constexpr int IDC_GROUP_TYPE = 1359;
inline constexpr int IDC_GROUP_MAP = 1360;
inline constexpr int IDC_GROUP_NAME = 1361;
inline constexpr int IDC_GROUP_PARTIAL = 1366;
inline constexpr int IDC_GROUP_MIDDLE = 1362;
inline constexpr int IDC_GROUP_SPELLING = 1363;
inline constexpr int IDC_GROUP_CLEAR = 1370;
inline constexpr int IDC_GROUP_CONTINUE = 1365;
// Point import, Autoplace, Edit Point, information titles, point and line export, line import.
inline constexpr int IDD_IMPORT_POINTS = 187;
// The three name fields are 1144..1146 and the type field is 1147. Address through Y run unbroken
// from 1152 to 1162. IDC_IMPORT_TYPE (1004) is a different control from IDC_IMPORT_TYPE_FIELD.
inline constexpr int IDC_IMPORT_NAME_1 = 1144;
inline constexpr int IDC_IMPORT_NAME_2 = 1145;
inline constexpr int IDC_IMPORT_NAME_3 = 1146;
inline constexpr int IDC_IMPORT_TYPE_FIELD = 1147;
inline constexpr int IDC_IMPORT_ADDRESS = 1152;
inline constexpr int IDC_IMPORT_CITY = 1153;
inline constexpr int IDC_IMPORT_STATE = 1154;
inline constexpr int IDC_IMPORT_ZIP = 1155;
inline constexpr int IDC_IMPORT_COMMENT_1 = 1156;
inline constexpr int IDC_IMPORT_COMMENT_2 = 1157;
inline constexpr int IDC_IMPORT_COMMENT_3 = 1158;
inline constexpr int IDC_IMPORT_LATITUDE = 1159;
inline constexpr int IDC_IMPORT_LONGITUDE = 1160;
inline constexpr int IDC_IMPORT_X = 1161;
inline constexpr int IDC_IMPORT_Y = 1162;
inline constexpr int IDC_IMPORT_FILE = 1398;
inline constexpr int IDC_IMPORT_MAP = 1399;
inline constexpr int IDC_IMPORT_TYPE = 1004;
inline constexpr int IDC_IMPORT_SAMPLE = 1290;
inline constexpr int IDC_IMPORT_ALL_FIELDS = 1400;
inline constexpr int IDC_IMPORT_SELECTED_FIELDS = 1401;
inline constexpr int IDC_IMPORT_CLEAR = 1000;
inline constexpr int IDD_AUTOPLACE_RUN = 189;
inline constexpr int IDC_AUTOPLACE_RUN_CANCEL = 1402;
inline constexpr int IDD_AUTOPLACE = 190;
inline constexpr int IDC_AUTOPLACE_MAP = 1403;
inline constexpr int IDC_AUTOPLACE_AUTOSEARCH = 1404;
inline constexpr int IDC_AUTOPLACE_RETEST = 1405;
inline constexpr int IDC_AUTOPLACE_START = 1406;
inline constexpr int IDD_EDIT_POINT = 192;
inline constexpr int IDC_POINT_INFO = 1415;
inline constexpr int IDC_POINT_CLEAR_TEXT = 1418;
inline constexpr int IDC_EDIT_POINT_NAME = 1419;
inline constexpr int IDC_EDIT_POINT_TYPE = 1420;
inline constexpr int IDC_POINT_AUTOPLACE = 1421;
inline constexpr int IDC_POINT_DELETE = 1422;
inline constexpr int IDC_POINT_MARK_TO_MOVE = 1423;
inline constexpr int IDD_EXPORT_POINTS = 194;
inline constexpr int IDD_EXPORT_LINES = 197;
// The IDC_EXPORT_ constants from here on are declared once, after both IDD_EXPORT_POINTS and
// IDD_EXPORT_LINES. Only the type controls have separate numbers: 1490 for points and 1511 for
// lines.
inline constexpr int IDC_EXPORT_MAP = 1424;
inline constexpr int IDC_EXPORT_FILE = 1425;
inline constexpr int IDC_EXPORT_OVERWRITE = 1008;
inline constexpr int IDC_EXPORT_APPEND = 1007;
inline constexpr int IDC_EXPORT_WHOLE_MAP = 1005;
inline constexpr int IDC_EXPORT_SCREEN_AREA = 1006;
inline constexpr int IDC_EXPORT_XY = 1004;
inline constexpr int IDC_EXPORT_LAT_LONG = 1003;
inline constexpr int IDC_EXPORT_POINT_TYPE = 1490;
inline constexpr int IDC_EXPORT_LINE_TYPE = 1511;
inline constexpr int IDD_INFO_TITLES = 195;
// Title t, for t 1..kInfoTitles, is IDC_INFO_TITLE_FIRST + t - 1. The last title, 1506, is
// followed directly by IDC_INFO_TITLES_PRESET (1507), so a loop over the titles stops at
// kInfoTitles or it reaches that control.
inline constexpr int kInfoTitles = 16;
inline constexpr int IDC_INFO_TITLE_FIRST = 1491;  // titles 1..16: 1491..1506
inline constexpr int IDC_INFO_TITLES_PRESET = 1507;
inline constexpr int IDD_IMPORT_LINES = 198;
inline constexpr int IDC_LINES_IMPORT_FILE = 1512;
inline constexpr int IDC_LINES_IMPORT_MAP = 1513;
inline constexpr int IDC_LINES_LAT_LONG = 1514;
inline constexpr int IDC_LINES_XY = 1515;

// The main frame's menu (128). Like the three tables below, it is returned by const reference, so
// callers read it in place and cannot change it.
const std::vector<platform::gui::MenuItemTemplate>& Vx32MainMenu();
// The toolbar (128) holds the map view's commands; a command disables itself while no map
// window is active. Each button shows its picture of the strip kVx32ToolbarStrip.
const std::vector<platform::gui::ToolbarButtonTemplate>& Vx32MainToolbar();
// The menu of a map window (129), shown while one is active.
const std::vector<platform::gui::MenuItemTemplate>& Vx32ViewMenu();
// The keys (128), loaded by the main frame; a key does nothing while its command is disabled.
const std::vector<platform::gui::AcceleratorTemplate>& Vx32Accelerators();

// Registers the dialog tables; call once after the application object exists.
void RegisterVx32Dialogs();
