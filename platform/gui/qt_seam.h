// The modal seam of the real programs: Qt message boxes, dialogs and menus, the registered
// status bar, and a transcript of every box, dialog and status text when one is open.
#pragma once

#include <string>

#include "platform/gui/transcript.h"
#include "platform/modal_seam.h"

class QStatusBar;

namespace platform::gui {

class QtSeam : public ModalSeam {
  public:
    // Opens the transcript when `transcriptPath` is not empty.
    explicit QtSeam(const std::string& transcriptPath = std::string());

    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override;
    void SetStatusText(int pane, std::string_view text) override;
    int DoModal(ModalDialog& dialog) override;
    // The transcript's "dialog <id> <caption>" line of the dialog that DoModal runs, with the
    // title it has once initialised.
    void DialogOpened(const ModalDialog& dialog) override;
    // The transcript's "text-window <id> [<title>] <text>" line.
    void TextWindowShown(const ModalDialog& window, std::string_view text) override;
    int FileDialog(FileDialogRequest& request) override;
    int ChooseColor(uint32_t& colour) override;
    int ChooseFont(FontChoice& font) override;
    int PrintDialog(PrintChoice& choice) override;
    int PopupChoose(const std::vector<std::string>& items) override;
    int PopupChooseGreyed(const std::vector<std::string>& items,
                          const std::vector<uint8_t>& greyed) override;
    int UserAbort() override;
    int PollMouse(CWnd* window, int& x, int& y, int& event) override;

    Transcript& Notes() { return transcript_; }

  protected:
    // The transcript lines of every interaction, shared with the script seam.
    void NoteBox(int answer, std::string_view caption, std::string_view text);
    void NoteDialogEnd(const ModalDialog& dialog, int code);

    // A modal run of `dialog` begins: its "dialog" line is written once it has opened (or, for a
    // dialog that never says so, when the seam asks for it with NoteOpening). Gives the dialog
    // of an enclosing run, to be handed back to EndOpening.
    const ModalDialog* BeginOpening(const ModalDialog& dialog);
    void NoteOpening();
    void EndOpening(const ModalDialog* enclosing) { opening_ = enclosing; }

    Transcript transcript_;

  private:
    const ModalDialog* opening_ = nullptr;  // run by DoModal, its "dialog" line not written
};

// The transcript line of a popup: "popup <index> <item>|<item>...", a greyed item marked
// "(greyed)" before its text.
std::string PopupLine(int index, const std::vector<std::string>& items,
                      const std::vector<uint8_t>& greyed);

// The status bar whose panes SetStatusText fills: pane 0 is the wide message pane on the left,
// panes 1 and up sit on the right in their order. nullptr forgets it.
void RegisterStatusBar(QStatusBar* bar);

// Turns a file-dialog filter of the "Name|*.a;*.b|Name|*.c||" form into Qt's
// "Name (*.a *.A *.b *.B);;Name (*.c *.C)"; "*.*" becomes "*". Files on Linux keep the case
// they were copied with, so each pattern is offered in both cases.
std::string QtFileFilter(std::string_view filter);

}  // namespace platform::gui
