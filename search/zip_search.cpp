/*
 * Finds ZIP code names and acts on the chosen one. Find keeps the typed text and calls Search,
 * which splits it into zip and zip4 and fills the pick list with every matching ZIP-kind name;
 * Choose then fills chosen. HighlightChosen and ListStreets reselect chosen's map slot and scan
 * every address block whose left or right ZIP equals chosen's name record, drawing or listing the
 * block's live owner line.
 */
#include "search/zip_search.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "report/report_file.h"
#include "search/highlight_list.h"
#include "texts/user_texts.h"

char g_ZipText[16] = {};

namespace {

constexpr int kItemTextLimit = 50;  // 49 characters and the NUL

std::string ItemText(const PickListItem& item) {
    // The text stops at its first NUL or at kRecordOffset, where the tail set by SetTailRecord and
    // SetTailSlot begins.
    return std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset));
}

// The street name of a line: its first name, or its second when it has no first.
std::string LineName(MapSet& set, const LineRecord& line) {
    // A negative link means no name; an out-of-range or unreadable record gives an empty name.
    const int32_t link = line.name1 >= 0 ? line.name1 : line.name2;
    NameRecord name;
    if (link < 0 || link >= set.Mp3().Count() || !set.Mp3().Read(link, name)) return {};
    return std::string(name.Text());
}

}  // namespace

ZipSearch::ZipSearch(MapSet& set) : CPickListDlg(sizeof(PickListItem)), set_(set) {
    namePattern.Init();
}

int16_t ZipSearch::Find(const char* text) {
    Tools::CopyN(g_ZipText, text, sizeof g_ZipText);
    Search();
    return Count() > 0 ? 1 : 0;
}

int16_t ZipSearch::Search() {
    // zip gets the ZIP part and zip4 the add-on, which only the highlight and the street list use.
    namePattern.SetPartial(partial == 1 ? 1 : 0);
    Tools::SplitZip(g_ZipText, zip, zip4);
    namePattern.Set(zip);
    RemoveAll();

    int32_t index = -1;
    NameRecord name;
    NameIterator names;
    // Start ties index and name to the walk: each Next leaves the current record number and its
    // contents in them.
    names.Start(index, name, set_);
    while (names.Next()) {
        if (name.kind != NameRecord::KIND_ZIP) continue;
        const std::string text(name.Text());
        if (!namePattern.Matches(text.c_str())) continue;
        PickListItem item{};
        Tools::CopyN(item.text, text.c_str(), kItemTextLimit);
        item.SetTailRecord(index);
        item.SetTailSlot(static_cast<uint16_t>(set_.CurrentSlot()));
        // The midpoint is taken in 64 bits, so a box over the whole int32 range cannot overflow;
        // for example, minX -2147483648 and maxX 2147483647 give -1.
        item.x = Tools::Saturate32(name.minX + (int64_t(name.maxX) - name.minX) / 2);
        item.y = Tools::Saturate32(name.minY + (int64_t(name.maxY) - name.minY) / 2);
        Add(&item);
        SetStatusText(text, 0);
    }
    return 1;
}

int16_t ZipSearch::Choose() {
    if (Count() == 0) {
        ErrorBox(texts::ZipNotFound(g_ZipText));
        return 0;
    }
    // The base dialog fills chosen, whose tail carries the name record and slot used later.
    return CPickListDlg::Choose(&chosen);
}

bool ZipSearch::InChosenZip(int32_t leftZip, int32_t rightZip) const {
    const int32_t record = chosen.TailRecord();
    // A block's ZIP fields hold the record number of its ZIP name, so they are compared with
    // chosen's record, not its text.
    return leftZip == record || rightZip == record;
}

int16_t ZipSearch::HighlightChosen(HighlightList& list) {
    SearchPattern addOnPattern;
    addOnPattern.Init();
    addOnPattern.Set(zip4);
    addOnPattern.SetPartial(1);
    list.Clear();
    if (!set_.SelectMap(static_cast<int16_t>(chosen.TailSlot()))) return 0;

    int32_t lines = 0;
    // With no add-on every block passes, so a failure then means the ZIP is unused.
    bool zip4Passed = zip4[0] == '\0';
    AddressBlockRecord block;
    Zip4Record addOns;
    LineRecord line;
    for (int32_t i = 0; i < set_.Mp2().Count(); ++i) {
        if (!set_.ReadAddressBlock(i, block, addOns)) continue;
        if (block.owner < 0 || !InChosenZip(block.leftZip, block.rightZip)) continue;
        // The add-on match is partial: a block passes when either side's add-on begins with zip4.
        if (zip4[0] != '\0') {
            if (!addOnPattern.Matches(addOns.GetLeft().c_str()) &&
                !addOnPattern.Matches(addOns.GetRight().c_str())) {
                continue;
            }
            zip4Passed = true;
        }
        if (block.owner >= set_.Mp1().Count() || !set_.Mp1().Read(block.owner, line)) continue;
        if (line.IsDeleted()) continue;
        ++lines;
        list.AddSegment(line.x1, line.y1, line.x2, line.y2, -1, 0);
    }
    if (lines > 0) return 1;
    InfoBox(zip4[0] != '\0' && !zip4Passed ? texts::kZip4CodeNotFound : texts::kZipCodeUnused);
    return 0;
}

int16_t ZipSearch::ListStreets(ReportFile& report) {
    if (!set_.SelectMap(static_cast<int16_t>(chosen.TailSlot()))) return 0;
    report.Reset();
    const int32_t record = chosen.TailRecord();
    AddressBlockRecord block;
    Zip4Record addOns;
    LineRecord line;
    for (int32_t i = 0; i < set_.Mp2().Count(); ++i) {
        if (!set_.ReadAddressBlock(i, block, addOns)) continue;
        if (block.owner < 0 || !InChosenZip(block.leftZip, block.rightZip)) continue;
        // Here one side's add-on must equal zip4 exactly, unlike the partial match in
        // HighlightChosen.
        if (zip4[0] != '\0' && addOns.GetLeft() != zip4 && addOns.GetRight() != zip4) continue;
        if (block.owner >= set_.Mp1().Count() || !set_.Mp1().Read(block.owner, line)) continue;
        if (line.IsDeleted()) continue;
        char left[32] = {};
        char right[32] = {};
        // A side gets its range only when that side lies in the chosen ZIP; the other stays empty,
        // leaving extra blanks that CollapseBlanks folds.
        if (block.leftZip == record) {
            std::snprintf(left, sizeof left, "(%ld-%ld)", long(block.leftFrom), long(block.leftTo));
        }
        if (block.rightZip == record) {
            std::snprintf(right, sizeof right, "(%ld-%ld)", long(block.rightFrom),
                          long(block.rightTo));
        }
        std::string text = LineName(set_, line) + " " + left + " " + right;
        Tools::CollapseBlanks(text.data());
        report.AddLine(text.c_str());
    }
    report.AddTitle(texts::StreetListTitle(ItemText(chosen)));
    report.Show();
    return 1;
}
