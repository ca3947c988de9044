// The answer script's steps on shown tool dialogs (`dialog <id> press|set ...`) and on the mouse
// of the active view (`view press|move|release|rpress <x> <y>`), run when the program is idle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QThread>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/dialog.h"
#include "platform/gui/frame.h"
#include "platform/gui/script_seam.h"
#include "platform/gui/view.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using namespace platform::gui;

// Ids shared by the template, the dialog's handlers and the script lines: 140 is the dialog, 1401
// its edit box, 1402 its Apply button.
constexpr int kToolDialogId = 140;
constexpr int kWidthBox = 1401;
constexpr int kApply = 1402;

// Besides the edit box and Apply, the template has 1403, created disabled so a press on it is
// refused, and Cancel, whose press reaches OnCancel.
const DialogTemplate kTool{kToolDialogId,
                           "Tool",
                           120,
                           50,
                           {{ControlKind::Edit, kWidthBox, 5, 5, 60, 12},
                            {ControlKind::Button, kApply, 5, 25, 40, 14, "&Apply"},
                            {ControlKind::Button, 1403, 50, 25, 40, 14, "&Off", kDisabled},
                            {ControlKind::Button, platform::IDCANCEL, 70, 5, 40, 14, "Cancel"}}};

// A modeless tool dialog that notes what its controls tell it.
class ToolDlg : public CDialog {
  public:
    // Notes each Apply click, and each change of the edit box together with the box's new text, so
    // a scripted set of 2.5 shows as "width 2.5".
    explicit ToolDlg(CWnd* parent) : CDialog(kToolDialogId, parent) {
        OnControl(kApply, BN_CLICKED, [this] { events.push_back("apply"); });
        OnControl(kWidthBox, EN_CHANGE,
                  [this] { events.push_back("width " + GetDlgItemText(kWidthBox)); });
    }
    // Hides the dialog instead of ending it, so a scripted Cancel leaves it hidden, as the first
    // test checks.
    void OnCancel() override {
        events.push_back("cancel");
        ShowWindow(SW_HIDE);
    }
    std::vector<std::string> events;
};

// A view that notes the mouse events it gets: "<type> <button> <buttons held> <x> <y>". It
// tracks the mouse, so that moves without a button reach it too.
class MouseView : public CView {
  public:
    MouseView() { setMouseTracking(true); }
    std::vector<std::string> events;

  protected:
    void mousePressEvent(QMouseEvent* e) override { Note("press", e); }
    void mouseMoveEvent(QMouseEvent* e) override { Note("move", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Note("release", e); }

  private:
    // Writes the button that caused the event, then the buttons held (L, R, or - for none), then
    // the position. A left release at 50,60 gives "release L - 50 60".
    void Note(const char* what, QMouseEvent* e) {
        const auto name = [](Qt::MouseButtons b) {
            std::string s;
            if (b & Qt::LeftButton) s += "L";
            if (b & Qt::RightButton) s += "R";
            return s.empty() ? std::string("-") : s;
        };
        events.push_back(std::string(what) + " " + name(e->button()) + " " + name(e->buttons()) +
                         " " + std::to_string(e->position().toPoint().x()) + " " +
                         std::to_string(e->position().toPoint().y()));
    }
};

// Splits text at each newline without keeping it; a trailing newline adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An MDI main window with one child and its view, a modeless tool dialog of the frame, and a
// script seam whose commands go nowhere (the steps under test are not commands).
class ScriptToolStepsTest : public testing::Test {
  protected:
    // The template is registered before the dialog is created from it. The view goes into the
    // child and the child into the frame, so the frame has an active view. The dialog is created
    // on the frame but not shown; tests that need it shown call ShowWindow.
    void SetUp() override {
        testing_support::GuiTestApp();
        RegisterDialogTemplates({&kTool});
        frame_ = std::make_unique<CMDIFrameWnd>();
        AfxSetMainWnd(frame_.get());
        child_ = new CMDIChildWnd;
        view_ = new MouseView;
        child_->SetView(view_);
        frame_->AddChild(child_);
        frame_->resize(400, 300);
        dialog_ = new ToolDlg(frame_.get());
        dialog_->Create();
    }
    // Uninstalls the seam before destroying it, then clears the main window before the frame is
    // destroyed, along with the windows parented on it.
    void TearDown() override {
        platform::SetSeam(nullptr);
        seam_.reset();
        AfxSetMainWnd(nullptr);
        frame_.reset();
    }

    // Commands go to a handler that does nothing, since only the tool and view steps are under
    // test. Events are pumped for at most 1000 rounds, and the test fails if any step is still
    // left.
    void Run(std::string_view scriptText) {
        AnswerScript script;
        script.Parse(scriptText);
        seam_ = std::make_unique<ScriptSeam>(std::move(script), "transcript.txt");
        platform::SetSeam(seam_.get());
        seam_->SetCommandHandler([](int) {});
        for (int i = 0; i < 1000 && !seam_->Script().Empty(); ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(seam_->Script().Empty());
    }
    std::vector<std::string> TranscriptLines() {
        return Lines(testing_support::ReadFileText("transcript.txt"));
    }

    std::unique_ptr<CMDIFrameWnd> frame_;
    CMDIChildWnd* child_ = nullptr;
    MouseView* view_ = nullptr;
    ToolDlg* dialog_ = nullptr;  // a child of the frame
    std::unique_ptr<ScriptSeam> seam_;
};

// Keywords match in any case: set fires the change with 2.5, press 1402 clicks Apply, and press
// cancel reaches OnCancel. The transcript writes the button as CANCEL.
TEST_F(ScriptToolStepsTest, AShownDialogHasItsControlSetAndItsButtonsPressed) {
    dialog_->ShowWindow(SW_SHOW);
    Run("dialog 140 set 1401 2.5\nDIALOG 140 PRESS 1402\ndialog 140 press cancel\n");
    EXPECT_EQ(dialog_->events, (std::vector<std::string>{"width 2.5", "apply", "cancel"}));
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "dialog-control 140 set 1401 2.5",
                                     "dialog-control 140 press 1402",
                                     "dialog-control 140 press CANCEL",
                                 }));
}

// With dialog 140 hidden and no dialog 141 at all, every step is only noted as finding no shown
// dialog. Button 1 is written as OK.
TEST_F(ScriptToolStepsTest, AHiddenDialogIsNotWorkedAndTheTranscriptSaysSo) {
    Run("dialog 140 press 1402\ndialog 140 set 1401 3\ndialog 141 press 1\n");
    EXPECT_TRUE(dialog_->events.empty());
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "dialog-control 140 press 1402 -> no shown dialog",
                                     "dialog-control 140 set 1401 3 -> no shown dialog",
                                     "dialog-control 141 press OK -> no shown dialog",
                                 }));
}

// The press on the disabled 1403 and the set on the unknown 1499 are each transcribed and then
// noted with their script line. Neither stops the script, so the final Apply press still runs.
TEST_F(ScriptToolStepsTest, ADisabledOrMissingControlIsNamedAndTheNextStepStillRuns) {
    dialog_->ShowWindow(SW_SHOW);
    Run("dialog 140 press 1403\ndialog 140 set 1499 x\ndialog 140 press 1402\n");
    EXPECT_EQ(dialog_->events, std::vector<std::string>{"apply"});
    EXPECT_EQ(TranscriptLines(),
              (std::vector<std::string>{
                  "dialog-control 140 press 1403",
                  "script line 1 \"dialog 140 press 1403\": dialog 140 has no such enabled button",
                  "dialog-control 140 set 1499 x",
                  "script line 2 \"dialog 140 set 1499 x\": dialog 140 has no such control or "
                  "value",
                  "dialog-control 140 press 1402",
              }));
}

// Five steps give six events because rpress sends a right press and then its release at the same
// point. The buttonless last move reaches the view only because it tracks the mouse.
TEST_F(ScriptToolStepsTest, TheMouseReachesTheActiveViewAsQtEvents) {
    Run("view press 10 20\nview move 30 40\nview release 50 60\nview move 5 6\n"
        "VIEW RPRESS 70 80\n");
    EXPECT_EQ(view_->events, (std::vector<std::string>{
                                 "press L L 10 20",
                                 "move - L 30 40",
                                 "release L - 50 60",
                                 "move - - 5 6",
                                 "press R R 70 80",
                                 "release R - 70 80",
                             }));
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "view press 10 20",
                                     "view move 30 40",
                                     "view release 50 60",
                                     "view move 5 6",
                                     "view rpress 70 80",
                                 }));
}

// Closing the only child and flushing deferred deletes leaves the frame with no active MDI child,
// so view steps are only noted.
TEST_F(ScriptToolStepsTest, WithoutAnActiveViewTheMouseGoesNowhereAndTheTranscriptSaysSo) {
    child_->close();  // deletes the child and its view
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame_->MDIGetActive(), nullptr);
    Run("view press 10 20\nview rpress 1 2\n");
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "view press 10 20 -> no active view",
                                     "view rpress 1 2 -> no active view",
                                 }));
}

// Builds the seam by hand so the handler can count events at each command. Command 7 sees none,
// and command 8 sees two (the Apply click and the single view press), so the tool steps ran
// between them in script order.
TEST_F(ScriptToolStepsTest, StepsRunInOrderWithTheCommands) {
    dialog_->ShowWindow(SW_SHOW);
    AnswerScript script;
    script.Parse("command 7\ndialog 140 press 1402\nview press 1 1\ncommand 8\n");
    seam_ = std::make_unique<ScriptSeam>(std::move(script), "transcript.txt");
    platform::SetSeam(seam_.get());
    std::vector<std::string> ran;
    seam_->SetCommandHandler([&](int id) {
        ran.push_back("command " + std::to_string(id) + " after " +
                      std::to_string(dialog_->events.size() + view_->events.size()));
    });
    for (int i = 0; i < 1000 && !seam_->Script().Empty(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"command 7 after 0", "command 8 after 2"}));
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "command 7",
                                     "dialog-control 140 press 1402",
                                     "view press 1 1",
                                     "command 8",
                                 }));
}

// `name` names the test case, `line` is the whole script, and `problem` is the message expected
// after the quoted line.
struct MalformedCase {
    const char* name;
    const char* line;
    const char* problem;
};

class MalformedToolStepTest : public ScriptToolStepsTest,
                              public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedToolStepTest, IsNamedInTheTranscriptAndDoesNothing) {
    dialog_->ShowWindow(SW_SHOW);
    Run(GetParam().line);
    EXPECT_TRUE(dialog_->events.empty());
    EXPECT_TRUE(view_->events.empty());
    EXPECT_EQ(TranscriptLines(),
              std::vector<std::string>{std::string("script line 1 \"") + GetParam().line +
                                       "\": " + GetParam().problem});
}

// The expected messages quote the accepted forms of dialog and view steps.
constexpr const char* kNotDialog =
    "not \"dialog <id> press <control>\" or \"dialog <id> set <control> <text>\"";
constexpr const char* kNotView = "not \"view press|move|release|rpress <x> <y>\"";

// Covers a missing dialog id, an unknown action, a press naming no button, a set without a
// control, an unknown view action, a missing y, non-numbers and a coordinate of 40000 that is out
// of range.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedToolStepTest,
    testing::Values(MalformedCase{"DialogWithoutId", "dialog press 1402", kNotDialog},
                    MalformedCase{"DialogUnknownAction", "dialog 140 click 1402", kNotDialog},
                    MalformedCase{"DialogPressNoButton", "dialog 140 press maybe", kNotDialog},
                    MalformedCase{"DialogSetWithoutControl", "dialog 140 set", kNotDialog},
                    MalformedCase{"ViewUnknownAction", "view drag 1 2", kNotView},
                    MalformedCase{"ViewMissingY", "view press 1", kNotView},
                    MalformedCase{"ViewNotANumber", "view move a b", kNotView},
                    MalformedCase{"ViewOutOfRange", "view press 40000 1", kNotView}),
    testing_support::CaseName());

}  // namespace
