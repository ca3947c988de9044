/*
 * Keeps the highlighted map items (street lines, segments and named points) in a temporary record
 * file, together with their bounding box, a list name and a found text. Open must succeed first:
 * until then usable_ is false and every add or query returns 0. Each add widens the bounds, and
 * the queries scan the records through ReadBuffered from the front or the back. ChoosePoint copies
 * the named items into a pick list for the user.
 */
#include "search/highlight_list.h"

#include <cstring>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_dlg.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"

// Clear sets this back to 1.
uint8_t g_ShowHighlights = 1;
HighlightList g_HighlightList;

namespace {

// For example, a 40-character name is stored as its first 32 characters plus "...", 35 in all,
// while a 35-character name is kept whole.
constexpr size_t kWholeNameLimit = 35;  // longer names are cut to 32 characters and "..."
constexpr size_t kCutNameLength = 32;

std::string CutText(std::string_view text, size_t limit) {
    return std::string(text.substr(0, std::min(text.size(), limit)));
}

}  // namespace

void HighlightItem::SetName(std::string_view text) {
    // Zeroing the field first leaves a terminator after any shorter copy.
    std::memset(name, 0, sizeof name);
    // The text is cut at its first NUL; when there is none, find gives npos and min keeps the
    // whole size.
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (text.size() > kWholeNameLimit) {
        std::memcpy(name, text.data(), kCutNameLength);
        std::memcpy(name + kCutNameLength, "...", 3);
    } else {
        std::memcpy(name, text.data(), text.size());
    }
}

// A full name field may have no terminator, so strnlen bounds the length.
std::string HighlightItem::Name() const {
    return std::string(name, strnlen(name, sizeof name));
}

HighlightList::HighlightList() {
    Setup(sizeof(HighlightItem), kCacheRecords);
}

int16_t HighlightList::Open(const std::string& folder) {
    char name[256];
    // Without a free name the name stays empty and Create reports the failure.
    Tools::MakeTempFileName(folder.c_str(), name);
    tempName_ = name;
    // The list stays unusable unless both the create and the open succeed.
    usable_ = false;
    if (!Create(tempName_)) return 0;
    // The temporary file is then deleted together with the object.
    SetDeleteOnDestroy(1);
    if (!RecordFile::Open(tempName_, platform::GENERIC_READ | platform::GENERIC_WRITE,
                          platform::FILE_SHARE_READ)) {
        return 0;
    }
    usable_ = true;
    // Clear empties the records, resets the bounds and both texts, and turns the highlights back
    // on.
    Clear();
    return 1;
}

// Closes the file, turns off the delete on destroy and removes the file itself. When no file was
// ever named, it only marks the list unusable.
void HighlightList::Discard() {
    usable_ = false;
    if (tempName_.empty()) return;
    Close();
    SetDeleteOnDestroy(0);
    platform::RemoveFile(tempName_);
}

void HighlightList::Clear() {
    if (usable_) RemoveAll();
    // The bounds and texts are reset even when the list is unusable.
    bounds_ = Bounds{};
    listName_.clear();
    foundText_.clear();
    g_ShowHighlights = 1;
}

void HighlightList::SetListName(std::string_view text) {
    listName_ = CutText(text, kTextLimit);
}

void HighlightList::SetFoundText(std::string_view text) {
    foundText_ = CutText(text, kTextLimit);
}

void HighlightList::Extend(int32_t x, int32_t y) {
    Tools::ExtendBounds(x, y, bounds_.minX, bounds_.minY, bounds_.maxX, bounds_.maxY);
}

int16_t HighlightList::AppendItem(const HighlightItem& item) {
    if (!usable_) return 0;
    return Append(&item);
}

int16_t HighlightList::AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t record,
                                  uint16_t slot) {
    if (!usable_) return 0;
    HighlightItem item;
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.record = record;
    item.slot = slot;
    item.kind = HighlightItem::KIND_SEGMENT;
    Extend(x1, y1);
    Extend(x2, y2);
    return AppendItem(item);
}

// Selects the map `slot` and leaves it current. The record is range-checked against that map's
// line count before it is read.
int16_t HighlightList::AddStreet(MapSet& set, int32_t record, uint16_t slot) {
    if (!usable_) return 0;
    if (!set.SelectMap(static_cast<int16_t>(slot))) return 0;
    LineRecord line;
    if (record < 0 || record >= set.Mp1().Count() || !set.Mp1().Read(record, line)) return 0;
    HighlightItem item;
    item.x1 = line.x1;
    item.y1 = line.y1;
    item.x2 = line.x2;
    item.y2 = line.y2;
    item.record = record;
    item.slot = slot;
    item.kind = HighlightItem::KIND_STREET;
    Extend(line.x1, line.y1);
    Extend(line.x2, line.y2);
    return AppendItem(item);
}

int16_t HighlightList::AddPoint(int32_t x, int32_t y, std::string_view name, int32_t record,
                                uint16_t slot) {
    if (!usable_) return 0;
    HighlightItem item;
    item.x1 = x;
    item.y1 = y;
    item.record = record;
    item.slot = slot;
    item.kind = HighlightItem::KIND_POINT;
    item.SetName(name);
    Extend(x, y);
    return AppendItem(item);
}

// A failed read gives 0, not a partial count.
int32_t HighlightList::CountPoints() {
    if (!usable_) return 0;
    int32_t points = 0;
    HighlightItem item;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.kind == HighlightItem::KIND_POINT) ++points;
    }
    return points;
}

int16_t HighlightList::FirstPoint(int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    HighlightItem item;
    for (int32_t i = 0; usable_ && i < Count(); ++i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.kind == HighlightItem::KIND_POINT) {
            x = item.x1;
            y = item.y1;
            return 1;
        }
    }
    return 0;
}

// Scans from the last item back and skips points with a negative record.
int16_t HighlightList::LastPoint(int32_t& record, uint16_t& slot) {
    record = 0;
    slot = 0;
    HighlightItem item;
    for (int32_t i = usable_ ? Count() - 1 : -1; i >= 0; --i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.kind == HighlightItem::KIND_POINT && item.record >= 0) {
            record = item.record;
            slot = item.slot;
            return 1;
        }
    }
    return 0;
}

// The last item whose second end is not (0,0), of whatever kind.
int16_t HighlightList::LastSegment(int32_t& record, uint16_t& slot) {
    record = 0;
    slot = 0;
    HighlightItem item;
    for (int32_t i = usable_ ? Count() - 1 : -1; i >= 0; --i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.x2 != 0 || item.y2 != 0) {
            record = item.record;
            slot = item.slot;
            return 1;
        }
    }
    return 0;
}

// Only named items are compared, and their position must match exactly.
int16_t HighlightList::HasPointAt(int32_t x, int32_t y) {
    HighlightItem item;
    for (int32_t i = 0; usable_ && i < Count(); ++i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.name[0] != '\0' && item.x1 == x && item.y1 == y) return 1;
    }
    return 0;
}

// Deletes only the first named item that matches in position, record and slot.
int16_t HighlightList::RemovePoint(int32_t x, int32_t y, int32_t record, uint16_t slot) {
    HighlightItem item;
    for (int32_t i = 0; usable_ && i < Count(); ++i) {
        if (!ReadBuffered(i, &item)) return 0;
        if (item.name[0] != '\0' && item.x1 == x && item.y1 == y && item.record == record &&
            item.slot == slot) {
            Delete(i);
            return 1;
        }
    }
    return 0;
}

// Only named items are listed. A failed read or a full list stops the filling, but what was listed
// is still offered.
int16_t HighlightList::ChoosePoint(NamedPoint& chosen) {
    if (!usable_) return 0;
    CPickListDlg list;
    HighlightItem item;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!ReadBuffered(i, &item)) break;
        if (item.name[0] == '\0') continue;
        PickListItem entry{};
        const std::string name = item.Name();
        Tools::CopyN(entry.text, name.c_str(), PickListItem::kRecordOffset);
        entry.x = item.x1;
        entry.y = item.y1;
        entry.SetTailRecord(item.record);
        entry.SetTailSlot(item.slot);
        if (!list.Add(&entry)) break;
    }
    PickListItem taken{};
    // Gives 0 when Choose takes nothing.
    if (!list.Choose(&taken)) return 0;
    chosen.x = taken.x;
    chosen.y = taken.y;
    chosen.record = taken.TailRecord();
    chosen.slot = taken.TailSlot();
    chosen.name = std::string(taken.text, strnlen(taken.text, PickListItem::kRecordOffset));
    return 1;
}
