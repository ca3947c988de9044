// Dialog templates as tables. Each program keeps its dialogs in resources/<program>/ as
// DialogTemplate tables with the dialog's id, caption, size and controls (ids, positions and
// sizes in dialog units, so a layout keeps its proportions with any font), and registers them
// at start with RegisterDialogTemplates. A dialog (dialog.h) is built from its table by id.
// A combo box's height is the height of the control with its list dropped: the field itself
// gets the height its font needs, and the list drops as far as the table says.
//
//   const DialogTemplate kFindStreet{
//       120, "Find Street", 186, 62,
//       {{ControlKind::Static, IDC_STATIC, 7, 9, 40, 8, "&Street:"},
//        {ControlKind::Edit, 1001, 50, 7, 129, 12},
//        {ControlKind::DefButton, IDOK, 73, 41, 50, 14, "Continue"},
//        {ControlKind::Button, IDCANCEL, 129, 41, 50, 14, "Cancel"}}};
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class QFont;
class QWidget;

namespace platform::gui {

enum class ControlKind : uint8_t {
    Static,     // text label
    Edit,       // one-line edit (Multiline flag: several lines)
    Button,     // push button
    DefButton,  // the default push button (Enter presses it)
    CheckBox,   // automatic check box
    Radio,      // automatic radio button; a Group flag starts a new group
    GroupBox,   // frame with a title
    ListBox,
    ComboBox,  // drop-down with an edit field
    DropList,  // drop-down list without an edit field
    Custom,    // owner-drawn button: the dialog makes the widget (CDialog::CreateCustomControl)
};

// Control flags.
inline constexpr uint32_t kRight = 0x0001;      // static text aligned right
inline constexpr uint32_t kCenter = 0x0002;     // static text centred
inline constexpr uint32_t kMultiline = 0x0004;  // edit with several lines
inline constexpr uint32_t kReadOnly = 0x0008;
inline constexpr uint32_t kPassword = 0x0010;
inline constexpr uint32_t kGroup = 0x0020;  // first radio button of a group
inline constexpr uint32_t kSort = 0x0040;   // list or combo box kept sorted
inline constexpr uint32_t kDisabled = 0x0080;
inline constexpr uint32_t kHidden = 0x0100;
inline constexpr uint32_t kBorder = 0x0200;  // static with a sunken frame
// How a control follows a resizable dialog (kResizable) that the user makes larger than its
// table: its right edge or its bottom edge moves with the dialog's, or the whole control moves
// down with the bottom edge, or right by half the width gained (buttons centred below a list).
inline constexpr uint32_t kGrowRight = 0x0400;
inline constexpr uint32_t kGrowDown = 0x0800;
inline constexpr uint32_t kMoveDown = 0x1000;
inline constexpr uint32_t kMoveHalfRight = 0x2000;

// Dialog flags.
inline constexpr uint32_t kResizable = 0x0001;  // the user can make it larger than its table

struct ControlTemplate {
    ControlKind kind;
    int id;
    int x, y, cx, cy;  // dialog units
    const char* text = "";
    uint32_t flags = 0;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;  // dialog units
    std::vector<ControlTemplate> controls;
    uint32_t flags = 0;
};

void RegisterDialogTemplates(std::initializer_list<const DialogTemplate*> templates);
// The registered table of dialog `id`, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// The ids of every registered table, ascending.
std::vector<int> RegisteredDialogIds();

// The base units of a dialog font in pixels: the average width of its characters (of the 52
// letters A to Z and a to z, rounded to a whole pixel) and its character height. A horizontal
// dialog unit is a quarter of the width and a vertical one an eighth of the height, so a
// control 4 x 8 units holds one average character of the font.
struct DialogBaseUnits {
    int cx;
    int cy;
};
DialogBaseUnits BaseUnitsOf(const QFont& font);

// Dialog units to pixels in the base units of the dialog's font (rounded to the nearest pixel).
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);

}  // namespace platform::gui
