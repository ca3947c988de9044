/*
 * Edits the header of the map in slot_: its title, mile scale, parallels, origin and sort size.
 * The header values are copied into members that the number edits are bound to. The header changes
 * only when OK writes them back and marks it dirty.
 */
#include "app/files/map_parameters_dlg.h"

#include <QLineEdit>
#include <string>

#include "mapdata/map_set.h"
#include "platform/messages.h"
#include "platform/paint/windows_text.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

namespace {

// These are the ranges the bound edits accept. The sort size range is that of a signed 32-bit
// value.
constexpr double kMinMileScale = 1e-05;
constexpr double kMaxMileScale = 1000000;
constexpr double kMinDegrees = -180;
constexpr double kMaxDegrees = 180;
constexpr double kMinSortSize = 0;
constexpr double kMaxSortSize = 2147483647;

}  // namespace

CMapParametersDlg::CMapParametersDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_MAP_PARAMETERS, parent) {}

bool CMapParametersDlg::OnInitDialog() {
    const auto slot = static_cast<int16_t>(slot_);
    g_MapSet.SelectMap(slot);
    const Mp1Header& header = g_MapSet.Mp1().Header();
    if (auto* title = qobject_cast<QLineEdit*>(GetDlgItem(IDC_MAP_TITLE))) {
        // Typing is limited to kTitleInputLimit characters, and the header's Windows-1252 title is
        // converted for display.
        title->setMaxLength(kTitleInputLimit);
        title->setText(platform::paint::FromWindows1252(header.GetTitle()));
    }
    mileScale_ = header.GetMileScale();
    parallel1_ = header.GetParallel1();
    parallel2_ = header.GetParallel2();
    originLat_ = header.GetOriginLat();
    originLong_ = header.GetOriginLong();
    sortSize_ = header.sortSize;
    mileScaleEdit_.SubclassDlgItem(IDC_MILE_SCALE, this);
    mileScaleEdit_.BindDouble(&mileScale_, "%6.2f", kMinMileScale, kMaxMileScale);
    parallel1Edit_.SubclassDlgItem(IDC_PARALLEL_1, this);
    parallel1Edit_.BindDouble(&parallel1_, "%f", kMinDegrees, kMaxDegrees);
    parallel2Edit_.SubclassDlgItem(IDC_PARALLEL_2, this);
    parallel2Edit_.BindDouble(&parallel2_, "%f", kMinDegrees, kMaxDegrees);
    originLatEdit_.SubclassDlgItem(IDC_ORIGIN_LAT, this);
    originLatEdit_.BindDouble(&originLat_, "%f", kMinDegrees, kMaxDegrees);
    originLongEdit_.SubclassDlgItem(IDC_ORIGIN_LONG, this);
    originLongEdit_.BindDouble(&originLong_, "%f", kMinDegrees, kMaxDegrees);
    sortSizeEdit_.SubclassDlgItem(IDC_SORT_SIZE, this);
    sortSizeEdit_.BindLong(&sortSize_, "%ld", kMinSortSize, kMaxSortSize);
    return true;
}

void CMapParametersDlg::OnOK() {
    const auto slot = static_cast<int16_t>(slot_);
    // The slot is selected again, since the map may have gone while the dialog was open.
    if (!g_MapSet.SelectMap(slot)) {
        // The map went away meanwhile: there is no header left to write into.
        EndDialog(platform::IDCANCEL);
        return;
    }
    // On a read-only map the dialog stays open after the error, so the typed values are not lost.
    if (g_MapSet.IsMapReadOnly(slot) == 1) {
        ErrorBox(texts::kFileEditProtected);
        return;
    }
    std::string title = GetDlgItemText(IDC_MAP_TITLE);
    // Longer titles are cut to kTitleKept characters before SetTitle.
    if (title.size() > kTitleKept) title.resize(kTitleKept);
    Mp1Header& header = g_MapSet.Mp1().Header();
    header.SetTitle(title);
    header.SetMileScale(mileScale_);
    header.SetParallel1(parallel1_);
    header.SetParallel2(parallel2_);
    header.SetOriginLat(originLat_);
    header.SetOriginLong(originLong_);
    header.sortSize = sortSize_;
    // The header is only marked dirty here, not written to disk.
    g_MapSet.Mp1().MarkHeaderDirty();
    EndDialog(platform::IDOK);
}
