/*
 * Shares one export dialog between points and lines. CExportDlg keeps the map, the output file and
 * the three radio choices, and runs OnOK. The subclasses supply the type list, the export call and
 * the count text. OnOK refuses until a map and a file are chosen, exports either the whole map or
 * the active view's window, and reports the count while the dialog stays open.
 */
#include "app/edit/export_dlgs.h"

#include <cstdio>
#include <cstring>

#include "app/edit/import_points_dlg.h"
#include "app/files/files_dlg.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/map_export.h"
#include "mapdata/map_set.h"
#include "platform/gui/list_controls.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

namespace {

constexpr size_t kTypeLength = 8;

std::string Formatted(const char* format, int32_t value) {
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<long>(value));
    return text;
}

}  // namespace

CExportDlg::CExportDlg(int templateId, platform::gui::CWnd* parent) : CDialog(templateId, parent) {
    OnControl(IDC_EXPORT_MAP, BN_CLICKED, [this] { OnChooseMap(); });
    OnControl(IDC_EXPORT_FILE, BN_CLICKED, [this] { OnChooseFile(); });
    // Each radio click sets its member directly, and the starting values match OnInitDialog.
    OnControl(IDC_EXPORT_OVERWRITE, BN_CLICKED, [this] { append_ = 0; });
    OnControl(IDC_EXPORT_APPEND, BN_CLICKED, [this] { append_ = 1; });
    OnControl(IDC_EXPORT_WHOLE_MAP, BN_CLICKED, [this] { wholeMap_ = 1; });
    OnControl(IDC_EXPORT_SCREEN_AREA, BN_CLICKED, [this] { wholeMap_ = 0; });
    OnControl(IDC_EXPORT_XY, BN_CLICKED, [this] { latLong_ = 0; });
    OnControl(IDC_EXPORT_LAT_LONG, BN_CLICKED, [this] { latLong_ = 1; });
}

bool CExportDlg::OnInitDialog() {
    FillTypes();
    // The arguments are the group's first id, last id and the id to check. Each open resets the
    // choices to overwrite, whole map and X,Y.
    CheckRadioButton(IDC_EXPORT_APPEND, IDC_EXPORT_OVERWRITE, IDC_EXPORT_OVERWRITE);
    CheckRadioButton(IDC_EXPORT_WHOLE_MAP, IDC_EXPORT_SCREEN_AREA, IDC_EXPORT_WHOLE_MAP);
    CheckRadioButton(IDC_EXPORT_LAT_LONG, IDC_EXPORT_XY, IDC_EXPORT_XY);
    wholeMap_ = 1;
    latLong_ = 0;
    append_ = 0;
    return true;
}

void CExportDlg::OnChooseMap() {
    std::string name;
    const int16_t slot = SelectMapInUse(name);
    if (slot < 0) return;
    mapName_ = name;
    slot_ = slot;
    SetDlgItemText(IDC_EXPORT_MAP, mapName_);
}

void CExportDlg::OnChooseFile() {
    const auto path =
        ChooseFile(0, texts::kCreateExportFileTitle, texts::kExportFileFilter, "*.TXT");
    // A cancelled choice keeps the previous file.
    if (!path) return;
    outputPath_ = *path;
    SetDlgItemText(IDC_EXPORT_FILE, outputPath_);
}

void CExportDlg::OnOK() {
    if (mapName_.empty()) {
        ErrorBox(texts::kEnterMapToExport);
        return;
    }
    if (outputPath_.empty()) {
        ErrorBox(texts::kEnterOutputFile);
        return;
    }
    // If the map cannot be selected, OnOK returns without a message.
    if (!g_MapSet.SelectMap(slot_)) return;
    int32_t count = 0;
    if (wholeMap_) {
        count = Export(nullptr);
    } else if (CVexmoorView* view = GetActiveMapView()) {
        // The export is limited to the rectangle the active view's transform reports as its
        // window.
        const MapRect window = view->Transform().GetWindow();
        // slot_ is selected again after the view is reached, just before the export.
        g_MapSet.SelectMap(slot_);
        count = Export(&window);
    } else {
        // For points this shows an error; the line dialog does nothing here. In both cases count
        // stays 0, so the box below reports 0.
        NoMapWindow();
    }
    InfoBox(CountText(count));
}

// ---- Points ----

CExportPointsDlg::CExportPointsDlg(platform::gui::CWnd* parent)
    : CExportDlg(IDD_EXPORT_POINTS, parent) {}

void CExportPointsDlg::FillTypes() {
    FillPointTypes(GetDlgItem(IDC_EXPORT_POINT_TYPE));
}

int32_t CExportPointsDlg::Export(const MapRect* area) {
    // The type is cut to 8 characters.
    const std::string type = GetDlgItemText(IDC_EXPORT_POINT_TYPE).substr(0, kTypeLength);
    return ExportPoints(outputPath_, type, area, latLong_, append_, g_MapSet);
}

std::string CExportPointsDlg::CountText(int32_t count) const {
    return Formatted(texts::kPointsExportedFormat, count);
}

void CExportPointsDlg::NoMapWindow() {
    ErrorBox(texts::kNeedMapWindow);
}

// ---- Streets and lines ----

CExportLinesDlg::CExportLinesDlg(platform::gui::CWnd* parent)
    : CExportDlg(IDD_EXPORT_LINES, parent) {}

void CExportLinesDlg::FillTypes() {
    QWidget* combo = GetDlgItem(IDC_EXPORT_LINE_TYPE);
    typeNumbers_.clear();
    // The 32 label slots are scanned and empty names skipped, so a combo index is not a line type.
    // With labels 0 and 3 filled, items 0 and 1 map to types 0 and 3.
    for (int16_t i = 0; i < 32; ++i) {
        const char* name = g_Project.lineLabels[i].name;
        const size_t length = strnlen(name, sizeof g_Project.lineLabels[i].name);
        if (length == 0) continue;
        platform::gui::AddString(combo, std::string(name, length));
        typeNumbers_.push_back(i);
    }
}

int32_t CExportLinesDlg::Export(const MapRect* area) {
    const int selected = platform::gui::GetCurSel(GetDlgItem(IDC_EXPORT_LINE_TYPE));
    // No selection (-1), or an index past the map, passes type -1 to ExportLines.
    const int16_t type = selected >= 0 && selected < static_cast<int>(typeNumbers_.size())
                             ? typeNumbers_[static_cast<size_t>(selected)]
                             : -1;
    return ExportLines(outputPath_, type, area, latLong_, append_, g_MapSet);
}

std::string CExportLinesDlg::CountText(int32_t count) const {
    return Formatted(texts::kLinesExportedFormat, count);
}
