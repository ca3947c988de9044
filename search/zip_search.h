// The zip code search: ZIP code names (kind 3) found by a pattern; the chosen one's street
// lines go into the highlight list (optionally only blocks of a ZIP+4 add-on), or a report
// lists its streets with their house number ranges.
#pragma once

#include <cstdint>
#include <string>

#include "mapdata/search_pattern.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"

class HighlightList;
class MapSet;
class ReportFile;

// The ZIP text of the last search (at most 15 characters), for the messages.
extern char g_ZipText[16];

class ZipSearch : public CPickListDlg {
  public:
    explicit ZipSearch(MapSet& set);

    // Keeps the text in g_ZipText and searches: 1 when at least one ZIP name was found.
    int16_t Find(const char* text);
    // Fills the list: every ZIP name of the open maps that matches the ZIP part of g_ZipText
    // (text, name record and slot in the text's tail, x and y the centre of its box). 1.
    int16_t Search();
    // No item: "* Zip "..." not found." and 0; one is taken without asking; more are offered.
    int16_t Choose();
    // The chosen ZIP's live lines into the list (record -1, slot 0): 1, else 0 after
    // "Zip+4 code not found" (an add-on was given and no block of the ZIP has it) or
    // "Zip code not found (unused name)".
    int16_t HighlightChosen(HighlightList& list);
    // The street list of the chosen ZIP into the report, which is then shown: one line
    // "name (left range) (right range)" per live line, the title after them. 0 when the map
    // cannot be selected.
    int16_t ListStreets(ReportFile& report);

    // 1: the typed ZIP need only begin a ZIP name. The Zip command has no option for it, so
    // it stays 1: typing the first digits lists the ZIP codes of an area.
    uint8_t partial = 1;
    SearchPattern namePattern{};
    char zip[16] = {};
    char zip4[16] = {};
    PickListItem chosen{};

  private:
    // 1 when the block belongs to the chosen ZIP on either side.
    bool InChosenZip(int32_t leftZip, int32_t rightZip) const;

    MapSet& set_;
};
