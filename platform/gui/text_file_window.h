// The program's own read-only text window: it shows a report file where the settings name no
// text display program that this system has. The text (Windows-1252, lines ending in CR LF) is
// shown as a viewer shows it: a monospaced font, tab stops every eight characters, no line
// wrap, selectable, with "&Copy" (the selection, or the whole text when nothing is selected)
// and "&Close". It is modeless, as a program beside the map would be: the map stays usable.
//
// The program has one such window, made on first use as a window of its own that goes with the
// main window; a dialog run modally over the main window leaves it usable (CModalWnd is modal
// to its owner only). On an X desktop the window manager still knows the main window as its
// owner, so it keeps the window in front of the main window and of the main window's dialogs'
// raising. Showing another file replaces the text, takes the file's name as the title and
// brings the window to the front, where it was when it was closed (first in the middle of the
// screen). The seam notes every showing
// (ModalSeam::TextWindowShown), and an answer script presses its buttons as those of any shown
// tool dialog ("dialog 30800 press 57634" copies, "dialog 30800 press CANCEL" closes).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/modal_wnd.h"

class QPlainTextEdit;
class QWindow;

namespace platform::gui {

class CTextFileWnd : public CModalWnd {
  public:
    static constexpr int kDialogId = 30800;
    // The framework's Copy command; Close is IDCANCEL (also Esc and the close box).
    static constexpr int kCopy = 0xE122;

    explicit CTextFileWnd(QWidget* parent = nullptr);
    ~CTextFileWnd() override;

    int DialogId() const override { return kDialogId; }
    // Nothing to prepare: the window is shown with ShowText, never run modally.
    void OpenHidden() override { StartRun(); }
    int SetControlText(int, std::string_view) override { return 0; }
    int PressButton(int controlId) override;

    // Shows `text` (Windows-1252) under `title`, brings the window to the front and tells the
    // seam.
    void ShowText(const QString& title, std::string_view text);
    // The text shown (Windows-1252, lines ending in LF).
    [[nodiscard]] std::string Text() const;
    // Puts the selection, or the whole text when nothing is selected, on the clipboard.
    void Copy();

  protected:
    void reject() override { EndDialog(IDCANCEL); }

  private:
    // Names the main window as the window's owner to an X window manager (WM_TRANSIENT_FOR),
    // through a stand-in for the main window's X window: Qt's own owner would make every
    // dialog run modally over the main window block this one too.
    void KeepOverMainWindow();

    QPlainTextEdit* text_;
    std::unique_ptr<QWindow> owner_;
};

// Reads the file `path` (resolved, a regular file) and shows it in the program's text window,
// made on first use. A file that cannot be read gives "Can't open file: %s" and shows nothing.
void ShowTextFileWindow(const std::string& path);
// The program's text window, or nullptr before the first showing and after it has gone.
CTextFileWnd* TextFileWindow();

}  // namespace platform::gui
