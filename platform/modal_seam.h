// The one seam through which the programs block on the user: message boxes, the status bar,
// modal dialogs, the common file, colour, font and print dialogs, popup menus and the Esc and
// mouse polls of long handlers. The GUI plugs in real widgets (or a script of answers for
// black-box runs), tests plug in a recorder that answers, and without either the console seam
// prints to stderr and declines every question.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace gui {
class CWnd;  // a window of the windowing layer (platform/gui/wnd.h)
}

// Message box styles and answers, with their Win32 values.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_TYPEMASK = 0xF;
inline constexpr uint32_t MB_ICONSTOP = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr uint32_t MB_ICONMASK = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The answer a box gets when nobody answers it: OK for a plain box, otherwise No or Cancel, so
// an unattended program never agrees to anything by itself.
int DefaultBoxAnswer(uint32_t style);

// One modal dialog as the seam sees it. The windowing layer's dialogs implement it; the seam
// either shows the dialog for real (RunShown) or opens it hidden and works its controls.
class ModalDialog {
  public:
    virtual ~ModalDialog() = default;
    virtual int DialogId() const = 0;
    virtual std::string DialogCaption() const = 0;
    // Shows the dialog and runs its own loop until it ends; gives the end code (IDOK ...).
    virtual int RunShown() = 0;
    // Builds the dialog and runs its initialisation without showing it.
    virtual void OpenHidden() = 0;
    // Sets a control of the open dialog (edit text, check state "0"/"1", list or combo item
    // text); 1 on success, 0 when there is no such control or value.
    virtual int SetControlText(int controlId, std::string_view text) = 0;
    // Presses a button of the open dialog as a click would; 1 when pressed, 0 when there is no
    // such enabled button.
    virtual int PressButton(int controlId) = 0;
    // 1 once the dialog has ended (by a button or End); then EndCode() is its result.
    virtual int IsEnded() const = 0;
    virtual int EndCode() const = 0;
    // Ends the open dialog with `code` without running any handler.
    virtual void End(int code) = 0;
    // What a control of the open dialog shows (an edit's text, the chosen entry of a list or
    // combo box, a static's or button's text); nothing when there is no such control.
    virtual std::optional<std::string> ReadControlText(int /*controlId*/) const {
        return std::nullopt;
    }
};

// An open or save-as file dialog. `fileName` goes in as the proposed name and comes back as
// the chosen path.
struct FileDialogRequest {
    int open = 1;  // 1 open, 0 save as
    std::string title;
    std::string filter;  // "Text (*.txt)|*.txt|All files (*.*)|*.*"
    std::string defaultExtension;
    std::string fileName;
};

// A font as the font dialog edits it; height is the cell height in pixels.
struct FontChoice {
    std::string faceName;
    int32_t height = 0;
    int32_t weight = 400;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strikeOut = 0;
};

// Where printing goes: a named printer, or a PDF file when `pdfFile` is set (also the choice
// when no printer is set up).
struct PrintChoice {
    std::string printerName;
    std::string pdfFile;
};

class ModalSeam {
  public:
    virtual ~ModalSeam() = default;
    // Shows a box and waits for the answer (an ID* value).
    virtual int MessageBox(std::string_view text, std::string_view caption, uint32_t style) = 0;
    // Sets the text of one pane of the main window's status bar and shows it at once.
    virtual void SetStatusText(int pane, std::string_view text) = 0;

    // Runs a modal dialog; gives its end code (IDOK, IDCANCEL or what its buttons end with).
    virtual int DoModal(ModalDialog& dialog) { return dialog.RunShown(); }
    // A dialog has run its initialisation (OpenHidden, also inside RunShown): its title and
    // controls are now what its user first sees. Any dialog tells, also a modeless one.
    virtual void DialogOpened(const ModalDialog&) {}
    // A modeless window shows `text` (Windows-1252): a report in the program's own text
    // window. It does not wait for anyone; a script works it as any shown tool dialog.
    virtual void TextWindowShown(const ModalDialog&, std::string_view /*text*/) {}
    // File, colour (0x00BBGGRR), font and print dialogs: IDOK with the choice filled in, or
    // IDCANCEL with it unchanged.
    virtual int FileDialog(FileDialogRequest&) { return IDCANCEL; }
    virtual int ChooseColor(uint32_t&) { return IDCANCEL; }
    virtual int ChooseFont(FontChoice&) { return IDCANCEL; }
    virtual int PrintDialog(PrintChoice&) { return IDCANCEL; }
    // A popup menu of `items` at the mouse: the index chosen, or -1 when it was dismissed.
    virtual int PopupChoose(const std::vector<std::string>&) { return -1; }
    // The same menu with greyed entries (greyed[i] 1): they show but cannot be chosen. A seam
    // that knows no greyed entries shows them all.
    virtual int PopupChooseGreyed(const std::vector<std::string>& items,
                                  const std::vector<uint8_t>& /*greyed*/) {
        return PopupChoose(items);
    }
    // Handles at most one waiting event; 1 when it was the Esc key, else 0.
    virtual int UserAbort() { return 0; }
    // Handles at most one waiting event and reports the mouse of `window`: event 1 left button
    // down at x, y (the window's client coordinates), 2 move with the left button down, 3 left
    // button up, 0 anything else; the buttons of other windows (a tool dialog, the toolbar) wait
    // until after the handler. Gives 0 (stop) for the Esc key, else 1. Without a GUI there is
    // nothing to follow: Esc.
    virtual int PollMouse(gui::CWnd* /*window*/, int& x, int& y, int& event) {
        x = y = event = 0;
        return 0;
    }
};

// Prints boxes and status texts to stderr; a question gets the default answer.
class ConsoleSeam : public ModalSeam {
  public:
    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override;
    void SetStatusText(int pane, std::string_view text) override;
};

ModalSeam& Seam();
// Installs a seam (not owned); nullptr puts the console seam back.
void SetSeam(ModalSeam* seam);

// The caption of every message box: the program's title.
void SetAppTitle(std::string title);
const std::string& AppTitle();

}  // namespace platform
