// The Search menu of the map view: each command asks for its input, runs its search engine,
// puts what was found into the highlight list and shows it through ShowSearchResult, which
// offers to zoom to it.
#include <QWidget>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_frame.h"
#include "app/search/point_group_dlg.h"
#include "app/search/search_dlgs.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/address_record.h"
#include "mapdata/info_reader.h"
#include "mapdata/map_set.h"
#include "mapdata/match_flags.h"
#include "mapdata/search_pattern.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"
#include "platform/format_text.h"
#include "platform/gui/wait_cursor.h"
#include "platform/messages.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "search/address_search.h"
#include "search/cross_street_search.h"
#include "search/highlight_list.h"
#include "search/name_search.h"
#include "search/point_search.h"
#include "search/zip_search.h"
#include "texts/user_texts.h"

namespace {

// Pick list texts are read back up to this many bytes.
constexpr size_t kItemTextLimit = 49;
// The found text stored in the highlight list is cut to this many characters.
constexpr size_t kFoundLimit = 79;
constexpr size_t kCrossTextLimit = 50;
constexpr size_t kInfoTextLimit = 48;
// Zooming to several results widens their box by 5%; a box 2000 units wide gives a window about
// 2100 wide.
constexpr double kResultMargin = 1.05;

std::string ItemText(const PickListItem& item) {
    return std::string(item.text, strnlen(item.text, kItemTextLimit));
}

std::string Cut(std::string text, size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

// CR and LF become blanks and runs of blanks one blank.
std::string Collapse(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string out;
    for (char c : text) {
        // A blank is dropped when the last kept character is already a blank, so "a \r\n b"
        // becomes "a b".
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// Returns an empty text for a negative, out-of-range or unreadable name record of the selected
// map.
std::string NameOf(int32_t n) {
    NameRecord name;
    if (n < 0 || n >= g_MapSet.Mp3().Count() || !g_MapSet.Mp3().Read(n, name)) return {};
    return std::string(name.Text());
}

// The Name Search dialog's texts and choices into a name search: the texts, the ZIP switch, the
// three pattern flags, the kind of name (streets when only "Streets/lines" is on, boundaries
// when only "Boundaries" is, else both) and the water switch. Street Name and Cross Street
// take them alike.
void TakeNameSearchChoices(const CNameSearchDlg& dialog, NameSearch& search) {
    // The search reads its texts from the globals the dialog edited, which are set here before any
    // choice flags.
    SetNameSearchTexts(g_StreetNameText, g_StreetNameZip);
    search.withZip = dialog.zipOnly;
    search.namePattern.SetPartial(dialog.partial);
    search.namePattern.SetMiddleOfWord(dialog.middleOfWord);
    search.namePattern.SetSpellingInsensitive(dialog.spellingInsensitive);
    // Both boxes on, or both off, search both kinds.
    if (dialog.streets == 1 && dialog.boundaries == 0) {
        search.nameKind = NameSearch::kStreetsOnly;
    } else if (dialog.boundaries == 1 && dialog.streets == 0) {
        search.nameKind = NameSearch::kBoundariesOnly;
    } else {
        search.nameKind = NameSearch::kStreetsAndBoundaries;
    }
    search.includeWater = dialog.water;
}

// The Name Search dialog and the street pick of the cross street search, then the pick among
// the streets that meet it: 1 with both names and the crossing.
int16_t FindCrossStreet(platform::gui::CWnd* parent, std::string& first, std::string& second,
                        int32_t& x, int32_t& y) {
    CNameSearchDlg dialog(parent);
    if (dialog.DoModal() != platform::IDOK) return 0;
    CrossStreetSearch search(g_MapSet);
    TakeNameSearchChoices(dialog, search);
    search.Search();
    if (search.results.Count() == 0) {
        ErrorBox(texts::NameNotFound(g_StreetNameText));
        return 0;
    }
    // Returns 0 when the user cancels the street pick. Otherwise the chosen street's text becomes
    // `first`, and its record drives the search for crossing streets.
    if (search.Choose() == 0) return 0;
    first = std::string(search.chosen.item.text, strnlen(search.chosen.item.text, kItemTextLimit));
    search.FindCrossStreets(search, search.chosen.record);
    // The result of the crossing pick is returned as is, with the second name and crossing point
    // filled by it.
    return search.ChooseCrossStreet(second, x, y);
}

// The address search of the command and of SearchAddressText: the chosen result's line and
// point into the highlight list, its text and point given back. False when nothing was found
// (the outcome reported) or chosen.
bool SearchAddress(const char* address, const char* zip, uint8_t autoSearch, std::string& found,
                   int32_t& x, int32_t& y) {
    AddressSearch search(g_MapSet,
                         AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units));
    AddressRecord record;
    record.Clear();
    // Parse splits the typed address; the zip field is then set from the separate zip argument.
    record.Parse(address);
    Tools::CopyN(record.zip, zip, sizeof record.zip);
    MatchFlags flags;
    g_AutoSearch = autoSearch;
    // On failure the outcome is described from the match flags, but the error box appears only
    // when IsComplete returns 0.
    if (search.Search(record, flags) == 0) {
        const std::string text = AddressSearch::DescribeResult(record, flags);
        if (flags.IsComplete() == 0) ErrorBox(text);
        return false;
    }
    PickListItem chosen{};
    if (search.Choose(&chosen) == 0) return false;
    const int32_t lineRecord = chosen.TailRecord();
    const auto slot = static_cast<int16_t>(chosen.TailSlot());
    // The chosen line is read again from its own map, so its segment can be highlighted together
    // with the address point.
    LineRecord line;
    if (g_MapSet.SelectMap(slot) == 0 || lineRecord < 0 || lineRecord >= g_MapSet.Mp1().Count() ||
        g_MapSet.Mp1().Read(lineRecord, line) == 0) {
        return false;
    }
    found = ItemText(chosen);
    x = chosen.x;
    y = chosen.y;
    g_HighlightList.Clear();
    g_HighlightList.AddSegment(line.x1, line.y1, line.x2, line.y2, -1, 0);
    g_HighlightList.AddPoint(chosen.x, chosen.y, found, -1, 0);
    g_HighlightList.SetFoundText(Cut(found, kFoundLimit));
    return true;
}

}  // namespace

// Fills `results` with the lines of the point information of map `slot` that hold the words.
int16_t SearchPointInformation(const std::string& words, int16_t slot, CPickListDlg& results) {
    // Matching is not partial but may start inside a word.
    SearchPattern pattern;
    pattern.Init();
    pattern.SetPartial(0);
    pattern.SetMiddleOfWord(1);
    pattern.Set(words.c_str());
    // The list is emptied before the map is selected, so every failure returns with no results.
    results.RemoveAll();
    if (g_MapSet.SelectMap(slot) == 0) return 0;
    InfoReader reader;
    const std::string infoFile = g_MapSet.InfoFileName();
    if (reader.Open(infoFile.c_str()) == 0) {
        // The message names the .MP1 file: the info file name with its last four characters
        // replaced by ".MP1".
        std::string mp1 = infoFile.substr(0, infoFile.size() - 4) + ".MP1";
        ErrorBox(texts::CantOpenFileStarred(mp1));
        return 0;
    }
    platform::gui::CWaitCursor wait;
    // The report file is reset and titled, then every matching line is added in full, so
    // afterwards it holds all matches of this search.
    g_ReportFile.Reset();
    g_ReportFile.AddTitle(texts::kSearchPointInfoTitle);
    char buffer[TextFile::kLimit + 1] = {};
    // Walks every point record of the selected map. A failed read ends the walk; deleted points
    // and points without a usable info entry are skipped.
    for (int32_t i = 0; i < g_MapSet.Mp4().Count(); ++i) {
        PointRecord point;
        if (g_MapSet.Mp4().Read(i, point) == 0) break;
        if (point.IsDeleted() == 1) continue;
        const std::string pointName = NameOf(point.name);
        if (point.infoEntry < 0 || reader.SeekEntry(point.infoEntry) == 0) continue;
        // Reads the point's information lines until ReadLine stops returning 1, adding one pick
        // item per matching line.
        while (reader.ReadLine(buffer) == 1) {
            if (pattern.Matches(buffer) == 0) continue;
            g_ReportFile.AddLine(buffer);
            const std::string line = Collapse(Cut(buffer, kInfoTextLimit));
            std::string text =
                platform::FormatText(texts::kInfoMatchFormat, pointName.c_str(), line.c_str());
            // The text is collapsed again after formatting and cut to 48 bytes. The item is
            // zeroed, so the bytes after the text stay zero.
            text = Cut(Collapse(text), kInfoTextLimit);
            PickListItem item{};
            std::memcpy(item.text, text.data(), text.size());
            item.SetTailRecord(i);
            item.SetTailSlot(static_cast<uint16_t>(slot));
            item.x = point.x;
            item.y = point.y;
            results.Add(&item);
        }
    }
    // Returns 1 even when nothing matched; callers check the list's count.
    return 1;
}

void CVexmoorView::OnSearchStreetName() {
    NameSearch search(g_MapSet);
    CNameSearchDlg dialog(this);
    if (dialog.DoModal() != platform::IDOK) return;
    TakeNameSearchChoices(dialog, search);
    search.Search();
    if (search.results.Count() == 0) {
        ErrorBox(texts::NameNotFound(g_StreetNameText));
        return;
    }
    if (search.Choose() == 0) return;
    // The search itself puts the chosen name's lines into the highlight list before the zoom
    // offer.
    search.HighlightChosen(g_HighlightList);
    ShowSearchResult(
        g_StreetNameText,
        std::string(search.chosen.item.text, strnlen(search.chosen.item.text, kItemTextLimit)));
}

void CVexmoorView::OnSearchStreetAddress() {
    CAddressSearchDlg dialog(this);
    if (dialog.DoModal() != platform::IDOK) return;
    std::string found;
    int32_t x = 0;
    int32_t y = 0;
    if (!SearchAddress(g_AddressText, g_AddressZip, dialog.autoSearch, found, x, y)) return;
    ShowSearchResult(g_AddressText, found);
}

// Runs the address search on a given text and zip without the dialog. After a result is shown, it
// logs the found text and its point.
void CVexmoorView::SearchAddressText(const char* address, const char* zip, uint8_t autoSearch) {
    std::string found;
    int32_t x = 0;
    int32_t y = 0;
    if (!SearchAddress(address, zip, autoSearch, found, x, y)) return;
    ShowSearchResult(platform::FormatText(texts::kAddressGivenFormat, address, zip), found);
    LogMessage(platform::FormatText(texts::kAddressFoundLogFormat, found.c_str()));
    LogMessage(platform::FormatText(texts::kAddressPointLogFormat, static_cast<long>(x),
                                    static_cast<long>(y)));
}

void CVexmoorView::OnSearchCrossStreet() {
    std::string first;
    std::string second;
    int32_t x = 0;
    int32_t y = 0;
    if (FindCrossStreet(this, first, second, x, y) == 0) return;
    const std::string text =
        Cut(platform::FormatText(texts::kCrossStreetFormat, first.c_str(), second.c_str()),
            kCrossTextLimit);
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(x, y, text, -1, 0);
    g_HighlightList.SetFoundText(text);
    ShowSearchResult(first, second);
}

void CVexmoorView::OnSearchPoint() {
    PickListItem chosen{};
    if (FindPointByName(chosen, 0) == 0) return;
    const std::string text = ItemText(chosen);
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(chosen.x, chosen.y, text, -1, 0);
    g_HighlightList.SetFoundText(text);
    ShowSearchResult(g_PointNameText, text);
}

void CVexmoorView::OnSearchPointGroup() {
    // The modeless dialog is created once and kept in the global; later commands only show it
    // again. The main menus stay disabled while it is open.
    if (!g_PointGroupSearchDlg) {
        g_PointGroupSearchDlg = new CPointGroupSearchDlg(this);
        g_PointGroupSearchDlg->Create();
    }
    g_PointGroupSearchDlg->ShowWindow(platform::gui::SW_SHOW);
    EnableMainMenus(false);
}

void CVexmoorView::OnOpenMapFiles() {
    if (g_MainFrame) g_MainFrame->OnFileOpenMaps();
}

void CVexmoorView::OnUpdateOpenMapFiles(platform::gui::CCmdUI& ui) {
    // Opening map files is disabled while the point group dialog exists.
    ui.Enable(g_PointGroupSearchDlg == nullptr);
}

void CVexmoorView::OnSearchPointInfo() {
    CPointInfoSearchDlg dialog(this);
    if (dialog.DoModal() != platform::IDOK) return;
    std::string words;
    int16_t slot = -1;
    dialog.GetParams(words, slot);
    CPickListDlg results;
    // Whether or not the search ran, an empty list ends the command with the not-found message.
    SearchPointInformation(words, slot, results);
    g_HighlightList.Clear();
    if (results.Count() == 0) {
        ErrorBox(texts::NotFoundInPointInformation(words));
        return;
    }
    PickListItem chosen{};
    if (results.Choose(&chosen) == 0) return;
    const std::string text = std::string(chosen.text, strnlen(chosen.text, kInfoTextLimit));
    g_HighlightList.AddPoint(chosen.x, chosen.y, text, -1, 0);
    g_HighlightList.SetFoundText(text);
    ShowSearchResult(words, text);
}

void CVexmoorView::OnSearchZip() {
    CZipSearchDlg dialog(this);
    if (dialog.DoModal() != platform::IDOK) return;
    std::string text;
    uint8_t display = 1;
    dialog.GetResult(text, display);
    ZipSearch search(g_MapSet);
    search.Find(text.c_str());
    if (search.Choose() == 0) return;
    // Display 1 highlights the chosen zip and offers the zoom only if highlighting returns 1;
    // otherwise the streets are listed into the report file with no zoom offer.
    if (display == 1) {
        if (search.HighlightChosen(g_HighlightList) == 1) ShowSearchResult("", text);
    } else {
        search.ListStreets(g_ReportFile);
    }
}

void CVexmoorView::OnSearchLatLong() {
    CLatLongSearchDlg dialog(this);
    // The dialog converts the texts before it closes, so dialog.x and dialog.y are already map
    // coordinates.
    if (dialog.DoModal() != platform::IDOK) return;
    const std::string text = platform::FormatText(
        texts::kLatLongTextFormat, dialog.latitudeText.c_str(), dialog.longitudeText.c_str());
    g_HighlightList.Clear();
    g_HighlightList.SetFoundText(text);
    g_HighlightList.AddPoint(dialog.x, dialog.y, text, -1, 0);
    ShowSearchResult("", text);
}

void CVexmoorView::OnClearSearch() {
    // Highlights are only hidden, not cleared; the next search clears the list.
    g_ShowHighlights = 0;
    Invalidate();
}

// Repeats until the zoom dialog is cancelled. Each pass checks whether the results' box overlaps
// the window, redraws the overlays and offers a zoom range. After OK the view window is set, a
// redraw is requested and the dialog appears again.
void CVexmoorView::ShowSearchResult(const std::string& given, const std::string& found) {
    for (;;) {
        platform::gui::CClientDC dc(this);
        PrepareMapDC(dc, 1);
        int32_t x = 0;
        int32_t y = 0;
        g_HighlightList.FirstPoint(x, y);
        const int32_t points = g_HighlightList.CountPoints();
        // With several points, or a first point that has a zero coordinate, FindNearestHighlight
        // picks the point the dialog reports.
        if (points > 1 || x == 0 || y == 0) FindNearestHighlight(x, y);
        g_ShowHighlights = 1;
        const HighlightList::Bounds box = g_HighlightList.GetBounds();
        const MapRect window = transform_.GetWindow();
        const int16_t onScreen = Tools::SegmentBoxOverlapsRect(
            box.minX, box.minY, box.maxX, box.maxY, window.x1, window.y1, window.x2, window.y2);
        RedrawOverlays(dc, 1);
        ViewTransform copy = transform_;
        copy.SetWindow(box.minX, box.minY, box.maxX, box.maxY);
        copy.ZoomBy(kResultMargin);
        const MapRect proposed = copy.GetWindow();
        // The offered range is the width of the result box widened by 5%, taken in 64 bits.
        auto range = static_cast<int32_t>(int64_t{proposed.x2} - proposed.x1);
        // A single point has no extent, so the offer becomes one distance unit of the settings,
        // converted to map units.
        if (points == 1) range = static_cast<int32_t>(g_Settings.units.DistanceToMap(1.0));
        CSearchZoomDlg dialog(this);
        dialog.SetResult(given, found, range, onScreen, x, y);
        if (dialog.DoModal() != platform::IDOK) return;
        // For one point, the window width becomes the user's range centred on the box's x centre,
        // while the y span stays the box's. Example: range 4000 around centre 10000 gives x
        // 8000..12000.
        if (points == 1) {
            const double half = dialog.Range() / 2.0;
            const double centre = (static_cast<double>(box.minX) + box.maxX) / 2.0;
            transform_.SetWindow(centre - half, box.minY, centre + half, box.maxY);
        } else {
            transform_.SetWindow(box.minX, box.minY, box.maxX, box.maxY);
            transform_.ZoomBy(kResultMargin);
        }
        SendMessage(kMsgRedrawMap);
    }
}
