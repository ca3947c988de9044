/*
 * Runs the street name search over a MapSet. Search walks every name of the open maps and keeps
 * the streets or boundaries that pass nameKind, includeWater and namePattern. Outside ZIP mode it
 * puts one pick item per name into results; in ZIP mode it hands each match to SearchInZip, which
 * adds one "street, ZIP" item per distinct matching ZIP name of the street's address blocks.
 * Choose then fills chosen, and NextLine and HighlightChosen walk the chosen name's lines in its
 * map slot. NextLine turns zipPattern into a whole match on chosen.zip, so Search sets it back to
 * partial before it matches again.
 */
#include "search/name_search.h"

#include <cstring>
#include <string>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "search/highlight_list.h"
#include "texts/user_texts.h"

char g_NameSearchText[56] = {};
char g_NameSearchZip[16] = {};

namespace {

// The whole map's y range for the line walks of a name.
constexpr int32_t kWholeMapTop = 2147483600;
constexpr int kItemTextLimit = 50;  // 49 characters and the NUL

std::string NameText(const NameRecord& name) {
    return std::string(name.Text());
}

// Name n of the current map; an empty name for a link outside the file.
NameRecord ReadName(MapSet& set, int32_t n) {
    NameRecord name;
    // An index outside 0..Count()-1 and a failed read both give the same cleared record, so
    // callers can pass any link without checking it.
    if (n < 0 || n >= set.Mp3().Count() || !set.Mp3().Read(n, name)) name.Clear();
    return name;
}

}  // namespace

void SetNameSearchTexts(const char* name, const char* zip) {
    Tools::CopyN(g_NameSearchText, name, sizeof g_NameSearchText);
    Tools::CopyN(g_NameSearchZip, zip, sizeof g_NameSearchZip);
}

NameSearch::NameSearch(MapSet& set) : set_(set) {
    namePattern.Init();
    zipPattern.Init();
    Reset();
}

// includeWater is not touched here and keeps its value across resets.
void NameSearch::Reset() {
    nameKind = kStreetsAndBoundaries;
    withZip = 0;
    namePattern.Init();
    namePattern.SetPartial(1);
    zipPattern.Init();
    zipPattern.SetPartial(1);
    results.SetTitle(texts::kNameSearchTitle);
}

int16_t NameSearch::Search() {
    results.RemoveAll();
    // The typed texts are read again on each call, so callers change them between searches through
    // SetNameSearchTexts.
    namePattern.Set(g_NameSearchText);
    // Partial again because NextLine turns zipPattern into a whole match on the chosen ZIP.
    zipPattern.SetPartial(1);
    zipPattern.Set(g_NameSearchZip);
    results.SetTitle(withZip == 1 ? texts::SearchTitle(g_NameSearchText, g_NameSearchZip)
                                  : texts::SearchTitle(g_NameSearchText));

    int32_t index = -1;
    NameRecord name;
    NameIterator names;
    names.Start(index, name, set_);
    while (names.Next()) {
        // The nameKind filter comes first; the check after it drops every other kind in all modes,
        // so kStreetsAndBoundaries keeps exactly streets and boundaries.
        if (nameKind == kStreetsOnly && name.kind != NameRecord::KIND_STREET) continue;
        if (nameKind == kBoundariesOnly && name.kind != NameRecord::KIND_BOUNDARY) continue;
        if (name.kind != NameRecord::KIND_STREET && name.kind != NameRecord::KIND_BOUNDARY) {
            continue;
        }
        const std::string text = NameText(name);
        // Names that begin with "WB" are left out unless includeWater is set.
        if (!includeWater && text.starts_with("WB")) continue;
        if (!namePattern.Matches(text.c_str())) continue;
        // In ZIP mode the name gets no item of its own: SearchInZip adds one per matching ZIP
        // instead, or none when no ZIP matches.
        if (withZip == 1) {
            SearchInZip(index, set_.CurrentSlot());
            continue;
        }
        NameSearchItem item;
        // Longer names are cut to 49 characters in the pick list.
        Tools::CopyN(item.item.text, text.c_str(), kItemTextLimit);
        item.record = index;
        item.slot = static_cast<uint16_t>(set_.CurrentSlot());
        results.Add(&item);
    }
    return 1;
}

int16_t NameSearch::AddZipItem(const char* street, int32_t zipLink, int32_t nameRecord,
                               int16_t slot) {
    const std::string zip = NameText(ReadName(set_, zipLink));
    // A ZIP that does not match adds nothing but still counts as success.
    if (!zipPattern.Matches(zip.c_str())) return 1;
    NameSearchItem item;
    const std::string text = std::string(street) + ", " + zip;
    Tools::CopyN(item.item.text, text.c_str(), kItemTextLimit);
    Tools::CopyN(item.zip, zip.c_str(), NameSearchItem::kZipSize);
    item.record = nameRecord;
    item.slot = static_cast<uint16_t>(slot);
    // AddUnique keeps repeats out, so a street whose lines lie in ZIP names A, A and B gives just
    // "street, A" and "street, B".
    return results.AddUnique(&item);
}

int16_t NameSearch::SearchInZip(int32_t nameRecord, int16_t slot) {
    zipPattern.Set(g_NameSearchZip);
    if (!set_.SelectMap(slot)) return 0;
    const std::string street = NameText(ReadName(set_, nameRecord));
    LineRecord line;
    // Every line of the name from y 0 up to kWholeMapTop, that is, over the whole map.
    NameLineIterator lines(nameRecord, line, set_, 0, kWholeMapTop);
    AddressBlockRecord block;
    Zip4Record zip4;
    while (lines.Next() >= 0) {
        // Lines without an address block, or whose block cannot be read, have no ZIP and are
        // skipped.
        if (line.addressBlock < 0) continue;
        if (!set_.ReadAddressBlock(line.addressBlock, block, zip4)) continue;
        if (block.leftZip >= 0) AddZipItem(street.c_str(), block.leftZip, nameRecord, slot);
        // The right ZIP is tried only when it differs from the left, so a block with the same ZIP
        // on both sides is matched once.
        if (block.rightZip != block.leftZip && block.rightZip >= 0) {
            AddZipItem(street.c_str(), block.rightZip, nameRecord, slot);
        }
    }
    return 1;
}

int16_t NameSearch::LineInZip(const LineRecord& line) {
    AddressBlockRecord block;
    Zip4Record zip4;
    if (line.addressBlock < 0 || !set_.ReadAddressBlock(line.addressBlock, block, zip4)) return 0;
    // The left ZIP decides first; the right one is read only when the left is missing or does not
    // match.
    if (block.leftZip >= 0 && zipPattern.Matches(NameText(ReadName(set_, block.leftZip)).c_str())) {
        return 1;
    }
    return block.rightZip >= 0 &&
                   zipPattern.Matches(NameText(ReadName(set_, block.rightZip)).c_str())
               ? 1
               : 0;
}

int32_t NameSearch::NextLine(LineRecord& line, uint8_t& started) {
    if (!started) {
        zipPattern.Init();
        zipPattern.SetPartial(0);
        // strnlen keeps the read inside the 30 bytes of chosen.zip, and the pattern is set as a
        // whole match rather than a partial one.
        zipPattern.Set(std::string(chosen.zip, strnlen(chosen.zip, sizeof chosen.zip)).c_str());
        lineIterator_.Start(chosen.record, line, set_, 0, kWholeMapTop);
        started = 1;
    }
    // The chosen slot is selected on every call before the next line is read; when that fails the
    // walk ends with -1.
    if (!set_.SelectMap(static_cast<int16_t>(chosen.slot))) return -1;
    for (;;) {
        const int32_t index = lineIterator_.Next();
        if (index < 0) return -1;
        // Outside ZIP mode every line qualifies; in ZIP mode lines in other ZIP names are passed
        // over.
        if (withZip != 1 || LineInZip(line)) return index;
    }
}

void NameSearch::HighlightChosen(HighlightList& list) {
    // Cleared first, so when the slot cannot be selected the list stays empty.
    list.Clear();
    if (!set_.SelectMap(static_cast<int16_t>(chosen.slot))) return;
    const std::string name = NameText(ReadName(set_, chosen.record));
    list.SetListName(name);
    list.SetFoundText(name);
    LineRecord line;
    uint8_t started = 0;
    while (NextLine(line, started) >= 0) {
        list.AddSegment(line.x1, line.y1, line.x2, line.y2, -1, 0);
    }
}
