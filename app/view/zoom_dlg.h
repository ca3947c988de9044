// The Zoom tool (dialog 152): a modeless dialog that the main frame keeps hidden until the Zoom
// command shows it. While it is up the map views are in zoom-rectangle mode: the user drags a
// rectangle on one view (the bound view), sees its width, may type a width, and zooms to the
// rectangle ("&Continue") or out by a fixed factor ("&2x", "&4x").
//
// The rectangle is kept as its two corners in the order the mouse gave them (the fixed corner of
// the press, then the moving corner), so it is not normalised: x0 may lie east of x1.
#pragma once

#include <QPointer>
#include <cstdint>

#include "mapdata/map_geometry.h"
#include "platform/gui/dialog.h"
#include "platform/paint/dc.h"
#include "resources/vx32/vx32_resources.h"

class CVexmoorView;

class CZoomDlg : public platform::gui::CDialog {
  public:
    static constexpr int kZoom2x = IDC_ZOOM_2X;
    static constexpr int kZoom4x = IDC_ZOOM_4X;
    static constexpr int kContinue = IDC_ZOOM_CONTINUE;
    static constexpr int kWidthBox = IDC_ZOOM_WIDTH;
    // Characters of the width box that are read, terminator included.
    static constexpr int kWidthTextLimit = 100;
    // Part of the window's width and height that a new rectangle covers.
    static constexpr double kInitialFraction = 0.4;

    explicit CZoomDlg(platform::gui::CWnd* parent = nullptr);

    // Binds the dialog to the active map view when it has none (then sets the initial
    // rectangle); a bound view that is no longer the active one is invalidated (so its rubber
    // box goes) and the dialog reset, giving 0, as does a bound view whose window was closed
    // and the lack of an active map view. Otherwise 1.
    int16_t Begin();
    // The rectangle becomes the central 40 % of the active view's window; 0 when no map view
    // is active.
    int16_t InitRect();
    // Erases the rectangle drawn last and draws the current one (each only when it has a
    // width), then remembers the current one as drawn.
    void UpdateRubberBox(platform::paint::CDC& dc);
    // Writes the rectangle's width in the user's unit ("%.3lf") into the width box.
    void ShowWidth();
    // Invalidates the bound view, hides the dialog, enables the main menus and resets.
    void Close();
    // Forgets the rectangle, the drawn rectangle and the bound view.
    void Reset();

    void SetFixedCorner(MapPoint p);
    void SetMovingCorner(MapPoint p);
    // The bound view; nullptr when none is bound or its window was closed.
    [[nodiscard]] CVexmoorView* BoundView() const;
    // Forgets the drawn rectangle without drawing (the view painted over it).
    void ClearDrawnRect() { drawn_ = {}; }
    // The rectangle: {x0, y0, x1, y1} = {fixed corner, moving corner}.
    [[nodiscard]] MapRect Rect() const { return rect_; }
    // The rectangle drawn on the screen last (all zero when none).
    [[nodiscard]] MapRect DrawnRect() const { return drawn_; }

    bool OnInitDialog() override;
    // Cancel (also Esc and the close box): ends the zoom mode and closes.
    void OnCancel() override;

  private:
    // The four sides of the rectangle through the active view's fixed-point transform,
    // inverted, width 1; nothing without an active map view.
    void DrawRect(platform::paint::CDC& dc, const MapRect& rect);
    // The width box changed: a positive width resizes the rectangle about its centre.
    void OnWidthChanged();
    void OnContinue();
    void OnZoomBy(double factor);

    MapRect rect_;
    MapRect drawn_;
    // Watched, so that a view whose window closed while bound is never reached again.
    QPointer<CVexmoorView> view_;
    bool bound_ = false;  // Begin bound a view (it may be gone since)
};
