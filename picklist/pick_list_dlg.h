// The pick list: the candidates a search or command found, kept as fixed-size records in a
// temporary work file (not in memory, so a search can collect thousands), sorted or cut in
// place, then offered to the user in the "--- Select ---" list (dialog 164). A single
// candidate is taken without asking.
//
// Every item begins with a PickListItem (text, x, y); lists with larger items keep their own
// fields after it or in the text field's tail. The work file is a RecordFile in the start
// folder, named by MakeTempFileName, deleted when the list is destroyed.
//
// This class holds no window: Choose runs the list through the runner that the windowing
// layer installs (app/dialogs), which shows the dialog through the modal seam, so searches
// that collect into a pick list stay free of widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mapdata/record_file.h"
#include "picklist/pick_list_item.h"
#include "texts/user_texts.h"

class CPickListDlg {
  public:
    static constexpr int kDialogId = 164;
    static constexpr int kListControl = 1290;
    // The list shows at most this many items.
    static constexpr int32_t kMaxListed = 32767;
    static constexpr uint16_t kCacheRecords = 8;

    // Creates the empty work file for items of `itemSize` bytes (at least a PickListItem).
    explicit CPickListDlg(uint16_t itemSize = sizeof(PickListItem));
    // Deletes the work file.
    virtual ~CPickListDlg();
    CPickListDlg(const CPickListDlg&) = delete;
    CPickListDlg& operator=(const CPickListDlg&) = delete;

    // The caption of the list window. Titles built from searched names can be long; they are
    // kept whole.
    void SetTitle(std::string_view text) { title_ = std::string(text); }
    const std::string& Title() const { return title_; }

    // Appends the item (itemSize bytes); 1 on success.
    int16_t Add(const void* item);
    // Appends the item unless one with the same text (exact, byte-wise), x and y is listed
    // already; 1 in both cases, 0 when the append fails. Looks the item up by a hash index of
    // the listed items, so collecting n items costs n file reads, not n squared.
    int16_t AddUnique(const void* item);
    int32_t Count() { return file_.Count(); }
    // Empties the list (record count 0).
    void RemoveAll();
    // Empties the list and cuts its work file back to its header: the file holds what a new
    // list's file holds, under the same name, still open. A list that serves one search after
    // another starts each so, and holds at its end what a list made for it would.
    void Restart();
    // Reads item i (itemSize bytes); 0 when there is no such item.
    int16_t ReadItem(int32_t i, void* item);

    // The text item i is listed with: its PickListItem text; empty when it cannot be read.
    virtual std::string GetItemText(int32_t i);
    // Sorts the items in the file by text, byte-wise ascending (quicksort in place, pivot the
    // middle item; equal texts keep no particular order).
    virtual void SortByText();
    // Sorts the items by their distance to (x, y), ascending: the Euclidean distance truncated
    // to an integer.
    void SortByDistance(int32_t x, int32_t y);
    // Keeps only the items nearest to (x, y), all of them when several tie; nothing happens
    // with fewer than 2 items. Leaves the items sorted by distance.
    void KeepNearest(int32_t x, int32_t y);

    // Lets the user choose: no item gives 0 at once; one item is taken without showing
    // anything; more run the list. 1 with the chosen item copied to `item`, else 0 (Cancel, or
    // OK with nothing selected).
    int16_t Choose(void* item);

    // ---- For the list window ----

    struct ListEntry {
        std::string text;
        int32_t index;  // the item's record
    };
    // The entries of the list in the order shown: the texts of the first 32,767 items, sorted
    // alphabetically without regard to case as the sorted list boxes order them
    // (platform::CompareNoCase1252), equal texts in file order. With 32,767 items or
    // more the error box "The list size is limited to approx. 32,767" is shown first.
    std::vector<ListEntry> ListEntries();
    // The item the user took (-1 = none); set by the list window on OK.
    void SetChosen(int32_t index) { chosen_ = index; }
    int32_t Chosen() const { return chosen_; }
    uint16_t ItemSize() const { return itemSize_; }
    const std::string& FileName() const { return fileName_; }

    // Runs the list window modally and gives its end code (IDOK ...); the window calls
    // SetChosen. Without a runner (no windowing layer) a list of several items is never
    // chosen from.
    using Runner = std::function<int(CPickListDlg&)>;
    static void SetRunner(Runner runner);

  private:
    // < 0, 0 or > 0 as item a sorts before, with or after item b.
    using Order = std::function<int(const uint8_t* a, const uint8_t* b)>;
    // Sorts the items in the file with QuickSortRecords.
    void SortItems(const Order& order);
    void SwapItems(int32_t i, int32_t j);
    // Brings the AddUnique index up to the items in the file.
    void CatchUpIndex();
    void ForgetIndex();

    RecordFile file_;
    std::string fileName_;
    std::string title_{texts::kPickListTitle};
    uint16_t itemSize_;
    int32_t chosen_ = -1;

    // AddUnique's index: hash of (text, x, y) -> record; records 0 .. indexed_ - 1 are in it.
    std::unordered_multimap<uint64_t, int32_t> index_;
    int32_t indexed_ = 0;
    std::vector<uint8_t> scratch_;  // three items: reads, pivot, comparisons
};
