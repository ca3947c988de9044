/*
 * Holds the modal search dialogs for names, addresses, points, point information, zip codes and
 * latitude and longitude, plus the dialog that offers to zoom to a result and FindPointByName,
 * which runs the point dialog and its search. Typed texts are kept in fixed global buffers, so
 * each dialog opens with the values from last time. The check box flags are members that the
 * caller sets before DoModal and reads afterwards. Each OnInitDialog limits the edits and fills
 * the controls. Each OnOK reads the controls back and closes with IDOK, or shows an error and
 * stays open when an input cannot be used.
 */
#include "app/search/search_dlgs.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "app/files/files_dlg.h"
#include "app/main_frame.h"
#include "app/message_loop.h"
#include "app/search/add_to_route_or_label.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "search/point_search.h"
#include "texts/user_texts.h"

// These keep the last texts for the next opening. g_InfoSearchSlot stays -1 until a map has been
// chosen.
char g_AddressText[80] = {};
char g_AddressZip[56] = {};
char g_StreetNameText[56] = {};
char g_StreetNameZip[56] = {};
char g_PointNameText[80] = {};
char g_PointTypeText[56] = {};
char g_InfoSearchWords[56] = {};
int16_t g_InfoSearchSlot = -1;

namespace {

using platform::gui::BN_CLICKED;
using platform::gui::EN_CHANGE;

// kTextEditLimit is both the longest text most edits accept and the byte count ReadEdit copies for
// them. kCaptionLimit cuts button captions and chosen names. kDegreesRead cuts the latitude and
// longitude texts before parsing.
constexpr int kTextEditLimit = 50;
constexpr int kZipEditLimit = 10;
constexpr int kZipSearchLimit = 20;
constexpr int kDegreesEditLimit = 25;
constexpr size_t kDegreesRead = 29;
constexpr size_t kCaptionLimit = 49;
constexpr int kPointDisplayTypes = 64;  // the label table's last entry stands for all others

// Does nothing when the control is not a line edit.
void LimitEdit(platform::gui::CWnd& dialog, int id, int limit) {
    if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))) edit->setMaxLength(limit);
}

// The edit's text into a buffer of `read` bytes (at most read - 1 characters).
void ReadEdit(const platform::gui::CWnd& dialog, int id, char* buffer, size_t read) {
    Tools::CopyN(buffer, dialog.GetDlgItemText(id).c_str(), static_cast<int32_t>(read));
}

// Works on a copy and shortens only texts that are too long: a 60-character map name with limit 49
// comes back as its first 49 characters.
std::string Cut(std::string text, size_t limit) {
    if (text.size() > limit) text.resize(limit);
    return text;
}

}  // namespace

// ---- Name Search ----

CNameSearchDlg::CNameSearchDlg(platform::gui::CWnd* parent) : CDialog(IDD_NAME_SEARCH, parent) {
    // Typing a zip ticks "zip only". Emptying the edit leaves the box as it is, because the
    // handler only ever checks it.
    OnControl(IDC_NAME_ZIP, EN_CHANGE, [this] {
        if (!GetDlgItemText(IDC_NAME_ZIP).empty()) CheckDlgButton(IDC_NAME_ZIP_ONLY, 1);
    });
}

bool CNameSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_NAME_TEXT, kTextEditLimit);
    LimitEdit(*this, IDC_NAME_ZIP, kZipEditLimit);
    SetDlgItemText(IDC_NAME_TEXT, g_StreetNameText);
    SetDlgItemText(IDC_NAME_ZIP, g_StreetNameZip);
    CheckDlgButton(IDC_NAME_PARTIAL, partial);
    CheckDlgButton(IDC_NAME_MIDDLE, middleOfWord);
    CheckDlgButton(IDC_NAME_SPELLING, spellingInsensitive);
    CheckDlgButton(IDC_NAME_ZIP_ONLY, zipOnly);
    CheckDlgButton(IDC_NAME_STREETS, streets);
    CheckDlgButton(IDC_NAME_BOUNDARIES, boundaries);
    CheckDlgButton(IDC_NAME_WATER, water);
    return true;
}

void CNameSearchDlg::OnOK() {
    ReadEdit(*this, IDC_NAME_TEXT, g_StreetNameText, kTextEditLimit);
    ReadEdit(*this, IDC_NAME_ZIP, g_StreetNameZip, kTextEditLimit);
    // Any check state other than 1 is stored as 0, and the same holds for each flag below.
    partial = IsDlgButtonChecked(IDC_NAME_PARTIAL) == 1 ? 1 : 0;
    middleOfWord = IsDlgButtonChecked(IDC_NAME_MIDDLE) == 1 ? 1 : 0;
    spellingInsensitive = IsDlgButtonChecked(IDC_NAME_SPELLING) == 1 ? 1 : 0;
    zipOnly = IsDlgButtonChecked(IDC_NAME_ZIP_ONLY) == 1 ? 1 : 0;
    streets = IsDlgButtonChecked(IDC_NAME_STREETS) == 1 ? 1 : 0;
    boundaries = IsDlgButtonChecked(IDC_NAME_BOUNDARIES) == 1 ? 1 : 0;
    water = IsDlgButtonChecked(IDC_NAME_WATER) == 1 ? 1 : 0;
    EndDialog(platform::IDOK);
}

// ---- Address Search ----

CAddressSearchDlg::CAddressSearchDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_ADDRESS_SEARCH, parent) {}

bool CAddressSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_ADDRESS_TEXT, kTextEditLimit);
    LimitEdit(*this, IDC_ADDRESS_ZIP, kZipEditLimit);
    SetDlgItemText(IDC_ADDRESS_TEXT, g_AddressText);
    SetDlgItemText(IDC_ADDRESS_ZIP, g_AddressZip);
    CheckDlgButton(IDC_ADDRESS_AUTOSEARCH, autoSearch);
    return true;
}

void CAddressSearchDlg::OnOK() {
    // The address text may fill the whole 80-byte buffer; its zip is read into 50 of the 56 bytes.
    ReadEdit(*this, IDC_ADDRESS_TEXT, g_AddressText, sizeof g_AddressText);
    ReadEdit(*this, IDC_ADDRESS_ZIP, g_AddressZip, kTextEditLimit);
    autoSearch = IsDlgButtonChecked(IDC_ADDRESS_AUTOSEARCH) == 1 ? 1 : 0;
    EndDialog(platform::IDOK);
}

// ---- Point Search ----

CPointSearchDlg::CPointSearchDlg(platform::gui::CWnd* parent) : CDialog(IDD_POINT_SEARCH, parent) {
    OnControl(IDC_POINT_TYPE, BN_CLICKED, [this] { OnChooseType(); });
}

bool CPointSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_POINT_NAME, kTextEditLimit);
    SetDlgItemText(IDC_POINT_NAME, g_PointNameText);
    CheckDlgButton(IDC_POINT_PARTIAL, partial);
    CheckDlgButton(IDC_POINT_MIDDLE, middleOfWord);
    CheckDlgButton(IDC_POINT_SPELLING, spellingInsensitive);
    SetDlgItemText(IDC_POINT_TYPE, g_PointTypeText);
    return true;
}

void CPointSearchDlg::OnChooseType() {
    CPickListDlg list;
    list.SetTitle(texts::kSelectPointStyleTitle);
    for (int type = 0; type < kPointDisplayTypes; ++type) {
        const TypeLabelEntry& entry = g_Project.pointLabels[type];
        // The name buffer is one byte longer than the field, so the name ends with a NUL even when
        // the field is full. Names left empty after Tools::RemoveSpaces are skipped, and the list
        // text is cut to PickListItem::kRecordOffset bytes.
        char name[TypeLabelEntry::kNameSize + 1] = {};
        std::memcpy(name, entry.name, TypeLabelEntry::kNameSize);
        Tools::RemoveSpaces(name);
        if (name[0] == '\0') continue;
        PickListItem item{};
        Tools::CopyN(item.text, name, PickListItem::kRecordOffset);
        list.Add(&item);
    }
    PickListItem chosen{};
    // A cancelled list empties the type too. The button shows the result either way.
    if (list.Choose(&chosen) == 1) {
        Tools::CopyN(g_PointTypeText, chosen.text, static_cast<int32_t>(kCaptionLimit + 1));
    } else {
        g_PointTypeText[0] = '\0';
    }
    SetDlgItemText(IDC_POINT_TYPE, g_PointTypeText);
}

void CPointSearchDlg::OnOK() {
    // The type is not read here: it is the button's text, which OnChooseType keeps in
    // g_PointTypeText.
    ReadEdit(*this, IDC_POINT_NAME, g_PointNameText, sizeof g_PointNameText);
    partial = IsDlgButtonChecked(IDC_POINT_PARTIAL) == 1 ? 1 : 0;
    middleOfWord = IsDlgButtonChecked(IDC_POINT_MIDDLE) == 1 ? 1 : 0;
    spellingInsensitive = IsDlgButtonChecked(IDC_POINT_SPELLING) == 1 ? 1 : 0;
    EndDialog(platform::IDOK);
}

// ---- Search Point Information ----

CPointInfoSearchDlg::CPointInfoSearchDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_POINT_INFO_SEARCH, parent) {
    OnControl(IDC_INFO_FILE, BN_CLICKED, [this] { OnChooseMap(); });
}

bool CPointInfoSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_INFO_WORDS, kTextEditLimit);
    SetDlgItemText(IDC_INFO_WORDS, g_InfoSearchWords);
    ShowMapName();
    return true;
}

void CPointInfoSearchDlg::ShowMapName() {
    // Before a choice the button keeps its "...".
    if (g_InfoSearchSlot < 0) return;
    SetDlgItemText(IDC_INFO_FILE, Cut(g_MapSet.Names().Name(g_InfoSearchSlot), kCaptionLimit));
}

void CPointInfoSearchDlg::OnChooseMap() {
    std::string name;
    // A negative slot means no map was chosen, and the earlier one stays.
    const int16_t slot = SelectMapInUse(name);
    if (slot < 0) return;
    g_InfoSearchSlot = slot;
    SetDlgItemText(IDC_INFO_FILE, Cut(name, kCaptionLimit));
}

void CPointInfoSearchDlg::OnOK() {
    ReadEdit(*this, IDC_INFO_WORDS, g_InfoSearchWords, kTextEditLimit);
    // The words are stored even when the dialog stays open because no map has been chosen.
    if (g_InfoSearchSlot < 0) {
        ErrorBox(texts::kSelectSearchFile);
        return;
    }
    EndDialog(platform::IDOK);
}

void CPointInfoSearchDlg::GetParams(std::string& words, int16_t& slot) const {
    words = Cut(g_InfoSearchWords, kCaptionLimit);
    slot = g_InfoSearchSlot;
}

// ---- Zip Code Search ----

CZipSearchDlg::CZipSearchDlg(platform::gui::CWnd* parent) : CDialog(IDD_ZIP_SEARCH, parent) {
    // Both buttons close with IDOK; display_ tells them apart, with 1 for Display and 0 for List.
    OnControl(IDC_ZIP_DISPLAY, BN_CLICKED, [this] { Finish(1); });
    OnControl(IDC_ZIP_LIST, BN_CLICKED, [this] { Finish(0); });
}

bool CZipSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_ZIP_TEXT, kZipSearchLimit);
    // The edit starts empty each time, so no zip text carries over from an earlier search.
    SetDlgItemText(IDC_ZIP_TEXT, "");
    return true;
}

void CZipSearchDlg::Finish(uint8_t displayFlag) {
    text_ = Cut(GetDlgItemText(IDC_ZIP_TEXT), kZipSearchLimit);
    display_ = displayFlag;
    EndDialog(platform::IDOK);
}

void CZipSearchDlg::GetResult(std::string& text, uint8_t& display) const {
    text = text_;
    display = display_;
}

// ---- Latitude / Longitude Search ----

CLatLongSearchDlg::CLatLongSearchDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_LAT_LONG_SEARCH, parent) {}

bool CLatLongSearchDlg::OnInitDialog() {
    LimitEdit(*this, IDC_LATITUDE, kDegreesEditLimit);
    LimitEdit(*this, IDC_LONGITUDE, kDegreesEditLimit);
    return true;
}

void CLatLongSearchDlg::OnOK() {
    // The checks run in order: the map set's projection parameters, a projection built from them,
    // the latitude, the longitude, then the conversion to map x and y. The first failure shows its
    // message and keeps the dialog open; the texts read here stay in the members either way.
    latitudeText = Cut(GetDlgItemText(IDC_LATITUDE), kDegreesRead);
    longitudeText = Cut(GetDlgItemText(IDC_LONGITUDE), kDegreesRead);
    double p1 = 0, p2 = 0, lat0 = 0, lon0 = 0, scale = 0;
    if (g_MapSet.GetProjection(p1, p2, lat0, lon0, scale) == 0) {
        ErrorBox(texts::kSearchLatLongNotAvailable);
        return;
    }
    LambertProjection projection;
    if (projection.Setup(p1, p2, lat0, lon0, scale) == 0) {
        ErrorBox(texts::kSearchLatLongInvalid);
        return;
    }
    if (LambertProjection::ParseDegrees(latitudeText.c_str(), latitude) == 0) {
        ErrorBox(texts::kSearchLatitudeInvalid);
        return;
    }
    if (LambertProjection::ParseDegrees(longitudeText.c_str(), longitude) == 0) {
        ErrorBox(texts::kSearchLongitudeInvalid);
        return;
    }
    if (projection.ToMap(x, y, latitude, longitude) == 0) {
        ErrorBox(texts::kSearchCantConvert);
        return;
    }
    EndDialog(platform::IDOK);
}

// ---- Zoom to show search results? ----

CSearchZoomDlg::CSearchZoomDlg(platform::gui::CWnd* parent) : CDialog(IDD_SEARCH_ZOOM, parent) {
    OnControl(IDC_ZOOM_SEND_TO, BN_CLICKED, [this] { OnSendTo(); });
}

void CSearchZoomDlg::SetResult(const std::string& given, const std::string& found, int32_t range,
                               int16_t onScreen, int32_t x, int32_t y) {
    // Called before DoModal. Both texts are cut to 99 characters.
    given_ = Cut(given, 99);
    found_ = Cut(found, 99);
    range_ = range;
    onScreen_ = onScreen;
    x_ = x;
    y_ = y;
}

bool CSearchZoomDlg::OnInitDialog() {
    // The main frame is restored if it is minimized, or else shown, and then raised, so the map is
    // in view while the dialog asks.
    if (g_MainFrame) {
        QWidget* frame = g_MainFrame->GetWidget();
        if (frame->isMinimized()) {
            g_MainFrame->ShowWindow(platform::gui::SW_RESTORE);
        } else {
            g_MainFrame->ShowWindow(platform::gui::SW_SHOW);
        }
        frame->raise();
    }
    SetDlgItemText(IDC_ZOOM_GIVEN, given_);
    SetDlgItemText(IDC_ZOOM_FOUND, found_);
    SetDlgItemText(IDC_ZOOM_UNITS, g_Settings.units.DistanceName());
    // The "not shown" note appears only when onScreen_ is 0.
    if (QWidget* notShown = GetDlgItem(IDC_ZOOM_NOT_SHOWN)) notShown->setVisible(onScreen_ == 0);
    rangeEdit_.SubclassDlgItem(IDC_ZOOM_RANGE, this);
    // range_ is bound to the edit, so a range the user types ends up in range_.
    rangeEdit_.Bind(&range_);
    return true;
}

void CSearchZoomDlg::OnSendTo() {
    const int16_t chosen =
        PopupChoose({std::string(texts::kSendToRoute), std::string(texts::kSendToLabel)});
    // Choice 0 adds a route stop and choice 1 a label at the result's x and y, with the found
    // text, and the dialog stays open. Nothing is added when either coordinate is 0.
    if (chosen < 0) return;
    if (x_ != 0 && y_ != 0) {
        AddToRouteOrLabel(chosen == 0 ? kAddRouteStop : kAddLabel, x_, y_, found_);
    }
}

// Returns 1 only when the dialog is confirmed, the search matches and a result is chosen from the
// list. A search with no match shows a not-found message and returns 0. The name and type come
// from the globals that OnOK and OnChooseType fill; the flags come from the dialog's members.
int FindPointByName(PickListItem& item, uint8_t lostOnly) {
    CPointSearchDlg dialog;
    if (dialog.DoModal() != platform::IDOK) return 0;
    PointSearch search(g_MapSet);
    search.Init();
    search.lostOnly = lostOnly;
    search.namePattern.SetPartial(dialog.partial);
    search.namePattern.SetMiddleOfWord(dialog.middleOfWord);
    search.namePattern.SetSpellingInsensitive(dialog.spellingInsensitive);
    if (search.Find(g_PointNameText, g_PointTypeText) == 0) {
        ErrorBox(texts::NameNotFound(g_PointNameText));
        return 0;
    }
    return search.results.Choose(&item) != 0 ? 1 : 0;
}
