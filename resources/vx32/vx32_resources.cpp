/*
 * Describes the map program's user interface as tables: two menus, a toolbar, a key table and
 * thirty-three dialog templates. Each menu, toolbar and key table sits in a function-local static,
 * built on the first call to its accessor and returned by const reference for the rest of the run.
 * The larger menu is assembled by MakeViewMenu, which splices three generated picture-slot
 * submenus between two fixed lists. The dialogs are constants of an unnamed namespace; two export
 * dialogs share one builder, and the info-titles dialog is built by a loop. RegisterVx32Dialogs
 * hands all of them to the platform's registry by address.
 */
#include "resources/vx32/vx32_resources.h"

#include "platform/gui/win_types.h"
#include "platform/modal_seam.h"
#include "texts/user_texts.h"

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;

// This is the smaller menu, with File and Help only. It shares ID_FILE_OPEN_MAPS,
// ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_HELP_CONTENTS and ID_APP_ABOUT with Vx32ViewMenu, so both
// menus issue the same commands for those items. Its "&New Window" issues ID_NEW_MAP_WINDOW, while
// the larger menu's Window menu uses ID_WINDOW_NEW.
const std::vector<platform::gui::MenuItemTemplate>& Vx32MainMenu() {
    // The vector is built once, on the first call, with thread-safe initialisation. The first
    // number is the depth: 0 for a top-level menu, 1 for its items. Entries with a null text carry
    // no command and divide the items into groups.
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
    // The vector is static, so the returned reference stays valid until the program exits.
    return menu;
}

// Each button's third field is its picture's index in the strip kVx32ToolbarStrip, where picture n
// starts n times kVx32ToolbarButtonWidth pixels from the left. For example, "Zoom" is picture 5
// and covers pixels 85 to 101. The {0, nullptr} entries take no picture, so the indexes run 0 to
// 12 with no gaps at them. Adding a button in the middle therefore means inserting its picture
// into the strip at the same index and raising the indexes of every later button.
const std::vector<platform::gui::ToolbarButtonTemplate>& Vx32MainToolbar() {
    // The third field is the button's picture in the strip (vx32_pictures.h).
    static const std::vector<platform::gui::ToolbarButtonTemplate> buttons = {
        {ID_TOOL_OPEN_MAP_FILES, "Open Map Files", 0},
        {ID_WINDOW_NEW, "New Window", 1},
        {0, nullptr},
        {ID_EDIT_COPY, "Copy", 2},
        {0, nullptr},
        {ID_FILE_PRINT, "Print", 3},
        {ID_APP_ABOUT, "About", 4},
        {ID_TOOL_ZOOM, "Zoom", 5},
        {ID_TOOL_SCROLL_UP, "Scroll Up", 6},
        {ID_TOOL_SCROLL_DOWN, "Scroll Down", 7},
        {ID_TOOL_SCROLL_LEFT, "Scroll Left", 8},
        {ID_TOOL_SCROLL_RIGHT, "Scroll Right", 9},
        {ID_TOOL_DRAW_OVERALL_MAP, "Draw Overall Map", 10},
        {ID_TOOL_UPDATE_SCREEN, "Update Screen", 11},
        {ID_TOOL_UPDATE_LABELS, "Update Screen Labels", 12},
    };
    // The toolbar issues ID_TOOL_ commands for opening maps, zooming, scrolling, drawing and
    // updating. The menus use ID_FILE_OPEN_MAPS, ID_DRAW_OVERALL_MAP, ID_UPDATE_SCREEN and
    // ID_UPDATE_SCREEN_LABELS for the same labels, so the ids differ even where the texts match.
    return buttons;
}

namespace {

// The Save, Restore and Delete submenus of the screen pictures: "&A." .. "&O." until the slots'
// descriptions are shown in them.
void AddPictureItems(std::vector<platform::gui::MenuItemTemplate>& menu, const int (&ids)[16]) {
    // The table is indexed by slot. Slot 0 holds an empty text and is not read, since the loop
    // below starts at 1, so "&A." belongs to slot 1 and "&O." to slot 15.
    static const char* const kLetters[kPictureSlotCount] = {
        "",    "&A.", "&B.", "&C.", "&D.", "&E.", "&F.", "&G.",
        "&H.", "&I.", "&J.", "&K.", "&L.", "&M.", "&N.", "&O."};
    // The loop appends one depth-2 item for each slot from 1 up to kPictureSlotCount minus 1. Each
    // item lands under whatever depth-1 entry the caller pushed last. Slot 3, for example, becomes
    // "&C." issuing ids[3]. ids[0] is not read here, so each 16-id array passed in holds one id
    // more than its submenu uses.
    for (int slot = 1; slot < kPictureSlotCount; ++slot)
        menu.push_back({2, kLetters[slot], ids[slot]});
}

// The larger menu is built in three steps: the fixed menus up to the Draw menu's "&Save Screen
// Picture" entry, then the three picture submenus with their headers, then the fixed menus from
// Options to Help. Depth alone ties an item to its parent, so the order of the pushes is the
// menu's order. Reordering the pushes would hang items under the wrong header.
std::vector<platform::gui::MenuItemTemplate> MakeViewMenu() {
    // Depth-2 entries belong to the last depth-1 entry above them. "Edit &Points" and "Edit
    // &Streets / Lines" carry no command and only hold the items that follow them. The list must
    // end with the Save header, because the first AddPictureItems call below adds that header's
    // items.
    std::vector<platform::gui::MenuItemTemplate> menu = {
        {0, "&File"},
        {1, "Open &Map Files:", ID_FILE_OPEN_MAPS},
        {1, nullptr},
        {1, "&Print...\tCtrl+P", ID_FILE_PRINT},
        {1, "Print Pre&view", ID_FILE_PRINT_PREVIEW},
        {1, "P&rint Setup...", ID_FILE_PRINT_SETUP},
        {1, "Print Si&ze", ID_PRINT_SIZE},
        {1, nullptr},
        {1, "E&xit", ID_APP_EXIT},
        {0, "&Edit"},
        {1, "&Copy\tCtrl+C", ID_EDIT_COPY},
        {1, nullptr},
        {1, "Edit &Points"},
        {2, "&Edit points...", ID_EDIT_POINTS},
        {2, "Edit &Lost Points...", ID_EDIT_LOST_POINTS},
        {2, "&Import...", ID_IMPORT_POINTS},
        {2, "E&xport...", ID_EXPORT_POINTS},
        {2, "&AutoPlace...", ID_AUTOPLACE},
        {2, "Edit Info &Titles...", ID_EDIT_INFO_TITLES},
        {1, "Edit &Streets / Lines"},
        {2, "&Import...", ID_IMPORT_STREETS},
        {2, "E&xport...", ID_EXPORT_STREETS},
        {1, nullptr},
        {1, "&Map Parameters...", ID_MAP_PARAMETERS},
        {0, "&View"},
        {1, "&Toolbar", ID_VIEW_TOOLBAR},
        {1, "&Status Bar", ID_VIEW_STATUS_BAR},
        {0, "&Draw"},
        {1, "Draw Overall &Map\tAlt+M", ID_DRAW_OVERALL_MAP},
        {1, "&Update Screen (full)\tAlt+U", ID_UPDATE_SCREEN},
        {1, "U&pdate Screen Labels\tAlt+P", ID_UPDATE_SCREEN_LABELS},
        {1, nullptr},
        {1, "Show All Streets / Lines", ID_DRAW_ALL_LINES},
        {1, "Show Only Major Streets", ID_DRAW_MAJOR_STREETS},
        {1, "Use OPTIONS menu (default)", ID_DRAW_BY_OPTIONS},
        {1, nullptr},
        {1, "&Save Screen Picture"},
    };
    // This adds the Save items under "&Save Screen Picture", the last entry of the list above.
    // Pushing anything between the list and this call would give the items a different parent.
    AddPictureItems(menu, ID_SAVE_PICTURE);
    // Each header is pushed just before its AddPictureItems call, so Restore's items land under
    // Restore rather than continuing the Save submenu.
    menu.push_back({1, "&Restore Screen Picture"});
    // Restore reads ID_RESTORE_PICTURE, a separate 16-id array, so restoring slot n issues a
    // different command from saving slot n.
    AddPictureItems(menu, ID_RESTORE_PICTURE);
    // The Delete header is the last depth-1 entry of the Draw menu, and its slot items close that
    // menu.
    menu.push_back({1, "&Delete Screen Picture"});
    // After this call the vector holds the fixed list, the three headers, and three times
    // (kPictureSlotCount minus 1) slot items.
    AddPictureItems(menu, ID_DELETE_PICTURE);
    // Several entries here (Options, Scroll, Route, GPS, Labels, Zoom and "&@Clear") carry a
    // command id at depth 0 and have no items under them. The Id and Search menus hold ordinary
    // depth-1 items.
    const std::vector<platform::gui::MenuItemTemplate> rest = {
        {0, "&Options", ID_OPTIONS},
        {0, "S&croll", ID_SCROLL_TOOL},
        {0, "&Id"},
        {1, "Street / &Line", ID_ID_STREET_LINE},
        {1, "&Point", ID_ID_POINT},
        {1, "&Boundary", ID_ID_BOUNDARY},
        {1, "&Address (single point)", ID_ID_ADDRESS},
        {1, "Address &Range", ID_ID_ADDRESS_RANGE},
        {1, "&X,Y Coordinates", ID_ID_XY},
        {1, "Lat/Long (deg:&min:sec)", ID_ID_LATLONG_DMS},
        {1, "Lat/Long (&decimal)", ID_ID_LATLONG_DECIMAL},
        {0, "&Search"},
        {1, "Street &Name Search", ID_SEARCH_STREET_NAME},
        {1, "Street &Address ", ID_SEARCH_STREET_ADDRESS},
        {1, "&Cross Street Search", ID_SEARCH_CROSS_STREET},
        {1, "&Point Search (single)", ID_SEARCH_POINT},
        {1, "Point Search (&multiple)", ID_SEARCH_POINT_GROUP},
        {1, "Point Search &Info", ID_SEARCH_POINT_INFO},
        {1, "&Zip Code Search", ID_SEARCH_ZIP},
        {1, "&Latitude /Longitude", ID_SEARCH_LAT_LONG},
        {0, "&Route", ID_ROUTE},
        {0, "&GPS", ID_GPS},
        {0, "&Labels", ID_LABELS},
        {0, "&Zoom", ID_ZOOM},
        {0, "&Window"},
        {1, "&New Window", ID_WINDOW_NEW},
        {1, "&Cascade", ID_WINDOW_CASCADE},
        {1, "&Tile", ID_WINDOW_TILE_HORZ},
        {1, "&Arrange Icons", ID_WINDOW_ARRANGE},
        {0, "&@Clear", ID_CLEAR_SEARCH},
        {0, "&Help"},
        {1, "&Contents...", ID_HELP_CONTENTS},
        {1, "&About Vexmoor...", ID_APP_ABOUT},
    };
    // The rest is appended only after the Delete items, so Options opens a new top-level menu and
    // the Draw menu ends with the picture submenus.
    menu.insert(menu.end(), rest.begin(), rest.end());
    return menu;
}

}  // namespace

// This is the larger menu, running from File, Edit, View and Draw through Options, Scroll, Id,
// Search, Route, GPS, Labels, Zoom, Window and "&@Clear" to Help.
const std::vector<platform::gui::MenuItemTemplate>& Vx32ViewMenu() {
    // MakeViewMenu runs once, on the first call, and every later call returns the same vector. The
    // menu is never rebuilt during a run.
    static const std::vector<platform::gui::MenuItemTemplate> menu = MakeViewMenu();
    return menu;
}

// Each entry pairs a key text with a command, and one command may have several keys. Copy has
// Ctrl+C and Ctrl+Ins, cut has Ctrl+X and Shift+Del, paste has Ctrl+V and Shift+Ins, and undo has
// Ctrl+Z and Alt+Backspace.
const std::vector<platform::gui::AcceleratorTemplate>& Vx32Accelerators() {
    // The menus' shortcut texts "Ctrl+C", "Ctrl+P", "Alt+M", "Alt+U" and "Alt+P" name keys bound
    // here to the same commands. Changing a key here without changing the menu text leaves the
    // menu naming the old key. Alt with an arrow issues the ID_SCROLL_*_KEY commands, which are
    // separate from the toolbar's ID_TOOL_SCROLL_ commands. F6 and Shift+F6 issue ID_NEXT_PANE and
    // ID_PREV_PANE, which neither menu of this file lists.
    static const std::vector<platform::gui::AcceleratorTemplate> keys = {
        {"Ctrl+C", ID_EDIT_COPY},         {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+P", ID_FILE_PRINT},        {"Alt+M", ID_DRAW_OVERALL_MAP},
        {"Alt+U", ID_UPDATE_SCREEN},      {"Alt+P", ID_UPDATE_SCREEN_LABELS},
        {"Alt+Up", ID_SCROLL_UP_KEY},     {"Alt+Down", ID_SCROLL_DOWN_KEY},
        {"Alt+Left", ID_SCROLL_LEFT_KEY}, {"Alt+Right", ID_SCROLL_RIGHT_KEY},
        {"Ctrl+N", ID_FILE_NEW},          {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},         {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},       {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},     {"Ctrl+Z", ID_EDIT_UNDO},
        {"Alt+Backspace", ID_EDIT_UNDO},  {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
    };
    return keys;
}

namespace {

// The dialog has two text lines, an IDC_MAKER_PAGE button and the default OK. The two numbers
// after each id are x and y, as InfoTitlesTemplate's named x and y show, and the next two are
// width and height. The second line sits 15 below the version line, at y 25.
const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    "About Vexmoor",
    217,
    75,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 40, 10, 130, 8, "Vexmoor Version 2.0X"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 40, 25, 130, 8,
      "Street maps and vehicle tracking"},
     {ControlKind::Button, IDC_MAKER_PAGE, 40, 50, 80, 14, "Web page"},
     {ControlKind::DefButton, platform::IDOK, 178, 7, 32, 14, "OK"}}};

// The Files dialog: the project on one button, the eleven map slots on the buttons below it.
// The buttons of the right column are as wide as "&Close All Maps" needs with room on each side.
const DialogTemplate kFiles{
    IDD_FILES,
    "Files ",
    266,
    232,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 60, 8, "Project:"},
     {ControlKind::Button, IDC_FILES_PROJECT, 7, 17, 190, 14},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 37, 80, 8, "Map Files in Use:"},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[0], 7, 47, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[1], 7, 63, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[2], 7, 79, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[3], 7, 95, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[4], 7, 111, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[5], 7, 127, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[6], 7, 143, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[7], 7, 159, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[8], 7, 175, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[9], 7, 191, 190, 14},
     {ControlKind::Button, IDC_FILES_MAP_SLOT[10], 7, 207, 190, 14},
     {ControlKind::DefButton, platform::IDOK, 203, 7, 56, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 203, 24, 56, 14, "Cancel"},
     {ControlKind::Button, IDC_FILES_CLOSE_ALL, 203, 207, 56, 14, "&Close All Maps"}}};

// Map Parameters: the title and projection of one map's line file header.
const DialogTemplate kMapParameters{
    IDD_MAP_PARAMETERS,
    "Map Parameters",
    220,
    150,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 50, 8, "Map Title"},
     {ControlKind::Edit, IDC_MAP_TITLE, 60, 7, 153, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 27, 50, 8, "Mile Scale:"},
     {ControlKind::Edit, IDC_MILE_SCALE, 60, 25, 70, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 45, 50, 8, "Parallel 1"},
     {ControlKind::Edit, IDC_PARALLEL_1, 60, 43, 70, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 63, 50, 8, "Parallel 2"},
     {ControlKind::Edit, IDC_PARALLEL_2, 60, 61, 70, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 81, 50, 8, "Origin Lat:"},
     {ControlKind::Edit, IDC_ORIGIN_LAT, 60, 79, 70, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 99, 50, 8, "Origin Long:"},
     {ControlKind::Edit, IDC_ORIGIN_LONG, 60, 97, 70, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 117, 50, 8, "Sort Size"},
     {ControlKind::Edit, IDC_SORT_SIZE, 60, 115, 70, 12},
     {ControlKind::DefButton, platform::IDOK, 163, 25, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 163, 43, 50, 14, "Cancel"}}};

// The Zoom tool: the width of the dragged rectangle in the user's unit, zoom to it, or show
// two or four times as much map.
const DialogTemplate kZoom{IDD_ZOOM,
                           "Zoom",
                           146,
                           62,
                           {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 28, 8, "Width:"},
                            {ControlKind::Edit, IDC_ZOOM_WIDTH, 38, 7, 60, 12},
                            {ControlKind::DefButton, IDC_ZOOM_CONTINUE, 7, 25, 50, 14, "&Continue"},
                            {ControlKind::Button, IDC_ZOOM_2X, 62, 25, 36, 14, "&2x"},
                            {ControlKind::Button, IDC_ZOOM_4X, 103, 25, 36, 14, "&4x"},
                            {ControlKind::Button, platform::IDCANCEL, 7, 43, 50, 14, "Cancel"}}};

// The Scroll tool: four arrow buttons in a cross (their texts give way to the arrow icons
// 159 to 162 when the dialog opens), the step as two radio buttons.
const DialogTemplate kScroll{
    IDD_SCROLL,
    "Scroll",
    160,
    96,
    {{ControlKind::Button, IDC_SCROLL_UP, 32, 7, 22, 18, "^"},
     {ControlKind::Button, IDC_SCROLL_LEFT, 8, 27, 22, 18, "<"},
     {ControlKind::Button, IDC_SCROLL_RIGHT, 56, 27, 22, 18, ">"},
     {ControlKind::Button, IDC_SCROLL_DOWN, 32, 47, 22, 18, "v"},
     {ControlKind::Radio, IDC_SCROLL_HALF_SCREEN, 92, 10, 60, 10, "1/2 screen",
      platform::gui::kGroup},
     {ControlKind::Radio, IDC_SCROLL_WHOLE_SCREEN, 92, 24, 60, 10, "1 screen"},
     {ControlKind::Button, platform::IDCANCEL, 92, 48, 50, 14, "Cancel"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 72, 146, 18,
      "Note: You can also use the mouse to re-center the map."}}};

// The Travel Route tool, created hidden at start-up: the stops in order (dragged to reorder),
// the route's buttons, the Autoroute search area and the stop count.
const DialogTemplate kTravelRoute{
    IDD_TRAVEL_ROUTE,
    "Travel Route",
    250,
    150,
    {{ControlKind::ListBox, IDC_ROUTE_STOPS, 7, 7, 160, 104},
     {ControlKind::Button, IDC_ROUTE_AUTOSORT, 175, 7, 68, 14, "&Autosort"},
     {ControlKind::Button, IDC_ROUTE_CALCULATE, 175, 24, 68, 14, "&Calculate Path"},
     {ControlKind::Button, IDC_ROUTE_REPORT, 175, 41, 68, 14, "&Travel Report"},
     {ControlKind::Button, IDC_ROUTE_CLEAR_ALL, 175, 58, 68, 14, "Cl&ear All"},
     {ControlKind::Button, IDC_ROUTE_CLEAR_PATH, 175, 75, 68, 14, "Cl&ear Path"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 175, 92, 68, 36, "Search Area"},
     {ControlKind::Radio, IDC_ROUTE_AREA_NORMAL, 181, 103, 56, 10, "Normal", platform::gui::kGroup},
     {ControlKind::Radio, IDC_ROUTE_AREA_LARGE, 181, 115, 56, 10, "Large"},
     {ControlKind::Static, IDC_ROUTE_TOTAL_STOPS, 7, 115, 160, 8, "Total Stops:"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 131, 236, 8,
      "To add new stops, use the ID and search menu."}}};

// The travel report's options: the six items of a line, subtotals, off-road steps, the layout,
// the form, and the cost and fuel figures of the route; "Continue" builds the report.
const DialogTemplate kTravelReport{
    IDD_TRAVEL_REPORT,
    "Travel Report",
    260,
    170,
    {{ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 7, 120, 94, "Include in report"},
     {ControlKind::CheckBox, IDC_REPORT_TURN, 13, 19, 110, 10, "&1.Turn (left, right...)"},
     {ControlKind::CheckBox, IDC_REPORT_STREET, 13, 32, 110, 10, "&2.Street name"},
     {ControlKind::CheckBox, IDC_REPORT_DIRECTION, 13, 45, 110, 10, "&3. Direction (N,S,E,W)"},
     {ControlKind::CheckBox, IDC_REPORT_DISTANCE, 13, 58, 110, 10, "&4. Distance"},
     {ControlKind::CheckBox, IDC_REPORT_SPEED, 13, 71, 110, 10, "&5. Speed"},
     {ControlKind::CheckBox, IDC_REPORT_STOP_NAME, 13, 84, 110, 10, "&6. Stop name"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 133, 7, 120, 40, "Other"},
     {ControlKind::CheckBox, IDC_REPORT_SUBTOTALS, 139, 19, 110, 10, "Include &Subtotals"},
     {ControlKind::CheckBox, IDC_REPORT_OFF_ROAD, 139, 32, 110, 10, "&Use off road travel"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 133, 50, 58, 36, "Style"},
     {ControlKind::Radio, IDC_REPORT_SENTENCES, 139, 61, 48, 10, "S&entences",
      platform::gui::kGroup},
     {ControlKind::Radio, IDC_REPORT_COLUMNS, 139, 73, 48, 10, "&Columns"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 195, 50, 58, 36, "Type of report"},
     {ControlKind::Radio, IDC_REPORT_NORMAL, 201, 61, 48, 10, "&Normal", platform::gui::kGroup},
     {ControlKind::Radio, IDC_REPORT_DETAILED, 201, 73, 48, 10, "&Detailed"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 104, 246, 36, "Calculate"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 118, 30, 8, "Cost"},
     {ControlKind::Edit, IDC_REPORT_COST, 45, 116, 50, 12},
     {ControlKind::Static, IDC_REPORT_COST_UNIT, 98, 118, 30, 8, "$/mi"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 133, 118, 40, 8, "Fuel Usage"},
     {ControlKind::Edit, IDC_REPORT_FUEL, 175, 116, 40, 12},
     {ControlKind::Static, IDC_REPORT_FUEL_UNIT, 218, 118, 32, 8, "mi/gal"},
     {ControlKind::DefButton, platform::IDOK, 147, 149, 50, 14, "Continue"},
     {ControlKind::Button, platform::IDCANCEL, 203, 149, 50, 14, "Cancel"}}};

// How position lists are shown, the item kept in view, and the emptying of the GPS map.
const DialogTemplate kRealTime{
    IDD_REAL_TIME,
    "GPS / Real Time Display",
    200,
    110,
    {{ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 7, 120, 40, "Display Mode"},
     {ControlKind::Radio, IDC_REAL_TIME_SINGLE_TAIL, 13, 18, 100, 10, "&Single with tail",
      platform::gui::kGroup},
     {ControlKind::Radio, IDC_REAL_TIME_MULTIPLE, 13, 31, 100, 10, "&Multiple"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 52, 186, 34,
      "Scroll map to keep item visible"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 66, 40, 8, "Item Name:"},
     {ControlKind::Edit, IDC_REAL_TIME_ITEM_NAME, 55, 64, 132, 12},
     {ControlKind::Button, IDC_REAL_TIME_CLEAR_DATA, 7, 91, 60, 14, "&Clear data"},
     {ControlKind::DefButton, platform::IDOK, 143, 7, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 143, 24, 50, 14, "Cancel"}}};

// The label tool: what a click on the map does, the emptying of both label files, and their
// record counts (automatic / user).
const DialogTemplate kLabelsSelect{
    IDD_LABELS_SELECT,
    "Labels Select",
    128,
    108,
    {{ControlKind::Radio, IDC_LABEL_EDIT_MODE, 7, 7, 70, 10, "&Edit", platform::gui::kGroup},
     {ControlKind::Radio, IDC_LABEL_ADD_MODE, 7, 21, 70, 10, "&Add"},
     {ControlKind::Radio, IDC_LABEL_MOVE_MODE, 7, 35, 70, 10, "Move (&normal)"},
     {ControlKind::Radio, IDC_LABEL_MOVE_SINGLE_MODE, 7, 49, 70, 10, "Move (single)"},
     {ControlKind::Button, IDC_LABEL_RESET_ALL, 7, 66, 50, 14, "&Reset all"},
     {ControlKind::Static, IDC_LABEL_COUNTS, 64, 69, 57, 8, ""},
     {ControlKind::Button, platform::IDCANCEL, 7, 87, 50, 14, "Cancel"}}};

// One label: its text, the text's and the symbol's switches, show ranges and style samples,
// and the deleted mark.
const DialogTemplate kLabelEditor{
    IDD_LABEL_EDITOR,
    "Label Editor",
    230,
    118,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 30, 8, "Title:"},
     {ControlKind::Edit, IDC_LABEL_TITLE, 40, 7, 183, 12},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 24, 106, 68, "Text"},
     {ControlKind::CheckBox, IDC_LABEL_TEXT_ON, 13, 36, 40, 10, "On"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 52, 30, 8, "Range:"},
     {ControlKind::Edit, IDC_LABEL_TEXT_RANGE, 46, 50, 60, 12},
     {ControlKind::Custom, IDC_LABEL_TEXT_STYLE, 13, 67, 93, 20, ""},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 117, 24, 106, 68, "Token"},
     {ControlKind::CheckBox, IDC_LABEL_TOKEN_ON, 123, 36, 40, 10, "On"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 123, 52, 30, 8, "Range:"},
     {ControlKind::Edit, IDC_LABEL_TOKEN_RANGE, 156, 50, 60, 12},
     {ControlKind::Custom, IDC_LABEL_TOKEN_STYLE, 123, 67, 93, 20, ""},
     {ControlKind::CheckBox, IDC_LABEL_DELETE, 7, 99, 50, 10, "&Delete"},
     {ControlKind::DefButton, platform::IDOK, 117, 97, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 173, 97, 50, 14, "Cancel"}}};

// The font dialog: face, style and size lists, alignments, effects, colours and a preview.
const DialogTemplate kFontStyle{
    IDD_FONT_STYLE,
    "Font/Style Edit",
    260,
    186,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 40, 8, "Font:"},
     {ControlKind::DropList, IDC_FONT_FACE, 7, 17, 110, 80, "", platform::gui::kSort},
     {ControlKind::Static, platform::gui::IDC_STATIC, 123, 7, 40, 8, "Style:"},
     {ControlKind::DropList, IDC_FONT_STYLE, 123, 17, 70, 60},
     {ControlKind::Static, platform::gui::IDC_STATIC, 199, 7, 40, 8, "Size:"},
     {ControlKind::DropList, IDC_FONT_SIZE, 199, 17, 54, 80},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 36, 80, 50, "Horizontal"},
     {ControlKind::Radio, IDC_FONT_LEFT, 13, 47, 60, 10, "Left", platform::gui::kGroup},
     {ControlKind::Radio, IDC_FONT_CENTER, 13, 59, 60, 10, "Center"},
     {ControlKind::Radio, IDC_FONT_RIGHT, 13, 71, 60, 10, "Right"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 93, 36, 80, 50, "Vertical"},
     {ControlKind::Radio, IDC_FONT_TOP, 99, 47, 60, 10, "Top", platform::gui::kGroup},
     {ControlKind::Radio, IDC_FONT_BOTTOM, 99, 59, 60, 10, "Bottom"},
     {ControlKind::Radio, IDC_FONT_VCENTER, 99, 71, 60, 10, "Center"},
     {ControlKind::CheckBox, IDC_FONT_STRIKEOUT, 181, 40, 72, 10, "Strikeout",
      platform::gui::kGroup},
     {ControlKind::CheckBox, IDC_FONT_UNDERLINE, 181, 54, 72, 10, "Underline"},
     {ControlKind::CheckBox, IDC_FONT_VARIABLE_SIZE, 181, 68, 72, 10, "Variable size"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 95, 40, 8, "Text:"},
     {ControlKind::Custom, IDC_FONT_TEXT_COLOR, 50, 92, 30, 14},
     {ControlKind::Static, platform::gui::IDC_STATIC, 93, 95, 50, 8, "Background:"},
     {ControlKind::Custom, IDC_FONT_BACK_COLOR, 146, 92, 30, 14},
     {ControlKind::Custom, IDC_FONT_PREVIEW, 7, 114, 246, 44},
     {ControlKind::DefButton, platform::IDOK, 147, 165, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 203, 165, 50, 14, "Cancel"}}};

// The short font dialog of highway-sign texts: face, style and text colour.
const DialogTemplate kFontColor{
    IDD_FONT_COLOR,
    "Font/Style Edit",
    200,
    76,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 40, 8, "Font:"},
     {ControlKind::DropList, IDC_FONT_COLOR_FACE, 7, 17, 110, 80, "", platform::gui::kSort},
     {ControlKind::Static, platform::gui::IDC_STATIC, 123, 7, 40, 8, "Style:"},
     {ControlKind::DropList, IDC_FONT_COLOR_STYLE, 123, 17, 70, 60},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 39, 40, 8, "Color:"},
     {ControlKind::Custom, IDC_FONT_COLOR_TEXT, 50, 36, 30, 14},
     {ControlKind::DefButton, platform::IDOK, 87, 55, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 143, 55, 50, 14, "Cancel"}}};

// The line style dialog: thickness, the six pattern values, two colours, five presets and a
// preview.
const DialogTemplate kLineStyle{
    IDD_LINE_STYLE,
    "Line Style",
    250,
    150,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 40, 8, "Thickness:"},
     {ControlKind::DropList, IDC_LINE_THICKNESS, 50, 7, 40, 80},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 27, 40, 8, "Pattern:"},
     {ControlKind::Edit, IDC_LINE_PATTERN[0], 50, 25, 28, 12},
     {ControlKind::Edit, IDC_LINE_PATTERN[1], 81, 25, 28, 12},
     {ControlKind::Edit, IDC_LINE_PATTERN[2], 112, 25, 28, 12},
     {ControlKind::Edit, IDC_LINE_PATTERN[3], 143, 25, 28, 12},
     {ControlKind::Edit, IDC_LINE_PATTERN[4], 174, 25, 28, 12},
     {ControlKind::Edit, IDC_LINE_PATTERN[5], 205, 25, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 47, 40, 8, "Colors:"},
     {ControlKind::Custom, IDC_LINE_COLOR_A, 50, 44, 30, 14},
     {ControlKind::Custom, IDC_LINE_COLOR_B, 85, 44, 30, 14},
     {ControlKind::Button, IDC_LINE_SOLID, 7, 66, 44, 14, "&Solid"},
     {ControlKind::Button, IDC_LINE_DASH, 55, 66, 44, 14, "&Dash"},
     {ControlKind::Button, IDC_LINE_DOTTED, 103, 66, 44, 14, "Do&tted"},
     {ControlKind::Button, IDC_LINE_BOUNDARY, 151, 66, 44, 14, "&Boundary"},
     {ControlKind::Button, IDC_LINE_RAILROAD, 199, 66, 44, 14, "&Railroad"},
     {ControlKind::Custom, IDC_LINE_PREVIEW, 7, 88, 236, 32},
     {ControlKind::DefButton, platform::IDOK, 137, 129, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 193, 129, 50, 14, "Cancel"}}};

// The symbol and pattern chooser: 64 cells in eight rows, a scroll bar over codes 0..127 and
// the choice between symbols and patterns.
const DialogTemplate kTokenSelect{
    IDD_TOKEN_SELECT,
    "Token/Pattern Select",
    250,
    190,
    {{ControlKind::Custom, IDC_SELECT_FIRST_CELL + 0, 7, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 1, 29, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 2, 51, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 3, 73, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 4, 95, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 5, 117, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 6, 139, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 7, 161, 7, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 8, 7, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 9, 29, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 10, 51, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 11, 73, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 12, 95, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 13, 117, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 14, 139, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 15, 161, 29, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 16, 7, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 17, 29, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 18, 51, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 19, 73, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 20, 95, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 21, 117, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 22, 139, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 23, 161, 51, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 24, 7, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 25, 29, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 26, 51, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 27, 73, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 28, 95, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 29, 117, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 30, 139, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 31, 161, 73, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 32, 7, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 33, 29, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 34, 51, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 35, 73, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 36, 95, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 37, 117, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 38, 139, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 39, 161, 95, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 40, 7, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 41, 29, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 42, 51, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 43, 73, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 44, 95, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 45, 117, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 46, 139, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 47, 161, 117, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 48, 7, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 49, 29, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 50, 51, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 51, 73, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 52, 95, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 53, 117, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 54, 139, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 55, 161, 139, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 56, 7, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 57, 29, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 58, 51, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 59, 73, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 60, 95, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 61, 117, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 62, 139, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_FIRST_CELL + 63, 161, 161, 20, 20},
     {ControlKind::Custom, IDC_SELECT_SCROLL, 185, 7, 10, 174},
     {ControlKind::Radio, IDC_SELECT_TOKENS, 201, 10, 45, 10, "&Tokens", platform::gui::kGroup},
     {ControlKind::Radio, IDC_SELECT_PATTERNS, 201, 24, 45, 10, "&Patterns"},
     {ControlKind::Button, platform::IDCANCEL, 201, 169, 45, 14, "Cancel"}}};

// The symbol dialog: the symbol, its size, angle, colours and switches, and a preview.
const DialogTemplate kTokenEdit{
    IDD_TOKEN_EDIT,
    "Token Edit",
    220,
    130,
    {{ControlKind::Button, IDC_TOKEN_SELECT, 7, 7, 70, 14, "&Token Select"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 29, 30, 8, "&Size"},
     {ControlKind::DropList, IDC_TOKEN_SIZE, 40, 27, 37, 80},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 47, 30, 8, "Angle:"},
     {ControlKind::Edit, IDC_TOKEN_ANGLE, 40, 45, 30, 12},
     {ControlKind::Custom, IDC_TOKEN_ANGLE_SPIN, 70, 45, 9, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 67, 30, 8, "Colors:"},
     {ControlKind::Custom, IDC_TOKEN_COLOR_1, 40, 64, 24, 14},
     {ControlKind::Custom, IDC_TOKEN_COLOR_2, 67, 64, 24, 14},
     {ControlKind::Custom, IDC_TOKEN_COLOR_3, 94, 64, 24, 14},
     {ControlKind::CheckBox, IDC_TOKEN_FLIP, 7, 86, 40, 10, "&Flip"},
     {ControlKind::CheckBox, IDC_TOKEN_MIRROR, 50, 86, 45, 10, "&Mirror"},
     {ControlKind::CheckBox, IDC_TOKEN_VARIABLE_SIZE, 100, 86, 60, 10, "Variable size"},
     {ControlKind::Custom, IDC_TOKEN_PREVIEW, 133, 7, 80, 70},
     {ControlKind::DefButton, platform::IDOK, 107, 109, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 163, 109, 50, 14, "Cancel"}}};

// The wide-street style, edited in place: only OK.
const DialogTemplate kWideStreets{
    IDD_WIDE_STREETS,
    "Wide Streets",
    200,
    120,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 50, 8, "Display at:"},
     {ControlKind::Edit, IDC_WIDE_RANGE, 60, 7, 60, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 124, 9, 30, 8, "miles"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 25, 90, 50, "Lane Lines"},
     {ControlKind::CheckBox, IDC_WIDE_LANES_ON, 13, 37, 40, 10, "On"},
     {ControlKind::Custom, IDC_WIDE_CENTER_COLOR, 13, 53, 30, 14},
     {ControlKind::Custom, IDC_WIDE_LANE_COLOR, 50, 53, 30, 14},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 103, 25, 90, 50, "Fill Pattern"},
     {ControlKind::CheckBox, IDC_WIDE_FILL_ON, 109, 37, 40, 10, "On"},
     {ControlKind::Custom, IDC_WIDE_FILL_COLOR, 109, 53, 30, 14},
     {ControlKind::Custom, IDC_WIDE_FILL_PATTERN, 146, 53, 40, 14},
     {ControlKind::DefButton, platform::IDOK, 143, 99, 50, 14, "OK"}}};

// The print scale in percent and the offsets of the printed map in inches.
const DialogTemplate kPrintSize{
    IDD_PRINT_SIZE,
    "Print Size",
    170,
    80,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 45, 8, "Size"},
     {ControlKind::Edit, IDC_PRINT_SIZE_PERCENT, 55, 7, 40, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 99, 9, 20, 8, "%"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 27, 45, 8, "Horizontal"},
     {ControlKind::Edit, IDC_PRINT_SIZE_HORIZONTAL, 55, 25, 40, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 99, 27, 30, 8, "inch(s)"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 45, 45, 8, "Vertical"},
     {ControlKind::Edit, IDC_PRINT_SIZE_VERTICAL, 55, 43, 40, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 99, 45, 30, 8, "inch(s)"},
     {ControlKind::DefButton, platform::IDOK, 57, 61, 50, 14, "OK"},
     {ControlKind::Button, platform::IDCANCEL, 113, 61, 50, 14, "Cancel"}}};
// The Search menu's dialogs.
const DialogTemplate kNameSearch{
    IDD_NAME_SEARCH,
    "Name Search",
    230,
    150,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 160, 8,
      "Enter a street, line, or boundary  name:"},
     {ControlKind::Edit, IDC_NAME_TEXT, 7, 18, 160, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 32, 160, 8,
      "(leave blank for a complete list)"},
     {ControlKind::CheckBox, IDC_NAME_PARTIAL, 7, 46, 80, 10, "Partial Match"},
     {ControlKind::CheckBox, IDC_NAME_MIDDLE, 7, 58, 80, 10, "Middle of Word"},
     {ControlKind::CheckBox, IDC_NAME_SPELLING, 7, 70, 80, 10, "Spelling Insensitive"},
     {ControlKind::CheckBox, IDC_NAME_ZIP_ONLY, 7, 86, 75, 10, "Only use Zip Code:"},
     {ControlKind::Edit, IDC_NAME_ZIP, 92, 85, 60, 12},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 100, 42, 80, 38, "Search"},
     {ControlKind::Radio, IDC_NAME_STREETS, 106, 52, 70, 10, "Streets/lines",
      platform::gui::kGroup},
     {ControlKind::Radio, IDC_NAME_BOUNDARIES, 106, 64, 70, 10, "Boundaries"},
     {ControlKind::CheckBox, IDC_NAME_WATER, 7, 104, 100, 10, "Water features (WB...)"},
     {ControlKind::DefButton, platform::IDOK, 173, 7, 50, 14, "Continue"},
     {ControlKind::Button, platform::IDCANCEL, 173, 24, 50, 14, "Cancel"}}};

// Address text and an optional zip code are entered in two edits, with an Autosearch checkbox
// below. The default button is IDOK, labelled "Continue", and Cancel sits under it in the right
// column at x 173.
const DialogTemplate kAddressSearch{
    IDD_ADDRESS_SEARCH,
    "Address Search",
    230,
    80,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Enter Address:"},
     {ControlKind::Edit, IDC_ADDRESS_TEXT, 7, 18, 160, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 34, 100, 8, "Enter Zip (optional):"},
     {ControlKind::Edit, IDC_ADDRESS_ZIP, 7, 45, 60, 12},
     {ControlKind::CheckBox, IDC_ADDRESS_AUTOSEARCH, 7, 62, 80, 10, "Use Autosearch"},
     {ControlKind::DefButton, platform::IDOK, 173, 7, 50, 14, "Continue"},
     {ControlKind::Button, platform::IDCANCEL, 173, 24, 50, 14, "Cancel"}}};

// IDC_ZOOM_GIVEN, IDC_ZOOM_FOUND and IDC_ZOOM_UNITS start with empty text. The "not shown" message
// has its own id rather than IDC_STATIC, so it can be addressed apart from the labels. Besides the
// default "&Zoom" (IDOK) and Cancel, IDC_ZOOM_SEND_TO offers a third way out. Its range edit
// IDC_ZOOM_RANGE is distinct from the Zoom tool's IDC_ZOOM_WIDTH.
const DialogTemplate kSearchZoom{
    IDD_SEARCH_ZOOM,
    "Zoom to show search results?",
    240,
    100,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 30, 8, "Given:"},
     {ControlKind::Static, IDC_ZOOM_GIVEN, 40, 7, 190, 8, ""},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 19, 30, 8, "Found:"},
     {ControlKind::Static, IDC_ZOOM_FOUND, 40, 19, 190, 8, ""},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 35, 45, 8, "Zoom range:"},
     {ControlKind::Edit, IDC_ZOOM_RANGE, 55, 33, 50, 12},
     {ControlKind::Static, IDC_ZOOM_UNITS, 110, 35, 40, 8, ""},
     {ControlKind::Static, IDC_ZOOM_NOT_SHOWN, 7, 52, 226, 8,
      "This location is not shown on the screen. FIND IT NOW?"},
     {ControlKind::DefButton, platform::IDOK, 7, 79, 50, 14, "&Zoom"},
     {ControlKind::Button, IDC_ZOOM_SEND_TO, 62, 79, 50, 14, "&Send to..."},
     {ControlKind::Button, platform::IDCANCEL, 183, 79, 50, 14, "Cancel"}}};

// The point-name edit has three matching switches below it. IDC_POINT_TYPE is a button whose text
// starts as "...", beside the "Token style:" label. The default button is IDOK, labelled
// "&Continue".
const DialogTemplate kPointSearch{
    IDD_POINT_SEARCH,
    "Point Search",
    230,
    100,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Enter point name:"},
     {ControlKind::Edit, IDC_POINT_NAME, 7, 18, 160, 12},
     {ControlKind::CheckBox, IDC_POINT_PARTIAL, 7, 36, 80, 10, "&Partial match"},
     {ControlKind::CheckBox, IDC_POINT_MIDDLE, 7, 48, 80, 10, "Middle of word"},
     {ControlKind::CheckBox, IDC_POINT_SPELLING, 7, 60, 80, 10, "Spelling insensitive"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 78, 45, 8, "Token style:"},
     {ControlKind::Button, IDC_POINT_TYPE, 55, 76, 110, 14, "..."},
     {ControlKind::DefButton, platform::IDOK, 173, 7, 50, 14, "&Continue"},
     {ControlKind::Button, platform::IDCANCEL, 173, 24, 50, 14, "Cancel"}}};

// This dialog has no IDOK. Its default button is IDC_ZIP_DISPLAY ("&Display Results"), with
// IDC_ZIP_LIST and Cancel stacked under it at 17-unit steps (y 7, 24, 41).
const DialogTemplate kZipSearch{
    IDD_ZIP_SEARCH,
    "Zip Code Search",
    200,
    60,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 80, 8, "Enter Zip Code:"},
     {ControlKind::Edit, IDC_ZIP_TEXT, 7, 18, 90, 12},
     {ControlKind::DefButton, IDC_ZIP_DISPLAY, 120, 7, 70, 14, "&Display Results"},
     {ControlKind::Button, IDC_ZIP_LIST, 120, 24, 70, 14, "&List Results"},
     {ControlKind::Button, platform::IDCANCEL, 120, 41, 70, 14, "Cancel"}}};

// The file button IDC_INFO_FILE starts with texts::kNothingChosen, the same starting text as the
// import, export and Autoplace file buttons.
const DialogTemplate kPointInfoSearch{
    IDD_POINT_INFO_SEARCH,
    "Search Point Information",
    230,
    80,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Enter search word(s):"},
     {ControlKind::Edit, IDC_INFO_WORDS, 7, 18, 160, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 36, 100, 8, "Select search file"},
     {ControlKind::Button, IDC_INFO_FILE, 7, 47, 160, 14, texts::kNothingChosen},
     {ControlKind::DefButton, platform::IDOK, 173, 7, 50, 14, "&Continue"},
     {ControlKind::Button, platform::IDCANCEL, 173, 24, 50, 14, "Cancel"}}};

// The two edits sit at y 5 and 21, two units above their labels at 7 and 23, so each text lines up
// with its 12-high box. The two notes below are fixed texts on input format and the sign of
// longitude.
const DialogTemplate kLatLongSearch{
    IDD_LAT_LONG_SEARCH,
    "Latitude / Longitude Search",
    240,
    100,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 70, 8, "Enter &Latitude:"},
     {ControlKind::Edit, IDC_LATITUDE, 80, 5, 90, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 23, 70, 8, "Enter L&ongitude"},
     {ControlKind::Edit, IDC_LONGITUDE, 80, 21, 90, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 42, 226, 8,
      "Values can be entered as decimal degrees or degrees:minutes:seconds"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 54, 226, 8,
      "Note: Longitude should be entered as a negative number in the USA."},
     {ControlKind::DefButton, platform::IDOK, 183, 5, 50, 14, "&Continue"},
     {ControlKind::Button, platform::IDCANCEL, 183, 22, 50, 14, "Cancel"}}};

// The Point Group Search window: the criteria of a search for a group of points.
const DialogTemplate kPointGroupSearch{
    IDD_POINT_GROUP_SEARCH,
    "Point Group Search",
    250,
    190,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 60, 8, "Point Name:"},
     {ControlKind::Edit, IDC_GROUP_NAME, 7, 18, 170, 12},
     {ControlKind::CheckBox, IDC_GROUP_PARTIAL, 7, 34, 70, 10, "Partial match"},
     {ControlKind::CheckBox, IDC_GROUP_MIDDLE, 80, 34, 70, 10, "Middle of word"},
     {ControlKind::CheckBox, IDC_GROUP_SPELLING, 153, 34, 90, 10, "Spelling insensitive"},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 50, 236, 112, "Limit Search to"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 62, 80, 8, "Options token type:"},
     {ControlKind::ComboBox, IDC_GROUP_TYPE, 100, 60, 80, 60, "", platform::gui::kSort},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 78, 80, 8, "Single map file:"},
     {ControlKind::DropList, IDC_GROUP_MAP, 100, 76, 130, 60},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 94, 80, 8, "Inside boundary area:"},
     {ControlKind::Button, IDC_GROUP_BOUNDARY, 13, 104, 217, 14, ""},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 124, 60, 8, "Inside circle:"},
     {ControlKind::Edit, IDC_GROUP_RADIUS, 13, 134, 50, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 66, 136, 25, 8, "miles"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 100, 124, 10, 8, "x"},
     {ControlKind::Static, IDC_GROUP_CENTER_X, 112, 124, 60, 8, ""},
     {ControlKind::Static, platform::gui::IDC_STATIC, 100, 136, 10, 8, "y"},
     {ControlKind::Static, IDC_GROUP_CENTER_Y, 112, 136, 60, 8, ""},
     {ControlKind::Button, IDC_GROUP_CLEAR, 7, 169, 50, 14, "Clear"},
     {ControlKind::DefButton, IDC_GROUP_CONTINUE, 193, 169, 50, 14, "Continue"}}};

// Point import: the import file, the point map, the field numbers of the project's import
// layout, the default display type, the sample of the file's first records.
const DialogTemplate kImportPoints{
    IDD_IMPORT_POINTS,
    "Import Points",
    330,
    250,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Import File:"},
     {ControlKind::Button, IDC_IMPORT_FILE, 7, 17, 150, 14, texts::kNothingChosen},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 35, 100, 8, "'Save To' Map File:"},
     {ControlKind::Button, IDC_IMPORT_MAP, 7, 45, 150, 14, texts::kNothingChosen},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 63, 150, 52, "Point Name"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 75, 60, 8, "First Choice:"},
     {ControlKind::Edit, IDC_IMPORT_NAME_1, 80, 73, 30, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 87, 60, 8, "2nd Choice:"},
     {ControlKind::Edit, IDC_IMPORT_NAME_2, 80, 85, 30, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 13, 99, 60, 8, "3rd Choice"},
     {ControlKind::Edit, IDC_IMPORT_NAME_3, 80, 97, 30, 12},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 117, 150, 34, "Point Token Style"},
     {ControlKind::ComboBox, IDC_IMPORT_TYPE, 13, 129, 60, 80, "", platform::gui::kSort},
     {ControlKind::Static, platform::gui::IDC_STATIC, 78, 131, 45, 8, "Or use field:"},
     {ControlKind::Edit, IDC_IMPORT_TYPE_FIELD, 124, 129, 28, 12},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 163, 7, 160, 112, "Field numbers"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 19, 40, 8, "Address"},
     {ControlKind::Edit, IDC_IMPORT_ADDRESS, 210, 17, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 33, 40, 8, "City"},
     {ControlKind::Edit, IDC_IMPORT_CITY, 210, 31, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 47, 40, 8, "State"},
     {ControlKind::Edit, IDC_IMPORT_STATE, 210, 45, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 61, 40, 8, "Zip Code"},
     {ControlKind::Edit, IDC_IMPORT_ZIP, 210, 59, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 75, 40, 8, "Comment 1"},
     {ControlKind::Edit, IDC_IMPORT_COMMENT_1, 210, 73, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 89, 40, 8, "Comment 2"},
     {ControlKind::Edit, IDC_IMPORT_COMMENT_2, 210, 87, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 169, 103, 40, 8, "Comment 3"},
     {ControlKind::Edit, IDC_IMPORT_COMMENT_3, 210, 101, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 245, 19, 40, 8, "X"},
     {ControlKind::Edit, IDC_IMPORT_X, 288, 17, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 245, 33, 40, 8, "Y"},
     {ControlKind::Edit, IDC_IMPORT_Y, 288, 31, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 245, 47, 40, 8, "Latitude"},
     {ControlKind::Edit, IDC_IMPORT_LATITUDE, 288, 45, 28, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 245, 61, 40, 8, "Longitude"},
     {ControlKind::Edit, IDC_IMPORT_LONGITUDE, 288, 59, 28, 12},
     {ControlKind::Radio, IDC_IMPORT_ALL_FIELDS, 163, 123, 160, 10,
      "Include all import fields found", platform::gui::kGroup},
     {ControlKind::Radio, IDC_IMPORT_SELECTED_FIELDS, 163, 135, 160, 10,
      "Include only selected fields"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 155, 150, 8,
      "Sample data from import file:"},
     {ControlKind::ListBox, IDC_IMPORT_SAMPLE, 7, 165, 316, 58},
     {ControlKind::DefButton, platform::IDOK, 163, 229, 50, 14, "Continue"},
     {ControlKind::Button, platform::IDCANCEL, 218, 229, 50, 14, "Cancel"},
     {ControlKind::Button, IDC_IMPORT_CLEAR, 273, 229, 50, 14, "&@Clear"}}};

// The pass of Autoplace, with its one button.
const DialogTemplate kAutoplaceRun{
    IDD_AUTOPLACE_RUN,
    "Running Autoplace...",
    160,
    50,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 9, 146, 8,
      "Matching addresses (Esc or Cancel stops)"},
     {ControlKind::Button, IDC_AUTOPLACE_RUN_CANCEL, 55, 27, 50, 14, "Cancel"}}};

// This dialog has no IDOK. The default button is IDC_AUTOPLACE_START, 100 wide for its long text,
// and the only other way out is Cancel. The map button starts with texts::kNothingChosen.
const DialogTemplate kAutoplace{
    IDD_AUTOPLACE,
    "Autoplace",
    200,
    100,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Edit Map File:"},
     {ControlKind::Button, IDC_AUTOPLACE_MAP, 7, 17, 186, 14, texts::kNothingChosen},
     {ControlKind::CheckBox, IDC_AUTOPLACE_AUTOSEARCH, 7, 38, 100, 10, "Use AutoSearch"},
     {ControlKind::CheckBox, IDC_AUTOPLACE_RETEST, 7, 52, 100, 10, "Retest All Points"},
     {ControlKind::DefButton, IDC_AUTOPLACE_START, 7, 77, 100, 14, "Start Address Matching"},
     {ControlKind::Button, platform::IDCANCEL, 143, 77, 50, 14, "Cancel"}}};

// One point: name, display type and the information text, with its actions.
const DialogTemplate kEditPoint{
    IDD_EDIT_POINT,
    "Edit Point",
    260,
    190,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 60, 8, "Name:"},
     {ControlKind::Edit, IDC_EDIT_POINT_NAME, 7, 17, 150, 12},
     {ControlKind::Static, platform::gui::IDC_STATIC, 165, 7, 60, 8, "Display Type:"},
     {ControlKind::ComboBox, IDC_EDIT_POINT_TYPE, 165, 17, 88, 80},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 35, 246, 110, "Information"},
     {ControlKind::Edit, IDC_POINT_INFO, 13, 47, 234, 92, "", platform::gui::kMultiline},
     {ControlKind::Button, IDC_POINT_CLEAR_TEXT, 7, 151, 55, 14, "Clear Text"},
     {ControlKind::Button, IDC_POINT_AUTOPLACE, 67, 151, 55, 14, "Autoplace"},
     {ControlKind::Button, IDC_POINT_DELETE, 127, 151, 55, 14, "Delete"},
     {ControlKind::Button, IDC_POINT_MARK_TO_MOVE, 187, 151, 66, 14, "&Mark to Move"},
     {ControlKind::DefButton, platform::IDOK, 143, 170, 50, 14, "Ok"},
     {ControlKind::Button, platform::IDCANCEL, 203, 170, 50, 14, "Cancel"}}};

// The choices shared by the point and the line export; `typeId`, `typeLabel`: the type box.
DialogTemplate ExportTemplate(int id, const char* caption, int typeId, const char* typeLabel) {
    // The result is built afresh on each call and returned by value; the two callers below pass
    // string literals for caption and typeLabel. Three radio pairs (file mode, area, coordinates)
    // each begin with a kGroup radio, as every radio group in this file does. Their boxes sit side
    // by side at x 7, 91 and 165, all at y 63 and 40 high. The type combo follows at y 119, and
    // the two buttons end at 257 inside the width of 264.
    return {id,
            caption,
            264,
            160,
            {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Map file to export"},
             {ControlKind::Button, IDC_EXPORT_MAP, 7, 17, 250, 14, texts::kNothingChosen},
             {ControlKind::Static, platform::gui::IDC_STATIC, 7, 35, 100, 8, "Output file name"},
             {ControlKind::Button, IDC_EXPORT_FILE, 7, 45, 250, 14, texts::kNothingChosen},
             {ControlKind::GroupBox, platform::gui::IDC_STATIC, 7, 63, 80, 40, "Output file mode"},
             {ControlKind::Radio, IDC_EXPORT_OVERWRITE, 13, 75, 66, 10, "Overwrite",
              platform::gui::kGroup},
             {ControlKind::Radio, IDC_EXPORT_APPEND, 13, 87, 66, 10, "Append"},
             {ControlKind::GroupBox, platform::gui::IDC_STATIC, 91, 63, 70, 40, "Area"},
             {ControlKind::Radio, IDC_EXPORT_WHOLE_MAP, 97, 75, 60, 10, "Whole map",
              platform::gui::kGroup},
             {ControlKind::Radio, IDC_EXPORT_SCREEN_AREA, 97, 87, 60, 10, "Screen Area"},
             {ControlKind::GroupBox, platform::gui::IDC_STATIC, 165, 63, 92, 40, "Coordinates"},
             {ControlKind::Radio, IDC_EXPORT_XY, 171, 75, 80, 10, "X,Y", platform::gui::kGroup},
             {ControlKind::Radio, IDC_EXPORT_LAT_LONG, 171, 87, 80, 10, "Latitude/Longitude"},
             {ControlKind::Static, platform::gui::IDC_STATIC, 7, 109, 80, 8, typeLabel},
             {ControlKind::ComboBox, typeId, 7, 119, 70, 80},
             {ControlKind::Static, platform::gui::IDC_STATIC, 80, 121, 110, 8,
              "(blank = export all types)"},
             {ControlKind::DefButton, platform::IDOK, 152, 139, 50, 14, "Continue"},
             {ControlKind::Button, platform::IDCANCEL, 207, 139, 50, 14, "Cancel"}}};
}

// The two export dialogs differ only in dialog id, caption, type combo id and its label. Every
// other control id, such as IDC_EXPORT_MAP or IDC_EXPORT_OVERWRITE, is the same in both, so code
// reading those controls works for either dialog.
const DialogTemplate kExportPoints =
    ExportTemplate(IDD_EXPORT_POINTS, "Point Export", IDC_EXPORT_POINT_TYPE, "Point display type:");
// IDC_EXPORT_LINE_TYPE replaces IDC_EXPORT_POINT_TYPE as the combo's id, and the label names line
// display types.
const DialogTemplate kExportLines = ExportTemplate(IDD_EXPORT_LINES, "Streets/Lines Export",
                                                   IDC_EXPORT_LINE_TYPE, "Line display type:");

// Sixteen title edits beside "1." to "16." in two columns.
DialogTemplate InfoTitlesTemplate() {
    // kLabels[i] labels edit i; index 0 is "1.". The initialiser lists sixteen texts for an array
    // of kInfoTitles entries.
    static const char* const kLabels[kInfoTitles] = {"1.",  "2.",  "3.",  "4.", "5.",  "6.",
                                                     "7.",  "8.",  "9.",  "10", "11.", "12.",
                                                     "13.", "14.", "15.", "16."};
    // The template starts with no controls. The loop and the three buttons below fill them, so the
    // controls come in the order pushed: label and edit pairs first, then Save, Cancel and Preset.
    DialogTemplate t{IDD_INFO_TITLES, "Edit Point Information Titles", 240, 150, {}};
    // Each pass pushes one label and one edit, so the dialog ends with twice kInfoTitles controls
    // before its buttons.
    for (int i = 0; i < kInfoTitles; ++i) {
        // Entries 0 to 7 go in the left column at x 7 and the rest in the right column at x 122.
        // For entry 10, x is 122.
        const int x = i < 8 ? 7 : 122;
        // Rows repeat every 15 units from y 7 in each column. Entry 10 gets y = 7 + 2 * 15 = 37,
        // the same row as entry 2. The last rows (entries 7 and 15) get y 112, so their edits end
        // at 124, above the buttons at 129.
        const int y = 7 + (i % 8) * 15;
        // The label sits 2 below the row's y and is 8 high, which lines it up with the 12-high
        // edit beside it. For entry 10 the label lands at (122, 39).
        t.controls.push_back(
            {ControlKind::Static, platform::gui::IDC_STATIC, x, y + 2, 14, 8, kLabels[i]});
        // Edit ids run consecutively from IDC_INFO_TITLE_FIRST, so entry i is read back as
        // IDC_INFO_TITLE_FIRST + i. The edit starts 16 right of its 14-wide label; for entry 10 it
        // lies at 138 to 228, inside the width of 240.
        t.controls.push_back({ControlKind::Edit, IDC_INFO_TITLE_FIRST + i, x + 16, y, 90, 12});
    }
    // The default button is IDOK labelled "&Save", placed at the left under the first column.
    t.controls.push_back({ControlKind::DefButton, platform::IDOK, 7, 129, 50, 14, "&Save"});
    // Cancel sits 55 right of Save, leaving 5 units between the two buttons.
    t.controls.push_back({ControlKind::Button, platform::IDCANCEL, 62, 129, 50, 14, "Cancel"});
    // IDC_INFO_TITLES_PRESET lands at x 183 and ends at 233, 7 units from the right edge, matching
    // Save's 7-unit left margin.
    t.controls.push_back(
        {ControlKind::Button, IDC_INFO_TITLES_PRESET, 183, 129, 50, 14, "&Preset"});
    // The caller keeps the returned template as a namespace-scope constant.
    return t;
}

// This constant is initialised along with the file's other constants, so it is ready before
// RegisterVx32Dialogs can run. It is registered by address like the rest.
const DialogTemplate kInfoTitlesDialog = InfoTitlesTemplate();

// The sample list reuses IDC_IMPORT_SAMPLE, the id of kImportPoints' sample list. The file and map
// buttons have their own ids (IDC_LINES_IMPORT_FILE, IDC_LINES_IMPORT_MAP), both starting with
// texts::kNothingChosen. Unlike the export dialogs, the coordinate pair here puts
// Latitude/Longitude first, and that first radio carries kGroup.
const DialogTemplate kImportLines{
    IDD_IMPORT_LINES,
    "Import Streets/Lines",
    264,
    180,
    {{ControlKind::Static, platform::gui::IDC_STATIC, 7, 7, 100, 8, "Import File:"},
     {ControlKind::Button, IDC_LINES_IMPORT_FILE, 7, 17, 160, 14, texts::kNothingChosen},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 35, 100, 8, "'Save To' Map File:"},
     {ControlKind::Button, IDC_LINES_IMPORT_MAP, 7, 45, 160, 14, texts::kNothingChosen},
     {ControlKind::GroupBox, platform::gui::IDC_STATIC, 173, 7, 84, 40, "Coordinates"},
     {ControlKind::Radio, IDC_LINES_LAT_LONG, 179, 19, 74, 10, "Latitude/Longitude",
      platform::gui::kGroup},
     {ControlKind::Radio, IDC_LINES_XY, 179, 31, 74, 10, "X,Y"},
     {ControlKind::Static, platform::gui::IDC_STATIC, 7, 65, 150, 8,
      "Sample data from import file:"},
     {ControlKind::ListBox, IDC_IMPORT_SAMPLE, 7, 75, 250, 78},
     {ControlKind::DefButton, platform::IDOK, 152, 159, 50, 14, "Continue"},
     {ControlKind::Button, platform::IDCANCEL, 207, 159, 50, 14, "Cancel"}}};
}  // namespace

// Each of the thirty-three templates defined above appears in exactly one of the four lists below;
// a template left out of all of them is never handed to the registry. In kFiles, map slot k sits
// at y = 47 + 16k, so slot 10 is at 207, level with "&Close All Maps". kZoom has no IDOK; its
// default button is IDC_ZOOM_CONTINUE.
void RegisterVx32Dialogs() {
    // kTokenSelect's cell n lies at x = 7 + 22 * (n mod 8) and y = 7 + 22 * (n div 8). Cell 19 is
    // therefore at (73, 51), and cell 63 at (161, 161) ends at 181, where the scroll bar, spanning
    // y 7 to 181, also ends. kLineStyle's six pattern edits step 31 from x 50, so the last starts
    // at 205 and ends at 233. kScroll's arrow buttons start with the texts "^", "<", ">" and "v".
    platform::gui::RegisterDialogTemplates({&kAbout, &kFiles, &kMapParameters, &kZoom, &kScroll,
                                            &kTravelRoute, &kLabelsSelect, &kLabelEditor,
                                            &kFontStyle, &kFontColor, &kLineStyle, &kTokenSelect,
                                            &kTokenEdit, &kWideStreets, &kPrintSize});
    // The search dialogs. kZipSearch and kPointGroupSearch have no IDOK; the latter has no
    // IDCANCEL either, leaving IDC_GROUP_CLEAR and the default IDC_GROUP_CONTINUE. In
    // kPointGroupSearch the centre statics IDC_GROUP_CENTER_X and IDC_GROUP_CENTER_Y and the
    // boundary button start with empty text. kNameSearch's Streets/Boundaries pair begins with a
    // kGroup radio.
    platform::gui::RegisterDialogTemplates({&kNameSearch, &kAddressSearch, &kSearchZoom,
                                            &kPointSearch, &kZipSearch, &kPointInfoSearch,
                                            &kLatLongSearch, &kPointGroupSearch});
    // In kTravelReport the "$/mi" and "mi/gal" texts carry their own ids (IDC_REPORT_COST_UNIT,
    // IDC_REPORT_FUEL_UNIT) rather than IDC_STATIC, so they can be addressed apart from the
    // labels. Its Style and Type pairs each begin with a kGroup radio, as does kRealTime's
    // display-mode pair.
    platform::gui::RegisterDialogTemplates({&kTravelReport, &kRealTime});
    // kAutoplaceRun's only button is IDC_AUTOPLACE_RUN_CANCEL, labelled Cancel but not IDCANCEL.
    // kEditPoint's information edit is flagged kMultiline. kImportPoints ends its row of buttons
    // with IDC_IMPORT_CLEAR, labelled "&@Clear", and shares IDC_IMPORT_SAMPLE with kImportLines.
    platform::gui::RegisterDialogTemplates({&kImportPoints, &kAutoplaceRun, &kAutoplace,
                                            &kEditPoint, &kExportPoints, &kExportLines,
                                            &kInfoTitlesDialog, &kImportLines});
}
