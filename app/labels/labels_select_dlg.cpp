/*
 * Implements the label tool dialog. One table ties each radio button to a label mode: the
 * constructor uses it to make each click set g_LabelMode, and ShowMode uses it to check the button
 * of the current mode. The mode and the counts are refreshed each time the dialog is shown, and
 * the counts again on every paint, so changes made from the map views appear. The move feedback
 * keeps the line drawn last apart from the current one, so each update erases the old line by
 * drawing it again.
 */
#include "app/labels/labels_select_dlg.h"

#include <algorithm>
#include <cstdio>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "draw/line_drawing.h"
#include "labels/label_record.h"
#include "texts/user_texts.h"

namespace {

// The radio buttons and the label mode each stands for.
struct ModeButton {
    int id;
    int32_t mode;
};

// When g_LabelMode holds a mode missing from this table, ShowMode leaves all four buttons
// unchecked.
constexpr ModeButton kModeButtons[] = {{CLabelsSelectDlg::kEdit, kLabelModeEdit},
                                       {CLabelsSelectDlg::kAdd, kLabelModeAdd},
                                       {CLabelsSelectDlg::kMove, kLabelModeMove},
                                       {CLabelsSelectDlg::kMoveSingle, kLabelModeMoveSingle}};

}  // namespace

CLabelsSelectDlg::CLabelsSelectDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_LABELS_SELECT, parent) {
    using platform::gui::BN_CLICKED;
    for (const ModeButton& button : kModeButtons) {
        const int32_t mode = button.mode;
        // The mode is captured by value, so each handler keeps its own button's mode after the
        // loop moves on.
        OnControl(button.id, BN_CLICKED, [this, mode] { SetMode(mode); });
    }
    OnControl(kResetAll, BN_CLICKED, [this] { OnResetAll(); });
}

bool CLabelsSelectDlg::OnInitDialog() {
    ShowMode();
    ShowCounts();
    return true;
}

void CLabelsSelectDlg::OnCancel() {
    // Only hidden, not destroyed, so the main frame can show the same dialog again.
    ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    g_ViewMode = kViewModeNormal;
    if (GetActiveMapView()) CVexmoorDoc::PostRefresh(1);
}

void CLabelsSelectDlg::ShowMode() {
    for (const ModeButton& button : kModeButtons) {
        CheckDlgButton(button.id, button.mode == g_LabelMode ? 1 : 0);
    }
}

void CLabelsSelectDlg::ShowCounts() {
    char text[64];
    std::snprintf(text, sizeof text, texts::kLabelCountsFormat,
                  static_cast<long>(g_AutoLabelFile.Count()),
                  static_cast<long>(g_UserLabelFile.Count()));
    SetDlgItemText(kCounts, text);
}

void CLabelsSelectDlg::showEvent(QShowEvent* event) {
    ShowMode();
    ShowCounts();
    CDialog::showEvent(event);
}

void CLabelsSelectDlg::paintEvent(QPaintEvent* event) {
    ShowCounts();
    CDialog::paintEvent(event);
}

void CLabelsSelectDlg::SetMode(int32_t mode) {
    g_LabelMode = mode;
}

void CLabelsSelectDlg::OnResetAll() {
    // Both files are emptied with no confirmation, and the count text is rewritten at once.
    g_AutoLabelFile.Empty();
    g_UserLabelFile.Empty();
    if (GetActiveMapView()) CVexmoorDoc::PostRefresh(0);
    ShowCounts();
    Invalidate();
}

void CLabelsSelectDlg::UpdateMoveBox(platform::paint::CDC& dc) {
    // An x1 equal to x2 means no line, which is how the zeroed rectangles left by ResetMoveBox are
    // skipped; drawing the old line again inverts it back, erasing it before the new one is drawn.
    if (drawn_.x1 != drawn_.x2) DrawMoveBox(dc, drawn_);
    if (line_.x1 != line_.x2) DrawMoveBox(dc, line_);
    drawn_ = line_;
}

void CLabelsSelectDlg::ResetMoveBox() {
    line_ = {};
    drawn_ = {};
}

void CLabelsSelectDlg::DrawMoveBox(platform::paint::CDC& dc, const MapRect& line) const {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return;
    const ViewTransform& transform = view->Transform();
    const PointF a = transform.WorldToScreenF(line.x1, line.y1);
    const PointF b = transform.WorldToScreenF(line.x2, line.y2);
    // An anchor far outside the window stays a line towards it, never a wrapped number.
    const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6)); };
    const int x1 = pixel(a.x);
    const int y1 = pixel(a.y);
    const int x2 = pixel(b.x);
    const int y2 = pixel(b.y);
    const int h = halfSize_;
    // The anchor line, then the four sides of the square; for example, h 4 and a pointer at (100,
    // 50) give the square from (96, 46) to (104, 54).
    DrawInvertedLine(dc, g_XorLineStyle, x1, y1, x2, y2, 1);
    DrawInvertedLine(dc, g_XorLineStyle, x2 - h, y2 - h, x2 + h, y2 - h, 1);
    DrawInvertedLine(dc, g_XorLineStyle, x2 - h, y2 + h, x2 + h, y2 + h, 1);
    DrawInvertedLine(dc, g_XorLineStyle, x2 - h, y2 - h, x2 - h, y2 + h, 1);
    DrawInvertedLine(dc, g_XorLineStyle, x2 + h, y2 - h, x2 + h, y2 + h, 1);
}
