// The program's own text window: a report file shown read-only in a fixed font, as a window of
// its own that blocks nothing and that no dialog of the main window blocks, with Copy and Close,
// and worked by an answer script as a shown tool dialog.
#include "platform/gui/text_file_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/frame.h"
#include "platform/gui/script_seam.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using platform::gui::CTextFileWnd;
using platform::gui::ShowTextFileWindow;
using platform::gui::TextFileWindow;

// A report as the report file holds it: CR LF lines, tabs, a Windows-1252 letter (0xE9, e acute).
const std::string kReport =
    "\t --- Map Data for \"oak\" ---\r\n"
    " \r\n"
    "\t Description: Caf\xE9 district\r\n"
    "\t Type               Lines   Address blocks\r\n";
// kShown is kReport with each CR LF turned into LF and nothing else changed: the tabs, the lone
// blank of the second line and the 0xE9 byte stay as they are, so the window's Text() and the
// seam's record are compared byte for byte with it.
const std::string kShown =
    "\t --- Map Data for \"oak\" ---\n"
    " \n"
    "\t Description: Caf\xE9 district\n"
    "\t Type               Lines   Address blocks\n";

// Writes the report into a "start" folder of the current directory, creating the folder if it is
// not there, and returns the absolute path, so ShowTextFileWindow gets a full path while the
// window title is checked as the bare file name.
std::string WriteReport(const std::string& name, const std::string& text) {
    fs::create_directories("start");
    const std::string path = fs::absolute("start/" + name).string();
    testing_support::WriteFileText(path, text);
    return path;
}

// Finds the text widget as a QPlainTextEdit child of the window; a null window gives null instead
// of being dereferenced.
QPlainTextEdit* TextOf(CTextFileWnd* window) {
    return window ? window->findChild<QPlainTextEdit*>() : nullptr;
}

class TextFileWindowTest : public testing::Test {
  protected:
    // The test application must exist before any widget is made, and the frame is set as the main
    // window because the text window goes with it, which TearDown checks.
    void SetUp() override {
        testing_support::GuiTestApp();
        frame_ = std::make_unique<platform::gui::CFrameWnd>();
        platform::gui::AfxSetMainWnd(frame_.get());
    }
    // The order matters: the main window is unset and the frame destroyed first, and only then
    // must TextFileWindow() give null, proving the one text window does not outlive the main
    // window.
    void TearDown() override {
        platform::gui::AfxSetMainWnd(nullptr);
        frame_.reset();
        EXPECT_EQ(TextFileWindow(), nullptr) << "the window goes with the main window";
    }

    std::unique_ptr<platform::gui::CFrameWnd> frame_;
};

TEST_F(TextFileWindowTest, AReportIsShownReadOnlyInAFixedFontUnderItsFileName) {
    testing_support::RecordingSeam seam;
    ShowTextFileWindow(WriteReport("VX000001.TMP", kReport));

    CTextFileWnd* window = TextFileWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), nullptr) << "a window of its own, as a viewer's is";
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing waits for it";
    EXPECT_EQ(window->windowTitle(), QString("VX000001.TMP"));
    EXPECT_EQ(window->Text(), kShown);

    QPlainTextEdit* text = TextOf(window);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch())
        << QFontInfo(text->font()).family().toStdString();
    // Tab stops are eight blanks of the fixed font, so tab-indented columns of a report line up; a
    // blank 7.5 pixels wide, for example, gives a stop every 60 pixels.
    EXPECT_DOUBLE_EQ(text->tabStopDistance(),
                     8 * QFontMetricsF(text->font()).horizontalAdvance(QChar(' ')));
    // Room for a report's lines: wider than high, and it can be made larger.
    EXPECT_GT(window->width(), window->height());
    EXPECT_GT(window->maximumWidth(), window->width());

    // The recording seam notes each text window shown, with 30800 as its id, the same id the
    // answer script of a later test addresses.
    ASSERT_EQ(seam.TextWindows().size(), 1u);
    EXPECT_EQ(seam.TextWindows()[0].id, 30800);
    EXPECT_EQ(seam.TextWindows()[0].caption, "VX000001.TMP");
    EXPECT_EQ(seam.TextWindows()[0].text, kShown);
}

TEST_F(TextFileWindowTest, AnotherFileReplacesTheTextOfTheOneWindowAlsoAfterItWasClosed) {
    testing_support::RecordingSeam seam;
    ShowTextFileWindow(WriteReport("VX000001.TMP", kReport));
    CTextFileWnd* first = TextFileWindow();
    ASSERT_NE(first, nullptr);
    // PressButton gives 1 for a button the window has; Cancel hides the window and marks it ended
    // but keeps the object, so the next show below reuses it, makes it visible again and clears
    // the ended mark.
    EXPECT_EQ(first->PressButton(platform::IDCANCEL), 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->IsEnded(), 1);

    ShowTextFileWindow(WriteReport("help.txt", "Zoom and Scroll\r\nUse the Zoom tool.\r\n"));
    EXPECT_EQ(TextFileWindow(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->IsEnded(), 0);
    EXPECT_EQ(first->windowTitle(), QString("help.txt"));
    EXPECT_EQ(first->Text(), "Zoom and Scroll\nUse the Zoom tool.\n");
    // Each show adds one entry to the seam, also when the window is reused.
    ASSERT_EQ(seam.TextWindows().size(), 2u);
    EXPECT_EQ(seam.TextWindows()[1].caption, "help.txt");
}

TEST_F(TextFileWindowTest, CopyTakesTheSelectionOrElseTheWholeText) {
    testing_support::RecordingSeam seam;
    ShowTextFileWindow(WriteReport("VX000001.TMP", "first line\r\nsecond line\r\nthird\r\n"));
    CTextFileWnd* window = TextFileWindow();
    ASSERT_NE(window, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard is cleared first so stale content cannot pass; with no selection Copy takes
    // the whole shown text with LF line ends.
    EXPECT_EQ(window->PressButton(CTextFileWnd::kCopy), 1);
    EXPECT_EQ(clipboard->text(), QString("first line\nsecond line\nthird\n"));

    // "line" of the first line up to "second" of the next.
    QPlainTextEdit* text = TextOf(window);
    QTextCursor cursor(text->document());
    // Positions count characters of the document: "first line\n" puts "line" at 6 to 9 and the
    // break at 10, then "second" runs from 11 to 16, so selecting 6 up to 17 copies
    // "line\nsecond".
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    EXPECT_EQ(window->PressButton(CTextFileWnd::kCopy), 1);
    EXPECT_EQ(clipboard->text(), QString("line\nsecond"));
    EXPECT_TRUE(window->isVisible()) << "Copy leaves the window open";
    // PressButton gives 0 for an id the window has no button for, and does nothing.
    EXPECT_EQ(window->PressButton(platform::IDOK), 0) << "no such button";
}

TEST_F(TextFileWindowTest, AnAnswerScriptCopiesAndClosesItAsAShownToolDialog) {
    platform::gui::AnswerScript script;
    script.Parse(
        "dialog 30800 press 57634\n"
        "dialog 30800 press CANCEL\n"
        "dialog 30800 press CANCEL\n");
    // The script seam writes a transcript and is set before the window shows, so the show itself
    // is the first transcript entry; the third CANCEL finds the window already hidden and is
    // written as having no shown dialog.
    platform::gui::ScriptSeam seam(std::move(script), "transcript.txt");
    platform::SetSeam(&seam);
    QGuiApplication::clipboard()->clear();
    ShowTextFileWindow(WriteReport("VX000001.TMP", "Total points searched: 4\r\n"));
    seam.SetCommandHandler([](int) {});
    // The script is worked off through the event loop until every line is used or 1000 passes have
    // run; one more pass runs any event still pending.
    for (int i = 0; i < 1000 && !seam.Script().Empty(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The seam is a local, so it is unset before the checks and before it goes out of scope.
    platform::SetSeam(nullptr);

    EXPECT_TRUE(seam.Script().Empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Total points searched: 4\n"));
    ASSERT_NE(TextFileWindow(), nullptr);
    EXPECT_FALSE(TextFileWindow()->isVisible());
    // The shown text's line break is written as a backslash and n, so each transcript entry stays
    // on one line.
    EXPECT_EQ(testing_support::ReadFileText("transcript.txt"),
              "text-window 30800 [VX000001.TMP] Total points searched: 4\\n\n"
              "dialog-control 30800 press 57634\n"
              "dialog-control 30800 press CANCEL\n"
              "dialog-control 30800 press CANCEL -> no shown dialog\n");
}

// A dialog of the main window run modally (a pick list offered again after a help topic, the
// Travel Route dialog over its report): the report stays readable and scrollable beside it, as
// a viewer program's window would be.
class ShownDialog : public platform::gui::CModalWnd {
  public:
    using CModalWnd::CModalWnd;
    // A modal window whose OpenHidden only starts the run and whose controls do nothing, so the
    // test sees only what running modally does to the text window.
    int DialogId() const override { return 1; }
    void OpenHidden() override { StartRun(); }
    int SetControlText(int, std::string_view) override { return 0; }
    int PressButton(int) override { return 0; }
};

// Notes the WindowBlocked events Qt sends a window that a modal dialog keeps from its input.
class BlockedEvents : public QObject {
  public:
    int count = 0;
    // Counts WindowBlocked events and returns false, so every event still reaches the window.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowBlocked;
        return false;
    }
};

TEST_F(TextFileWindowTest, ADialogRunModallyOverTheMainWindowLeavesItUsable) {
    testing_support::RecordingSeam seam;
    // The main window is shown so the dialog has a visible parent to be modal over.
    frame_->GetWidget()->show();
    ShowTextFileWindow(WriteReport("VX000001.TMP", kReport));
    CTextFileWnd* window = TextFileWindow();
    ASSERT_NE(window, nullptr);
    BlockedEvents blocked;
    window->installEventFilter(&blocked);

    ShownDialog dialog(frame_->GetWidget());
    bool ran = false;
    // The timer fires inside RunShown's own event loop: it records whether the dialog is then
    // modal and the active modal widget, and ends it with IDOK, which RunShown returns.
    QTimer::singleShot(0, &dialog, [&] {
        ran = dialog.isModal() && QApplication::activeModalWidget() == &dialog;
        dialog.EndDialog(platform::IDOK);
    });
    EXPECT_EQ(dialog.RunShown(), platform::IDOK);
    // The filter is removed before the local goes away, since the text window lives on until
    // TearDown.
    window->removeEventFilter(&blocked);
    EXPECT_TRUE(ran) << "the dialog ran modally";
    EXPECT_EQ(blocked.count, 0) << "the text window was blocked by the dialog";
}

TEST_F(TextFileWindowTest, AFileThatCannotBeReadIsToldAndNothingShows) {
    testing_support::RecordingSeam seam;
    // The file is never written, so reading it fails: one box names the path, no window is made
    // and none is recorded.
    const std::string missing = fs::absolute("start/VX000009.TMP").string();
    ShowTextFileWindow(missing);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't open file: " + missing});
    EXPECT_EQ(TextFileWindow(), nullptr);
    EXPECT_TRUE(seam.TextWindows().empty());
}

class TextFileWindowSpecialTest
    : public TextFileWindowTest,
      public testing::WithParamInterface<testing_support::SpecialKindCase> {};

// Each kind of name that is not a regular file is refused with the box text NotRegularBox gives
// for the path, and no window is made.
TEST_P(TextFileWindowSpecialTest, ANameThatIsNoRegularFileIsRefusedAndNothingRead) {
    testing_support::RecordingSeam seam;
    const std::string path = fs::absolute("special").string();
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, path));
    ShowTextFileWindow(path);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{testing_support::NotRegularBox(path)});
    EXPECT_EQ(TextFileWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Special, TextFileWindowSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

}  // namespace
