/*
 * Tests CPickListDlg, a pick list that keeps its items in a temporary work file of the start
 * folder and shows them in a list window that tests replace through SetRunner. Each test's fixture
 * first calls InitStartDir, which sets the g_StartDir the expected file names are built from, then
 * installs a FakeListWindow; RecordingSeam captures the message boxes the list shows. The tests
 * cover how work files are named and removed, the byte layout of the records, Restart, the
 * outcomes of Choose, the sort orders, the duplicate check of AddUnique, KeepNearest, and the
 * limit of 32,767 listed entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picklist/pick_list_dlg.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

// A value-initialized item is all zero bytes, so the copied text is followed by zeros and ends
// without a terminator being written; the text must fit in item.text.
PickListItem Item(const std::string& text, int32_t x = 0, int32_t y = 0) {
    PickListItem item{};
    std::memcpy(item.text, text.data(), text.size());
    item.x = x;
    item.y = y;
    return item;
}

// Reads the texts back in the order they are stored, by index from 0 to Count() - 1.
std::vector<std::string> Texts(CPickListDlg& list) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list.Count(); ++i) texts.push_back(list.GetItemText(i));
    return texts;
}

// Stands in for the list window: records that it ran and answers with a fixed end code and
// choice.
struct FakeListWindow {
    // runs counts the times the window is shown; endCode is what the window ends with; a choice of
    // -1 stands for no selection, which with IDOK must act like a cancel; title is the list's
    // title as it was when the window was shown.
    int runs = 0;
    int endCode = platform::IDOK;
    int32_t choice = -1;
    std::string title;

    // The lambda captures this, so the FakeListWindow must outlive the runner; it sets the choice
    // first and then returns the end code, the way a window's selection is in place when it ends.
    void Install() {
        CPickListDlg::SetRunner([this](CPickListDlg& list) {
            ++runs;
            title = list.Title();
            list.SetChosen(choice);
            return endCode;
        });
    }
};

// Every temporary name, "VX000000.TMP" to "VX000099.TMP", taken in the current folder.
void TakeEveryTemporaryName() {
    // All 100 names exist as empty files once the loop ends, so a list created afterwards finds no
    // free name.
    for (int n = 0; n < 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "VX%06d.TMP", n);
        testing_support::WriteFileText(name, "");
    }
}

class PickListTest : public testing::Test {
  protected:
    void SetUp() override {
        InitStartDir();
        window.Install();
    }
    // Clearing the runner stops a later test from calling the lambda, which still points at this
    // fixture's FakeListWindow after it is destroyed.
    void TearDown() override { CPickListDlg::SetRunner(nullptr); }

    testing_support::RecordingSeam seam;
    FakeListWindow window;
};

// Each list takes the lowest free name, so while the first list holds VX000000.TMP the second one
// gets VX000001.TMP; both files must be gone once the lists leave scope.
TEST_F(PickListTest, WorkFileIsATemporaryFileOfTheStartFolderDeletedWithTheList) {
    std::string first;
    {
        CPickListDlg list;
        first = list.FileName();
        EXPECT_EQ(first, g_StartDir + "/VX000000.TMP");
        ASSERT_TRUE(platform::PathExists(first));
        CPickListDlg second;
        EXPECT_EQ(second.FileName(), g_StartDir + "/VX000001.TMP");
        const PickListItem item = Item("Main St", 10, 20);
        ASSERT_EQ(list.Add(&item), 1);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Title(), "--- Select ---");
    }
    EXPECT_FALSE(platform::PathExists(first));
    EXPECT_FALSE(platform::PathExists(g_StartDir + "/VX000001.TMP"));
}

// With no free name, FileName is empty and the box text ends at the colon; Add, AddUnique and
// Choose then return 0, and the window is never run.
TEST_F(PickListTest, WithoutAFreeTemporaryNameTheListSaysSoAndHoldsNothing) {
    TakeEveryTemporaryName();
    CPickListDlg list;
    EXPECT_EQ(list.FileName(), "");
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Can't create file: "}));
    const PickListItem item = Item("Main St");
    EXPECT_EQ(list.Add(&item), 0);
    EXPECT_EQ(list.AddUnique(&item), 0);
    EXPECT_EQ(list.Count(), 0);
    PickListItem out{};
    EXPECT_EQ(list.Choose(&out), 0);
    EXPECT_EQ(window.runs, 0);
}

// One record is 70 bytes: 62 bytes of text (with the record number and slot in its tail), then x
// and y as 4 bytes each, so 62 + 4 + 4 = 70; one item after the 12-byte header gives 82 bytes.
TEST_F(PickListTest, ItemsAreStoredAsSeventyByteRecordsAfterTheTwelveByteHeader) {
    // Bytes 56..59 and 60..61 of the text carry a record number and a slot.
    CPickListDlg list;
    PickListItem item = Item("Oak Ave", -5, 77);
    item.SetTailRecord(123456);
    item.SetTailSlot(11);
    ASSERT_EQ(list.Add(&item), 1);
    // The item file is read by offsets, not by the struct: text, x at 62, y at 66.
    const std::vector<uint8_t> bytes = testing_support::ReadFileBytes(list.FileName());
    // The file is read while the list is still open, so the count at byte 8 is not checked here.
    ASSERT_EQ(bytes.size(), 12u + 70u);
    const testing_support::ByteReader b(bytes);
    // (The count at byte 8 is written back when the file is closed.)
    EXPECT_EQ(b.Text(12, 62), "Oak Ave");
    EXPECT_EQ(b.I32(12 + 56), 123456);
    EXPECT_EQ(b.U16(12 + 60), 11);
    EXPECT_EQ(b.I32(12 + 62), -5);
    EXPECT_EQ(b.I32(12 + 66), 77);
}

// A list that serves search after search: after Restart its work file, under the same name and
// still held, holds what the work file of a new list holds after the same items.
TEST_F(PickListTest, RestartLeavesTheWorkFileAsANewListsUnderItsName) {
    CPickListDlg list;
    const std::string name = list.FileName();
    for (const char* text : {"Oak Ave", "Elm St", "Main St"}) {
        const PickListItem item = Item(text, 1, 2);
        ASSERT_EQ(list.AddUnique(&item), 1);
    }
    // Restart empties both the list and the memory that AddUnique uses, so "Elm St" at (1, 2)
    // counts as new again.
    list.Restart();
    EXPECT_EQ(list.Count(), 0);
    const PickListItem again = Item("Elm St", 1, 2);
    ASSERT_EQ(list.AddUnique(&again), 1) << "the items before the restart are forgotten";
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FileName(), name);

    std::vector<uint8_t> fresh;
    {
        CPickListDlg other;
        ASSERT_EQ(other.Add(&again), 1);
        fresh = testing_support::ReadFileBytes(other.FileName());
    }
    // After Restart and one Add, the file must match, byte for byte, a new list's file holding the
    // same single item.
    EXPECT_EQ(testing_support::ReadFileBytes(name), fresh);

    // Still held as the list holds its file (written, sharing reading only): nobody else may
    // open it while the list lives.
    platform::NativeFile reader;
    // Opening for reading with read sharing fails because the list keeps the file open for
    // writing.
    EXPECT_FALSE(reader.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                             platform::OPEN_EXISTING));
    EXPECT_EQ(reader.LastError(), platform::FileError::SharingViolation);
}

// The box from construction is taken before Restart, so that only Restart's effect is left; with
// no file, the list stays at a count of 0.
TEST_F(PickListTest, RestartOfAListWithoutAWorkFileSaysNothing) {
    TakeEveryTemporaryName();
    CPickListDlg list;
    EXPECT_EQ(seam.TakeBoxTexts(), (std::vector<std::string>{"* Can't create file: "}));
    list.Restart();
    EXPECT_EQ(list.Count(), 0);
}

struct ChooseCase {
    const char* name;
    int items;
    int endCode;
    int32_t choice;
    // result is what Choose returns: 1 when an item was written to out, otherwise 0.
    int16_t result;
    int runs;            // times the list window is shown
    const char* chosen;  // text of the item given back
};

class ChooseTest : public PickListTest, public testing::WithParamInterface<ChooseCase> {};

TEST_P(ChooseTest, GivesTheChosenItem) {
    const ChooseCase& c = GetParam();
    CPickListDlg list;
    for (int i = 0; i < c.items; ++i) {
        const PickListItem item = Item("item " + std::to_string(i), i, i);
        ASSERT_EQ(list.Add(&item), 1);
    }
    window.endCode = c.endCode;
    window.choice = c.choice;
    // out starts as "untouched" so that each case can see whether Choose wrote to it.
    PickListItem out = Item("untouched");
    EXPECT_EQ(list.Choose(&out), c.result);
    EXPECT_EQ(window.runs, c.runs);
    EXPECT_STREQ(out.text, c.chosen);
}

// Taking the second case: one item gives it back without showing the window, even though the
// window would have cancelled. With several items, only IDOK together with a choice of 0 or more
// gives an item.
INSTANTIATE_TEST_SUITE_P(
    PickList, ChooseTest,
    testing::Values(
        ChooseCase{"NoItemShowsNothing", 0, platform::IDOK, 0, 0, 0, "untouched"},
        ChooseCase{"OneItemIsTakenWithoutAsking", 1, platform::IDCANCEL, -1, 1, 0, "item 0"},
        ChooseCase{"SeveralItemsAskTheUser", 3, platform::IDOK, 2, 1, 1, "item 2"},
        ChooseCase{"CancelGivesNothing", 3, platform::IDCANCEL, 1, 0, 1, "untouched"},
        ChooseCase{"OkWithoutSelectionIsLikeCancel", 3, platform::IDOK, -1, 0, 1, "untouched"}),
    testing_support::CaseName());

TEST_F(PickListTest, TheListIsShownWithItsTitle) {
    CPickListDlg list;
    // The title holds quotes and a comma so that the test shows the text reaches the window
    // exactly as given.
    list.SetTitle("--- Search: \"Avenue of the Americas\", (New York City North) ---");
    for (const char* text : {"a", "b"}) {
        const PickListItem item = Item(text);
        list.Add(&item);
    }
    window.choice = 1;
    PickListItem out{};
    ASSERT_EQ(list.Choose(&out), 1);
    EXPECT_EQ(window.title, "--- Search: \"Avenue of the Americas\", (New York City North) ---");
}

TEST_F(PickListTest, WithoutAListWindowSeveralItemsAreNotChosen) {
    // With no runner, two items cannot be shown, so Choose returns 0; a single item would still be
    // taken without asking.
    CPickListDlg::SetRunner(nullptr);
    CPickListDlg list;
    for (const char* text : {"a", "b"}) {
        const PickListItem item = Item(text);
        list.Add(&item);
    }
    PickListItem out{};
    EXPECT_EQ(list.Choose(&out), 0);
}

TEST_F(PickListTest, EntriesAreSortedWhileEachKnowsItsOwnItem) {
    CPickListDlg list;
    const std::vector<PickListItem> items = {Item("main st", 1, 1), Item("Elm St", 2, 2),
                                             Item("Main St", 3, 3), Item("elm st", 4, 4),
                                             Item("Main St", 5, 5)};
    for (const PickListItem& item : items) list.Add(&item);
    // ListEntries sorts ignoring case and keeps equal texts in the order they were added; each
    // entry's index is its item's position in that order.
    const std::vector<CPickListDlg::ListEntry> entries = list.ListEntries();
    std::vector<std::string> texts;
    std::vector<int32_t> indexes;
    for (const auto& e : entries) {
        texts.push_back(e.text);
        indexes.push_back(e.index);
    }
    // Alphabetical without regard to case; equal texts in the order they were collected.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Elm St", "elm st", "main st", "Main St", "Main St"}));
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 3, 0, 2, 4}));

    // Choosing the second "Main St" gives that item, not the first one with its text.
    window.choice = entries[4].index;
    PickListItem out{};
    ASSERT_EQ(list.Choose(&out), 1);
    EXPECT_STREQ(out.text, "Main St");
    EXPECT_EQ(int32_t{out.x}, 5);
}

// The order of the sorted list boxes: \311 is capital E acute, \351 small e acute, \200 the
// euro sign, \377 small y diaeresis.
TEST_F(PickListTest, EntriesOfWindows1252TextsAreSortedAsTheListBoxesSortThem) {
    // "\351a" sorts before "\311b" because their second letters a and b decide; "Ab" comes first,
    // "\200 rate" next, and "\377 end" last.
    CPickListDlg list;
    int32_t x = 0;
    for (const char* text : {"\311b", "\377 end", "\351a", "\200 rate", "Ab"}) {
        const PickListItem item = Item(text, x, x);
        ++x;
        list.Add(&item);
    }
    std::vector<std::string> texts;
    for (const auto& e : list.ListEntries()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Ab", "\200 rate", "\351a", "\311b", "\377 end"}));
}

// AddUnique returns 1 whether it adds the item or finds it already there; an item counts as
// already there only when its text and its x and y are equal. Four items remain: a, and the three
// that differ in point, text or length.
TEST_F(PickListTest, AddUniqueListsTheSameTextAndPositionOnce) {
    CPickListDlg list;
    PickListItem a = Item("1st St & Main St", 100, 200);
    PickListItem sameWithOtherTail = a;
    sameWithOtherTail.SetTailRecord(99);  // the tail after the text is not compared
    const PickListItem otherPoint = Item("1st St & Main St", 100, 201);
    const PickListItem otherText = Item("1st St & Main Ave", 100, 200);
    const PickListItem prefix = Item("1st St & Main", 100, 200);
    EXPECT_EQ(list.AddUnique(&a), 1);
    EXPECT_EQ(list.AddUnique(&a), 1);
    EXPECT_EQ(list.AddUnique(&sameWithOtherTail), 1);
    EXPECT_EQ(list.AddUnique(&otherPoint), 1);
    EXPECT_EQ(list.AddUnique(&otherText), 1);
    EXPECT_EQ(list.AddUnique(&prefix), 1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"1st St & Main St", "1st St & Main St",
                                                     "1st St & Main Ave", "1st St & Main"}));
}

// The items AddUnique checks against include those added with plain Add, and they are still found
// after SortByText reorders the file.
TEST_F(PickListTest, AddUniqueSeesItemsAddedPlainlyAndAfterSorting) {
    CPickListDlg list;
    const PickListItem c = Item("c", 3, 3);
    const PickListItem a = Item("a", 1, 1);
    const PickListItem b = Item("b", 2, 2);
    list.Add(&c);
    list.AddUnique(&a);
    list.Add(&b);
    list.SortByText();
    for (const PickListItem* item : {&a, &b, &c}) EXPECT_EQ(list.AddUnique(item), 1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    // From (1, 1), only "a" lies at distance 0; after KeepNearest removes "b", AddUnique accepts
    // "b" again.
    list.KeepNearest(1, 1);
    ASSERT_EQ(Texts(list), (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.AddUnique(&b), 1);
    EXPECT_EQ(list.AddUnique(&a), 1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
}

// Bytes are compared unsigned: the empty text comes first, 'A' (65) comes before 'a' (97), and
// 0xE9 comes after every ASCII byte.
TEST_F(PickListTest, SortByTextComparesBytes) {
    CPickListDlg list;
    for (const char* text : {"b", "\xE9t\xE9", "B", "a", "ab", "A", ""}) {
        const PickListItem item = Item(text);
        list.Add(&item);
    }
    list.SortByText();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"", "A", "B", "a", "ab", "b", "\xE9t\xE9"}));
}

TEST_F(PickListTest, SortByTextOrdersManyItems) {
    CPickListDlg list;
    for (int i = 0; i < 500; ++i) {
        // 7919 shares no factor with 500, so i maps to each of 0..499 once (for i = 1, 7919 % 500
        // = 419, giving "1419"); every text has four digits, so byte order is the same as numeric
        // order.
        const PickListItem item = Item(std::to_string((i * 7919) % 500 + 1000));
        list.Add(&item);
    }
    list.SortByText();
    const std::vector<std::string> texts = Texts(list);
    ASSERT_EQ(texts.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(texts[i], std::to_string(1000 + i));
}

TEST_F(PickListTest, SortByDistanceOrdersByTruncatedDistance) {
    CPickListDlg list;
    // Distances from (1000, 1000): 10, 3, 7.07, 0, 5.
    const std::vector<PickListItem> items = {Item("ten", 1010, 1000), Item("three", 1000, 997),
                                             Item("seven", 1005, 1005), Item("zero", 1000, 1000),
                                             Item("five", 997, 1004)};
    for (const PickListItem& item : items) list.Add(&item);
    // Truncating 7.07 gives 7, so the order is 0, 3, 5, 7, 10, with no ties.
    list.SortByDistance(1000, 1000);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"zero", "three", "five", "seven", "ten"}));
}

struct NearestCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> points;  // around (0, 0) shifted by 5000
    std::vector<std::string> kept;
};

class KeepNearestTest : public PickListTest, public testing::WithParamInterface<NearestCase> {};

TEST_P(KeepNearestTest, KeepsTheItemsAtTheNearestDistance) {
    CPickListDlg list;
    int n = 0;
    // The points are offsets from (5000, 5000), which is also the point KeepNearest measures from.
    for (const auto& [dx, dy] : GetParam().points) {
        const PickListItem item = Item("p" + std::to_string(n++), 5000 + dx, 5000 + dy);
        list.Add(&item);
    }
    list.KeepNearest(5000, 5000);
    std::vector<std::string> kept = Texts(list);
    // The kept texts are sorted before comparing, since the order KeepNearest leaves them in is
    // not checked.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    PickList, KeepNearestTest,
    testing::Values(NearestCase{"TiesAllStay", {{5, 0}, {0, -5}, {7, 0}}, {"p0", "p1"}},
                    NearestCase{"OneNearest", {{7, 0}, {0, 9}, {3, 4}, {6, 0}}, {"p2"}},
                    // 5.39 and 5.83 are both 5 once truncated.
                    NearestCase{"TruncatedDistancesTie", {{2, 5}, {9, 9}, {3, 5}}, {"p0", "p2"}},
                    NearestCase{"OneItemStays", {{100, 100}}, {"p0"}},
                    NearestCase{"NoItem", {}, {}}),
    testing_support::CaseName());

TEST_F(PickListTest, KeepNearestLeavesASingleItemUnsorted) {
    CPickListDlg list;
    const PickListItem far = Item("far", 900, 900);
    list.Add(&far);
    // A single item stays however far it is, and it is left in place.
    list.KeepNearest(0, 0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"far"}));
}

struct LimitCase {
    const char* name;
    int32_t items;
    // listed is how many entries ListEntries returns; message is whether the limit box is
    // expected.
    size_t listed;
    bool message;
};

class ListLimitTest : public PickListTest, public testing::WithParamInterface<LimitCase> {};

// Every index must be below listed, so the first items are the ones listed; each text must match
// its index; and the flag count shows no index repeats.
TEST_P(ListLimitTest, ListsAtMost32767Items) {
    const LimitCase& c = GetParam();
    CPickListDlg list;
    for (int32_t i = 0; i < c.items; ++i) {
        const PickListItem item = Item(std::to_string(i));
        ASSERT_EQ(list.Add(&item), 1);
    }
    const std::vector<CPickListDlg::ListEntry> entries = list.ListEntries();
    EXPECT_EQ(entries.size(), c.listed);
    std::vector<bool> listed(c.listed, false);
    for (const auto& e : entries) {
        ASSERT_LT(static_cast<size_t>(e.index), c.listed);  // the first items are the ones listed
        EXPECT_EQ(e.text, std::to_string(e.index));
        listed[e.index] = true;
    }
    EXPECT_EQ(std::count(listed.begin(), listed.end(), true), static_cast<long>(c.listed));
    const std::vector<std::string> boxes = seam.TakeBoxTexts();
    if (c.message) {
        EXPECT_EQ(boxes,
                  (std::vector<std::string>{"* The list size is limited to approx. 32,767"}));
    } else {
        EXPECT_TRUE(boxes.empty());
    }
}

// The box already appears at exactly 32767 items; with 32769 items, only 32767 are listed.
INSTANTIATE_TEST_SUITE_P(PickList, ListLimitTest,
                         testing::Values(LimitCase{"BelowTheLimit", 32766, 32766, false},
                                         LimitCase{"AtTheLimit", 32767, 32767, true},
                                         LimitCase{"AboveTheLimit", 32769, 32767, true}),
                         testing_support::CaseName());

}  // namespace
