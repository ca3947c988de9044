// The modal seam of black-box runs: no box or dialog is shown; each takes its answer from the
// answer script, and every interaction is written to the transcript. An interaction whose
// answer is not next in the script gets the default answer (as if nobody were there) and a
// transcript line that says so. Commands of the script, and its steps on shown tool dialogs and
// on the mouse of the active map view, run when the program is idle.
#pragma once

#include <functional>

#include "platform/gui/answer_script.h"
#include "platform/gui/qt_seam.h"

namespace platform::gui {

class ScriptSeam : public QtSeam {
  public:
    ScriptSeam(AnswerScript script, const std::string& transcriptPath);
    ~ScriptSeam() override;

    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override;
    int DoModal(ModalDialog& dialog) override;
    int FileDialog(FileDialogRequest& request) override;
    int ChooseColor(uint32_t& colour) override;
    int ChooseFont(FontChoice& font) override;
    int PrintDialog(PrintChoice& choice) override;
    int PopupChoose(const std::vector<std::string>& items) override;
    // A greyed entry chosen by the script chooses nothing (-1); the transcript marks greyed
    // entries "(greyed)" before their text.
    int PopupChooseGreyed(const std::vector<std::string>& items,
                          const std::vector<uint8_t>& greyed) override;
    int UserAbort() override;
    int PollMouse(CWnd* window, int& x, int& y, int& event) override;

    // Where `command <id>` steps go (the main window's command routing). Setting it starts
    // running the script's commands from the event loop, one per turn, after every event that
    // was posted before. A command that `enabled` (the update handlers) refuses is not run,
    // as a user could not choose it either. `dialog` and `view` steps run the same way.
    void SetCommandHandler(std::function<void(int)> handler, std::function<bool(int)> enabled = {});

    const AnswerScript& Script() const { return script_; }

  private:
    // Takes the next step when its verb is `verb`; otherwise notes that `what` got `fallback`.
    // 1: the next step has `verb` and is taken into `step`; 0: there is no answer for `what`
    // (noted with the default `fallback`) or the step `press CANCEL` cancelled it.
    int TakeAnswer(std::string_view verb, std::string_view what, std::string_view fallback,
                   ScriptStep& step);
    void Note(const ScriptStep& step, std::string_view problem);
    void ScheduleCommands(int delayMs);
    void RunCommands();
    // `dialog <id> press|set ...` on a shown dialog of that id.
    void RunDialogStep(const ScriptStep& step);
    // `view press|move|release|rpress <x> <y>` on the active view of the main window.
    void RunViewStep(const ScriptStep& step);

    AnswerScript script_;
    std::function<void(int)> commandHandler_;
    std::function<bool(int)> commandEnabled_;
    class Driver;
    Driver* driver_ = nullptr;
    bool scheduled_ = false;
    int busy_ = 0;               // > 0 while a scripted dialog runs: commands wait for it
    bool running_ = false;       // a step runs: the next is scheduled once it has returned
    bool viewLeftDown_ = false;  // a `view press` not yet released: moves drag
};

}  // namespace platform::gui
