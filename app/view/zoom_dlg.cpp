#include "app/view/zoom_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "draw/line_drawing.h"
#include "draw/view_transform.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"

namespace {

// A map coordinate from a computed double, truncated; a value beyond 32 bits is held at the
// nearest end instead of overflowing (a rectangle dragged far outside the map).
int32_t TruncateToMap(double value) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

// The value at the start of the width box as the C runtime reads it (0 for text).
double ReadWidth(const std::string& text) {
    const std::string read = text.substr(0, CZoomDlg::kWidthTextLimit - 1);
    return std::strtod(read.c_str(), nullptr);
}

}  // namespace

CZoomDlg::CZoomDlg(platform::gui::CWnd* parent) : CDialog(IDD_ZOOM, parent) {
    using platform::gui::BN_CLICKED;
    OnControl(kWidthBox, platform::gui::EN_CHANGE, [this] { OnWidthChanged(); });
    OnControl(kContinue, BN_CLICKED, [this] { OnContinue(); });
    OnControl(kZoom2x, BN_CLICKED, [this] { OnZoomBy(2.0); });
    OnControl(kZoom4x, BN_CLICKED, [this] { OnZoomBy(4.0); });
}

bool CZoomDlg::OnInitDialog() {
    Reset();
    return true;
}

int16_t CZoomDlg::Begin() {
    CVexmoorView* active = GetActiveMapView();
    if (bound_ && view_.isNull()) {
        // The bound window was closed: nothing is left to repaint; start anew next time.
        Reset();
        return 0;
    }
    if (!bound_) {
        Reset();
        if (!active) return 0;
        view_ = active;
        bound_ = true;
        InitRect();
        return 1;
    }
    if (view_.data() != active) {
        // Another window became active: the old one loses its rubber box with a repaint.
        view_->Invalidate();
        Reset();
        return 0;
    }
    return 1;
}

CVexmoorView* CZoomDlg::BoundView() const {
    return view_.data();
}

int16_t CZoomDlg::InitRect() {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return 0;
    const MapRect window = view->Transform().GetWindow();
    const double w = static_cast<double>(window.Width());
    const double h = static_cast<double>(window.Height());
    const MapPoint c = ViewTransform::MidPoint(window.x1, window.y1, window.x2, window.y2);
    const double half = kInitialFraction * 0.5;
    rect_ = {TruncateToMap(c.x - half * w), TruncateToMap(c.y - half * h),
             TruncateToMap(c.x + half * w), TruncateToMap(c.y + half * h)};
    return 1;
}

void CZoomDlg::UpdateRubberBox(platform::paint::CDC& dc) {
    if (drawn_.x1 != drawn_.x2) DrawRect(dc, drawn_);
    if (rect_.x1 != rect_.x2) DrawRect(dc, rect_);
    drawn_ = rect_;
}

void CZoomDlg::DrawRect(platform::paint::CDC& dc, const MapRect& rect) {
    CVexmoorView* view = GetActiveMapView();
    if (!view) return;
    const ViewTransform& transform = view->Transform();
    const ScreenPoint a = transform.WorldToScreenFixed(rect.x1, rect.y1);
    const ScreenPoint b = transform.WorldToScreenFixed(rect.x2, rect.y1);
    const ScreenPoint c = transform.WorldToScreenFixed(rect.x2, rect.y2);
    const ScreenPoint d = transform.WorldToScreenFixed(rect.x1, rect.y2);
    DrawInvertedLine(dc, g_XorLineStyle, a.x, a.y, b.x, b.y, 1);
    DrawInvertedLine(dc, g_XorLineStyle, b.x, b.y, c.x, c.y, 1);
    DrawInvertedLine(dc, g_XorLineStyle, c.x, c.y, d.x, d.y, 1);
    DrawInvertedLine(dc, g_XorLineStyle, d.x, d.y, a.x, a.y, 1);
    // The keyboard goes to the tool, so that a width can be typed at once.
    if (isVisible()) setFocus();
}

void CZoomDlg::ShowWidth() {
    const double width =
        g_Settings.units.MapToDistance(std::fabs(static_cast<double>(rect_.Width())));
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf", width);
    SetDlgItemText(kWidthBox, text);
}

void CZoomDlg::Close() {
    if (!view_.isNull()) view_->Invalidate();
    ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    Reset();
}

void CZoomDlg::OnCancel() {
    g_ViewMode = kViewModeNormal;
    Close();
}

void CZoomDlg::Reset() {
    rect_ = {};
    drawn_ = {};
    view_ = nullptr;
    bound_ = false;
}

void CZoomDlg::SetFixedCorner(MapPoint p) {
    rect_.x1 = p.x;
    rect_.y1 = p.y;
}

void CZoomDlg::SetMovingCorner(MapPoint p) {
    rect_.x2 = p.x;
    rect_.y2 = p.y;
}

void CZoomDlg::OnWidthChanged() {
    const double value = ReadWidth(GetDlgItemText(kWidthBox));
    CVexmoorView* active = GetActiveMapView();
    if (!(value > 0.0) || !active) return;
    const double mapWidth = std::trunc(g_Settings.units.DistanceToMap(value));
    // A width wider than the whole map range cannot be shown; it is taken as not typed.
    if (!(mapWidth <= ViewTransform::kMaxCoordinate)) return;
    const double a = mapWidth * 0.5;
    double b = 0.0;
    if (rect_.x2 != rect_.x1) {
        b = static_cast<double>(rect_.Height()) * a / static_cast<double>(rect_.Width());
    } else {
        // No width to take the aspect from (a click without a drag): the window's aspect.
        const ViewportRect viewport = active->Transform().GetViewport();
        const double vw = viewport.right - viewport.left;
        const double vh = viewport.bottom - viewport.top;
        b = vw > 0.0 ? a * vh / vw : a;
    }
    const MapPoint c = ViewTransform::MidPoint(rect_.x1, rect_.y1, rect_.x2, rect_.y2);
    rect_ = {TruncateToMap(c.x - a), TruncateToMap(c.y - b), TruncateToMap(c.x + a),
             TruncateToMap(c.y + b)};
    CVexmoorView* target = view_.isNull() ? active : view_.data();
    platform::gui::CClientDC dc(target);
    UpdateRubberBox(dc);
    if (QWidget* box = GetDlgItem(kWidthBox)) box->setFocus();
}

void CZoomDlg::OnContinue() {
    g_ViewMode = kViewModeNormal;
    if (view_.isNull()) {
        Close();
        return;
    }
    ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    view_->Transform().SetWindow(rect_.x1, rect_.y1, rect_.x2, rect_.y2);
    view_->PostMessage(kMsgRedrawMap);
}

void CZoomDlg::OnZoomBy(double factor) {
    g_ViewMode = kViewModeNormal;
    CVexmoorView* view = GetActiveMapView();
    if (!view) {
        Close();
        return;
    }
    // ZoomBy multiplies the extent: 2.0 and 4.0 show two and four times as much map.
    view->Transform().ZoomBy(factor);
    view->SetLastRedrawWindow(view->Transform().GetWindow());
    ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    view->PostMessage(kMsgRedrawMap);
}
