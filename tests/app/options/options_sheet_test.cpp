// The Options sheet run through the modal seam as the view's command runs it: its tabs, the page
// it opens on, the drawing context lent to the pages while it is open, the global pointer that
// must not outlive it, and changes kept by Cancel.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "app/options/options_page_points.h"
#include "app/options/options_page_streets.h"
#include "tests/app/options/options_fixture.h"

namespace {

using testing_support::OptionsSheetTest;

// The state is captured inside the run and checked after it ends, so one test covers both the open
// sheet and its close with Cancel. The global pointer goes from the sheet to null, and timer work
// goes from 0 back to 1.
TEST_F(OptionsSheetTest, OpensOnPointsWithSixTabsInOrderAndLendsItsContextWhileOpen) {
    std::vector<std::string> captions;
    int active = -1;
    bool pointerWhileOpen = false;
    // Starts true and is ANDed over all kPageCount pages, so one page without the context makes it
    // false.
    bool contextWhileOpen = true;
    int timerWhileOpen = -1;
    Run(
        [&](COptionsPropertySheet& sheet) {
            captions = testing_support::TabCaptions(sheet);
            active = sheet.GetActiveIndex();
            pointerWhileOpen = g_OptionsSheet == &sheet;
            for (int i = 0; i < COptionsPropertySheet::kPageCount; ++i) {
                contextWhileOpen = contextWhileOpen && sheet.Page(i)->HasDrawingContext();
            }
            timerWhileOpen = g_TimerWorkEnabled;
        },
        platform::IDCANCEL);
    EXPECT_EQ(captions, (std::vector<std::string>{"Points", "Streets/Lines", "Boundaries",
                                                  "Highway Signs", "Other Features", "Misc."}));
    EXPECT_EQ(active, 0);
    EXPECT_TRUE(pointerWhileOpen);
    EXPECT_TRUE(contextWhileOpen);
    EXPECT_EQ(timerWhileOpen, 0);
    EXPECT_EQ(g_TimerWorkEnabled, 1);
    EXPECT_EQ(g_OptionsSheet, nullptr);
    // Only the sheet's own dialog is recorded, so no page opened another.
    EXPECT_EQ(seam_.DialogIds(), std::vector<int>{124});
}

TEST_F(OptionsSheetTest, OnlyTheTabsShownAreInitialised) {
    std::vector<bool> initialised;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Boundaries");
        for (int i = 0; i < COptionsPropertySheet::kPageCount; ++i) {
            initialised.push_back(sheet.Page(i)->Initialised());
        }
    });
    // Points is initialised as the page the sheet opens on, and Boundaries because it was shown.
    // The unvisited pages are not.
    EXPECT_EQ(initialised, (std::vector<bool>{true, false, true, false, false, false}));
}

// The line samples draw only with the drawing context the sheet lends its pages.
TEST_F(OptionsSheetTest, TheLineSamplesDrawThroughTheSheetsContext) {
    // Starts at -1 so the check fails if the lambda stops before counting. Any pixel that is not
    // pure white counts as ink.
    int inked = -1;
    bool lent = false;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        auto* sample = dynamic_cast<CLineStyleButton*>(
            sheet.Page(1)->GetDlgItem(COptionsLine::kLineSample[0]));
        ASSERT_NE(sample, nullptr);
        lent = sample->HasDrawingContext();
        const QImage picture = sample->Render();
        inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                inked += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
    });
    EXPECT_TRUE(lent);
    EXPECT_GT(inked, 0);
}

struct EndCase {
    const char* name;
    int end;
};

class OptionsSheetEndTest : public OptionsSheetTest, public testing::WithParamInterface<EndCase> {};

TEST_P(OptionsSheetEndTest, AChangeIsSavedHoweverTheSheetEnds) {
    using testing_support::kPointSymbolsAt;
    using testing_support::kSymbolOnAt;
    // Unticking type 0's symbol must reach the saved file with both OK and Cancel. The size check
    // guards the offsets read below, and type 1 staying on shows that only type 0 changed.
    Run(
        [](COptionsPropertySheet& sheet) {
            EXPECT_EQ(sheet.SetControlText(COptionsPoints::kTokenOn[0], "0"), 1);
        },
        GetParam().end);
    const testing_support::ByteReader saved = SavedProject();
    ASSERT_EQ(saved.Size(), testing_support::kProjectFileSize);
    EXPECT_EQ(saved.U8(kPointSymbolsAt + kSymbolOnAt), 0);
    EXPECT_EQ(saved.U8(kPointSymbolsAt + testing_support::kSymbolSize + kSymbolOnAt), 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, OptionsSheetEndTest,
                         testing::Values(EndCase{"Ok", platform::IDOK},
                                         EndCase{"Cancel", platform::IDCANCEL}),
                         testing_support::CaseName());

}  // namespace
