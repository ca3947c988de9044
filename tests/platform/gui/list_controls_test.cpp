/*
 * Tests the list and combo helpers on a dialog built from a registered template. Sorted controls
 * put each string in its case-blind place and return that index, while unsorted ones append.
 * Sorting keeps the chosen item and the combo's edit text. Exact search folds Windows-1252
 * accented capitals the same way. Before each test the fixture registers the template and then
 * creates the dialog, and the tests reach each control by its id.
 */
#include "platform/gui/list_controls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "platform/gui/dialog.h"
#include "tests/platform/gui/gui_test_app.h"

namespace {

using namespace platform::gui;

// Template 161 holds combo 1 and list box 3, which sort through kSort, and combo 2, which does
// not; the ids 1 to 3 are what the tests pass to GetDlgItem.
const DialogTemplate kCombos{161,
                             "Combos",
                             100,
                             40,
                             {{ControlKind::ComboBox, 1, 5, 5, 80, 12, "", kSort},
                              {ControlKind::ComboBox, 2, 5, 20, 80, 12},
                              {ControlKind::ListBox, 3, 5, 35, 80, 40, "", kSort}}};

class ListControls : public testing::Test {
  protected:
    // The application must exist before any widget is made, and the template must be registered
    // before a CDialog is made for its id 161.
    void SetUp() override {
        testing_support::GuiTestApp();
        RegisterDialogTemplates({&kCombos});
        dialog_ = std::make_unique<CDialog>(161);
        dialog_->Create();
    }
    // Reads the texts in index order; an empty control gives an empty vector.
    std::vector<std::string> Items(int id) {
        std::vector<std::string> items;
        for (int i = 0; i < GetCount(dialog_->GetDlgItem(id)); ++i)
            items.push_back(GetItemText(dialog_->GetDlgItem(id), i));
        return items;
    }
    std::unique_ptr<CDialog> dialog_;
};

// Trace: "Van 1" goes in at 0; "truck 3" sorts before it despite its small t, so it also lands at
// 0; "Bus" lands at 0; "Zulu" goes last at 3. The plain combo appends "Bus" at 1 after "Van 1".
TEST_F(ListControls, ASortedComboPutsEachItemInItsPlaceWithoutRegardToCase) {
    QWidget* sorted = dialog_->GetDlgItem(1);
    EXPECT_EQ(AddString(sorted, "Van 1"), 0);
    EXPECT_EQ(AddString(sorted, "truck 3"), 0);
    EXPECT_EQ(AddString(sorted, "Bus"), 0);
    EXPECT_EQ(AddString(sorted, "Zulu"), 3);
    EXPECT_EQ(Items(1), (std::vector<std::string>{"Bus", "truck 3", "Van 1", "Zulu"}));
    QWidget* plain = dialog_->GetDlgItem(2);
    AddString(plain, "Van 1");
    EXPECT_EQ(AddString(plain, "Bus"), 1);
    EXPECT_EQ(Items(2), (std::vector<std::string>{"Van 1", "Bus"}));
}

// The chosen "main st" moves from 0 to 1 when "Elm St" goes in before it, so the selection follows
// the item rather than its index.
TEST_F(ListControls, ASortedListSortsWithoutRegardToCaseAndKeepsTheSelection) {
    QWidget* list = dialog_->GetDlgItem(3);
    EXPECT_EQ(AddString(list, "main st"), 0);
    SetCurSel(list, 0);
    EXPECT_EQ(AddString(list, "Elm St"), 0);
    EXPECT_EQ(AddString(list, "Oak St"), 2);
    EXPECT_EQ(Items(3), (std::vector<std::string>{"Elm St", "main st", "Oak St"}));
    EXPECT_EQ(GetCurSel(list), 1);
}

// Windows-1252 texts in the pick list's order: accented capitals fold to their small letters,
// bytes compare unsigned. \311 is capital E acute, \351 small e acute, \200 the euro sign,
// \377 small y diaeresis.
TEST_F(ListControls, ASortedListOrdersWindows1252TextsAsThePickListDoes) {
    QWidget* list = dialog_->GetDlgItem(3);
    for (const char* text : {"\311b", "\377 end", "\351a", "\200 rate", "Ab"}) {
        AddString(list, text);
    }
    EXPECT_EQ(Items(3),
              (std::vector<std::string>{"Ab", "\200 rate", "\351a", "\311b", "\377 end"}));
    // Exact search also ignores case, so "\311A" finds "\351a" at 2.
    EXPECT_EQ(FindStringExact(list, "\311A"), 2);
    EXPECT_EQ(FindStringExact(list, "\237 END"), 4) << "capital Y diaeresis";
}

// Adding "A" before the chosen "M" moves the selection to 1 and leaves the typed edit text in
// place. DeleteString returns the count left (1), and for index 5, past the end, it returns -1 and
// removes nothing.
TEST_F(ListControls, AddingAndDeletingKeepTheEditTextAndTheChosenItem) {
    QWidget* combo = dialog_->GetDlgItem(1);
    AddString(combo, "M");
    SetCurSel(combo, 0);
    dialog_->SetDlgItemText(1, "typed");
    AddString(combo, "A");
    EXPECT_EQ(GetCurSel(combo), 1);
    EXPECT_EQ(dialog_->GetDlgItemText(1), "typed");
    EXPECT_EQ(DeleteString(combo, 0), 1);
    EXPECT_EQ(dialog_->GetDlgItemText(1), "typed");
    EXPECT_EQ(DeleteString(combo, 5), -1);
    EXPECT_EQ(Items(1), std::vector<std::string>{"M"});
}

}  // namespace
