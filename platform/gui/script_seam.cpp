/*
 * Answers the modal seam from an answer script instead of a user. Each box, dialog, file, colour,
 * font, print, popup, abort or mouse request takes the next step when its verb fits; otherwise it
 * falls back to a default and writes "unanswered" in the transcript. Steps that drive the program
 * by themselves (wait, command, dialog, view) run from RunCommands, which the Driver object
 * receives as a posted RunCommandsEvent between event rounds. ScheduleCommands keeps at most one
 * such event pending, and scheduled_, running_ and busy_ stop it from firing inside a command, a
 * step or a scripted modal dialog. Each answer that takes a step schedules the next round, so the
 * script alternates between commands and the answers they ask for.
 */
#include "platform/gui/script_seam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/gui/event_pump.h"
#include "platform/gui/frame.h"
#include "platform/gui/modal_wnd.h"
#include "platform/gui/view.h"

namespace platform::gui {
namespace {

// Asks the driver to run the script's next commands; held back during a pump round, so a
// command never runs inside a long handler.
class RunCommandsEvent : public QEvent {
  public:
    // The event type is registered once, on first use, and shared by every event of this class.
    RunCommandsEvent() : QEvent(Type()) {}
    static QEvent::Type Type() {
        static const QEvent::Type type = RegisterDeferredEventType();
        return type;
    }
    QEvent* clone() const override { return new RunCommandsEvent(*this); }
};

// Splits "<number> <rest>"; 0 when the first word is not a number.
int SplitNumber(const std::string& text, long long& number, std::string& rest) {
    // With no blank, the whole text is the number and the rest is empty: "12" gives 12 and "",
    // while "12  abc" gives 12 and "abc".
    const size_t blank = text.find_first_of(" \t");
    if (!ParseNumber(text.substr(0, blank), number)) return 0;
    const size_t restStart = text.find_first_not_of(" \t", blank);
    rest = restStart == std::string::npos ? std::string() : text.substr(restStart);
    return 1;
}

// Tells whether `id` is one of the buttons this style's type offers, the same sets
// QtSeam::MessageBox shows.
bool IsBoxButton(uint32_t style, int id) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return id == IDOK || id == IDCANCEL;
        case MB_YESNOCANCEL:
            return id == IDYES || id == IDNO || id == IDCANCEL;
        case MB_YESNO:
            return id == IDYES || id == IDNO;
        default:
            return id == IDOK;
    }
}

// Splits "<word> <rest>" into the word in lower case and the rest, blanks between them dropped.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
    // For example, "  PRESS  ok" gives "press" and "ok"; an all-blank text gives two empty
    // strings.
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const size_t end = text.find_first_of(" \t", start);
    std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t restStart = end == std::string::npos ? end : text.find_first_not_of(" \t", end);
    return {word, restStart == std::string::npos ? std::string() : text.substr(restStart)};
}

// The shown dialog window of `id` (a modeless tool dialog), or nullptr.
CModalWnd* FindShownDialog(int id) {
    // Top-level widgets are searched in Qt's order, and the first visible dialog with the id wins.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<CModalWnd*>(window);
        if (dialog && dialog->DialogId() == id && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// The view of the main window's active MDI child, or nullptr.
CView* ActiveMdiView() {
    // Returns nullptr when the main window is not an MDI frame or has no active child.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->GetView() : nullptr;
}

// Sends the event synchronously; the point is in the widget's own coordinates, and the global
// position is derived from it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Runs the script's commands when a RunCommandsEvent arrives and passes every other event on to
// QObject.
class ScriptSeam::Driver : public QObject {
  public:
    explicit Driver(ScriptSeam* seam) : seam_(seam) {}
    bool event(QEvent* event) override {
        if (event->type() != RunCommandsEvent::Type()) return QObject::event(event);
        seam_->RunCommands();
        return true;
    }

  private:
    ScriptSeam* seam_;
};

// Steps the script parser could not read are noted once, at start, and take no further part.
ScriptSeam::ScriptSeam(AnswerScript script, const std::string& transcriptPath)
    : QtSeam(transcriptPath), script_(std::move(script)), driver_(new Driver(this)) {
    for (const ScriptStep& step : script_.Rejected()) Note(step, "unknown step, left out");
}

// The Driver has no Qt parent, so it is deleted here; Qt discards any events still posted to it.
ScriptSeam::~ScriptSeam() {
    delete driver_;
}

// Writes "script line <n> "<text>": <problem>", tying each note to its script line.
void ScriptSeam::Note(const ScriptStep& step, std::string_view problem) {
    transcript_.Line("script line " + std::to_string(step.lineNumber) + " \"" + step.line +
                     "\": " + std::string(problem));
}

// A step with the wanted verb is taken into `step` and gives 1. A "press" step naming Cancel is
// taken as a cancel and gives 0. Any other step stays in the script and is only noted as
// unanswered with `fallback`. Both cases that take a step schedule the next command round.
int ScriptSeam::TakeAnswer(std::string_view verb, std::string_view what, std::string_view fallback,
                           ScriptStep& step) {
    if (script_.NextIs(verb)) {
        step = script_.Take();
        ScheduleCommands(0);
        return 1;
    }
    if (script_.NextIs("press") && ParseButton(script_.Peek()->rest) == IDCANCEL) {
        script_.Take();
        ScheduleCommands(0);
        return 0;
    }
    transcript_.Line("unanswered " + std::string(what) + " -> " + std::string(fallback));
    return 0;
}

// A press that names a button this box lacks is still consumed, and the box gives its default.
// With no press step the box also gives its default, and the next step stays.
int ScriptSeam::MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
    int answer = DefaultBoxAnswer(style);
    if (script_.NextIs("press")) {
        const ScriptStep step = script_.Take();
        const int pressed = ParseButton(step.rest);
        if (IsBoxButton(style, pressed)) {
            answer = pressed;
        } else {
            Note(step, "no button of this box, default " + ButtonWord(answer));
        }
        ScheduleCommands(0);
    } else {
        transcript_.Line("unanswered box -> " + ButtonWord(answer));
    }
    NoteBox(answer, caption, text);
    return answer;
}

// Opens the dialog hidden and plays set, press and read steps against it until it ends; the first
// step with any other verb cancels it and stays for later. busy_ keeps RunCommands from running
// steps while this loop owns the dialog.
int ScriptSeam::DoModal(ModalDialog& dialog) {
    const ModalDialog* enclosing = BeginOpening(dialog);
    ++busy_;
    dialog.OpenHidden();
    NoteOpening();
    EndOpening(enclosing);
    const std::string name = "dialog " + std::to_string(dialog.DialogId());
    while (!dialog.IsEnded()) {
        if (script_.NextIs("set")) {
            const ScriptStep step = script_.Take();
            long long id = 0;
            std::string value;
            // The control id is cut to int. A step not in "<id> <text>" form, or one the dialog
            // rejects, is noted and skipped.
            if (!SplitNumber(step.rest, id, value) ||
                !dialog.SetControlText(static_cast<int>(id), value)) {
                Note(step, name + " has no such control or value");
            }
        } else if (script_.NextIs("press")) {
            const ScriptStep step = script_.Take();
            const int id = ParseButton(step.rest);
            // ParseButton gives a negative id for an unknown word, and that counts as no button.
            if (id < 0 || !dialog.PressButton(id)) Note(step, name + " has no such enabled button");
        } else if (script_.NextIs("read")) {
            const ScriptStep step = script_.Take();
            long long id = 0;
            std::optional<std::string> text;
            if (ParseNumber(step.rest, id)) text = dialog.ReadControlText(static_cast<int>(id));
            if (text) {
                transcript_.Line("read " + std::to_string(dialog.DialogId()) + " " +
                                 std::to_string(id) + " " + *text);
            } else {
                Note(step, name + " has no such control");
            }
        } else {
            transcript_.Line("unanswered " + name + " -> CANCEL");
            dialog.End(IDCANCEL);
        }
    }
    --busy_;
    const int code = dialog.EndCode();
    NoteDialogEnd(dialog, code);
    // Now that busy_ has dropped, the next command round can run.
    ScheduleCommands(0);
    return code;
}

// The step's text after the verb is taken as the file name exactly; neither the filter nor the
// default extension applies.
int ScriptSeam::FileDialog(FileDialogRequest& request) {
    ScriptStep step;
    const int answer = TakeAnswer("file", "file dialog", "CANCEL", step) ? IDOK : IDCANCEL;
    if (answer == IDOK) request.fileName = step.rest;
    transcript_.Line(std::string("file ") + (request.open ? "open" : "save") + " [" +
                     request.title + "] " + (answer == IDOK ? request.fileName : "CANCEL"));
    return answer;
}

// The answer must be a number from 0 to 0xFFFFFF, packed the same way as in QtSeam; anything else
// cancels and leaves `colour` as it was.
int ScriptSeam::ChooseColor(uint32_t& colour) {
    ScriptStep step;
    long long value = 0;
    if (!TakeAnswer("color", "colour dialog", "CANCEL", step)) {
        transcript_.Line("color CANCEL");
        return IDCANCEL;
    }
    if (!ParseNumber(step.rest, value) || value < 0 || value > 0xFFFFFF) {
        Note(step, "not a colour 0x00BBGGRR, cancelled");
        return IDCANCEL;
    }
    colour = static_cast<uint32_t>(value);
    char line[32];
    std::snprintf(line, sizeof line, "color 0x%08X", colour);
    transcript_.Line(line);
    return IDOK;
}

// The answer reads "<height> <weight> <italic> <face>", so "font 16 700 1 Sans Serif" gives height
// 16, weight 700, italic 1 and the face "Sans Serif", blanks kept. Underline and strike-out keep
// their values.
int ScriptSeam::ChooseFont(FontChoice& font) {
    ScriptStep step;
    if (!TakeAnswer("font", "font dialog", "CANCEL", step)) {
        transcript_.Line("font CANCEL");
        return IDCANCEL;
    }
    long long height = 0, weight = 0, italic = 0;
    std::string rest, face;
    if (!SplitNumber(step.rest, height, rest) || !SplitNumber(rest, weight, rest) ||
        !SplitNumber(rest, italic, face) || face.empty()) {
        Note(step, "not \"font <height> <weight> <italic> <face>\", cancelled");
        return IDCANCEL;
    }
    font.height = static_cast<int32_t>(height);
    font.weight = static_cast<int32_t>(weight);
    font.italic = italic ? 1 : 0;
    font.faceName = face;
    transcript_.Line("font " + std::to_string(font.height) + " " + std::to_string(font.weight) +
                     " " + std::to_string(font.italic) + " " + font.faceName);
    return IDOK;
}

// A scripted print always goes to the PDF file the step names; an empty name counts as cancel.
int ScriptSeam::PrintDialog(PrintChoice& choice) {
    ScriptStep step;
    if (!TakeAnswer("print", "print dialog", "CANCEL", step) || step.rest.empty()) {
        transcript_.Line("print CANCEL");
        return IDCANCEL;
    }
    choice.printerName.clear();
    choice.pdfFile = step.rest;
    transcript_.Line("print " + choice.pdfFile);
    return IDOK;
}

int ScriptSeam::PopupChoose(const std::vector<std::string>& items) {
    return PopupChooseGreyed(items, {});
}

// The index may be -1 for a dismissed popup; any value from 0 up must name an item. A greyed item
// picked by the script is written to the transcript as chosen but returns -1, as a greyed entry
// can't be picked.
int ScriptSeam::PopupChooseGreyed(const std::vector<std::string>& items,
                                  const std::vector<uint8_t>& greyed) {
    ScriptStep step;
    int index = -1;
    if (TakeAnswer("choose", "popup", "-1", step)) {
        long long value = -1;
        if (ParseNumber(step.rest, value) && value >= -1 &&
            value < static_cast<long long>(items.size())) {
            index = static_cast<int>(value);
        } else {
            Note(step, "no item of this popup, dismissed");
        }
    }
    transcript_.Line(PopupLine(index, items, greyed));
    if (index >= 0 && static_cast<size_t>(index) < greyed.size() && greyed[index] == 1) return -1;
    return index;
}

// An "esc" step aborts; otherwise the real event queue is checked for Esc.
int ScriptSeam::UserAbort() {
    if (script_.NextIs("esc")) {
        script_.Take();
        transcript_.Line("esc");
        ScheduleCommands(0);
        return 1;
    }
    return QtSeam::UserAbort();
}

// Mouse answers come from the script without pumping real events. The event must be 0 to 3, and a
// malformed step counts as Esc. With no mouse or esc step, the poll ends as Esc and the script
// stays where it is.
int ScriptSeam::PollMouse(CWnd*, int& x, int& y, int& event) {
    x = y = event = 0;
    if (script_.NextIs("mouse")) {
        const ScriptStep step = script_.Take();
        long long e = 0, px = 0, py = 0;
        std::string rest;
        if (SplitNumber(step.rest, e, rest) && SplitNumber(rest, px, rest) &&
            ParseNumber(rest, py) && e >= 0 && e <= 3) {
            event = static_cast<int>(e);
            x = static_cast<int>(px);
            y = static_cast<int>(py);
            transcript_.Line("mouse " + std::to_string(event) + " " + std::to_string(x) + " " +
                             std::to_string(y));
            return 1;
        }
        Note(step, "not \"mouse <1|2|3> <x> <y>\", taken as Esc");
        return 0;
    }
    if (script_.NextIs("esc")) {
        script_.Take();
        transcript_.Line("esc");
        ScheduleCommands(0);
        return 0;
    }
    transcript_.Line("unanswered mouse poll -> esc");
    return 0;
}

// Nothing runs as a command until a handler is set, so installing it starts the script. When
// `enabled` is given, it is asked before each command.
void ScriptSeam::SetCommandHandler(std::function<void(int)> handler,
                                   std::function<bool(int)> enabled) {
    commandHandler_ = std::move(handler);
    commandEnabled_ = std::move(enabled);
    ScheduleCommands(0);
}

// Posts one RunCommandsEvent at once, or after delayMs through a timer; scheduled_ stops a second
// request from posting another before that one runs.
void ScriptSeam::ScheduleCommands(int delayMs) {
    // While a step runs, the boxes and dialogs it answers leave the scheduling to its end: the
    // next step's event then lands after every message the step has posted, the last ones
    // (after its dialog ended) included.
    if (!commandHandler_ || scheduled_ || running_) return;
    scheduled_ = true;
    if (delayMs <= 0) {
        QCoreApplication::postEvent(driver_, new RunCommandsEvent);
    } else {
        QTimer::singleShot(delayMs, driver_,
                           [this] { QCoreApplication::postEvent(driver_, new RunCommandsEvent); });
    }
}

// A round runs at most one wait, dialog, view or command step and then schedules the next. It
// stops without rescheduling when the next step answers an interaction, because the interaction
// that takes that step schedules again. During a scripted modal dialog (busy_ above 0) a round
// does nothing, and DoModal schedules again when the dialog ends.
void ScriptSeam::RunCommands() {
    scheduled_ = false;
    if (!commandHandler_ || busy_ > 0) return;
    if (script_.NextIs("wait")) {
        const ScriptStep step = script_.Take();
        long long ms = 0;
        if (!ParseNumber(step.rest, ms) || ms < 0) {
            Note(step, "not \"wait <ms>\"");
            ms = 0;
        }
        // Waits are capped at one hour, so "wait 5000000" waits 3600000 ms.
        ScheduleCommands(static_cast<int>(std::min<long long>(ms, 3600000)));
        return;
    }
    if (script_.NextIs("dialog") || script_.NextIs("view")) {
        const ScriptStep step = script_.Take();
        // running_ makes any answer given during the step leave scheduling to the ScheduleCommands
        // below.
        running_ = true;
        if (step.verb == "dialog") {
            RunDialogStep(step);
        } else {
            RunViewStep(step);
        }
        running_ = false;
        ScheduleCommands(0);
        return;
    }
    if (!script_.NextIs("command")) return;  // the next step answers an interaction
    const ScriptStep step = script_.Take();
    long long id = 0;
    // Ids outside 0 to 0xFFFF are rejected as malformed.
    if (!ParseNumber(step.rest, id) || id < 0 || id > 0xFFFF) {
        Note(step, "not \"command <id>\"");
    } else if (commandEnabled_ && !commandEnabled_(static_cast<int>(id))) {
        transcript_.Line("command " + std::to_string(id) + " disabled");
    } else {
        transcript_.Line("command " + std::to_string(id));
        running_ = true;
        commandHandler_(static_cast<int>(id));
        running_ = false;
    }
    ScheduleCommands(0);
}

// Drives a modeless dialog that is already shown, with "dialog <id> press <button>" or "dialog
// <id> set <control> <text>". The transcript line is written before acting, and is marked "no
// shown dialog" when no visible dialog has that id.
void ScriptSeam::RunDialogStep(const ScriptStep& step) {
    long long dialogId = 0;
    std::string rest;
    const bool numbered = SplitNumber(step.rest, dialogId, rest) != 0;
    const auto [action, argument] = SplitWord(rest);
    const std::string name = "dialog-control " + std::to_string(dialogId);
    if (numbered && action == "press" && ParseButton(argument) >= 0) {
        const int control = ParseButton(argument);
        const std::string line = name + " press " + ButtonWord(control);
        CModalWnd* dialog = FindShownDialog(static_cast<int>(dialogId));
        if (!dialog) {
            transcript_.Line(line + " -> no shown dialog");
            return;
        }
        transcript_.Line(line);
        if (!dialog->PressButton(control)) {
            Note(step, "dialog " + std::to_string(dialogId) + " has no such enabled button");
        }
        return;
    }
    long long control = 0;
    std::string text;
    // The text may be empty, so "dialog 5 set 7" sets control 7 to an empty text.
    if (numbered && action == "set" && SplitNumber(argument, control, text)) {
        const std::string line =
            name + " set " + std::to_string(control) + (text.empty() ? "" : " " + text);
        CModalWnd* dialog = FindShownDialog(static_cast<int>(dialogId));
        if (!dialog) {
            transcript_.Line(line + " -> no shown dialog");
            return;
        }
        transcript_.Line(line);
        if (!dialog->SetControlText(static_cast<int>(control), text)) {
            Note(step, "dialog " + std::to_string(dialogId) + " has no such control or value");
        }
        return;
    }
    Note(step, "not \"dialog <id> press <control>\" or \"dialog <id> set <control> <text>\"");
}

// Sends mouse events straight to the active MDI view, so "view press 10 20" presses the left
// button at (10, 20) in view coordinates. Coordinates outside the signed 16-bit range are
// rejected.
void ScriptSeam::RunViewStep(const ScriptStep& step) {
    const auto [action, coordinates] = SplitWord(step.rest);
    long long x = 0, y = 0;
    std::string rest;
    const bool known =
        action == "press" || action == "move" || action == "release" || action == "rpress";
    if (!known || !SplitNumber(coordinates, x, rest) || !ParseNumber(rest, y) || x < -32768 ||
        x > 32767 || y < -32768 || y > 32767) {
        Note(step, "not \"view press|move|release|rpress <x> <y>\"");
        return;
    }
    const std::string line = "view " + action + " " + std::to_string(x) + " " + std::to_string(y);
    CView* view = ActiveMdiView();
    if (!view) {
        transcript_.Line(line + " -> no active view");
        return;
    }
    transcript_.Line(line);
    const QPoint at(static_cast<int>(x), static_cast<int>(y));
    if (action == "press") {
        // viewLeftDown_ remembers the left button between steps, so a later move reports it held
        // and drags.
        viewLeftDown_ = true;
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    } else if (action == "move") {
        SendMouse(view, QEvent::MouseMove, at, Qt::NoButton,
                  viewLeftDown_ ? Qt::LeftButton : Qt::NoButton);
    } else if (action == "release") {
        viewLeftDown_ = false;
        SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    } else {
        // A right click: the button goes down and up again at the same place. The view may be
        // gone after the press (its handler may close the window).
        QPointer<QWidget> target(view);
        // A left button still held from an earlier press step stays in the button state of the
        // right click.
        const Qt::MouseButtons held = viewLeftDown_ ? Qt::LeftButton : Qt::NoButton;
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, held | Qt::RightButton);
        if (target) SendMouse(target, QEvent::MouseButtonRelease, at, Qt::RightButton, held);
    }
}

}  // namespace platform::gui
