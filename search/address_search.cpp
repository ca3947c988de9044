#include "search/address_search.h"

#include <cstring>
#include <string>

#include "mapdata/fixed_text.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "mapdata/upper_case.h"
#include "picklist/pick_list_item.h"
#include "platform/messages.h"
#include "project/units.h"
#include "search/street_name_index.h"
#include "texts/user_texts.h"

uint8_t g_AutoSearch = 1;

namespace {

constexpr int32_t kNoNumberYet = 2147483600;
constexpr int kItemTextLimit = 50;  // 49 characters and the NUL
constexpr size_t kShortName = 4;    // the last cut of an unknown street name

std::string Formatted(const AddressRecord& address, int16_t withZip) {
    AddressRecord copy = address;
    char text[100];
    copy.Format(text, withZip);
    return text;
}

bool HasZip4Part(const AddressRecord& address) {
    return std::memchr(address.zip, '-', strnlen(address.zip, sizeof address.zip)) != nullptr;
}

void CutAtDash(char* zip) {
    Tools::ReplaceChar(zip, '-', '\0');
}

// Whether MatchAddress can take the line's block for `number` by its house numbers alone: the
// number test it begins with, tried on a copy of the nearest number so far. A block that fails
// it fails MatchAddress before anything else is looked at or changed.
bool MayHoldNumber(const StreetNameIndex::StreetLine& at, int32_t number, bool closestNumber,
                   int32_t nearest) {
    AddressBlockRecord numbers;
    numbers.leftFrom = at.leftFrom;
    numbers.leftTo = at.leftTo;
    numbers.rightFrom = at.rightFrom;
    numbers.rightTo = at.rightTo;
    int16_t side = 0;
    if (!closestNumber) return numbers.SideOfNumber(number, side) != 0;
    return numbers.NearestNumber(number, side, nearest, AddressSearch::kNumberTolerance) != 0;
}

}  // namespace

AddressSearch::AddressSearch(MapSet& set, int32_t addressOffset)
    : CPickListDlg(sizeof(PickListItem)), set_(set), addressOffset_(addressOffset) {}

int32_t AddressSearch::AddressOffset(double offset, const Units& units) {
    return Tools::Trunc<int32_t>(units.SmallToMap(offset));
}

int16_t AddressSearch::Search(AddressRecord& address, MatchFlags& flags) {
    // One list serves search after search (Autoplace, a command file's run of addresses): each
    // starts with the work file a new list would have.
    Restart();
    TheStreetNameIndex().NewSearch();
    flags.Clear();
    exactMatch = 1;
    int16_t found = 0;
    if (!g_AutoSearch) {
        partialName = 1;
        found = Pass(address, flags, false);
    } else {
        partialName = 0;
        found = RelaxedSearch(address, flags);
    }
    // A candidate that passed every test but the ZIP+4 add-on and another that set the ZIP
    // flag and failed later leave every flag set without a result: that is a ZIP code miss,
    // never "Found: ...".
    if (!found && flags.IsComplete()) flags.zip = 0;
    return found;
}

int16_t AddressSearch::RelaxedSearch(AddressRecord& address, MatchFlags& flags) {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (Pass(address, flags, false)) return 1;
        if (flags.stop) return 0;
        if (!flags.name) {
            if (address.type[0] != '\0') {
                std::memset(address.type, 0, sizeof address.type);
            } else if (partialName == 0) {
                partialName = 1;
                exactMatch = 0;
            } else if (strnlen(address.name, sizeof address.name) > kShortName) {
                std::memset(address.name + kShortName, 0, sizeof address.name - kShortName);
                Tools::CollapseBlanks(address.name);
                exactMatch = 0;
            } else {
                return 0;
            }
            continue;
        }
        if (!flags.number) {
            exactMatch = 0;
            return Pass(address, flags, true);
        }
        if (!flags.zip) {
            if (address.zip[0] == '\0') return 0;
            std::memset(address.zip, 0, sizeof address.zip);
            exactMatch = 0;
        } else if (!flags.prefix) {
            if (address.prefix[0] == '\0') return 0;
            std::memset(address.prefix, 0, sizeof address.prefix);
        } else if (!flags.suffix) {
            if (address.suffix[0] == '\0') return 0;
            std::memset(address.suffix, 0, sizeof address.suffix);
        } else if (HasZip4Part(address)) {
            // Every flag set and nothing found: only a ZIP+4 add-on failed; without it the
            // next pass answers the five-digit ZIP code.
            CutAtDash(address.zip);
            exactMatch = 0;
        } else {
            return 0;
        }
    }
    return 0;
}

int16_t AddressSearch::ExactPass(AddressRecord& address, MatchFlags& flags) {
    TheStreetNameIndex().NewSearch();
    return Pass(address, flags, false);
}

int16_t AddressSearch::ClosestNumberPass(AddressRecord& address, MatchFlags& flags) {
    TheStreetNameIndex().NewSearch();
    return Pass(address, flags, true);
}

int16_t AddressSearch::Pass(AddressRecord& address, MatchFlags& flags, bool closestNumber) {
    RemoveAll();
    SetTitle(texts::SearchTitle(Formatted(address, 1)));
    // The names in the order of a walk over every name of every map (slots 0 to 11, records in
    // order), but only those that the index gives: the street and boundary names that begin
    // with the asked one. Point names (whose first item is a point record, not a line) and ZIP
    // names are never taken.
    std::string wanted = fixed_text::Get(address.name, sizeof address.name);
    UpperCase(wanted.data());
    StreetNameIndex& index = TheStreetNameIndex();
    int16_t lastNamedSlot = -1;
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        if (!set_.SelectMap(slot)) continue;
        if (index.HasNames(set_)) lastNamedSlot = slot;
        for (const StreetNameIndex::Street* street : index.Candidates(set_, wanted)) {
            NameRecord name;
            if (!set_.Mp3().ReadCached(street->record, name)) continue;
            if (name.kind != NameRecord::KIND_STREET && name.kind != NameRecord::KIND_BOUNDARY) {
                continue;
            }
            AddressRecord parsed;
            if (!name.MatchStreet(address, parsed, partialName ? 0 : 1)) continue;
            flags.name = 1;
            if (!SearchStreet(*street, address, parsed, flags, closestNumber)) return 1;
        }
    }
    // As the walk leaves it: on the map of the last name it gave.
    if (lastNamedSlot >= 0) set_.SelectMap(lastNamedSlot);
    return Count() > 0 ? 1 : 0;
}

bool AddressSearch::SearchStreet(const StreetNameIndex::Street& street,
                                 const AddressRecord& address, AddressRecord& parsed,
                                 MatchFlags& flags, bool closestNumber) {
    // The blocks are compared first with the five-digit ZIP code only.
    AddressRecord working = address;
    CutAtDash(working.zip);
    const Zip4Record noAddOns;
    const int16_t useNearest = closestNumber ? 1 : 0;
    int32_t nearest = kNoNumberYet;
    bool pending = false;
    PickListItem item{};
    // One line of the street with its block: false when the list could not take its hit.
    auto take = [&](int32_t lineIndex, const LineRecord& line, AddressBlockRecord& block) {
        int16_t side = 0;
        if (!set_.MatchAddress(block, noAddOns, working, parsed, side, flags, useNearest, nearest,
                               kNumberTolerance)) {
            return true;
        }
        // The block's ZIP+4 record, read only for a block that answers the address so far (most
        // blocks of a street do not hold the number): as MapFile::ReadAddressBlock gives it.
        Zip4Record zip4;
        if (!set_.ReadAddressBlock(line.addressBlock, block, zip4)) return true;
        flags.zip = 0;
        if (!set_.MatchAddress(block, zip4, address, parsed, side, flags, useNearest, nearest,
                               kNumberTolerance)) {
            return true;
        }
        item = PickListItem{};
        const std::string text = Formatted(parsed, 1);
        Tools::CopyN(item.text, text.c_str(), kItemTextLimit);
        item.SetTailRecord(lineIndex);
        item.SetTailSlot(static_cast<uint16_t>(set_.CurrentSlot()));
        int32_t x = 0, y = 0, ox = 0, oy = 0;
        MapSet::PointForNumber(parsed.number, x, y, line, block);
        AddressBlockRecord::OffsetFromLine(double(addressOffset_) * side, x, y, line.x1, line.y1,
                                           line.x2, line.y2, ox, oy);
        item.x = ox;
        item.y = oy;
        if (closestNumber) {
            pending = true;
            return true;
        }
        SetStatusText(item.text, 0);
        if (!Add(&item)) {
            flags.stop = 1;
            return false;
        }
        return true;
    };
    LineRecord line;
    AddressBlockRecord block;
    if (street.linesHeld) {
        // The street's lines from memory: only a line whose block may hold the number is read.
        for (const StreetNameIndex::StreetLine& at : street.lines) {
            if (!MayHoldNumber(at, working.number, closestNumber, nearest)) continue;
            if (!set_.Mp1().Read(at.line, line) || !set_.Mp2().ReadCached(at.block, block)) {
                continue;
            }
            if (!take(at.line, line, block)) return false;
        }
    } else {
        NameLineIterator lines(street.record, line, set_, 0, StreetNameIndex::kWholeMapTop);
        for (int32_t lineIndex = lines.Next(); lineIndex >= 0; lineIndex = lines.Next()) {
            if (line.addressBlock < 0) continue;
            if (!set_.Mp2().ReadCached(line.addressBlock, block)) continue;
            if (!take(lineIndex, line, block)) return false;
        }
    }
    if (pending) {
        SetStatusText(item.text, 0);
        if (!Add(&item)) return false;
    }
    return true;
}

std::string AddressSearch::DescribeResult(AddressRecord& address, const MatchFlags& flags) {
    if (flags.stop) return std::string(texts::kSearchStopped);
    if (flags.IsComplete()) {
        char text[100];
        address.Format(text, 1);
        return texts::FoundAddress(text);
    }
    if (!flags.name) {
        return texts::CantFindStreetName(fixed_text::View(address.name, sizeof address.name),
                                         fixed_text::View(address.type, sizeof address.type));
    }
    std::string text(texts::kCantFindMatching);
    if (!flags.number) return text + std::string(texts::kMatchingNumber);
    if (!flags.zip) return text + std::string(texts::kMatchingZip);
    if (!flags.prefix) return text + std::string(texts::kMatchingPrefix);
    return text + std::string(texts::kMatchingSuffix);
}
