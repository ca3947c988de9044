// The map view: one map window's view transform, its cached off-screen picture of the map, its
// mouse modes and the user messages that redraw, scroll and save or restore its pictures.
//
// The screen: like every view, the map view keeps a client-sized screen picture; a client
// context (CClientDC) draws on it and Qt's paint events only present it. The map itself is drawn
// once into the off-screen picture (a CBitmap selected into a memory context) and copied onto the
// screen picture, stretched to where its window lies now; painting never redraws the map.
//
// Every full redraw leaves two temporary pictures in the program folder, "Temp<n>.bmp1" (the
// background, fills and streets: what an overlay redraw starts from) and "Temp<n>.bmp2" (the
// picture as shown, without the highlights), n being the view's window number; they go with the
// view.
#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/view/print_geometry.h"
#include "draw/street_drawing.h"
#include "draw/view_transform.h"
#include "mapdata/map_geometry.h"
#include "platform/gui/frame.h"
#include "platform/gui/view.h"
#include "platform/gui/win_types.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"

class CPickListDlg;
class QFocusEvent;
class QPrinter;
class QMouseEvent;
struct LabelLayerInput;
struct LabelRecord;

// The view's user messages (wParam, lParam as given).
inline constexpr platform::gui::UINT kMsgSavePictureSlot = platform::gui::WM_USER + 1;  // slot
inline constexpr platform::gui::UINT kMsgRestorePictureSlot =
    platform::gui::WM_USER + 2;  // slot, 1 = also make it the off-screen picture
inline constexpr platform::gui::UINT kMsgRedrawMap = platform::gui::WM_USER + 3;
inline constexpr platform::gui::UINT kMsgRedrawOverlays =
    platform::gui::WM_USER + 4;  // 1 keep, 0 recompute automatic labels
inline constexpr platform::gui::UINT kMsgScrollUp = platform::gui::WM_USER + 5;
inline constexpr platform::gui::UINT kMsgScrollDown = platform::gui::WM_USER + 6;
inline constexpr platform::gui::UINT kMsgScrollLeft = platform::gui::WM_USER + 7;
inline constexpr platform::gui::UINT kMsgScrollRight = platform::gui::WM_USER + 8;

// Map views created in this run; a view keeps the count after its own creation as its window
// number (the first view is 1).
extern uint16_t g_ViewCount;
// 1 once timer 2 ticked during a redraw: the drawing loop that sees it shows its progress and
// sets it back to 0. 0 outside redraws.
extern uint16_t g_RedrawTick;
// 1 while a picture slot's restore resizes the map window (the size handler does not redraw).
extern int32_t g_RestoringPicture;

struct HighlightItem;

class CVexmoorView : public platform::gui::CView {
  public:
    using CDC = platform::paint::CDC;
    using CRect = platform::paint::CRect;

    static constexpr platform::gui::UINT_PTR kRedrawTimerId = 2;
    static constexpr platform::gui::UINT kRedrawTimerMs = 1000;

    // The drawing passes of a redraw, in the order they run.
    enum class DrawPass {
        BackgroundBitmap,
        Boundaries,
        Streets,
        Route,
        Labels,
        GpsPositions,
        LabelMarkers,
        Highlights,
    };
    // For tests: runs in each pass (at the start of the boundaries and streets passes), with the
    // contexts the pass got (the screen is null while printing).
    using PassHook = std::function<void(DrawPass pass, CDC* screen, CDC& target)>;

    // Resets the transform, takes the next window number; the first paint completes the start.
    CVexmoorView();
    // Runs OnDestroy when the frame did not, then deletes the two temporary pictures and the
    // off-screen picture.
    ~CVexmoorView() override;
    CVexmoorView(const CVexmoorView&) = delete;
    CVexmoorView& operator=(const CVexmoorView&) = delete;

    ViewTransform& Transform() { return transform_; }
    const ViewTransform& Transform() const { return transform_; }
    // The window at the last full redraw (the window the cached picture shows).
    [[nodiscard]] MapRect LastRedrawWindow() const { return lastRedrawWindow_; }
    void SetLastRedrawWindow(const MapRect& window) { lastRedrawWindow_ = window; }
    [[nodiscard]] uint16_t WindowNumber() const { return windowNumber_; }
    // 1 once an off-screen picture was made (also when making it failed), for the view's life.
    [[nodiscard]] bool HasPicture() const { return hasPicture_; }
    [[nodiscard]] const platform::paint::CBitmap& Picture() const { return picture_; }
    // 1 until the first paint after the splash completed the start.
    [[nodiscard]] bool FirstDrawingPending() const { return firstDrawing_; }

    // Sets up a context for map drawing: the palette when selectPalette is 1; the origin at the
    // corner of the client rectangle, or of the transform's viewport while printing (then drawing
    // is limited to 300 x 300 device units from there); the transform's viewport follows the
    // client area.
    void PrepareMapDC(CDC& dc, int selectPalette);
    // The transform's viewport becomes the client rectangle and its window is fitted to it
    // again, keeping its width and centre, so that scale and fixed-point factors follow the new
    // size.
    void SyncExtents();
    // "Range= " and the window's width in the user's unit, in status pane 1.
    void ShowRange();
    // Fills the whole drawing surface with the settings' background colour.
    void EraseBackground(CDC& dc);

    void OnDraw(CDC* dc) override;
    void OnTimer(platform::gui::UINT_PTR id) override;
    // The window is going: the tool dialogs hide, the mouse mode ends, the overlays are drawn
    // once more and the view is saved into picture slot 0 (once).
    void OnDestroy();

    // ---- Redraw (view_redraw.cpp) ----

    // WM_USER+3: a full redraw on a prepared client context.
    platform::gui::LRESULT OnRedrawMap();
    // WM_USER+4: the overlays over the cached picture; keep 1 keeps the automatic labels.
    platform::gui::LRESULT OnRedrawOverlays(platform::gui::WPARAM keep);
    void RedrawMap(CDC& screen);
    void RedrawOverlays(CDC& screen, int32_t keep);
    // Route, labels, GPS positions and label markers on `target` (the screen may be null).
    void DrawOverlays(CDC* screen, CDC& target, int32_t keep, int32_t reserved);
    // A new client-sized off-screen picture; errors "DeleteObject error" (the old picture is
    // still selected into a drawing context: it stays) and "CreateCompatibleBitmap error".
    void CreateOffscreenBitmap(const CRect& client, CDC& screen);
    void DeleteOffscreenBitmap();
    // Copies the picture from `memory` to the screen where its window lies now; nothing when
    // either context is null.
    void BlitProgress(CDC* screen, CDC* memory);
    // Paints the map from the picture (a view without one asks for slot 0 to be restored).
    void PaintMap(CDC& screen);
    // The screen as it shows now becomes the off-screen picture.
    void CaptureScreenPicture(CDC& screen);
    // Stretches `source` of `from` onto `to` so that it covers the rectangle of the map window
    // `window` under the transform now, drawing only what falls in the client area.
    void StretchWindowPicture(CDC& to, CDC& from, const CRect& source, const MapRect& window);
    // The progress step of a drawing loop, before each item: after a tick of timer 2 the
    // picture so far is copied to the screen.
    void ShowRedrawProgress(CDC* screen, CDC& target);

    // ---- Pictures (view_pictures.cpp) ----

    // WM_USER+1: the view into screen picture slot `slot` (0..15).
    platform::gui::LRESULT OnSavePictureSlot(platform::gui::WPARAM slot);
    // WM_USER+2: restores slot `slot`; capture 1 also makes it the off-screen picture.
    platform::gui::LRESULT OnRestorePictureSlot(platform::gui::WPARAM slot,
                                                platform::gui::LPARAM capture);
    // The Draw menu's Save of slot 1..15: the description through "Save Screen Picture"; on OK
    // the menus follow it, the slot is saved (posted) and the project written.
    void SaveScreenPicture(int slot);
    // The Draw menu's Delete of slot 1..15: on Yes both picture files go and the slot is
    // cleared.
    void DeleteScreenPicture(int slot);
    // The Save, Restore and Delete items of slots 1..15 read "&<letter>. <description>".
    void UpdatePictureMenus();
    // Program folder + "Temp" + window number + ".bmp1" (which 0) or ".bmp2" (which 1).
    [[nodiscard]] std::string GetTempPictureName(int which) const;
    // Writes the off-screen picture to the temporary file (when the view has a picture).
    void SaveTempPicture(int which);
    // Shows the temporary picture on `dc` (when the view has a picture).
    void LoadTempPicture(CDC& dc, int which);
    // Shows a picture file on `dc` (ReadBmp): 1; a missing file erases `dc` and gives 0.
    int32_t LoadPictureFile(CDC& dc, std::string_view fileName, int capture);
    // Writes the off-screen picture to the bitmap file `fileName` (when the view has a
    // picture); the writer's failures are error boxes ("Failed in OpenFile!" ...).
    void SavePictureToFile(std::string_view fileName);
    // Erases `dc` with the background colour and stretches `picture` whole onto it, into the
    // rectangle of the map window `window` under the transform now.
    void ShowPicture(CDC& dc, platform::paint::CBitmap& picture, const MapRect& window);

    // ---- Commands (vexmoor_view.cpp) ----

    void OnDrawOverallMap();
    void OnUpdateScreen();
    void OnUpdateScreenLabels();
    void OnZoom();
    void OnScrollTool();
    void OnIdMode(int id);
    void OnDrawMode(int id);
    // Edit, Map Parameters: the dialog for a map in use picked by the user; a map whose .mp1
    // file cannot be written gets " File is EDIT protected." instead.
    void OnMapParameters();
    // Print Size: the dialog on the print scale and offsets, modal.
    void OnPrintSize();
    platform::gui::LRESULT OnScrollMapUp();
    platform::gui::LRESULT OnScrollMapDown();
    platform::gui::LRESULT OnScrollMapLeft();
    platform::gui::LRESULT OnScrollMapRight();

    // ---- Printing, clipboard and tools (view_printing.cpp) ----

    // One page of the map on `dc` (a printer's context): the map at the client area's size
    // scaled to the page times the print size, moved by its offsets, framed, clipped inside the
    // frame, on the background colour, with every drawing layer. The transform keeps the page's
    // viewport until the next drawing resynchronises it.
    void OnPrint(CDC& dc);
    // The page printed on `printer` (a document of one page).
    void PrintOn(QPrinter& printer);
    // Print (with the print dialog) and direct print (without: the printer chosen by Print
    // Setup, else the default printer). With no printer set up the page goes to a PDF file
    // beside the project, and a box says where.
    void OnFilePrint(bool withDialog);
    // Print Preview: the page the print draws, in the preview window; its Print button prints as
    // Print does. The number of its pages.
    int OnFilePrintPreview();
    // The geometry of the last printed page.
    [[nodiscard]] const PrintGeometry& LastPrint() const { return lastPrint_; }
    // Copy: the main window comes to the front, the view is painted and its client area goes
    // to the clipboard as a picture.
    void OnEditCopy();
    // Route: the Travel Route dialog fills its stop list again and shows.
    void OnRoute();
    // GPS: the GPS / Real Time Display dialog, with the input file's poll held off meanwhile.
    void OnGps();
    // Follows the mouse for a label being moved from (x, y) (map units): the Labels Select
    // dialog's rubber box from the anchor to the pointer, "%d %d, %d" (client x, y, event) in
    // status pane 0 for every mouse event; a press moves the anchor. 1 with the release point
    // in map units; 0 when Esc stops it (the label stays where it was).
    int16_t TrackDragTarget(int32_t x, int32_t y, int32_t& targetX, int32_t& targetY);

    // ---- Labels (view_labels.cpp) ----

    // Half the side of the square in which a click picks labels: 2 % of the window's width.
    static constexpr double kPickFraction = 0.02;

    // "&Labels": shows the Labels Select dialog, disables the main menus, enters label editing
    // and redraws the overlays of every view keeping the automatic labels (the markers show).
    void OnLabels();
    // A click in label editing at `point`, by g_LabelMode.
    void OnLabelClick(platform::paint::CPoint point);
    // Adds every live label (.PJ2, then .PJ3) with its symbol or text point within
    // trunc(0.02 x window width) of (x, y) to `list`: its text, x = its record, y = its file
    // (0 .PJ2, 1 .PJ3). The list's count.
    int32_t CollectLabelsAt(int32_t x, int32_t y, CPickListDlg& list);
    // The label under (x, y): none gives "Label not found under cursor.", one is taken at once,
    // several are offered in "--- Label Select ---". 1 with its record and file kind.
    uint32_t PickLabel(int32_t x, int32_t y, uint32_t& index, uint16_t& kind);
    // Edits label `index` of the file `kind` in the Label Editor. OK on a user label writes it
    // back; on an automatic one appends the edited copy to .PJ3 and writes it marked deleted
    // over the .PJ2 record, so that the next automatic pass leaves the name to the user label.
    // Then the overlays are drawn again keeping the automatic labels.
    void EditLabel(int32_t x, int32_t y, uint32_t index, uint16_t kind);
    // Moves label `index` of file `kind` to (newX, newY): both points, or with `single` 1 only
    // the one nearer to the click (x, y). An automatic label becomes a user label as in
    // EditLabel.
    void MoveLabel(int32_t x, int32_t y, int32_t newX, int32_t newY, uint32_t index, uint16_t kind,
                   int16_t single);
    // 1 when (x, y) is at least as far from the symbol point as from the text point.
    static uint16_t IsNearerToText(int32_t x, int32_t y, const LabelRecord& label);

    // ---- Identify tool (view_identify.cpp) ----

    // The identify click at a client point: by the project's Id mode, the street, point,
    // boundary, address, address range, coordinates or latitude/longitude there becomes the
    // one highlight and the map item menu's item; the menu pops up for `menuForm` (the right
    // button) and while the Travel Route dialog shows. While the Point Group Search window is
    // open the click only moves its circle centre.
    void IdentifyAt(platform::paint::CPoint point, bool menuForm);
    // Whether line type `type` is drawn at the view's current window.
    [[nodiscard]] bool IsLineTypeShown(int type) const;
    void IdentifyStreet(int32_t x, int32_t y, int16_t popup);
    void IdentifyPoint(int32_t x, int32_t y, int16_t popup);
    void IdentifyBoundary(int32_t x, int32_t y, int16_t popup);
    void IdentifyAddress(int32_t x, int32_t y, int16_t popup);
    void IdentifyRange(int32_t x, int32_t y, int16_t popup);
    void IdentifyXY(int32_t x, int32_t y, int16_t popup);
    // dms 1: degrees:minutes:seconds, else decimal degrees.
    void IdentifyLatLong(int32_t x, int32_t y, int16_t popup, int16_t dms);
    // The lines of boundary `nameRecord` of map `slot` in the window's y range and its name at
    // the middle of its box (kept inside the window) into the highlight list.
    void HighlightBoundary(int32_t nameRecord, int16_t slot);

    // ---- Search menu (view_search.cpp) ----

    void OnSearchStreetName();
    void OnSearchStreetAddress();
    void OnSearchCrossStreet();
    void OnSearchPoint();
    void OnSearchPointGroup();
    // The toolbar's Open Map Files: the main frame's Map files command, enabled only while no
    // Point Group Search window exists (its map list would no longer be the open maps').
    void OnOpenMapFiles();
    static void OnUpdateOpenMapFiles(platform::gui::CCmdUI& ui);
    void OnSearchPointInfo();
    void OnSearchZip();
    void OnSearchLatLong();
    void OnClearSearch();
    // One address search without a dialog (the remote "@ADDRESS" command): the result shown as
    // the menu command shows it, then logged.
    void SearchAddressText(const char* address, const char* zip, uint8_t autoSearch);
    // Shows the highlight list on this view and runs the "Zoom to show search results?" dialog
    // until it is cancelled: `given` is what the user asked for, `found` what was found.
    void ShowSearchResult(const std::string& given, const std::string& found);

    // The result point nearest the window centre: a point item itself, a segment the foot of
    // the perpendicular from the centre. False with an empty list.
    bool FindNearestHighlight(int32_t& x, int32_t& y);

    void SetPassHook(PassHook hook) { passHook_ = std::move(hook); }

    // A memory context with the view's picture selected, prepared for map drawing. While it
    // holds the picture, the picture cannot be replaced (as a selected bitmap cannot be deleted).
    class PictureDC : public CDC {
      public:
        explicit PictureDC(CVexmoorView& view);
        ~PictureDC() override;
        PictureDC(const PictureDC&) = delete;
        PictureDC& operator=(const PictureDC&) = delete;
        // Lets go of the picture for a moment (to write it to a file), then takes it again.
        void Deselect();
        void Reselect();

      private:
        CVexmoorView& view_;
        bool selected_ = false;
    };

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void OnSize(platform::gui::LPARAM size);
    void OnLButtonDown(platform::paint::CPoint point);
    void OnLButtonUp();
    void OnMouseMove(platform::paint::CPoint point, bool leftDown);
    [[nodiscard]] MapPoint ClientToMap(platform::paint::CPoint point) const;
    // Moves the window by `steps` of its width (x) and height (y), keeping its size, and
    // redraws at once.
    void ScrollWindowBy(double stepsX, double stepsY);
    // The MDI child frame that holds the view, or nullptr.
    [[nodiscard]] platform::gui::CMDIChildWnd* ChildFrame() const;
    // Sizes the child frame so that the view's client area is width x height: the slot's size
    // when it is positive and fits the MDI area, else nothing (false).
    [[nodiscard]] bool SizeFrameToClient(int width, int height);
    // A picture of `size` pixels drawn for the map window `window` shows at its own size in a
    // larger client area, never stretched: the transform takes the picture's scale (map units
    // per pixel) and puts the picture's corner on a whole pixel with the picture centred in the
    // client area.
    void TakePictureScale(const MapRect& window, QSize size);
    // Makes the picture file `from`, drawn for `window`, a client-sized picture `to` as the
    // view shows it at its own size now (the background colour around it); false when `from`
    // cannot be read or `to` cannot be written.
    [[nodiscard]] bool WritePlacedPicture(const std::string& from, const MapRect& window,
                                          const std::string& to);
    void RunPassHook(DrawPass pass, CDC* screen, CDC& target);
    // The start of both redraws: the transform follows the client area, the window and client
    // rectangle are remembered as those of the picture, the range is shown and the picture is
    // made anew at the client size.
    void StartPicture(CDC& screen);

    // The drawing passes of a redraw. The boundaries pass fills the visible boundaries of the
    // open maps; the streets pass draws their streets and lines (the screen gets the progress
    // copies).
    int8_t DrawBackgroundBitmap(CDC& target, std::string_view fileName);
    void DrawBoundaries(CDC* screen, CDC& target);
    void DrawStreets(CDC* screen, CDC& target);
    // The wide-street pre-pass: 1 when the widened types were drawn as bands (the streets
    // pass then skips them), else 0 and every type is drawn as lines.
    [[nodiscard]] int16_t DrawWideStreets(CDC& target);
    // What the streets and wide-street passes draw with: this view's transform, the project's
    // line styles and one-way symbol, the window width of the last redraw.
    [[nodiscard]] StreetPassInput StreetInput() const;
    // The project's travel route, when its path file exists (a redraw creates none): the path
    // in the route line style when that is on; the stops as labels of the stop symbol and text
    // styles when automatic labels and the stops are shown.
    void DrawRoute(CDC& target);
    void DrawLabels(CDC* screen, CDC& target, int32_t keep, int32_t reserved);
    // While the remote interface is on: the points of the GPS map (slot 11) in record order,
    // lost positions (0, 0) left out. In track mode a track line joins each point to the one
    // before and only the last point is labelled; otherwise every point in the window is.
    void DrawGpsPositions(CDC& target);
    // In label editing, markers at the symbol and text points of the visible labels.
    void DrawLabelMarkers(CDC& target);
    // What the label layer draws with: this view's transform, the project's styles and label
    // files, the symbols.
    [[nodiscard]] LabelLayerInput MakeLabelLayerInput() const;
    // The edited or moved label back into its file (see EditLabel), then the overlays again.
    void StoreChangedLabel(LabelRecord& label, uint32_t index, uint16_t kind);
    // The search results of the highlight list, on the screen only (after every redraw and
    // paint), never into the off-screen picture: every item, then the list name beside the
    // result nearest the window centre.
    void DrawHighlights(CDC* screen);
    void DrawHighlightItem(CDC& dc, const HighlightItem& item);
    // The pointer symbol and `name` beside the map point: right of it in the left half of the
    // window (or with several points in the list), left of it in the right half. With several
    // points the name is left out unless `keepName` (the list name).
    void DrawHighlightPoint(CDC& dc, int32_t x, int32_t y, std::string_view name, bool keepName);
    // The four range-end house numbers of line `record` of map `slot`, each set off its street
    // by the settings' address offset (left numbers to the left, right ones to the right),
    // turned across the street in the result text style.
    void DrawAddressNumbers(CDC& dc, int32_t record, int16_t slot);
    void DrawHighlightNameLabel(CDC& dc);

    ViewTransform transform_;
    MapRect lastRedrawWindow_;  // map window of the cached picture
    platform::paint::CBitmap picture_;
    bool hasPicture_ = false;
    CRect firstClient_;  // client rectangle at the first drawing
    bool firstDrawing_ = true;
    CRect lastRedrawClient_;  // client rectangle when the picture was made
    uint16_t windowNumber_ = 0;
    int pictureSelections_ = 0;  // memory contexts that have the picture selected now
    bool destroyed_ = false;     // OnDestroy ran
    PassHook passHook_;
    PrintGeometry lastPrint_;
};

// Reads a bitmap file and stretches it whole onto `dc` into the rectangle of the view's window at
// its last redraw, over the background colour; capture 1 then makes the screen the view's
// off-screen picture. 1, or 0 after an error box.
int32_t ReadBmp(CVexmoorView& view, platform::paint::CDC& dc, std::string_view fileName,
                int capture);

// The view of the active map window, or nullptr.
CVexmoorView* GetActiveMapView();
// Invalidates (and erases) the whole client area of the active map view, when there is one.
void InvalidateActiveView();
