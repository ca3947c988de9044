/*
 * Gives the lost points of the current point map a position from their addresses. Run walks the
 * map's point records, and Place handles each point: it reads the point's information entry,
 * parses the address, runs the one AddressSearch the run shares, and writes a single result back
 * into the point record. Misses tallies why searches failed, for the summary at the end of the
 * report. The search selects other maps, so the point map is selected again by its slot before
 * each read and before each write. PlaceOne does the same for one point, with message boxes
 * instead of report lines.
 */
#include "search/autoplacer.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "mapdata/address_record.h"
#include "mapdata/info_reader.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/point_record.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "report/report_file.h"
#include "search/address_search.h"
#include "texts/user_texts.h"

// Misses of one pass, in the order of the summary.
struct Autoplacer::Misses {
    int32_t numbers = 0;
    int32_t names = 0;
    int32_t suffixes = 0;
    int32_t prefixes = 0;
    int32_t zips = 0;
    int32_t multiple = 0;
    // Set either by Count, when a search was stopped, or by Run, when the user cancels; it only
    // chooses the first summary line.
    uint8_t cancelled = 0;

    // One miss from the flags of a search that found nothing: the first part that failed.
    void Count(const MatchFlags& flags) {
        // A stopped search counts as no miss at all.
        if (flags.stop == 1) {
            cancelled = 1;
            return;
        }
        // When every part matched, no miss is counted.
        if (flags.IsComplete()) return;
        // Only the first failing part, in the order name, number, ZIP, prefix, suffix, is counted.
        // For example, flags with the name set but the number and ZIP unset add one number miss.
        if (!flags.name) {
            ++names;
        } else if (!flags.number) {
            ++numbers;
        } else if (!flags.zip) {
            ++zips;
        } else if (!flags.prefix) {
            ++prefixes;
        } else if (!flags.suffix) {
            ++suffixes;
        }
    }
};

namespace {

// A line of a report format with one count.
std::string Formatted(const char* format, int32_t value) {
    char line[128];
    // The count is passed as long, so the formats are expected to use a long conversion. Text
    // beyond 127 characters is cut by snprintf.
    std::snprintf(line, sizeof line, format, static_cast<long>(value));
    return line;
}

// The .MP3 text of the point's name; empty when it has none.
std::string PointName(MapSet& set, const PointRecord& point) {
    NameRecord name;
    // A negative name index, or a failed read, gives an empty name.
    if (point.name < 0 || !set.Mp3().Read(point.name, name)) return {};
    // The length is bounded by the field, because a full name text may have no terminator.
    return std::string(name.text, strnlen(name.text, sizeof name.text));
}

struct AddressLines {
    std::string name, address, city, state, zip;
};

// Writes a rule and the point's five lines. It is called before each message about a point, so the
// report shows which point the message belongs to.
void LogPoint(ReportFile& report, const AddressLines& lines) {
    report.AddLine(texts::kAutoplaceRule);
    report.AddLine(std::string(texts::kLogName) + lines.name);
    report.AddLine(std::string(texts::kLogAddress) + lines.address);
    report.AddLine(std::string(texts::kLogCity) + lines.city);
    report.AddLine(std::string(texts::kLogState) + lines.state);
    report.AddLine(std::string(texts::kLogZip) + lines.zip);
}

// The five-digit code of a ZIP or ZIP+4 text, its blanks collapsed.
std::string CutZip(const std::string& zip) {
    char text[TextFile::kLimit + 1] = {};
    // The text is cut at the first '-'; without one, find gives npos and the whole text is kept.
    // For example, "12345-6789" becomes "12345". The copy is capped at kLimit characters.
    Tools::CopyN(text, zip.substr(0, zip.find('-')).c_str(), TextFile::kLimit);
    Tools::CollapseBlanks(text);
    return text;
}

}  // namespace

Autoplacer::Autoplacer(uint8_t autoSearch, int32_t addressOffset, ReportFile& report)
    : report_(report), autoSearch_(autoSearch), addressOffset_(addressOffset) {}

void Autoplacer::Init() {
    searched = 0;
    found = 0;
}

void Autoplacer::GetCounts(int32_t& searchedOut, int32_t& foundOut) const {
    searchedOut = searched;
    foundOut = found;
}

Autoplacer::Outcome Autoplacer::Place(MapSet& mapSet, AddressSearch& search, InfoReader& info,
                                      int16_t slot, int32_t record, PointRecord& point, bool boxes,
                                      Misses* misses) {
    AddressLines lines;
    lines.name = PointName(mapSet, point);
    // Each message goes to an error box (PlaceOne) or to the report (Run).
    auto say = [&](const std::string& text) {
        if (boxes) {
            ErrorBox(text);
        } else {
            report_.AddLine(text);
        }
    };
    // An infoEntry of -1 means the point has no information entry.
    if (point.infoEntry == -1) {
        LogPoint(report_, lines);
        say(texts::AddressFieldsMissing(lines.name));
        return Outcome::NoEntry;
    }
    char buffer[TextFile::kLimit + 1] = {};
    if (!info.SeekEntry(point.infoEntry) || !info.ReadLine(buffer)) {
        LogPoint(report_, lines);
        say(texts::AddressFieldMissing(lines.name));
        return Outcome::NoAddressLine;
    }
    lines.address = buffer;
    // City, state and ZIP are read in that order. The first missing line stops the reading and
    // leaves the remaining fields empty.
    for (std::string* line : {&lines.city, &lines.state, &lines.zip}) {
        if (!info.ReadLine(buffer)) break;
        *line = buffer;
    }
    lines.zip = CutZip(lines.zip);

    AddressRecord address;
    address.Parse(lines.address.c_str());
    // The ZIP from the entry is written into the parsed record, capped to its field.
    Tools::CopyN(address.zip, lines.zip.c_str(), sizeof address.zip - 1);
    // The search reads g_AutoSearch, so it is set before every search.
    g_AutoSearch = autoSearch_;
    MatchFlags flags;
    const int16_t hit = search.Search(address, flags);
    // Search also returns 1 when the list could not take another item, so the item count is
    // checked as well.
    if (!hit || search.Count() <= 0) {
        LogPoint(report_, lines);
        say(AddressSearch::DescribeResult(address, flags));
        if (misses) misses->Count(flags);
        return Outcome::NotFound;
    }
    auto itemText = [](const PickListItem& item) {
        return std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset));
    };
    PickListItem item{};
    // With more than one result, every readable item is reported and the point is not moved.
    if (search.Count() > 1) {
        LogPoint(report_, lines);
        for (int32_t i = 0; i < search.Count(); ++i) {
            if (search.ReadItem(i, &item)) say(texts::MultipleSolutions(itemText(item)));
        }
        if (misses) ++misses->multiple;
        return Outcome::Multiple;
    }
    if (!search.ReadItem(0, &item)) return Outcome::NotFound;
    // A relaxed search still places the point at its single result, but the closest-address text
    // is shown.
    if (search.exactMatch != 1) {
        LogPoint(report_, lines);
        const std::string closest = texts::UsingClosestAddress(itemText(item));
        if (boxes) {
            InfoBox(closest);
        } else {
            report_.AddLine(closest);
        }
    }
    // The search selected the maps it looked through: the point map is made current again
    // before its point and bounds are written, or they would go into another map.
    if (!mapSet.SelectMap(slot)) return Outcome::WriteFailed;
    point.x = item.x;
    point.y = item.y;
    // Clears the low ten bits of extra and keeps the other bits.
    point.extra = static_cast<uint16_t>(point.extra & ~0x3FFu);
    // Widens the map header's bounds to take in the new position, and marks the header so that it
    // is written.
    mapSet.Mp1().Header().ExtendBounds(point.x, point.y);
    mapSet.Mp1().MarkHeaderDirty();
    if (!mapSet.Mp4().Write(record, point)) return Outcome::WriteFailed;
    return Outcome::Placed;
}

int16_t Autoplacer::Run(MapSet& mapSet, const uint8_t* cancel, uint8_t retestAll,
                        const std::function<bool()>& userAbort) {
    // The slot of the point map is kept, because each search changes the current map.
    const int16_t slot = mapSet.CurrentSlot();
    const std::string mp1Path = mapSet.Mp1().Path();
    InfoReader info;
    if (!info.Open(mp1Path.c_str(), true)) {
        ErrorBox(texts::CantOpenFileQuoted(mp1Path));
        return 0;
    }
    report_.Reset();
    report_.AddTitle(texts::kAutoplaceStatusTitle);
    searched = 0;
    found = 0;
    Misses misses;
    // One search object serves every point of the run.
    AddressSearch search(mapSet, addressOffset_);
    for (int32_t i = 0;; ++i) {
        // Cancellation is checked before each point, never during a search.
        if ((userAbort && userAbort()) || (cancel && *cancel == 1)) {
            report_.AddLine(texts::kAutoplaceCancelled);
            misses.cancelled = 1;
            break;
        }
        if (!mapSet.SelectMap(slot)) break;
        // The count is checked again on each pass, after the map has been reselected.
        if (i >= mapSet.Mp4().Count()) break;
        PointRecord point;
        if (!mapSet.Mp4().Read(i, point)) break;
        if (point.IsDeleted()) continue;
        // Without retestAll, only points whose x or y is 0 are searched.
        if (!retestAll && point.x != 0 && point.y != 0) continue;
        ++searched;
        const Outcome outcome = Place(mapSet, search, info, slot, i, point, false, &misses);
        // A failed write or reselect ends the run. Positions written before it stay in place.
        if (outcome == Outcome::WriteFailed) break;
        if (outcome == Outcome::Placed) ++found;
    }

    report_.AddLine(texts::kAutoplaceRule);
    report_.AddLine(texts::kAutoplaceResultsTitle);
    // An empty line stands in place of the cancel text when the run was not cancelled.
    report_.AddLine(misses.cancelled ? texts::kAutoplaceCancelled : std::string_view(""));
    report_.AddLine(Formatted(texts::kNumbersNotFoundFormat, misses.numbers));
    report_.AddLine(Formatted(texts::kNamesNotFoundFormat, misses.names));
    report_.AddLine(Formatted(texts::kZipsNotFoundFormat, misses.zips));
    report_.AddLine(Formatted(texts::kSuffixNotFoundFormat, misses.suffixes));
    report_.AddLine(Formatted(texts::kPrefixNotFoundFormat, misses.prefixes));
    report_.AddLine(Formatted(texts::kMultipleMatchesFormat, misses.multiple));
    report_.AddLine("");
    report_.AddLine(Formatted(texts::kTotalSearchedFormat, searched));
    report_.AddLine(Formatted(texts::kTotalFoundFormat, found));
    // The remainder counts every searched point that was not placed: no entry, no address line,
    // not found or multiple.
    report_.AddLine(Formatted(texts::kRemainingLostFormat, searched - found));
    return 1;
}

int16_t Autoplacer::PlaceOne(MapSet& mapSet, int32_t record, int16_t slot) {
    if (!mapSet.SelectMap(slot)) return 0;
    const std::string mp1Path = mapSet.Mp1().Path();
    InfoReader info;
    if (!info.Open(mp1Path.c_str(), true)) {
        ErrorBox(texts::CantOpenFileQuoted(mp1Path));
        return 0;
    }
    PointRecord point;
    if (!mapSet.Mp4().Read(record, point)) return 0;
    AddressSearch search(mapSet, addressOffset_);
    // Placed and NotFound give 1. NoEntry, NoAddressLine, Multiple and WriteFailed give 0. No
    // misses are counted here.
    switch (Place(mapSet, search, info, slot, record, point, true, nullptr)) {
        case Outcome::Placed:
            InfoBox(texts::kAddressFound);
            return 1;
        case Outcome::NotFound:
            return 1;
        default:
            return 0;
    }
}
