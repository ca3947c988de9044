/*
 * Implements the map view: transform_ maps a window in map coordinates onto the client area as its
 * viewport. The constructor registers messages and menu commands for painting, scrolling, zooming,
 * picture slots, printing and searches. g_ViewMode decides what a left click and a paint do:
 * identify, stretch the zoom rubber box, recentre, or pick a label. The zoom and scroll tool
 * dialogs belong to the main frame and are reached through it. The first paint after the splash
 * restores picture slot 0, and destruction saves the current picture back into slot 0.
 */
#include "app/view/vexmoor_view.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "app/edit/edit_menu_commands.h"
#include "app/files/files_dlg.h"
#include "app/files/map_parameters_dlg.h"
#include "app/main_frame.h"
#include "app/options/options_sheet.h"
#include "app/splash_wnd.h"
#include "app/view/print_size_dlg.h"
#include "app/view/scroll_dlg.h"
#include "app/view/zoom_dlg.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/gui/frame.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

// Incremented for each view constructed, giving each view its window number; this file never
// decrements it.
uint16_t g_ViewCount = 0;
// Set to 1 by the redraw timer in OnTimer; this file only ever sets it.
uint16_t g_RedrawTick = 0;
// While this is 1, OnSize skips its redraw, so a resize made to show a saved picture does not
// replace that picture.
int32_t g_RestoringPicture = 0;

namespace {

using platform::gui::LPARAM;
using platform::gui::LRESULT;
using platform::gui::WPARAM;

// The Id menu's commands, in the order of the project's Id mode byte (0..7).
constexpr std::array<int, 8> kIdModeCommands = {
    ID_ID_STREET_LINE,   ID_ID_POINT, ID_ID_BOUNDARY,    ID_ID_ADDRESS,
    ID_ID_ADDRESS_RANGE, ID_ID_XY,    ID_ID_LATLONG_DMS, ID_ID_LATLONG_DECIMAL};

// The Draw menu's commands, in the order of the project's draw mode byte (0..2).
constexpr std::array<int, 3> kDrawModeCommands = {ID_DRAW_ALL_LINES, ID_DRAW_MAJOR_STREETS,
                                                  ID_DRAW_BY_OPTIONS};

// The window shown when no map gives a bounding box, map units on both axes.
constexpr double kNoMapLow = 15000000.0;
constexpr double kNoMapHigh = 20000000.0;

// A pixel count as the transform's 16-bit viewport takes it.
int16_t ToViewport(int pixels) {
    // Negative sizes become 0 and larger ones are capped: a 40000-pixel client becomes 32767
    // instead of turning negative in 16 bits.
    return static_cast<int16_t>(std::clamp(pixels, 0, 32767));
}

CZoomDlg* ZoomDialog() {
    // Null when there is no main frame, which is why every caller tests the result.
    return g_MainFrame ? g_MainFrame->ZoomDialog() : nullptr;
}

CScrollDlg* ScrollDialog() {
    return g_MainFrame ? g_MainFrame->ScrollDialog() : nullptr;
}

}  // namespace

// The count is pre-incremented, so the first view gets number 1.
CVexmoorView::CVexmoorView() : windowNumber_(++g_ViewCount) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);

    // The picture-slot handlers take the slot from wParam and the capture flag from lParam.
    OnMessage(kMsgSavePictureSlot, [this](WPARAM slot, LPARAM) { return OnSavePictureSlot(slot); });
    OnMessage(kMsgRestorePictureSlot,
              [this](WPARAM slot, LPARAM capture) { return OnRestorePictureSlot(slot, capture); });
    OnMessage(kMsgRedrawMap, [this](WPARAM, LPARAM) { return OnRedrawMap(); });
    OnMessage(kMsgRedrawOverlays, [this](WPARAM keep, LPARAM) { return OnRedrawOverlays(keep); });
    OnMessage(kMsgScrollUp, [this](WPARAM, LPARAM) { return OnScrollMapUp(); });
    OnMessage(kMsgScrollDown, [this](WPARAM, LPARAM) { return OnScrollMapDown(); });
    OnMessage(kMsgScrollLeft, [this](WPARAM, LPARAM) { return OnScrollMapLeft(); });
    OnMessage(kMsgScrollRight, [this](WPARAM, LPARAM) { return OnScrollMapRight(); });
    // WM_SIZE packs the new width into the low word of lParam and the height into the high word;
    // OnSize unpacks them.
    OnMessage(platform::gui::WM_SIZE, [this](WPARAM, LPARAM size) {
        OnSize(size);
        return LRESULT{0};
    });

    // The menu and toolbar forms of each command share one handler.
    for (int id : {ID_DRAW_OVERALL_MAP, ID_TOOL_DRAW_OVERALL_MAP})
        OnCommand(id, [this] { OnDrawOverallMap(); });
    for (int id : {ID_UPDATE_SCREEN, ID_TOOL_UPDATE_SCREEN})
        OnCommand(id, [this] { OnUpdateScreen(); });
    for (int id : {ID_UPDATE_SCREEN_LABELS, ID_TOOL_UPDATE_LABELS})
        OnCommand(id, [this] { OnUpdateScreenLabels(); });
    for (int id : {ID_ZOOM, ID_TOOL_ZOOM}) OnCommand(id, [this] { OnZoom(); });
    OnCommand(ID_SCROLL_TOOL, [this] { OnScrollTool(); });
    // Slot 0 is left out of the menus because it holds the picture saved on close and restored at
    // the first paint.
    for (int slot = 1; slot < ProjectRecord::kPictureSlots; ++slot) {
        OnCommand(ID_SAVE_PICTURE[slot], [this, slot] { SaveScreenPicture(slot); });
        OnCommand(ID_RESTORE_PICTURE[slot],
                  [this, slot] { OnRestorePictureSlot(static_cast<WPARAM>(slot), 1); });
        OnCommand(ID_DELETE_PICTURE[slot], [this, slot] { DeleteScreenPicture(slot); });
    }
    OnCommand(ID_MAP_PARAMETERS, [this] { OnMapParameters(); });
    OnCommand(ID_PRINT_SIZE, [this] { OnPrintSize(); });
    OnCommand(ID_OPTIONS, [this] { RunOptionsSheet(this); });
    AddEditMenuCommands(*this);
    OnCommand(ID_LABELS, [this] { OnLabels(); });
    OnCommand(ID_SEARCH_STREET_NAME, [this] { OnSearchStreetName(); });
    OnCommand(ID_SEARCH_STREET_ADDRESS, [this] { OnSearchStreetAddress(); });
    OnCommand(ID_SEARCH_CROSS_STREET, [this] { OnSearchCrossStreet(); });
    OnCommand(ID_SEARCH_POINT, [this] { OnSearchPoint(); });
    OnCommand(ID_SEARCH_POINT_GROUP, [this] { OnSearchPointGroup(); });
    OnCommand(ID_TOOL_OPEN_MAP_FILES, [this] { OnOpenMapFiles(); });
    OnUpdateCommand(ID_TOOL_OPEN_MAP_FILES, OnUpdateOpenMapFiles);
    OnCommand(ID_SEARCH_POINT_INFO, [this] { OnSearchPointInfo(); });
    OnCommand(ID_SEARCH_ZIP, [this] { OnSearchZip(); });
    OnCommand(ID_SEARCH_LAT_LONG, [this] { OnSearchLatLong(); });
    OnCommand(ID_CLEAR_SEARCH, [this] { OnClearSearch(); });
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(true); });
    OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(false); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommand(ID_ROUTE, [this] { OnRoute(); });
    OnCommand(ID_GPS, [this] { OnGps(); });
    for (int id : {ID_SCROLL_UP_KEY, ID_TOOL_SCROLL_UP}) OnCommand(id, [this] { OnScrollMapUp(); });
    for (int id : {ID_SCROLL_DOWN_KEY, ID_TOOL_SCROLL_DOWN})
        OnCommand(id, [this] { OnScrollMapDown(); });
    for (int id : {ID_SCROLL_LEFT_KEY, ID_TOOL_SCROLL_LEFT})
        OnCommand(id, [this] { OnScrollMapLeft(); });
    for (int id : {ID_SCROLL_RIGHT_KEY, ID_TOOL_SCROLL_RIGHT})
        OnCommand(id, [this] { OnScrollMapRight(); });
    for (int id : kIdModeCommands) {
        OnCommand(id, [this, id] { OnIdMode(id); });
        OnUpdateCommand(id, [id](platform::gui::CCmdUI& ui) {
            // An Id mode byte beyond the table checks the first command instead of indexing past
            // the array.
            const uint8_t mode = g_Project.idMode < kIdModeCommands.size() ? g_Project.idMode : 0;
            ui.SetCheck(kIdModeCommands[mode] == id ? 1 : 0);
        });
    }
    for (int id : kDrawModeCommands) {
        OnCommand(id, [this, id] { OnDrawMode(id); });
        OnUpdateCommand(id, [id](platform::gui::CCmdUI& ui) {
            // Draw modes above 2 check the last command, By Options.
            const uint8_t mode = std::min<uint8_t>(g_Project.drawMode, 2);
            ui.SetCheck(kDrawModeCommands[mode] == id ? 1 : 0);
        });
    }
}

CVexmoorView::~CVexmoorView() {
    // OnDestroy is guarded by destroyed_, so it does nothing here if it already ran.
    OnDestroy();
    // Temporary pictures 0 and 1 are removed only when their files exist.
    for (int which = 0; which < 2; ++which) {
        const std::string name = GetTempPictureName(which);
        if (platform::PathExists(name)) platform::RemoveFile(name);
    }
    DeleteOffscreenBitmap();
}

void CVexmoorView::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The tool dialogs are hidden and the mode is reset, so no tool stays active for a view that
    // is going away.
    if (g_MainFrame) g_MainFrame->HideToolDialogs();
    g_ViewMode = kViewModeNormal;
    {
        platform::gui::CClientDC dc(this);
        // The overlays are drawn on the client area before slot 0 is saved below.
        PrepareMapDC(dc, 1);
        RedrawOverlays(dc, 1);
    }
    // The next window, or the next start, shows the map as this one leaves it.
    OnSavePictureSlot(0);
}

void CVexmoorView::PrepareMapDC(CDC& dc, int selectPalette) {
    // The palette is selected and realized only when the caller passes 1.
    if (selectPalette == 1) {
        dc.SelectPalette();
        dc.RealizePalette();
    }
    // A printed page leaves its viewport (offset on the page) in the transform until the next
    // drawing; only a printer context takes it, the screen always draws on its client area.
    CRect rect = GetClientRect();
    bool pageViewport = false;
    if (dc.IsPrinting()) {
        const ViewportRect viewport = transform_.GetViewport();
        // A left edge of 0 counts as no page viewport. A page printed with no horizontal offset
        // has left 0, so it takes the client rectangle like the screen.
        if (viewport.left != 0) {
            rect = {viewport.left, viewport.top, viewport.right, viewport.bottom};
            pageViewport = true;
        }
    }
    // The origin moves to the rectangle's corner; the transform itself always maps to a viewport
    // starting at (0,0).
    dc.SetViewportOrg(rect.left, rect.top);
    SyncExtents();
    if (pageViewport) {
        dc.SelectClipRect({0, 0, 300, 300});
    } else {
        dc.SelectClipNone();
    }
}

void CVexmoorView::SyncExtents() {
    const CRect client = GetClientRect();
    // The viewport always comes from the client size, even on a printer context.
    transform_.SetViewport(0, 0, ToViewport(client.right), ToViewport(client.bottom));
    // The window keeps its width and centre; its height follows the new aspect. Covering the
    // old window instead would widen it whenever the view became relatively lower, and never
    // narrow it again: every Window, Cascade or Tile would show the map a little smaller.
    const WindowF window = transform_.GetWindowF();
    // Example: for a window of 0..1000 by 0..500 on a 400x200 client that becomes 400x400, the
    // width stays 1000 and the height grows to 1000 around the centre 250, giving -250..750.
    transform_.FitRectF(window.x0, window.y0, window.x1, window.y1);
}

void CVexmoorView::ShowRange() {
    const MapRect window = transform_.GetWindow();
    // Shows the window's width in map units, formatted in the settings' distance units, in status
    // pane 1.
    SetStatusText(
        texts::RangeText(g_Settings.units.FormatDistance(static_cast<double>(window.Width()))), 1);
}

void CVexmoorView::EraseBackground(CDC& dc) {
    dc.SelectPalette();
    dc.RealizePalette();
    // The rectangle starts at minus the origin, so it covers the whole surface whatever viewport
    // origin is set. With origin (20,10) on 640x480 it fills (-20,-10)-(620,470), which is device
    // (0,0)-(640,480).
    const platform::paint::CPoint origin = dc.GetViewportOrg();
    int width = 0;
    int height = 0;
    if (const QImage* surface = dc.Surface()) {
        width = surface->width();
        height = surface->height();
    } else {
        // Without a surface, the device's reported resolution gives the size to fill.
        width = dc.GetDeviceCaps(platform::paint::HORZRES);
        height = dc.GetDeviceCaps(platform::paint::VERTRES);
    }
    dc.FillSolidRect({-origin.x, -origin.y, width - origin.x, height - origin.y},
                     g_Settings.backgroundColor);
}

void CVexmoorView::OnDraw(CDC* dc) {
    // A paint erases its area first (WM_ERASEBKGND): what the picture does not cover shows the
    // background colour.
    EraseBackground(*dc);
    PrepareMapDC(*dc, 1);
    UpdatePictureMenus();
    // The Id and Draw menus' check marks follow the project when the menus open.
    if (firstDrawing_) {
        lastRedrawWindow_ = transform_.GetWindow();
        firstClient_ = GetClientRect();
        // Nothing is shown while the splash is up; the first paint after it completes the start.
        if (CSplashWnd::IsUp()) return;
        firstDrawing_ = false;
        // Slot 0 holds the picture the last view left in OnDestroy, so the map reappears as it
        // was.
        OnRestorePictureSlot(0, 1);
        g_ViewMode = kViewModeNormal;
        // The main frame's poll timer starts only after this first real paint.
        if (g_MainFrame) g_MainFrame->SetTimer(CMainFrame::kPollTimerId, CMainFrame::kPollTimerMs);
        return;
    }
    switch (g_ViewMode) {
        case kViewModeZoom:
            PaintMap(*dc);
            // The paint covered the rubber box: it is drawn anew.
            if (CZoomDlg* zoom = ZoomDialog()) {
                zoom->ClearDrawnRect();
                zoom->UpdateRubberBox(*dc);
            }
            break;
        // The paint in recentre mode re-shows the Scroll dialog and disables the menus. This is
        // how the Invalidate in OnLButtonDown brings the tool back after a recentre.
        case kViewModeScroll:
            PaintMap(*dc);
            if (CScrollDlg* scroll = ScrollDialog()) scroll->ShowWindow(platform::gui::SW_SHOW);
            EnableMainMenus(false);
            break;
        case kViewModeNormal:
        case kViewModeLabels:
            PaintMap(*dc);
            break;
        // Other modes get only the background erase.
        default:
            break;
    }
}

void CVexmoorView::OnTimer(platform::gui::UINT_PTR id) {
    // Only the redraw timer sets the tick; every id still reaches the base class.
    if (id == kRedrawTimerId) g_RedrawTick = 1;
    CView::OnTimer(id);
}

void CVexmoorView::OnSize(LPARAM size) {
    // Example: lParam 0x01E00280 gives cx 640 and cy 480.
    const int cx = static_cast<int>(size & 0xFFFF);
    const int cy = static_cast<int>((size >> 16) & 0xFFFF);
    // A restore sizes the window to show a saved picture, a minimised window shows nothing, and
    // a view without a map window yet has nothing to draw.
    if (g_RestoringPicture == 1 || (cx == 0 && cy == 0) || g_Settings.redrawOnResize != 1 ||
        transform_.GetWindow().x1 <= 0) {
        return;
    }
    OnRedrawMap();
}

MapPoint CVexmoorView::ClientToMap(platform::paint::CPoint point) const {
    // The transform takes 16-bit screen coordinates.
    return transform_.ScreenToWorld(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y));
}

void CVexmoorView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown({at.x(), at.y()});
    } else if (event->button() == Qt::RightButton) {
        // The right button always identifies, with true as the second argument; a left click in
        // the other modes passes false.
        IdentifyAt({at.x(), at.y()}, true);
    }
    event->accept();
}

void CVexmoorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp();
    event->accept();
}

void CVexmoorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    OnMouseMove({at.x(), at.y()}, (event->buttons() & Qt::LeftButton) != 0);
    event->accept();
}

void CVexmoorView::focusInEvent(QFocusEvent* event) {
    CView::focusInEvent(event);
    // Each view has its own window, so the status range is refreshed for the view that gains
    // focus.
    ShowRange();
}

void CVexmoorView::OnLButtonDown(platform::paint::CPoint point) {
    switch (g_ViewMode) {
        case kViewModeZoom:
            // The fixed corner is set only when Begin returns 1.
            if (CZoomDlg* zoom = ZoomDialog(); zoom && zoom->Begin() == 1) {
                zoom->SetFixedCorner(ClientToMap(point));
            }
            break;
        case kViewModeScroll: {
            // Recentre; the mode stays until the Scroll dialog ends it.
            const MapPoint centre = ClientToMap(point);
            transform_.CenterOn(centre.x, centre.y);
            // The redraw is posted rather than called, so it runs after this handler and the mode
            // changes below.
            PostMessage(kMsgRedrawMap);
            if (CScrollDlg* scroll = ScrollDialog()) scroll->ShowWindow(platform::gui::SW_HIDE);
            EnableMainMenus(true);
            // The view is drawn again after the redraw, as the part the hidden dialog uncovered
            // would be: the paint of the recentre mode shows the Scroll dialog again.
            Invalidate();
            break;
        }
        case kViewModeLabels:
            OnLabelClick(point);
            break;
        default:
            IdentifyAt(point, false);
            break;
    }
}

void CVexmoorView::OnLButtonUp() {
    // Only the zoom tool reacts to a release, by showing the box's width.
    if (g_ViewMode != kViewModeZoom) return;
    if (CZoomDlg* zoom = ZoomDialog()) zoom->ShowWidth();
}

void CVexmoorView::OnMouseMove(platform::paint::CPoint point, bool leftDown) {
    setCursor(Qt::ArrowCursor);
    if (g_ViewMode != kViewModeZoom || !leftDown) return;
    CZoomDlg* zoom = ZoomDialog();
    // No rubber box is drawn unless the zoom dialog is bound to a view.
    if (!zoom || !zoom->BoundView()) return;
    zoom->SetMovingCorner(ClientToMap(point));
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    zoom->UpdateRubberBox(dc);
}

void CVexmoorView::OnDrawOverallMap() {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    // Each used slot whose map can be selected adds its header's two corners through ExtendBounds;
    // unusable slots are skipped.
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        if (g_MapSet.Names().IsUsed(slot) == 0 || g_MapSet.SelectMap(slot) == 0) continue;
        const Mp1Header& header = g_MapSet.Mp1().Header();
        Tools::ExtendBounds(header.minX, header.minY, x0, y0, x1, y1);
        Tools::ExtendBounds(header.maxX, header.maxY, x0, y0, x1, y1);
    }
    // An all-zero rectangle means no map added bounds, so the fixed window is shown instead.
    if (x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0) {
        transform_.SetWindow(kNoMapLow, kNoMapLow, kNoMapHigh, kNoMapHigh);
    } else {
        transform_.SetWindow(x0, y0, x1, y1);
    }
    PostMessage(kMsgRedrawMap);
}

void CVexmoorView::OnUpdateScreen() {
    PostMessage(kMsgRedrawMap);
}

void CVexmoorView::OnUpdateScreenLabels() {
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    // Only the overlays are redrawn, over the cached picture; the map itself is not redrawn.
    RedrawOverlays(dc, 0);
}

void CVexmoorView::OnZoom() {
    CZoomDlg* zoom = ZoomDialog();
    // The command toggles: the first use enters zoom mode and the second use leaves it.
    if (g_ViewMode != kViewModeZoom) {
        g_ViewMode = kViewModeZoom;
        // The mode is set even when the main frame has no zoom dialog.
        if (!zoom) return;
        zoom->ShowWindow(platform::gui::SW_SHOW);
        EnableMainMenus(false);
        zoom->Begin();
        zoom->ClearDrawnRect();
        platform::gui::CClientDC dc(this);
        PrepareMapDC(dc, 1);
        zoom->UpdateRubberBox(dc);
        zoom->ShowWidth();
        return;
    }
    // The second use ends the tool; the cached picture covers the rubber box.
    g_ViewMode = kViewModeNormal;
    if (zoom) zoom->ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    // Repainting the map over the client area wipes out the rubber box.
    PaintMap(dc);
}

void CVexmoorView::OnScrollTool() {
    if (CScrollDlg* scroll = ScrollDialog()) scroll->ShowWindow(platform::gui::SW_SHOW);
    EnableMainMenus(false);
    g_ViewMode = kViewModeScroll;
}

void CVexmoorView::OnIdMode(int id) {
    const auto it = std::find(kIdModeCommands.begin(), kIdModeCommands.end(), id);
    if (it == kIdModeCommands.end()) return;
    // The table index is the stored byte: ID_ID_ADDRESS gives 3.
    g_Project.idMode = static_cast<uint8_t>(it - kIdModeCommands.begin());
    g_Project.Save();
}

void CVexmoorView::OnDrawMode(int id) {
    const auto it = std::find(kDrawModeCommands.begin(), kDrawModeCommands.end(), id);
    if (it == kDrawModeCommands.end()) return;
    g_Project.drawMode = static_cast<uint8_t>(it - kDrawModeCommands.begin());
    g_Project.Save();
    // The draw mode changes what is drawn, so a redraw follows; the Id mode does not need one.
    PostMessage(kMsgRedrawMap);
}

void CVexmoorView::ScrollWindowBy(double stepsX, double stepsY) {
    // Example: a window of x 0..1000 with half steps and stepsX 1 gives dx 500, so the new window
    // is 500..1500.
    const double step = g_Project.halfStepScroll == 1 ? 0.5 : 1.0;
    const WindowF window = transform_.GetWindowF();
    const double dx = (window.x1 - window.x0) * step * stepsX;
    const double dy = (window.y1 - window.y0) * step * stepsY;
    transform_.SetWindow(window.x0 + dx, window.y0 + dy, window.x1 + dx, window.y1 + dy);
    OnRedrawMap();
}

LRESULT CVexmoorView::OnScrollMapUp() {
    ScrollWindowBy(0.0, 1.0);
    return 0;
}

LRESULT CVexmoorView::OnScrollMapDown() {
    // Down subtracts from y, so map y grows upward.
    ScrollWindowBy(0.0, -1.0);
    return 0;
}

LRESULT CVexmoorView::OnScrollMapLeft() {
    ScrollWindowBy(-1.0, 0.0);
    return 0;
}

LRESULT CVexmoorView::OnScrollMapRight() {
    ScrollWindowBy(1.0, 0.0);
    return 0;
}

CVexmoorView* GetActiveMapView() {
    if (!g_MainFrame) return nullptr;
    platform::gui::CMDIChildWnd* child = g_MainFrame->MDIGetActive();
    if (!child) return nullptr;
    // Null when the active child's view is not a map view.
    return dynamic_cast<CVexmoorView*>(child->GetView());
}

void CVexmoorView::OnMapParameters() {
    std::string name;
    const int16_t slot = SelectMapInUse(name);
    // A negative slot means no map was chosen.
    if (slot < 0) return;
    // Read-only maps are refused before the dialog opens.
    if (g_MapSet.IsMapReadOnly(slot) == 1) {
        ErrorBox(texts::kFileEditProtected);
        return;
    }
    CMapParametersDlg dialog(this);
    dialog.SetSlot(static_cast<uint16_t>(slot));
    dialog.DoModal();
}

void CVexmoorView::OnPrintSize() {
    // Any change reaches g_PrintSize only through the dialog's OnOK.
    CPrintSizeDlg dialog(this);
    dialog.DoModal();
}
