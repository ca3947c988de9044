/*
 * Tests the pick list: a CPickListDlg collects items, and Choose shows them in a PickListWindow
 * and copies the picked item back to the caller. Each case starts from four items, two of which
 * share the text "Oak St". AnswerWith registers a seam callback that plays the user: it reads the
 * caption and the rows of list control 1290, selects a row and presses a button. The layout cases
 * build the window directly and never call Choose.
 */
#include "app/dialogs/pick_list_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "platform/gui/list_controls.h"
#include "project/program_folders.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/dialog_layout_check.h"
#include "tests/support/recording_seam.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

// memcpy copies the text without its terminator; the zeroed item supplies it, so the text must be
// shorter than item.text. Distinct x values tell items with equal text apart.
PickListItem Item(const std::string& text, int32_t x) {
    PickListItem item{};
    std::memcpy(item.text, text.data(), text.size());
    item.x = x;
    item.y = 1;
    return item;
}

class PickListWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        InitStartDir();
        InstallShellDialogs();
        owned = std::make_unique<CPickListDlg>();  // its work file goes to this case's folder
        for (const PickListItem& item :
             {Item("Oak St", 1), Item("elm st", 2), Item("Oak St", 3), Item("Birch Rd", 4)}) {
            // The two "Oak St" items have x 1 and 3, so a test can see which of the two duplicates
            // came back.
            owned->Add(&item);
        }
    }
    // Clears CPickListDlg's runner so that no later test reaches this case's dialog answers.
    void TearDown() override { CPickListDlg::SetRunner(nullptr); }

    // Answers the next dialog: checks it is the pick list, notes its caption and rows, selects
    // `row` (none for -1) and presses `button`.
    void AnswerWith(int row, int button) {
        // The callback's return value stands in for how the user closed the dialog, so Choose sees
        // it as the modal result.
        seam.AnswerDialog([this, row, button](platform::ModalDialog& dialog) {
            EXPECT_EQ(dialog.DialogId(), 164);
            dialog.OpenHidden();
            caption = dialog.DialogCaption();
            auto& window = dynamic_cast<PickListWindow&>(dialog);
            QWidget* box = window.GetDlgItem(1290);
            for (int i = 0; i < platform::gui::GetCount(box); ++i) {
                rows.push_back(platform::gui::GetItemText(box, i));
            }
            // A row of -1 leaves the box with no selection, which is the OK-without-a-choice case.
            if (row >= 0) platform::gui::ChooseItem(box, row);
            dialog.PressButton(button);
            return dialog.EndCode();
        });
    }

    testing_support::RecordingSeam seam;
    CPickListDlg& List() { return *owned; }

    std::unique_ptr<CPickListDlg> owned;
    std::string caption;
    std::vector<std::string> rows;
};

TEST_F(PickListWindowTest, ListsTheTextsSortedAndGivesTheChosenEntrysOwnItem) {
    List().SetTitle("--- Search: \"Oak\" ---");
    // Rows sort without regard to case, so "elm st" comes before "Oak St". Row 3 is the item added
    // with x 3, and out.x of 3 shows that the entry's own item comes back rather than the first
    // item with the same text.
    AnswerWith(3, IDOK);  // the second "Oak St"
    PickListItem out{};
    ASSERT_EQ(List().Choose(&out), 1);
    EXPECT_EQ(caption, "--- Search: \"Oak\" ---");
    EXPECT_EQ(rows, (std::vector<std::string>{"Birch Rd", "elm st", "Oak St", "Oak St"}));
    EXPECT_STREQ(out.text, "Oak St");
    EXPECT_EQ(int32_t{out.x}, 3);
}

TEST_F(PickListWindowTest, TheDefaultTitleIsSelect) {
    // Row 0 is "Birch Rd", the first in sorted order, and no SetTitle call comes before Choose.
    AnswerWith(0, IDOK);
    PickListItem out{};
    ASSERT_EQ(List().Choose(&out), 1);
    EXPECT_EQ(caption, "--- Select ---");
    EXPECT_STREQ(out.text, "Birch Rd");
}

TEST_F(PickListWindowTest, OkWithoutASelectionAndCancelChooseNothing) {
    AnswerWith(-1, IDOK);
    AnswerWith(1, IDCANCEL);
    // out is filled beforehand so the test can see that a return of 0 leaves it untouched. The two
    // queued answers serve the two Choose calls in turn.
    PickListItem out = Item("kept", 9);
    EXPECT_EQ(List().Choose(&out), 0);
    EXPECT_EQ(List().Choose(&out), 0);
    EXPECT_STREQ(out.text, "kept");
}

TEST_F(PickListWindowTest, ADoubleClickTakesTheEntry) {
    seam.AnswerDialog([](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        auto* box =
            qobject_cast<QListWidget*>(dynamic_cast<PickListWindow&>(dialog).GetDlgItem(1290));
        box->setCurrentRow(1);
        emit box->itemDoubleClicked(box->item(1));
        // If the double-click did not end the dialog, returning IDCANCEL makes Choose give 0, and
        // the test fails.
        return dialog.IsEnded() ? dialog.EndCode() : IDCANCEL;
    });
    PickListItem out{};
    ASSERT_EQ(List().Choose(&out), 1);
    EXPECT_STREQ(out.text, "elm st");
}

TEST_F(PickListWindowTest, AListOfMoreThan32767ItemsShowsTheFirst32767AndSaysSo) {
    // Counting continues from the four SetUp items up to 32770 in all, which is three past the
    // 32767 shown.
    for (int32_t i = List().Count(); i < 32770; ++i) {
        const PickListItem item = Item("item", i);
        ASSERT_EQ(List().Add(&item), 1);
    }
    AnswerWith(-1, IDCANCEL);
    PickListItem out{};
    EXPECT_EQ(List().Choose(&out), 0);
    EXPECT_EQ(rows.size(), 32767u);
    // The cut is reported as a single message-box text that the seam records.
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The list size is limited to approx. 32,767"}));
}

// A list of hundreds of streets can be made larger, as a desktop list can: the list takes the
// room, its buttons stay below it, centred.
TEST_F(PickListWindowTest, TheListCanBeMadeLarger) {
    PickListWindow window(*owned);
    ASSERT_TRUE(window.Create());
    window.show();
    QWidget* list = window.GetDlgItem(CPickListDlg::kListControl);
    QWidget* ok = window.GetDlgItem(IDOK);
    QWidget* cancel = window.GetDlgItem(IDCANCEL);
    const QSize opened = window.size();
    const QRect listBefore = list->geometry();
    // Doubling the window adds opened.width() to the list's width one for one, while the height
    // grows only in whole rows.
    window.resize(opened * 2);
    ASSERT_EQ(window.size(), opened * 2);
    EXPECT_EQ(list->width(), listBefore.width() + opened.width());
    // In whole rows: the room it gained, less than a row short.
    const int row = std::max(1, qobject_cast<QListWidget*>(list)->sizeHintForRow(0));
    EXPECT_LE(list->height(), listBefore.height() + opened.height());
    EXPECT_GT(list->height(), listBefore.height() + opened.height() - row);
    EXPECT_GT(ok->y(), list->geometry().bottom());
    EXPECT_LT(cancel->geometry().bottom(), window.height());
    // Centred buttons mirror each other, so ok's left edge plus cancel's right edge equals the
    // width within 4 pixels; for example, in a 400-wide window ok starts at 100 and cancel ends at
    // 300.
    EXPECT_NEAR(ok->geometry().left() + cancel->geometry().right(), window.width(), 4)
        << "the buttons stay centred";
    // Shrinking to half the size is clamped back to the size the window opened at.
    window.resize(opened / 2);
    EXPECT_EQ(window.size(), opened) << "never smaller than it opens";
}

// The list shows whole rows as it opens and made larger by any height: its last row is never
// cut in half ("9TH ST" of a list of streets), as in a desktop list box.
TEST_F(PickListWindowTest, TheListShowsWholeRows) {
    // These 300 rows come on top of the four from SetUp, so the list must scroll and its last
    // visible row could be cut.
    for (int i = 0; i < 300; ++i) {
        const PickListItem item = Item(std::to_string(i) + "TH ST", i);
        owned->Add(&item);
    }
    PickListWindow window(*owned);
    ASSERT_TRUE(window.Create());
    auto* list = qobject_cast<QListWidget*>(window.GetDlgItem(CPickListDlg::kListControl));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 300);
    const int row = list->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    // An empty vector means FaultsWhenTaller reported nothing while the window was made taller
    // within 2 * row.
    EXPECT_EQ(testing_support::FaultsWhenTaller(window, 2 * row), std::vector<std::string>{});
}

}  // namespace
