// The search, coordinate, box, log and zoom commands of a command file (words 1 to 11 of
// CommandFile::kWords).
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/remote/command_file.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/address_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/match_flags.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_item.h"
#include "platform/decimal_int.h"
#include "platform/format_text.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "search/address_search.h"
#include "search/highlight_list.h"
#include "search/point_search.h"
#include "texts/user_texts.h"

using command_file::Reply;

namespace {

// The name of a pick list item: the text before the record and slot in its tail.
std::string ItemName(const PickListItem& item) {
    // strnlen stops at kRecordOffset, so a name that fills the text up to the record tail does not
    // run into the record and slot bytes.
    return std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset));
}

// The projection of the first map that opens, or an error logged (the command then stops).
bool SetUpProjection(LambertProjection& projection) {
    double parallel1 = 0, parallel2 = 0, originLat = 0, originLong = 0, mileScale = 0;
    // A result of 0 means no open map supplied the five projection values.
    if (g_MapSet.GetProjection(parallel1, parallel2, originLat, originLong, mileScale) == 0) {
        ErrorBox(texts::kLatLongNotAvailable);
        return false;
    }
    // A failed Setup gets its own error text, separate from the case where no map supplied the
    // values.
    if (projection.Setup(parallel1, parallel2, originLat, originLong, mileScale) == 0) {
        ErrorBox(texts::kLatLongParametersInvalid);
        return false;
    }
    return true;
}

// A whole word that is a decimal integer (sign allowed).
bool ReadWholeInt(const std::string& word, int32_t& value) {
    size_t end = 0;
    const std::optional<int32_t> read = platform::ReadLeadingInt32(word, end);
    // The whole word has to be consumed: "-12" passes, while "12a" and an empty word fail, because
    // end stays short of the size or is 0.
    if (!read || end == 0 || end != word.size()) return false;
    value = *read;
    return true;
}

// The two argument lines of the searches; false when one is missing.
bool ReadTwoArguments(char* first, char* second, FILE* stream) {
    // Because of the short-circuit, the second line is read only when the first one was present.
    return CommandFile::ReadArgumentLine(first, stream) != 0 &&
           CommandFile::ReadArgumentLine(second, stream) != 0;
}

// The point search of the commands: partial names, neither inside words nor by spelling.
int16_t FindPoints(PointSearch& search, const char* name, const char* type) {
    // Init resets the search before the pattern options are set, and the options apply to this
    // Find only.
    search.Init();
    search.namePattern.SetPartial(1);
    search.namePattern.SetMiddleOfWord(0);
    search.namePattern.SetSpellingInsensitive(0);
    // Callers treat a result of 0 as nothing found.
    return search.Find(name, type);
}

}  // namespace

// Both argument lines are replied before the search, so they are echoed even when no view exists
// and the result is 0.
int32_t CommandFile::OnAddress(const char*, FILE* stream) {
    char address[command_file::kLineBuffer];
    char zip[command_file::kLineBuffer];
    if (!ReadTwoArguments(address, zip, stream)) return 0;
    Reply(address);
    Reply(zip);
    CVexmoorView* view = GetActiveMapView();
    if (view == nullptr) return 0;
    view->SearchAddressText(address, zip, 1);
    return 1;
}

// The reply is a result description on failure, one line per candidate when there are several, or
// the x and y of a single match, preceded by a closest-address line when the match is not exact.
int32_t CommandFile::OnAddressXy(const char*, FILE* stream) {
    char address[command_file::kLineBuffer];
    char zip[command_file::kLineBuffer];
    if (!ReadTwoArguments(address, zip, stream)) return 0;
    AddressRecord record;
    record.Clear();
    record.Parse(address);
    // A ZIP+4 add-on is dropped: the maps hold five-digit codes.
    zip[std::strcspn(zip, "-")] = '\0';
    Tools::CollapseBlanks(zip);
    Tools::CopyN(record.zip, zip, sizeof record.zip);
    g_AutoSearch = g_Project.autoSearch;
    Reply(address);
    Reply(zip);

    // The search is built on first use and kept for later commands, so the address offset and
    // units read here stay in effect until the CommandFile is destroyed.
    if (!addressSearch_) {
        addressSearch_ = std::make_unique<AddressSearch>(
            g_MapSet, AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units));
    }
    AddressSearch& search = *addressSearch_;
    MatchFlags flags;
    // A failed search and an empty result both get the description that is built from the match
    // flags.
    if (search.Search(record, flags) == 0 || search.Count() == 0) {
        Reply(AddressSearch::DescribeResult(record, flags));
        return 1;
    }
    if (search.Count() > 1) {
        for (int32_t i = 0; i < search.Count(); ++i) {
            Reply(texts::CommandMultipleAddress(search.GetItemText(i)));
        }
        return 1;
    }
    PickListItem item{};
    // When the single item cannot be read, the only replies are the echoed address and ZIP.
    if (search.ReadItem(0, &item) == 0) return 1;
    if (search.exactMatch == 0) Reply(texts::CommandClosestAddress(ItemName(item)));
    Reply(platform::FormatText(texts::kCommandXyFormat, static_cast<long>(item.x),
                               static_cast<long>(item.y)));
    return 1;
}

int32_t CommandFile::OnLatLonToXy(const char* line, FILE*) {
    LambertProjection projection;
    if (!SetUpProjection(projection)) return 0;
    const std::string latText = command_file::WordOf(line, 2);
    const std::string lonText = command_file::WordOf(line, 3);
    double lat = 0;
    double lon = 0;
    int32_t x = 0;
    int32_t y = 0;
    // The empty checks come first, so ParseDegrees never receives an empty word; any failure shows
    // one error box and returns 0.
    if (latText.empty() || lonText.empty() ||
        LambertProjection::ParseDegrees(latText.c_str(), lat) == 0 ||
        LambertProjection::ParseDegrees(lonText.c_str(), lon) == 0 ||
        projection.ToMap(x, y, lat, lon) == 0) {
        ErrorBox(texts::kConversionError);
        return 0;
    }
    Reply(
        platform::FormatText(texts::kCommandXyFormat, static_cast<long>(x), static_cast<long>(y)));
    return 1;
}

int32_t CommandFile::OnXyToLatLon(const char* line, FILE*) {
    LambertProjection projection;
    if (!SetUpProjection(projection)) return 0;
    int32_t x = 0;
    int32_t y = 0;
    double lat = 0;
    double lon = 0;
    // x and y have to be whole decimal integers in words 2 and 3.
    if (!ReadWholeInt(command_file::WordOf(line, 2), x) ||
        !ReadWholeInt(command_file::WordOf(line, 3), y) ||
        projection.ToLatLong(x, y, lat, lon) == 0) {
        ErrorBox(texts::kConversionError);
        return 0;
    }
    Reply(platform::FormatText(texts::kCommandLatLonFormat, lat, lon));
    double latD = 0, latM = 0, latS = 0, lonD = 0, lonM = 0, lonS = 0;
    // After the decimal degrees, a second reply gives the same position in degrees, minutes and
    // seconds.
    LambertProjection::DecimalToDms(lat, latD, latM, latS);
    LambertProjection::DecimalToDms(lon, lonD, lonM, lonS);
    Reply(platform::FormatText(texts::kCommandDmsFormat, latD, latM, latS, lonD, lonM, lonS));
    return 1;
}

int32_t CommandFile::OnCustomMenuOk(const char* line, FILE*) {
    InfoBox(command_file::WordOf(line, 2, true));
    Reply(texts::kCommandOk);
    return 1;
}

int32_t CommandFile::OnCustomMenuYesNo(const char* line, FILE*) {
    // Only an answer of 1 counts as yes; every other result replies no.
    const bool yes = AskYesNo(command_file::WordOf(line, 2, true)) == 1;
    Reply(yes ? texts::kCommandYes : texts::kCommandNo);
    return 1;
}

int32_t CommandFile::OnPointSearchMenu(const char*, FILE* stream) {
    char name[command_file::kLineBuffer];
    char type[command_file::kLineBuffer];
    if (!ReadTwoArguments(name, type, stream)) return 0;
    PointSearch search(g_MapSet);
    // When nothing is found, an error box is shown instead of a reply, and the command still
    // returns 1.
    if (FindPoints(search, name, type) == 0) {
        ErrorBox(texts::NameNotFound(name));
        return 1;
    }
    PickListItem chosen{};
    // When Choose returns 0, no item was chosen, and the reply is a cancel line with the highlight
    // left as it was.
    if (search.results.Choose(&chosen) == 0) {
        Reply(texts::kCommandCancel);
        return 1;
    }
    const std::string text = ItemName(chosen);
    // The highlight list is replaced by the chosen point before the view is asked to show it.
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(chosen.x, chosen.y, text, -1, 0);
    g_HighlightList.SetFoundText(text);
    CVexmoorView* view = GetActiveMapView();
    // With no active view the command returns 0, although the highlight list has already been
    // changed.
    if (view == nullptr) return 0;
    view->ShowSearchResult(name, text);
    Reply(text);
    Reply(platform::FormatText(texts::kCommandXyFormat, static_cast<long>(chosen.x),
                               static_cast<long>(chosen.y)));
    return 1;
}

int32_t CommandFile::OnPointToXy(const char*, FILE* stream) {
    char name[command_file::kLineBuffer];
    char type[command_file::kLineBuffer];
    if (!ReadTwoArguments(name, type, stream)) return 0;
    PointSearch search(g_MapSet);
    // Several matches each give a "multiple" line with the name only; only a single match replies
    // its name with x and y.
    if (FindPoints(search, name, type) == 0 || search.results.Count() == 0) {
        Reply(texts::CommandPointNotFound(name));
        return 1;
    }
    const int32_t count = search.results.Count();
    for (int32_t i = 0; i < count; ++i) {
        PickListItem item{};
        // Items that cannot be read are skipped without a reply line.
        if (search.results.ReadItem(i, &item) == 0) continue;
        if (count > 1) {
            Reply(texts::CommandMultiplePoints(ItemName(item)));
            continue;
        }
        Reply(texts::CommandFound(ItemName(item)));
        Reply(platform::FormatText(texts::kCommandXyFormat, static_cast<long>(item.x),
                                   static_cast<long>(item.y)));
    }
    return 1;
}

int32_t CommandFile::OnClearLogFile(const char*, FILE*) {
    const std::string log = fixed_text::Get(g_Project.logFile, sizeof g_Project.logFile);
    // An empty log file name removes nothing; the result of the removal is not checked, and the
    // command always returns 1.
    if (!log.empty()) platform::RemoveFile(log);
    return 1;
}

int32_t CommandFile::OnGetZoom(const char*, FILE*) {
    CVexmoorView* view = GetActiveMapView();
    if (view == nullptr) return 1;
    // The reply gives the window's corners first, then its width in the user's distance units.
    const MapRect window = view->Transform().GetWindow();
    Reply(platform::FormatText(texts::kCommandWindowFormat, static_cast<long>(window.x1),
                               static_cast<long>(window.y1), static_cast<long>(window.x2),
                               static_cast<long>(window.y2)));
    // The width is computed in double and made positive, so any corner order works; for example,
    // x1 1000 and x2 400 give 600, and the int32 subtraction cannot overflow.
    const double width = std::fabs(static_cast<double>(window.x2) - window.x1);
    Reply(platform::FormatText(texts::kCommandWidthFormat, g_Settings.units.MapToDistance(width)));
    return 1;
}
