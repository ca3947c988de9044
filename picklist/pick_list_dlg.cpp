/*
 * Collects candidate items as fixed-size records in a RecordFile work file, sorts or trims them
 * there, and hands one back through Choose. AddUnique keeps an in-memory multimap from an FNV-1a
 * hash of text and position to record number; CatchUpIndex extends it lazily to records appended
 * since, and sorting, emptying and KeepNearest drop it. The three scratch slots keep reads, the
 * AddUnique candidate and the sort pivot apart, so one read never overwrites another's item.
 * Choose takes a lone item directly and otherwise needs the runner installed by SetRunner, shared
 * by all lists.
 */
#include "picklist/pick_list_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mapdata/sortable.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "platform/windows1252_order.h"
#include "project/program_folders.h"
#include "texts/user_texts.h"

namespace {

// A function-local static is built on first use, so SetRunner works regardless of the order in
// which static objects are initialised.
CPickListDlg::Runner& InstalledRunner() {
    static CPickListDlg::Runner runner;
    return runner;
}

const PickListItem& AsItem(const uint8_t* bytes) {
    return *reinterpret_cast<const PickListItem*>(bytes);
}

// The text ends at its first NUL or after all 62 bytes, so tail values stored after a terminated
// text are not part of it.
size_t TextLength(const PickListItem& item) {
    return strnlen(item.text, sizeof item.text);
}

// FNV-1a over the text and the position: the AddUnique index key.
uint64_t ItemHash(const PickListItem& item) {
    // These are the 64-bit FNV-1a offset basis and FNV prime.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t k = 0; k < size; ++k) {
            hash ^= bytes[k];
            hash *= 1099511628211ull;
        }
    };
    mix(item.text, TextLength(item));
    mix(&item.x, sizeof item.x);
    mix(&item.y, sizeof item.y);
    return hash;
}

// Covers exactly the fields ItemHash mixes, so equal items always share a hash; items whose hashes
// collide are told apart here.
bool SameItem(const PickListItem& a, const PickListItem& b) {
    const size_t length = TextLength(a);
    return length == TextLength(b) && std::memcmp(a.text, b.text, length) == 0 && a.x == b.x &&
           a.y == b.y;
}

// Byte-wise order where a prefix sorts first: for "AB" against "ABC", memcmp over 2 bytes gives 0,
// then 2 < 3 gives -1.
int CompareText(const PickListItem& a, const PickListItem& b) {
    const size_t la = TextLength(a);
    const size_t lb = TextLength(b);
    const int c = std::memcmp(a.text, b.text, std::min(la, lb));  // unsigned bytes
    if (c != 0) return c;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// Doubles keep the squared int32 differences from overflowing. Truncation makes 3.1 and 3.9 both
// 3, so they tie; (3, 4) from (0, 0) gives exactly 5.
int64_t DistanceTo(const PickListItem& item, int32_t x, int32_t y) {
    const double dx = static_cast<double>(item.x) - x;
    const double dy = static_cast<double>(item.y) - y;
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

CPickListDlg::CPickListDlg(uint16_t itemSize) : itemSize_(itemSize) {
    // Each slot holds at least a whole PickListItem, so AsItem on any slot stays inside the buffer
    // even when itemSize is below 70.
    const size_t slot = std::max<size_t>(itemSize_, sizeof(PickListItem));
    scratch_.assign(3 * slot, 0);
    file_.Setup(itemSize_, kCacheRecords);
    char name[256];
    // Without a free name the name stays empty: creating the file reports the failure, and
    // record operations then fail.
    Tools::MakeTempFileName(g_StartDir.c_str(), name);
    fileName_ = name;
    if (!file_.Create(fileName_)) return;
    file_.SetDeleteOnDestroy(1);
    file_.Open(fileName_, platform::GENERIC_READ | platform::GENERIC_WRITE,
               platform::FILE_SHARE_READ);
}

CPickListDlg::~CPickListDlg() = default;

void CPickListDlg::SetRunner(Runner runner) {
    InstalledRunner() = std::move(runner);
}

int16_t CPickListDlg::Add(const void* item) {
    return file_.Append(item);
}

int16_t CPickListDlg::ReadItem(int32_t i, void* item) {
    return file_.ReadBuffered(i, item);
}

void CPickListDlg::RemoveAll() {
    file_.RemoveAll();
    ForgetIndex();
}

void CPickListDlg::Restart() {
    file_.Empty();
    ForgetIndex();
    chosen_ = -1;
}

void CPickListDlg::ForgetIndex() {
    index_.clear();
    indexed_ = 0;
}

void CPickListDlg::CatchUpIndex() {
    const int32_t count = Count();
    // Fewer records than indexed means records were removed, so the record numbers may be stale;
    // the index is rebuilt from record 0.
    if (indexed_ > count) ForgetIndex();
    uint8_t* record = scratch_.data();
    for (; indexed_ < count; ++indexed_) {
        // A failed read stops here, leaving that record and the later ones for the next catch-up.
        if (!file_.ReadBuffered(indexed_, record)) return;
        index_.emplace(ItemHash(AsItem(record)), indexed_);
    }
}

int16_t CPickListDlg::AddUnique(const void* item) {
    const size_t slot = scratch_.size() / 3;
    uint8_t* candidate = scratch_.data() + slot;
    // Zero-filling the slot first lets a short item read as a full PickListItem with zero bytes
    // past itemSize_.
    std::memset(candidate, 0, slot);
    std::memcpy(candidate, item, itemSize_);
    const PickListItem& wanted = AsItem(candidate);

    CatchUpIndex();
    const uint64_t hash = ItemHash(wanted);
    uint8_t* listed = scratch_.data();
    auto [first, last] = index_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // Every record sharing the hash is read back and compared, so a collision costs a read but
        // never hides a distinct item.
        if (file_.ReadBuffered(it->second, listed) && SameItem(AsItem(listed), wanted)) return 1;
    }
    if (!file_.Append(item)) return 0;
    // The new record is indexed only if the index was complete before the append; otherwise a
    // later CatchUpIndex reaches it.
    if (indexed_ == Count() - 1) {
        index_.emplace(hash, indexed_);
        ++indexed_;
    }
    return 1;
}

std::string CPickListDlg::GetItemText(int32_t i) {
    uint8_t* record = scratch_.data();
    std::memset(record, 0, scratch_.size() / 3);
    if (!file_.ReadBuffered(i, record)) return std::string();
    const PickListItem& item = AsItem(record);
    return std::string(item.text, TextLength(item));
}

void CPickListDlg::SwapItems(int32_t i, int32_t j) {
    if (i != j) file_.SwapRecords(i, j);
}

void CPickListDlg::SortItems(const Order& order) {
    // Sorting moves records, so the index's record numbers would go stale.
    ForgetIndex();
    const size_t slot = scratch_.size() / 3;
    // The pivot sits in slot 2 and compared records in slot 0, so reading a record never
    // overwrites the pivot.
    uint8_t* pivotItem = scratch_.data() + 2 * slot;
    uint8_t* record = scratch_.data();
    auto pivot = [&](int32_t m) { return file_.ReadBuffered(m, pivotItem) != 0; };
    // A record that cannot be read stops the scan, as one equal to the pivot would.
    auto compare = [&](int32_t i) {
        return file_.ReadBuffered(i, record) ? order(record, pivotItem) : 0;
    };
    auto swap = [this](int32_t i, int32_t j) { SwapItems(i, j); };
    auto step = [] {};
    QuickSortRecords(0, Count() - 1, pivot, compare, swap, step);
}

void CPickListDlg::SortByText() {
    SortItems([](const uint8_t* a, const uint8_t* b) { return CompareText(AsItem(a), AsItem(b)); });
}

void CPickListDlg::SortByDistance(int32_t x, int32_t y) {
    SortItems([x, y](const uint8_t* a, const uint8_t* b) {
        const int64_t da = DistanceTo(AsItem(a), x, y);
        const int64_t db = DistanceTo(AsItem(b), x, y);
        return da < db ? -1 : (db < da ? 1 : 0);
    });
}

void CPickListDlg::KeepNearest(int32_t x, int32_t y) {
    if (Count() < 2) return;
    SortByDistance(x, y);
    uint8_t* record = scratch_.data();
    if (!file_.ReadBuffered(0, record)) return;
    // Example: sorted distances 5, 5, 7 give nearest 5 and keep 2, so the record at distance 7 is
    // deleted.
    const int64_t nearest = DistanceTo(AsItem(record), x, y);
    int32_t keep = 1;
    while (keep < Count() && file_.ReadBuffered(keep, record) &&
           DistanceTo(AsItem(record), x, y) == nearest) {
        ++keep;
    }
    // Deleting the last record only lowers the count.
    while (Count() > keep) file_.Delete(Count() - 1);
    // The deletions left index entries that point past the count.
    ForgetIndex();
}

std::vector<CPickListDlg::ListEntry> CPickListDlg::ListEntries() {
    int32_t n = Count();
    if (n >= kMaxListed) {
        n = kMaxListed;
        ErrorBox(texts::kPickListLimit);
    }
    std::vector<ListEntry> entries;
    entries.reserve(static_cast<size_t>(std::max<int32_t>(n, 0)));
    for (int32_t i = 0; i < n; ++i) entries.push_back({GetItemText(i), i});
    // Entries go in record order and the sort is stable, so texts equal without regard to case
    // stay in file order.
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        return platform::CompareNoCase1252(a.text, b.text) < 0;
    });
    return entries;
}

int16_t CPickListDlg::Choose(void* item) {
    const int32_t n = Count();
    if (n <= 0) return 0;
    if (n == 1) {
        chosen_ = 0;
        return ReadItem(0, item);
    }
    // The reset makes a runner that returns IDOK without calling SetChosen yield 0.
    chosen_ = -1;
    const Runner& runner = InstalledRunner();
    if (!runner) return 0;
    // The index the window set is checked against the count taken before the run.
    if (runner(*this) != platform::IDOK || chosen_ < 0 || chosen_ >= n) return 0;
    return ReadItem(chosen_, item);
}
