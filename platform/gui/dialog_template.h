// Dialog templates as tables. Each program keeps its dialogs in resources/<program>/ as
// DialogTemplate tables with the dialog's id, caption, size and controls (ids, positions and
// sizes in dialog units, so a layout keeps its proportions with any font), and registers them
// at start with RegisterDialogTemplates. A dialog (dialog.h) is built from its table by id.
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
};

void RegisterDialogTemplates(std::initializer_list<const DialogTemplate*> templates);
// The registered table of dialog `id`, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// The ids of every registered table, ascending.
std::vector<int> RegisteredDialogIds();

// Dialog units to pixels: the dialog font's average character is 6 x 13 pixels, so a
// horizontal unit is 6/4 pixel and a vertical one 13/8.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

}  // namespace platform::gui
