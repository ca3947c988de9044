/*
 * Imports streets and lines from a text file into a chosen map. The user picks the file, which
 * fills a sample preview, then the map and the coordinate form. OnOK runs ImportLines on the
 * selected map and shows the count and follow-up steps only when the import completed. After an
 * attempt the dialog ends with IDOK, whether or not the map could be selected.
 */
#include "app/edit/import_lines_dlg.h"

#include <cstdio>

#include "app/dialogs/notice_dlg.h"
#include "app/edit/import_points_dlg.h"
#include "app/files/files_dlg.h"
#include "mapdata/line_import.h"
#include "mapdata/map_set.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

CImportLinesDlg::CImportLinesDlg(platform::gui::CWnd* parent) : CDialog(IDD_IMPORT_LINES, parent) {
    OnControl(IDC_LINES_IMPORT_FILE, BN_CLICKED, [this] { OnChooseFile(); });
    OnControl(IDC_LINES_IMPORT_MAP, BN_CLICKED, [this] { OnChooseMap(); });
    OnControl(IDC_LINES_LAT_LONG, BN_CLICKED, [this] { latLong_ = 1; });
    OnControl(IDC_LINES_XY, BN_CLICKED, [this] { latLong_ = 0; });
}

bool CImportLinesDlg::OnInitDialog() {
    // The coordinate form starts at X,Y on each open.
    CheckRadioButton(IDC_LINES_LAT_LONG, IDC_LINES_XY, IDC_LINES_XY);
    latLong_ = 0;
    return true;
}

void CImportLinesDlg::OnChooseFile() {
    const auto path =
        ChooseFile(1, texts::kSelectImportFileTitle, texts::kImportFileFilter, "*.TXT");
    // A cancelled choice keeps the previous file and its sample.
    if (!path) return;
    importPath_ = *path;
    SetDlgItemText(IDC_LINES_IMPORT_FILE, importPath_);
    // The sample is refilled each time a file is chosen.
    FillImportSample(GetDlgItem(IDC_IMPORT_SAMPLE), importPath_);
}

void CImportLinesDlg::OnChooseMap() {
    std::string name;
    const int16_t slot = SelectMapInUse(name);
    if (slot < 0) return;
    mapName_ = name;
    slot_ = slot;
    SetDlgItemText(IDC_LINES_IMPORT_MAP, mapName_);
}

void CImportLinesDlg::OnOK() {
    // Both the file and the map are needed; otherwise the dialog stays open.
    if (importPath_.empty() || mapName_.empty()) {
        ErrorBox(texts::kEnterImportAndSaveTo);
        return;
    }
    if (g_MapSet.SelectMap(slot_)) {
        // A record that stopped the import has had its error box, which says that the map is
        // as it was before the import: there is nothing to count, sort or index then.
        const LineImportResult result = ImportLines(importPath_, latLong_, g_MapSet);
        if (result.complete) {
            // Text longer than 95 characters is cut by snprintf.
            char imported[96];
            std::snprintf(imported, sizeof imported, texts::kLinesImportedFormat,
                          static_cast<long>(result.count));
            ShowNotice(texts::kLineImportCaption, "", imported, "", texts::kLineImportRunSort,
                       texts::kLineImportRunIndex, texts::kLineImportBoundaries, "");
        }
    }
    // The dialog ends with IDOK even when the map could not be selected or the import stopped.
    EndDialog(platform::IDOK);
}
