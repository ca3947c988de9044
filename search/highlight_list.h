// The highlight list: the one result list of the map program. Every search, the identify tool
// and the remote commands put what they found here, and the map drawing draws its items over
// the map while g_ShowHighlights is on. The items live in a temporary record file in the start
// folder (deleted when the list is destroyed), not in memory, with 16 records buffered; the
// list also keeps the bounding box of everything added since the last Clear, the list name
// drawn beside the items and the one-line found text of a search result.
//
// File layout (RecordFile): 8 zero bytes, i32 count at byte 8, then the 62-byte items:
//
//  0 i32 x1, 4 y1     first end point, or the point      20 u16 slot (0..11)
//  8 i32 x2, 12 y2    second end point; 0 for a point    22 i32 kind (0 segment, 1 point,
// 16 i32 record (line or point record, -1 none)                   5 map line by its record)
// 26 char[36] name shown beside a point
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mapdata/record_file.h"

class MapSet;

#pragma pack(push, 1)
struct HighlightItem {
    static constexpr int32_t KIND_SEGMENT = 0;
    static constexpr int32_t KIND_POINT = 1;
    static constexpr int32_t KIND_STREET = 5;
    static constexpr size_t kNameSize = 36;

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t record = -1;
    uint16_t slot = 0;
    int32_t kind = 0;
    char name[kNameSize] = {};

    // The name as stored: a name longer than 35 characters keeps its first 32 and "...".
    void SetName(std::string_view text);
    std::string Name() const;
};
#pragma pack(pop)

static_assert(sizeof(HighlightItem) == 62);
static_assert(offsetof(HighlightItem, x1) == 0);
static_assert(offsetof(HighlightItem, y1) == 4);
static_assert(offsetof(HighlightItem, x2) == 8);
static_assert(offsetof(HighlightItem, y2) == 12);
static_assert(offsetof(HighlightItem, record) == 16);
static_assert(offsetof(HighlightItem, slot) == 20);
static_assert(offsetof(HighlightItem, kind) == 22);
static_assert(offsetof(HighlightItem, name) == 26);

// Whether the drawing shows the highlight list at all: Clear turns it on, the search command
// "Clear" turns it off.
extern uint8_t g_ShowHighlights;

class HighlightList : public RecordFile {
  public:
    static constexpr uint16_t kCacheRecords = 16;
    static constexpr size_t kTextLimit = 79;  // listName and foundText keep at most this many

    struct Bounds {
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;  // all 0 = empty
    };
    struct NamedPoint {
        int32_t x = 0, y = 0;
        int32_t record = -1;
        uint16_t slot = 0;
        std::string name;
    };

    HighlightList();

    // Makes the first free temporary name in `folder`, creates the file (deleted when the list
    // is destroyed), opens it for reading and writing (others may read) and clears the list.
    // Without a free name or when the file cannot be made, Bfile's "Can't create file: " box
    // is shown once; the list then stays unusable and every operation gives 0 without a box.
    // 1 on success.
    int16_t Open(const std::string& folder);
    // Writes the header back (the count reaches the file) and closes the handle; the next
    // operation opens it again.
    void Flush() { Close(); }
    // At the end of the program, while messages can still be shown: closes and deletes the
    // temporary file; the list is unusable afterwards.
    void Discard();

    // Count 0, bounds all 0, list name and found text empty, g_ShowHighlights 1.
    void Clear();
    // A kind-0 item; the bounds take in both end points. The result of the append.
    int16_t AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t record,
                       uint16_t slot);
    // A kind-5 item for line `record` of map `slot`, carrying the line's end points. Selects
    // the slot in `set`; nothing is added when that fails or the line cannot be read.
    int16_t AddStreet(MapSet& set, int32_t record, uint16_t slot);
    // A kind-1 item with x2 = y2 = 0 and the name (cut as HighlightItem::SetName); the bounds
    // take in the point.
    int16_t AddPoint(int32_t x, int32_t y, std::string_view name, int32_t record, uint16_t slot);
    int16_t AddUnnamedPoint(int32_t x, int32_t y, int32_t record, uint16_t slot) {
        return AddPoint(x, y, "", record, slot);
    }

    // The number of kind-1 items; a failed read ends the count with 0.
    int32_t CountPoints();
    // The first kind-1 item's position: 1, else 0 with x = y = 0.
    int16_t FirstPoint(int32_t& x, int32_t& y);
    // Record and slot of the last kind-1 item whose record is 0 or more: 1, else 0 with both 0.
    int16_t LastPoint(int32_t& record, uint16_t& slot);
    // Record and slot of the last item whose x2 or y2 is not 0 (a segment or street).
    int16_t LastSegment(int32_t& record, uint16_t& slot);
    // 1 when an item with a non-empty name lies exactly at (x, y).
    int16_t HasPointAt(int32_t x, int32_t y);
    // Deletes the first item with a non-empty name at exactly (x, y) with that record and slot.
    int16_t RemovePoint(int32_t x, int32_t y, int32_t record, uint16_t slot);
    // The named items in a pick list: none gives 0; one is taken without asking; more are
    // offered to the user (0 on Cancel). 1 with the chosen item.
    int16_t ChoosePoint(NamedPoint& chosen);

    const Bounds& GetBounds() const { return bounds_; }
    bool IsUsable() const { return usable_; }
    const std::string& TempName() const { return tempName_; }
    const std::string& ListName() const { return listName_; }
    const std::string& FoundText() const { return foundText_; }
    // Each kept at most 79 characters.
    void SetListName(std::string_view text);
    void SetFoundText(std::string_view text);

    int16_t ReadItem(int32_t i, HighlightItem& item) {
        return usable_ ? ReadBuffered(i, &item) : 0;
    }

  private:
    int16_t AppendItem(const HighlightItem& item);
    void Extend(int32_t x, int32_t y);

    std::string tempName_;
    Bounds bounds_;
    std::string listName_;
    std::string foundText_;
    bool usable_ = false;
};

// The map program's highlight list, opened when the main frame is created.
extern HighlightList g_HighlightList;
