/*
 * Implements the modal seam with real Qt widgets: message boxes, file, colour, font and print
 * dialogs, popup menus and status panes, each parented to the active window. Every interaction
 * also writes one transcript line of its outcome, in the same words the script seam writes, so
 * real and scripted runs read alike. DoModal brackets a dialog's run with BeginOpening and
 * EndOpening, so its "dialog" line is written exactly once: when the dialog reports DialogOpened,
 * or right after the run. Text crosses to Qt through the Windows-1252 converters, and paths
 * through QFile's local file-name encoding.
 */
#include "platform/gui/qt_seam.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/gui/answer_script.h"
#include "platform/gui/event_pump.h"
#include "platform/gui/modal_focus.h"
#include "platform/gui/wnd.h"
#include "platform/paint/windows_text.h"
#include "texts/user_texts.h"

namespace platform::gui {

using paint::FromWindows1252;
using paint::ToWindows1252;

namespace {

// The status bar from RegisterStatusBar and its pane labels, made on demand; the QPointers turn
// null if Qt deletes the widgets.
QPointer<QStatusBar> g_StatusBar;
std::vector<QPointer<QLabel>> g_Panes;

// Returns the label of a pane from 0 to 15, first creating every missing pane up to it in order,
// so asking first for pane 2 creates panes 0, 1 and 2. Pane 0 stretches across the left; later
// panes are sunken permanent widgets on the right. Returns nullptr when no bar is registered or
// the pane is out of range.
QLabel* Pane(int pane) {
    if (!g_StatusBar || pane < 0 || pane > 15) return nullptr;
    while (static_cast<int>(g_Panes.size()) <= pane) {
        auto* label = new QLabel(g_StatusBar);
        if (g_Panes.empty()) {
            g_StatusBar->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            g_StatusBar->addPermanentWidget(label);
        }
        g_Panes.emplace_back(label);
    }
    return g_Panes[static_cast<size_t>(pane)];
}

// Only the icon bits of the style pick the icon; any other value shows none.
QMessageBox::Icon BoxIcon(uint32_t style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Case changes byte by byte, going through unsigned char so bytes above 127 are valid arguments to
// toupper and tolower.
std::string UpperPattern(std::string pattern) {
    for (char& c : pattern) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return pattern;
}

std::string LowerPattern(std::string pattern) {
    for (char& c : pattern) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pattern;
}

std::string PathText(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString PathQString(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

QWidget* Parent() {
    return QApplication::activeWindow();
}

}  // namespace

// Replacing the bar forgets the old pane labels, so the next SetStatusText builds them again on
// the new bar.
void RegisterStatusBar(QStatusBar* bar) {
    g_StatusBar = bar;
    g_Panes.clear();
}

// Splits the filter on '|' into name and pattern pairs and stops at the first empty name, which
// the closing "||" supplies. For example, "Text|*.txt;*.*||" gives the parts "Text", "*.txt;*.*"
// and "", and the result "Text (*.txt *.TXT *)". A pattern with no letters, such as "*", is
// offered once, because its lower and upper forms are the same.
std::string QtFileFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    std::string out;
    // A final name with no pattern part after it is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        std::string patterns;
        std::string_view rest = parts[i + 1];
        while (!rest.empty()) {
            const size_t semi = rest.find(';');
            std::string one(rest.substr(0, semi));
            rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
            // Empty entries from doubled or trailing semicolons are skipped.
            if (one.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            if (one == "*.*") {
                patterns += '*';
            } else if (LowerPattern(one) == UpperPattern(one)) {
                patterns += one;
            } else {
                patterns += LowerPattern(one) + ' ' + UpperPattern(one);
            }
        }
        if (!out.empty()) out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

QtSeam::QtSeam(const std::string& transcriptPath) {
    transcript_.Open(transcriptPath);
    KeepKeyboardWithModalWindows();
}

void QtSeam::NoteBox(int answer, std::string_view caption, std::string_view text) {
    transcript_.Line("box " + ButtonWord(answer) + " [" + std::string(caption) + "] " +
                     std::string(text));
}

// Makes `dialog` the one waiting for its "dialog" line and returns the previous one, so a dialog
// run inside another run gets the outer state back through EndOpening.
const ModalDialog* QtSeam::BeginOpening(const ModalDialog& dialog) {
    const ModalDialog* enclosing = opening_;
    opening_ = &dialog;
    return enclosing;
}

// Only the dialog being opened writes its line. NoteOpening clears opening_, so a repeated call,
// or a call from a dialog that is not opening_, writes nothing.
void QtSeam::DialogOpened(const ModalDialog& dialog) {
    if (&dialog == opening_) NoteOpening();
}

void QtSeam::TextWindowShown(const ModalDialog& window, std::string_view text) {
    transcript_.Line("text-window " + std::to_string(window.DialogId()) + " [" +
                     window.DialogCaption() + "] " + std::string(text));
}

// opening_ is cleared before writing, so each run writes its line at most once.
void QtSeam::NoteOpening() {
    if (!opening_) return;
    const ModalDialog& dialog = *opening_;
    opening_ = nullptr;
    transcript_.Line("dialog " + std::to_string(dialog.DialogId()) + " " + dialog.DialogCaption());
}

void QtSeam::NoteDialogEnd(const ModalDialog& dialog, int code) {
    transcript_.Line("dialog-end " + std::to_string(dialog.DialogId()) + " " +
                     std::to_string(code));
}

// An empty caption shows the application title on screen, while the transcript keeps the caption
// as it was given.
int QtSeam::MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
    QMessageBox box(BoxIcon(style), FromWindows1252(caption.empty() ? AppTitle() : caption),
                    FromWindows1252(text), QMessageBox::NoButton, Parent());
    struct Button {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Button> buttons;
    // Only the button bits pick the set; any other type, plain OK included, gets a single OK
    // button.
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES},
                       {QMessageBox::No, IDNO},
                       {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        default:
            buttons = {{QMessageBox::Ok, IDOK}};
            break;
    }
    for (const Button& b : buttons) box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);  // the first button, as the style gives no other
    box.exec();
    // If the button that closed the box is none of those listed, the answer stays
    // DefaultBoxAnswer(style).
    int answer = DefaultBoxAnswer(style);
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const Button& b : buttons) {
        if (b.button == pressed) answer = b.id;
    }
    NoteBox(answer, caption, text);
    return answer;
}

// The transcript line is written even when there is no bar or pane. repaint draws the text at
// once, so it shows during long work without waiting for the event loop.
void QtSeam::SetStatusText(int pane, std::string_view text) {
    transcript_.Line("status " + std::to_string(pane) + " " + std::string(text));
    if (QLabel* label = Pane(pane)) {
        label->setText(FromWindows1252(text));
        label->repaint();
    }
}

// RunShown runs the dialog to its end. NoteOpening then writes the "dialog" line for a dialog that
// never reported DialogOpened, so every run has that line before its "dialog-end" line.
int QtSeam::DoModal(ModalDialog& dialog) {
    const ModalDialog* enclosing = BeginOpening(dialog);
    const int code = dialog.RunShown();
    NoteOpening();
    EndOpening(enclosing);
    NoteDialogEnd(dialog, code);
    return code;
}

// Open asks for an existing file and save accepts any name, with Qt adding the default extension
// to a typed name that has none. On OK the first selected file replaces request.fileName;
// otherwise the request keeps its name and the answer is IDCANCEL.
int QtSeam::FileDialog(FileDialogRequest& request) {
    QFileDialog dialog(Parent(), FromWindows1252(request.title), QString(),
                       QString::fromStdString(QtFileFilter(request.filter)));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    if (!request.fileName.empty()) dialog.selectFile(PathQString(request.fileName));
    int answer = IDCANCEL;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        request.fileName = PathText(dialog.selectedFiles().front());
        answer = IDOK;
    }
    transcript_.Line(std::string("file ") + (request.open ? "open" : "save") + " [" +
                     request.title + "] " + (answer == IDOK ? request.fileName : "CANCEL"));
    return answer;
}

// The colour holds red in the low byte, green in the next and blue in the third, so 0x00336699
// opens the dialog at red 0x99, green 0x66 and blue 0x33. A cancelled dialog gives an invalid
// colour and leaves `colour` unchanged.
int QtSeam::ChooseColor(uint32_t& colour) {
    const QColor initial(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                         static_cast<int>((colour >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, Parent());
    if (!chosen.isValid()) {
        transcript_.Line("color CANCEL");
        return IDCANCEL;
    }
    colour = static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
             static_cast<uint32_t>(chosen.blue()) << 16;
    char line[32];
    std::snprintf(line, sizeof line, "color 0x%08X", colour);
    transcript_.Line(line);
    return IDOK;
}

// Height is a pixel size and is applied only when positive; weights under 100, 0 included, are
// passed as 400.
int QtSeam::ChooseFont(FontChoice& font) {
    QFont initial(FromWindows1252(font.faceName));
    if (font.height > 0) initial.setPixelSize(font.height);
    initial.setWeight(static_cast<QFont::Weight>(font.weight < 100 ? 400 : font.weight));
    initial.setItalic(font.italic != 0);
    initial.setUnderline(font.underline != 0);
    initial.setStrikeOut(font.strikeOut != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, Parent());
    if (!ok) {
        transcript_.Line("font CANCEL");
        return IDCANCEL;
    }
    font.faceName = ToWindows1252(chosen.family());
    // A chosen font sized in points reports no pixel size, so the old height stays.
    if (chosen.pixelSize() > 0) font.height = chosen.pixelSize();
    font.weight = chosen.weight();
    font.italic = chosen.italic() ? 1 : 0;
    font.underline = chosen.underline() ? 1 : 0;
    font.strikeOut = chosen.strikeOut() ? 1 : 0;
    transcript_.Line("font " + std::to_string(font.height) + " " + std::to_string(font.weight) +
                     " " + std::to_string(font.italic) + " " + font.faceName);
    return IDOK;
}

// With no installed printer, a save dialog asks for a PDF path instead, and the choice becomes
// that file with no printer name. With printers, the dialog starts at the remembered printer, and
// pdfFile is filled only when PDF output was chosen. On cancel the choice is left untouched.
int QtSeam::PrintDialog(PrintChoice& choice) {
    int answer = IDCANCEL;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer is set up: printing goes to a PDF file.
        const QString path =
            QFileDialog::getSaveFileName(Parent(), FromWindows1252(texts::kPrintToFileCaption),
                                         QString(), FromWindows1252(texts::kPdfFileFilter));
        if (!path.isEmpty()) {
            choice.printerName.clear();
            choice.pdfFile = PathText(path);
            answer = IDOK;
        }
    } else {
        QPrinter printer;
        if (!choice.printerName.empty()) {
            printer.setPrinterName(FromWindows1252(choice.printerName));
        }
        QPrintDialog dialog(&printer, Parent());
        if (dialog.exec() == QDialog::Accepted) {
            choice.printerName = ToWindows1252(printer.printerName());
            choice.pdfFile = printer.outputFormat() == QPrinter::PdfFormat
                                 ? PathText(printer.outputFileName())
                                 : std::string();
            answer = IDOK;
        }
    }
    // The transcript names the PDF file when there is one, otherwise the printer.
    transcript_.Line(
        "print " + (answer == IDOK ? (choice.pdfFile.empty() ? choice.printerName : choice.pdfFile)
                                   : std::string("CANCEL")));
    return answer;
}

// Only a greyed value of exactly 1 marks an item; items past the end of a shorter greyed list stay
// plain.
std::string PopupLine(int index, const std::vector<std::string>& items,
                      const std::vector<uint8_t>& greyed) {
    std::string line = "popup " + std::to_string(index) + " ";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) line += "|";
        if (i < greyed.size() && greyed[i] == 1) line += "(greyed)";
        line += items[i];
    }
    return line;
}

int QtSeam::PopupChoose(const std::vector<std::string>& items) {
    return PopupChooseGreyed(items, {});
}

// Greyed items are shown disabled so they can't be picked. The chosen action's position in the
// menu is the item's index, since the menu holds only these actions; a dismissed menu gives -1.
int QtSeam::PopupChooseGreyed(const std::vector<std::string>& items,
                              const std::vector<uint8_t>& greyed) {
    QMenu menu(Parent());
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu.addAction(FromWindows1252(items[i]));
        if (i < greyed.size() && greyed[i] == 1) action->setEnabled(false);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    const int index = chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
    transcript_.Line(PopupLine(index, items, greyed));
    return index;
}

// Processes pending events with no target window and reports whether Esc was seen.
int QtSeam::UserAbort() {
    return PumpEvents(nullptr).escape;
}

// Pumps events for the window's widget, fills in the position and mouse event of that round, and
// returns 0 when Esc was pressed, 1 otherwise.
int QtSeam::PollMouse(CWnd* window, int& x, int& y, int& event) {
    const PumpResult result = PumpEvents(window ? window->GetWidget() : nullptr);
    x = result.x;
    y = result.y;
    event = result.mouseEvent;
    return result.escape ? 0 : 1;
}

}  // namespace platform::gui
