/*
 * Tests the answer-script seam. Each test parses a script into an AnswerScript and hands it to a
 * ScriptSeam that writes transcript.txt. It installs that seam as the global one, then drives
 * boxes, modal dialogs, common dialogs, popups, polls or scripted commands and compares the
 * transcript lines. Boxes and dialogs take the script's steps in order as they ask. A missing or
 * unfitting step gives a default answer and a note naming the step's script line. Command steps
 * run from the event loop, so the tests that use them pump events until the script is used up.
 */
#include "platform/gui/script_seam.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/gui/dialog.h"
#include "platform/gui/transcript.h"
#include "platform/messages.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"

namespace {

using platform::gui::AnswerScript;
using platform::gui::ScriptSeam;

// Splits text at each newline, dropping the newline; a trailing newline adds no empty entry, so
// "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A dialog with an edit control 1001, a check box 1002 and the buttons OK (1), Cancel (2)
// and 1003, which does not end the dialog.
class FakeDialog : public platform::ModalDialog {
  public:
    int DialogId() const override { return 120; }
    std::string DialogCaption() const override { return "Find Street"; }
    int RunShown() override { return platform::IDCANCEL; }
    void OpenHidden() override { opened = true; }
    // Accepts text only for 1001 and 1002 and returns 0 for any other id, which is how a `set` on
    // 1009 ends up noted as no such control or value.
    int SetControlText(int id, std::string_view text) override {
        if (id != 1001 && id != 1002) return 0;
        controls[id] = std::string(text);
        return 1;
    }
    // 1003 only counts a press in `applied` and leaves the dialog open; OK and Cancel end it with
    // their own id as the code; any other id returns 0.
    int PressButton(int id) override {
        if (id == 1003) {
            ++applied;
            return 1;
        }
        if (id != platform::IDOK && id != platform::IDCANCEL) return 0;
        End(id);
        return 1;
    }
    // The transcript's "dialog-end 120 <code>" is expected to carry `code`: 1 after OK, 2 after
    // Cancel.
    int IsEnded() const override { return ended; }
    int EndCode() const override { return code; }
    void End(int c) override {
        ended = 1;
        code = c;
    }
    // A control that was never set gives nullopt, which the read test expects to be noted as no
    // such control.
    std::optional<std::string> ReadControlText(int id) const override {
        const auto it = controls.find(id);
        if (it == controls.end()) return std::nullopt;
        return it->second;
    }

    // `opened` records a hidden open by the seam, `applied` counts presses of 1003, and `controls`
    // keeps the text set per control id.
    bool opened = false;
    int ended = 0;
    int code = 0;
    int applied = 0;
    std::map<int, std::string> controls;
};

class ScriptSeamTest : public testing::Test {
  protected:
    // Makes sure the shared test application exists first, since the seam's steps run on its event
    // loop.
    void SetUp() override { testing_support::GuiTestApp(); }
    // Uninstalls the global seam before the fixture destroys `seam_`, so nothing is left pointing
    // at a destroyed seam.
    void TearDown() override { platform::SetSeam(nullptr); }

    // The script is moved into the seam, so emptiness is checked through `seam_->Script()`. The
    // seam is returned so a test can attach a command handler before pumping events.
    ScriptSeam& Start(std::string_view scriptText) {
        AnswerScript script;
        script.Parse(scriptText);
        seam_ = std::make_unique<ScriptSeam>(std::move(script), "transcript.txt");
        platform::SetSeam(seam_.get());
        return *seam_;
    }
    // Reads the file again on each call, so it shows everything written up to that moment.
    std::vector<std::string> TranscriptLines() {
        return Lines(testing_support::ReadFileText("transcript.txt"));
    }
    // Runs the event loop until the script is used up (or a generous number of rounds, as a
    // `wait` step needs its timer to fire).
    void RunUntilScriptEnds() {
        // Stops as soon as the script is empty, or after about 5000 rounds of 1 ms.
        for (int i = 0; i < 5000 && !seam_->Script().Empty(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        // One more round runs what the last step posted.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ScriptSeam> seam_;
};

// A line break inside the text is written as a backslash and n, and a lone backslash is doubled,
// so "two\r\nlines\" becomes a single physical line ending in two backslashes.
TEST(TranscriptTest, ABackslashIsDoubledSoItIsNeverReadAsALineBreak) {
    platform::gui::Transcript transcript;
    transcript.Open("lines.txt");
    transcript.Line("file open [Open Map] Maps\\new.mp1");
    transcript.Line("two\r\nlines\\");
    EXPECT_EQ(testing_support::ReadFileText("lines.txt"),
              "file open [Open Map] Maps\\\\new.mp1\n"
              "two\\nlines\\\\\n");
}

// Each box takes the next press; YES gives 1, and the lowercase "no" still matches NO and gives 0.
// Each transcript line holds the answer, the bracketed title and the text.
TEST_F(ScriptSeamTest, BoxesTakeTheirAnswersInOrderAndAreTranscribed) {
    Start("press YES\npress no\n");
    EXPECT_EQ(AskYesNo("Save the project?"), 1);
    EXPECT_EQ(AskYesNo("Delete\r\nthe point?"), 0);
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "box YES [VX32] Save the project?",
                                     "box NO [VX32] Delete\\nthe point?",
                                 }));
}

// An empty script leaves every box unanswered: the Yes/No question gets CANCEL and returns 0, the
// information box gets OK, and each box line follows an "unanswered box" note.
TEST_F(ScriptSeamTest, ABoxWithNoAnswerLeftGetsTheDefaultAndSaysSo) {
    Start("");
    EXPECT_EQ(AskYesNo("Overwrite?"), 0);
    InfoBox("Done.");
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "unanswered box -> CANCEL",
                                     "box CANCEL [VX32] Overwrite?",
                                     "unanswered box -> OK",
                                     "box OK [VX32] Done.",
                                 }));
}

// YES is no button of an OK/Cancel box, so the step is used up with a note naming its script line.
// The box then takes its default, IDCANCEL, and the second transcript line is the box itself.
TEST_F(ScriptSeamTest, APressThatIsNoButtonOfTheBoxGivesTheDefault) {
    Start("press YES\n");
    const int answer = platform::Seam().MessageBox("Stop?", "VX32", platform::MB_OKCANCEL);
    EXPECT_EQ(answer, platform::IDCANCEL);
    const auto lines = TranscriptLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "script line 1 \"press YES\": no button of this box, default CANCEL");
}

// Sets on 1001 and 1002 leave no transcript line, and 1003 is counted while the dialog stays open.
// The set on 1009 is rejected with a note, and press OK finally ends the dialog, so DoModal
// returns IDOK.
TEST_F(ScriptSeamTest, ADialogHasItsControlsSetAndAButtonPressed) {
    Start("set 1001 Main St\nset 1002 1\npress 1003\nset 1009 x\npress OK\n");
    FakeDialog dialog;
    EXPECT_EQ(platform::Seam().DoModal(dialog), platform::IDOK);
    EXPECT_TRUE(dialog.opened);
    EXPECT_EQ(dialog.controls[1001], "Main St");
    EXPECT_EQ(dialog.controls[1002], "1");
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "dialog 120 Find Street",
                                     "script line 4 \"set 1009 x\": dialog 120 has no such control "
                                     "or value",
                                     "dialog-end 120 1",
                                 }));
}

// A read writes "read <dialog> <control> <text>"; an id with no text and a non-numeric id are each
// noted as no such control, and the script goes on to the press.
TEST_F(ScriptSeamTest, ReadWritesWhatAControlOfTheDialogShows) {
    Start("set 1001 Main St\nread 1001\nread 1009\nread x\npress OK\n");
    FakeDialog dialog;
    EXPECT_EQ(platform::Seam().DoModal(dialog), platform::IDOK);
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "dialog 120 Find Street",
                                     "read 120 1001 Main St",
                                     "script line 3 \"read 1009\": dialog 120 has no such control",
                                     "script line 4 \"read x\": dialog 120 has no such control",
                                     "dialog-end 120 1",
                                 }));
}

// The set step is used, but no button step follows, so the seam cancels the dialog. The note is
// the second transcript line and the end code is 2.
TEST_F(ScriptSeamTest, ADialogWithNoAnswerIsCancelled) {
    Start("set 1001 Elm\n");
    FakeDialog dialog;
    EXPECT_EQ(platform::Seam().DoModal(dialog), platform::IDCANCEL);
    EXPECT_EQ(TranscriptLines().back(), "dialog-end 120 2");
    EXPECT_EQ(TranscriptLines()[1], "unanswered dialog 120 -> CANCEL");
}

// One step per request, in order: file fills the name and answers IDOK, press CANCEL leaves the
// save name untouched, color and font fill their structs, and print names the PDF file. Choose 7
// fits neither of the two items, so the popup is dismissed with -1. Esc makes UserAbort return 1,
// mouse fills x, y and the event, and esc in a poll returns 0. Once the script is empty, UserAbort
// returns 0 without a note, while a poll is noted as unanswered and treated as esc.
TEST_F(ScriptSeamTest, CommonDialogsPopupsAndPollsTakeTheirSteps) {
    Start(
        "file maps/base.mp1\npress CANCEL\ncolor 0x0000FF00\nfont 14 700 1 Liberation Sans\n"
        "print out.pdf\nchoose 1\nchoose 7\nesc\nmouse 1 30 40\nesc\n");
    platform::FileDialogRequest open;
    open.title = "Open Map";
    EXPECT_EQ(platform::Seam().FileDialog(open), platform::IDOK);
    EXPECT_EQ(open.fileName, "maps/base.mp1");
    platform::FileDialogRequest save;
    save.open = 0;
    save.fileName = "keep.txt";
    EXPECT_EQ(platform::Seam().FileDialog(save), platform::IDCANCEL);
    EXPECT_EQ(save.fileName, "keep.txt");
    uint32_t colour = 0;
    EXPECT_EQ(platform::Seam().ChooseColor(colour), platform::IDOK);
    EXPECT_EQ(colour, 0x0000FF00u);
    platform::FontChoice font;
    EXPECT_EQ(platform::Seam().ChooseFont(font), platform::IDOK);
    EXPECT_EQ(font.height, 14);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.faceName, "Liberation Sans");
    platform::PrintChoice print;
    EXPECT_EQ(platform::Seam().PrintDialog(print), platform::IDOK);
    EXPECT_EQ(print.pdfFile, "out.pdf");
    EXPECT_EQ(platform::Seam().PopupChoose({"Move", "Delete"}), 1);
    EXPECT_EQ(platform::Seam().PopupChoose({"Move", "Delete"}), -1);  // 7 is no item
    EXPECT_EQ(platform::Seam().UserAbort(), 1);
    int x = 0, y = 0, event = 0;
    EXPECT_EQ(platform::Seam().PollMouse(nullptr, x, y, event), 1);
    EXPECT_EQ(event, 1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(platform::Seam().PollMouse(nullptr, x, y, event), 0);  // esc
    EXPECT_EQ(platform::Seam().UserAbort(), 0);                      // nothing left
    EXPECT_EQ(platform::Seam().PollMouse(nullptr, x, y, event), 0);  // nothing to follow: Esc
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{
                                     "file open [Open Map] maps/base.mp1",
                                     "file save [] CANCEL",
                                     "color 0x0000FF00",
                                     "font 14 700 1 Liberation Sans",
                                     "print out.pdf",
                                     "popup 1 Move|Delete",
                                     "script line 7 \"choose 7\": no item of this popup, dismissed",
                                     "popup -1 Move|Delete",
                                     "esc",
                                     "mouse 1 30 40",
                                     "esc",
                                     "unanswered mouse poll -> esc",
                                 }));
}

// The handler posts a queued call each time; the expected order shows command 11 waits until the
// call posted by command 10 has run. The wait step writes no transcript line.
TEST_F(ScriptSeamTest, CommandsRunInOrderEachAfterWhatThePreviousOnePosted) {
    ScriptSeam& seam = Start("command 10\nwait 1\ncommand 11\n");
    std::vector<std::string> ran;
    QObject context;
    seam.SetCommandHandler([&](int id) {
        ran.push_back(std::to_string(id));
        QMetaObject::invokeMethod(
            &context, [&ran, id] { ran.push_back("posted " + std::to_string(id)); },
            Qt::QueuedConnection);
    });
    RunUntilScriptEnds();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"10", "posted 10", "11", "posted 11"}));
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{"command 10", "command 11"}));
}

// A command that runs a dialog and, once it has ended, posts its work (Save Screen Picture posts
// the save of its slot): the next command runs after that work, as after every other message
// the command posted.
TEST_F(ScriptSeamTest, ACommandRunsAfterWhatThePreviousOnePostedOnceItsDialogEnded) {
    // Inside command 10 the dialog takes the press OK step, so DoModal returns IDOK and the save
    // is posted; command 11 must come only after that save.
    ScriptSeam& seam = Start("command 10\npress OK\ncommand 11\n");
    std::vector<std::string> ran;
    QObject context;
    seam.SetCommandHandler([&](int id) {
        ran.push_back(std::to_string(id));
        if (id != 10) return;
        FakeDialog dialog;
        if (platform::Seam().DoModal(dialog) != platform::IDOK) return;
        QMetaObject::invokeMethod(
            &context, [&ran] { ran.push_back("saved after the dialog"); }, Qt::QueuedConnection);
    });
    RunUntilScriptEnds();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"10", "saved after the dialog", "11"}));
}

// A dialog that names itself as it opens ("Save Screen Picture" runs the text input dialog,
// whose table says "Enter Text:"): the transcript shows the title it opened with.
TEST_F(ScriptSeamTest, ADialogIsTranscribedWithTheTitleItOpensWith) {
    // Registers template 121 so a CDialog built with that id can open; OnInitDialog renames it,
    // and the transcript must show the new title rather than the template's "Enter Text:".
    static const platform::gui::DialogTemplate kTextInput{
        121, "Enter Text:", 100, 40, {{platform::gui::ControlKind::Edit, 1001, 5, 5, 90, 12}}};
    platform::gui::RegisterDialogTemplates({&kTextInput});
    class TitledDialog : public platform::gui::CDialog {
      public:
        TitledDialog() : CDialog(121) {}
        bool OnInitDialog() override {
            SetWindowText("Save Screen Picture");
            return true;
        }
    };
    Start("press CANCEL\n");
    TitledDialog dialog;
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(TranscriptLines(),
              (std::vector<std::string>{"dialog 121 Save Screen Picture", "dialog-end 121 2"}));
}

// The second function decides whether a command is enabled. Command 5 is refused, so the handler
// never sees it and the transcript marks it disabled, while 6 runs.
TEST_F(ScriptSeamTest, ACommandThatIsDisabledIsNotRunAndTheTranscriptSaysSo) {
    ScriptSeam& seam = Start("command 5\ncommand 6\n");
    std::vector<int> ran;
    seam.SetCommandHandler([&](int id) { ran.push_back(id); }, [](int id) { return id != 5; });
    RunUntilScriptEnds();
    EXPECT_EQ(ran, std::vector<int>{6});
    EXPECT_EQ(TranscriptLines(), (std::vector<std::string>{"command 5 disabled", "command 6"}));
}

// Calling UserAbort directly, as a long handler's Esc poll would, returns 0 and must leave the
// pending command alone; only the event loop pumped afterwards runs it.
TEST_F(ScriptSeamTest, ACommandIsNeverRunInsideALongHandlersEscPoll) {
    ScriptSeam& seam = Start("command 5\n");
    std::vector<int> ran;
    seam.SetCommandHandler([&](int id) { ran.push_back(id); });
    EXPECT_EQ(seam.UserAbort(), 0);  // the pump holds the command back
    EXPECT_TRUE(ran.empty());
    RunUntilScriptEnds();
    EXPECT_EQ(ran, std::vector<int>{5});
}

}  // namespace
