// The Options sheet run through the modal seam as the view's command runs it: its tabs, the page
// it opens on, the drawing context lent to the pages while it is open, the global pointer that
// must not outlive it, and changes kept by Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options_page_points.h"
#include "tests/app/options_fixture.h"

namespace {

using testing_support::OptionsSheetTest;

TEST_F(OptionsSheetTest, OpensOnPointsWithSixTabsInOrderAndLendsItsContextWhileOpen) {
    std::vector<std::string> captions;
    int active = -1;
    bool pointerWhileOpen = false;
    // This starts true and is ANDed over every page, so a single page without a context makes it
    // false.
    bool contextWhileOpen = true;
    // The timer value starts at -1, so the 0 it expects has to be written while the sheet is open.
    int timerWhileOpen = -1;
    Run(
        [&](COptionsPropertySheet& sheet) {
            captions = testing_support::TabCaptions(sheet);
            active = sheet.GetActiveIndex();
            // The global pointer names the sheet only while it is open; it is null again
            // afterwards.
            pointerWhileOpen = g_OptionsSheet == &sheet;
            for (int i = 0; i < COptionsPropertySheet::kPageCount; ++i) {
                contextWhileOpen = contextWhileOpen && sheet.Page(i)->HasDrawingContext();
            }
            // Timer work is switched off while the sheet is open and back to 1 once it ends.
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
    // Exactly one modal dialog is opened, with id 124.
    EXPECT_EQ(seam_.DialogIds(), std::vector<int>{124});
}

// The sheet opens on Points (index 0) and Boundaries (index 2) is then shown; the other four pages
// are never initialised.
TEST_F(OptionsSheetTest, OnlyTheTabsShownAreInitialised) {
    std::vector<bool> initialised;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Boundaries");
        for (int i = 0; i < COptionsPropertySheet::kPageCount; ++i) {
            initialised.push_back(sheet.Page(i)->Initialised());
        }
    });
    EXPECT_EQ(initialised, (std::vector<bool>{true, false, true, false, false, false}));
}

// end is the button code that closes the sheet.
struct EndCase {
    const char* name;
    int end;
};

class OptionsSheetEndTest : public OptionsSheetTest, public testing::WithParamInterface<EndCase> {};

TEST_P(OptionsSheetEndTest, AChangeIsSavedHoweverTheSheetEnds) {
    using testing_support::kPointSymbolsAt;
    using testing_support::kSymbolOnAt;
    Run(
        [](COptionsPropertySheet& sheet) {
            // Point symbol 0 is switched off through its On check.
            EXPECT_EQ(sheet.SetControlText(COptionsPoints::kTokenOn[0], "0"), 1);
        },
        GetParam().end);
    const testing_support::ByteReader saved = SavedProject();
    // The saved file must keep its full size, so the offsets below are read from the right layout.
    ASSERT_EQ(saved.Size(), testing_support::kProjectFileSize);
    EXPECT_EQ(saved.U8(kPointSymbolsAt + kSymbolOnAt), 0);
    // Symbol 1, which was not touched, stays on, so only the edited symbol changes.
    EXPECT_EQ(saved.U8(kPointSymbolsAt + testing_support::kSymbolSize + kSymbolOnAt), 1);
}

// Both Ok and Cancel are expected to keep the change.
INSTANTIATE_TEST_SUITE_P(Ends, OptionsSheetEndTest,
                         testing::Values(EndCase{"Ok", platform::IDOK},
                                         EndCase{"Cancel", platform::IDCANCEL}),
                         testing_support::CaseName());

}  // namespace
