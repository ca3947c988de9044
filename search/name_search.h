// The street name search: the names of the open maps that match a name pattern (streets,
// boundaries or both, water names on request), optionally only streets that have an address
// block whose left or right ZIP name matches a second pattern. The names go into a pick list;
// the lines of the one the user chose go into the highlight list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "mapdata/line_record.h"
#include "mapdata/map_iterators.h"
#include "mapdata/search_pattern.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"

class HighlightList;
class MapSet;

// One name found, 106 bytes: the pick list's item (text of at most 49 characters: the name, or
// "street, ZIP" in ZIP mode; x and y stay 0), then the ZIP name that matched (ZIP mode only, at
// most 29 characters), the name's .MP3 record and its map slot.
#pragma pack(push, 1)
struct NameSearchItem {
    static constexpr int kZipSize = 30;

    PickListItem item{};
    char zip[kZipSize] = {};
    int32_t record = -1;
    uint16_t slot = 0;
};
#pragma pack(pop)
static_assert(sizeof(NameSearchItem) == 106);
static_assert(offsetof(NameSearchItem, zip) == 70);
static_assert(offsetof(NameSearchItem, record) == 100);
static_assert(offsetof(NameSearchItem, slot) == 104);

// The typed texts that the callers fill before a search: the name pattern (at most 55
// characters) and the ZIP pattern (at most 15).
extern char g_NameSearchText[56];
extern char g_NameSearchZip[16];
// Copies the texts in, cut to their fields.
void SetNameSearchTexts(const char* name, const char* zip);

class NameSearch {
  public:
    static constexpr uint8_t kStreetsAndBoundaries = 0;
    static constexpr uint8_t kStreetsOnly = 1;
    static constexpr uint8_t kBoundariesOnly = 2;

    explicit NameSearch(MapSet& set);
    virtual ~NameSearch() = default;
    NameSearch(const NameSearch&) = delete;
    NameSearch& operator=(const NameSearch&) = delete;

    // nameKind 0, withZip 0, both patterns cleared and partial, the title "--- Name Search ---".
    void Reset();
    // Fills the results from g_NameSearchText and g_NameSearchZip; 1.
    int16_t Search();
    // The items of one street in ZIP mode: "street, ZIP" once per distinct ZIP name of its
    // lines' blocks that matches the ZIP pattern. 0 when the slot cannot be selected.
    int16_t SearchInZip(int32_t nameRecord, int16_t slot);
    // Lets the user choose among the results (one is taken without asking) into `chosen`.
    int16_t Choose() { return results.Choose(&chosen); }
    // The next line of the chosen name that qualifies (in ZIP mode: its left or else right ZIP
    // is the chosen ZIP name), read into `line`: its index, -1 at the end. `started` is the
    // caller's flag, 0 before the first call.
    int32_t NextLine(LineRecord& line, uint8_t& started);
    // Clears the list and fills it with the qualifying lines of the chosen name (record -1,
    // slot 0); the name becomes its list name and found text.
    void HighlightChosen(HighlightList& list);

    uint8_t withZip = 0;
    SearchPattern namePattern{};
    SearchPattern zipPattern{};
    CPickListDlg results{sizeof(NameSearchItem)};
    NameSearchItem chosen{};
    uint8_t nameKind = 0;
    uint8_t includeWater = 0;

  protected:
    MapSet& set_;

  private:
    int16_t AddZipItem(const char* street, int32_t zipLink, int32_t nameRecord, int16_t slot);
    // 1 when the line's left, or else right, ZIP name matches the ZIP pattern.
    int16_t LineInZip(const LineRecord& line);

    NameLineIterator lineIterator_;
};
