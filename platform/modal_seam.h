// The one seam through which the programs block on the user: message boxes and the status bar
// today, dialogs and polls as the windowing layer grows. The GUI plugs in real widgets, tests
// plug in a recorder that answers, and without either the console seam prints to stderr.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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

class ModalSeam {
public:
    virtual ~ModalSeam() = default;
    // Shows a box and waits for the answer (an ID* value).
    virtual int MessageBox(std::string_view text, std::string_view caption, uint32_t style) = 0;
    // Sets the text of one pane of the main window's status bar and shows it at once.
    virtual void SetStatusText(int pane, std::string_view text) = 0;
};

// Prints boxes and status texts to stderr; a question is answered with No or Cancel, so an
// unattended tool never agrees to anything by itself.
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
