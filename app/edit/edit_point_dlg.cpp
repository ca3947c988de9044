/*
 * Edits one point record of a map through a modal dialog that keeps record_ and slot_. When
 * record_ is -1, EnsurePoint creates the point on demand. OK and Autoplace both save the
 * information text first, passing it through a temporary file that OnInitDialog names and the
 * destructor removes. Steps select slot_ in g_MapSet before reading Mp4 records, because the
 * record numbers belong to that map. Each change is written to the map files at once, then the
 * highlights are cleared and a view refresh is posted.
 */
#include "app/edit/edit_point_dlg.h"

#include <cstring>

#include "app/dialogs/notice_dlg.h"
#include "app/edit/autoplace_dlg.h"
#include "app/edit/import_points_dlg.h"
#include "app/files/files_dlg.h"
#include "app/search/item_menu.h"
#include "app/vexmoor_doc.h"
#include "mapdata/info_reader.h"
#include "mapdata/map_set.h"
#include "mapdata/text_file.h"
#include "mapdata/tools.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "resources/vx32/vx32_resources.h"
#include "search/autoplacer.h"
#include "search/highlight_list.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

namespace {

std::string PointName(const PointRecord& point) {
    NameRecord name;
    // A negative name index or a failed read gives an empty name.
    if (point.name < 0 || !g_MapSet.Mp3().Read(point.name, name)) return {};
    // The stored name may lack a terminator, so strnlen is bounded by the field's size.
    return std::string(name.text, strnlen(name.text, sizeof name.text));
}

void RefreshAfterChange() {
    g_HighlightList.Clear();
    CVexmoorDoc::PostRefresh(0);
}

}  // namespace

CEditPointDlg::CEditPointDlg(int32_t record, int16_t slot, platform::gui::CWnd* parent)
    : CDialog(IDD_EDIT_POINT, parent),
      record_(record),
      slot_(slot),
      defaultName_(texts::kDefaultPointName),
      defaultType_(texts::kDefaultPointType) {
    OnControl(IDC_POINT_CLEAR_TEXT, BN_CLICKED, [this] { SetDlgItemText(IDC_POINT_INFO, ""); });
    OnControl(IDC_POINT_AUTOPLACE, BN_CLICKED, [this] { OnAutoplace(); });
    OnControl(IDC_POINT_DELETE, BN_CLICKED, [this] { OnDelete(); });
    OnControl(IDC_POINT_MARK_TO_MOVE, BN_CLICKED, [this] { OnMarkToMove(); });
}

CEditPointDlg::~CEditPointDlg() {
    // The file is made again for every dialog; a leftover would be removed at the next start.
    if (!tempFile_.empty() && platform::PathExists(tempFile_)) platform::RemoveFile(tempFile_);
}

void CEditPointDlg::SetNewPoint(int32_t x, int32_t y, std::string_view defaultName) {
    x_ = x;
    y_ = y;
    // The default name is cut to 99 characters.
    defaultName_ = std::string(defaultName.substr(0, 99));
}

bool CEditPointDlg::OnInitDialog() {
    SetDlgItemText(IDC_EDIT_POINT_NAME, defaultName_);
    SetDlgItemText(IDC_EDIT_POINT_TYPE, defaultType_);
    char name[256] = {};
    Tools::MakeTempFileName(g_StartDir.c_str(), name);
    tempFile_ = name;
    FillPointTypes(GetDlgItem(IDC_EDIT_POINT_TYPE));
    // The type is set again after the combo is filled, so the default shows once the list is in
    // place.
    SetDlgItemText(IDC_EDIT_POINT_TYPE, defaultType_);
    // Fields are loaded only for a valid record and slot whose map can be selected; otherwise the
    // defaults stay.
    if (record_ >= 0 && slot_ >= 0 && g_MapSet.SelectMap(slot_)) {
        PointRecord point;
        if (g_MapSet.Mp4().Read(record_, point)) {
            SetDlgItemText(IDC_EDIT_POINT_NAME, PointName(point));
            SetDlgItemText(IDC_EDIT_POINT_TYPE, point.GetTypeCode());
            LoadInfoText();
        }
    }
    return true;
}

// Lines are joined with CR LF and there is none after the last: the lines "a" and "b" give
// "a\r\nb". A point without an entry, or a failed open or seek, leaves the control empty.
void CEditPointDlg::LoadInfoText() {
    PointRecord point;
    g_MapSet.Mp4().Read(record_, point);
    std::string text;
    InfoReader info;
    if (point.infoEntry >= 0 && info.Open(g_MapSet.Mp1().Path().c_str(), true) &&
        info.SeekEntry(point.infoEntry)) {
        char line[TextFile::kLimit + 1];
        bool first = true;
        while (info.ReadLine(line)) {
            if (!first) text += "\r\n";
            text += line;
            first = false;
        }
    }
    SetDlgItemText(IDC_POINT_INFO, text);
}

bool CEditPointDlg::EnsurePoint() {
    if (record_ >= 0) return true;
    std::string mapName;
    const int16_t slot = SelectMapInUse(mapName);
    if (slot < 0) return false;
    // A read-only map is refused before anything is added.
    if (g_MapSet.IsMapReadOnly(slot) == 1) {
        ErrorBox(texts::kFileEditProtected);
        return false;
    }
    std::string name = GetDlgItemText(IDC_EDIT_POINT_NAME).substr(0, kNameLength);
    std::string type = GetDlgItemText(IDC_EDIT_POINT_TYPE).substr(0, kTypeLength);
    if (!g_MapSet.SelectMap(slot)) return false;
    // The point is added at the position from SetNewPoint. On failure record_ stays -1, so a later
    // OK asks for a map again.
    const int32_t record = g_MapSet.AddPoint(x_, y_, name, type, 1);
    if (record < 0) return false;
    record_ = record;
    slot_ = slot;
    return true;
}

bool CEditPointDlg::SaveInfoText() {
    if (!g_MapSet.SelectMap(slot_)) return false;
    {
        TextFile file;
        // "wb+" truncates the file. A CR LF is added only after non-empty text, so "a\r\nb" is
        // written as "a\r\nb\r\n" and an empty control gives an empty file.
        if (!file.Open(tempFile_, "wb+")) return false;
        const std::string text = GetDlgItemText(IDC_POINT_INFO);
        if (!file.Write(text) || (!text.empty() && !file.Write("\r\n")) || !file.Flush()) {
            return false;
        }
    }
    PointRecord point;
    if (!g_MapSet.Mp4().Read(record_, point)) return false;
    if (point.infoEntry < 0) {
        // A point without an entry gets the current count as its number: with 12 entries it gets
        // entry 12. The record is written before the text.
        const int32_t entry = g_MapSet.CountInfoEntries();
        if (entry < 0) return false;
        point.infoEntry = entry;
        if (!g_MapSet.Mp4().Write(record_, point)) return false;
    }
    return g_MapSet.WriteInfoEntry(tempFile_.c_str(), point.infoEntry) == 1;
}

void CEditPointDlg::OnOK() {
    if (!EnsurePoint()) return;
    // The result is ignored, so name and type are still saved when the text could not be.
    SaveInfoText();
    PointRecord point;
    if (!g_MapSet.SelectMap(slot_) || !g_MapSet.Mp4().Read(record_, point)) return;
    const std::string name = GetDlgItemText(IDC_EDIT_POINT_NAME).substr(0, kNameLength);
    // The point is renamed only when the cut name differs from the stored one.
    if (name != PointName(point)) g_MapSet.RenamePoint(name.c_str(), record_);
    // The record is read again, so the write below starts from the record as it is after any
    // rename.
    if (!g_MapSet.Mp4().Read(record_, point)) return;
    point.SetTypeCode(GetDlgItemText(IDC_EDIT_POINT_TYPE).substr(0, kTypeLength));
    g_MapSet.Mp4().Write(record_, point);
    RefreshAfterChange();
    EndDialog(platform::IDOK);
}

void CEditPointDlg::OnAutoplace() {
    if (!EnsurePoint()) return;
    SaveInfoText();
    Autoplacer placer = MakeAutoplacer();
    // Only a result of 1 from PlaceOne refreshes the view.
    if (placer.PlaceOne(g_MapSet, record_, slot_) == 1) RefreshAfterChange();
}

void CEditPointDlg::OnDelete() {
    // Only a point that already exists can be deleted; a new point not yet created is left alone.
    if (record_ < 0 || slot_ < 0) return;
    if (!g_MapSet.SelectMap(slot_)) return;
    // Unlike EnsurePoint, this checks the map that is currently selected.
    if (g_MapSet.IsReadOnly() == 1) {
        ErrorBox(texts::kFileEditProtected);
        return;
    }
    PointRecord point;
    if (!g_MapSet.Mp4().Read(record_, point)) return;
    if (AskYesNo(texts::AskDeletePoint(PointName(point))) != 1) return;
    g_MapSet.DeletePoint(record_);
    RefreshAfterChange();
}

void CEditPointDlg::OnMarkToMove() {
    ShowNotice(texts::kMarkToMoveCaption, texts::kMarkedForMoving, "", texts::kToCompleteMove,
               texts::kMoveStep1, texts::kMoveStep1b, texts::kMoveStep2, "");
    // The globals keep the point for a later move while the dialog stays open. For a point not yet
    // created, the record is -1.
    g_MoveRecord = record_;
    g_MoveSlot = slot_;
    g_MoveName = GetDlgItemText(IDC_EDIT_POINT_NAME).substr(0, kNameLength);
}

int OpenEditPointDialog(int32_t record, int16_t slot, int32_t x, int32_t y,
                        std::string_view defaultName) {
    CEditPointDlg dialog(record, slot);
    if (record < 0) dialog.SetNewPoint(x, y, defaultName);
    return dialog.DoModal();
}
