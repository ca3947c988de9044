// The print preview window: its pages, its row of buttons and its run through an answer script
// by the framework's ids.
#include "platform/gui/print_preview.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/printing.h"
#include "platform/gui/script_seam.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"

namespace {

using platform::gui::CPrintPreviewWnd;

// Draws `pages` pages, each with its number, and counts the drawings.
class PreviewTest : public testing::Test {
  protected:
    // The preview draws into a real QPrinter whose output is a PDF file at an absolute path in the
    // working directory.
    void SetUp() override {
        testing_support::GuiTestApp();
        platform::PrintChoice choice;
        choice.pdfFile = std::filesystem::absolute("preview.pdf").string();
        printer_ = platform::gui::MakePrinter(choice);
    }
    // Clears the global seam so that a ScriptSeam set by a test, which lives on that test's stack,
    // is not used after the test ends.
    void TearDown() override { platform::SetSeam(nullptr); }

    std::unique_ptr<CPrintPreviewWnd> MakePreview(int pages) {
        // The callback captures `this`, so the preview must not outlive the fixture. It starts a
        // new page before every page but the first, so `pages` drawings give exactly `pages`
        // pages.
        return std::make_unique<CPrintPreviewWnd>(*printer_, [this, pages](QPrinter& target) {
            ++drawings_;
            QPainter painter(&target);
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) target.newPage();
                painter.drawText(100, 100, QString::number(page));
            }
        });
    }
    static std::string Text(CPrintPreviewWnd& preview, int id) {
        return preview.GetDlgItemText(id);
    }

    std::unique_ptr<QPrinter> printer_;
    int drawings_ = 0;
};

TEST_F(PreviewTest, ThePagesAreBrowsedOneOrTwoAtATimeAndZoomedInSteps) {
    auto preview = MakePreview(3);
    preview->OpenHidden();
    // Opening draws the whole document once, and the page count comes from that one drawing.
    EXPECT_EQ(drawings_, 1);
    EXPECT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(preview->CurrentPage(), 1);
    // PressButton returns 1 when the press changes something and 0 when the button has nothing to
    // do.
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kPrev), 0) << "no page before the first";
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNext), 1);
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNext), 1);
    EXPECT_EQ(preview->CurrentPage(), 3);
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNext), 0) << "no page after the last";
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kPrev), 1);
    EXPECT_EQ(preview->CurrentPage(), 2);

    // The button names the mode it switches to: in one-page mode it reads "&Two Page", and after
    // the switch it reads "&One Page".
    EXPECT_EQ(Text(*preview, CPrintPreviewWnd::kNumPage), "&Two Page");
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNumPage), 1);
    EXPECT_TRUE(preview->TwoPages());
    EXPECT_EQ(Text(*preview, CPrintPreviewWnd::kNumPage), "&One Page");
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNumPage), 1);
    EXPECT_FALSE(preview->TwoPages());

    // Zoom runs in steps from 0, the whole page, up to 2. Two-page mode is refused once zoomed in.
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kZoomOut), 0) << "the whole page is the least";
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kZoomIn), 1);
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kNumPage), 0) << "two pages only whole";
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kZoomIn), 1);
    EXPECT_EQ(preview->ZoomStep(), 2);
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kZoomIn), 0) << "four times is the most";
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kZoomOut), 1);
    EXPECT_EQ(preview->ZoomStep(), 1);
    EXPECT_FALSE(preview->IsEnded());

    // Closing ends the preview with IDCANCEL rather than the button's own id.
    EXPECT_EQ(preview->PressButton(CPrintPreviewWnd::kClose), 1);
    EXPECT_TRUE(preview->IsEnded());
    EXPECT_EQ(preview->EndCode(), platform::IDCANCEL);
}

// With one page, Next, Prev and the two-page switch are all refused, and IDCANCEL closes it as Esc
// does.
TEST_F(PreviewTest, APreviewOfOnePageHasNoOtherPageToShow) {
    auto preview = MakePreview(1);
    preview->OpenHidden();
    EXPECT_EQ(preview->PageCount(), 1);
    for (int id : {CPrintPreviewWnd::kNext, CPrintPreviewWnd::kPrev, CPrintPreviewWnd::kNumPage}) {
        EXPECT_EQ(preview->PressButton(id), 0) << id;
    }
    EXPECT_EQ(preview->PressButton(platform::IDCANCEL), 1) << "Esc closes it";
    EXPECT_EQ(preview->EndCode(), platform::IDCANCEL);
}

// An answer script presses its buttons by the framework's ids; Print ends it with its own id,
// for the caller to print.
TEST_F(PreviewTest, AnAnswerScriptPressesItsButtons) {
    platform::gui::AnswerScript script;
    // The script answers the dialog that DoModal runs, and the seam writes its transcript to a
    // file.
    script.Parse("press 58114\npress 58117\npress 58116\n");
    platform::gui::ScriptSeam seam(std::move(script), "transcript.txt");
    platform::SetSeam(&seam);
    auto preview = MakePreview(2);
    // After the three presses the preview is on page 2 at zoom step 1, and DoModal returns kPrint.
    EXPECT_EQ(preview->DoModal(), CPrintPreviewWnd::kPrint);
    EXPECT_EQ(preview->CurrentPage(), 2);
    EXPECT_EQ(preview->ZoomStep(), 1);
    std::vector<std::string> lines;
    std::istringstream in(testing_support::ReadFileText("transcript.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The transcript records only the opening and the end of the dialog, not each press.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"dialog 30721 Print Preview", "dialog-end 30721 58116"}));
}

}  // namespace
