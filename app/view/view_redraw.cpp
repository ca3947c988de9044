// The redraw driver of the map view: the full redraw into the off-screen picture, the overlay
// redraw over the cached ".bmp1", the progress copies of timer 2, and painting from the picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_state.h"
#include "app/message_loop.h"
#include "app/view/vexmoor_view.h"
#include "draw/boundary_drawing.h"
#include "draw/label_layer.h"
#include "draw/street_drawing.h"
#include "draw/symbols/token_table.h"
#include "draw/wide_streets.h"
#include "labels/label_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "platform/gui/wait_cursor.h"
#include "platform/messages.h"
#include "platform/paint/bmp_file.h"
#include "platform/path_resolver.h"
#include "project/project_label_styles.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "texts/user_texts.h"

namespace {

// One axis of a stretch: the source pixels first..last (of count) that fall in the visible
// range lo..hi of the target, and where they land (d0..d1). The picture covers `extent` target
// pixels from `start`; everything is worked out in doubles, so a picture far larger than the
// client area (a zoom-in of some hundred times) neither wraps nor overflows.
struct StretchSpan {
    int first = 0;
    int last = 0;
    int d0 = 0;
    int d1 = 0;
};

bool VisibleSpan(double start, double extent, int count, int lo, int hi, StretchSpan& span) {
    if (!(extent > 0.0) || count <= 0 || hi <= lo) return false;
    const double perPixel = extent / count;
    const double from = std::max(start, static_cast<double>(lo));
    const double to = std::min(start + extent, static_cast<double>(hi));
    if (!(to > from)) return false;
    span.first = static_cast<int>(
        std::clamp(std::floor((from - start) / perPixel), 0.0, static_cast<double>(count)));
    span.last = static_cast<int>(
        std::clamp(std::ceil((to - start) / perPixel), 0.0, static_cast<double>(count)));
    if (span.last <= span.first) return false;
    // Whole source pixels reach at most one pixel's magnification past the visible range.
    constexpr double kLimit = 1.0e9;
    span.d0 =
        static_cast<int>(std::lround(std::clamp(start + span.first * perPixel, -kLimit, kLimit)));
    span.d1 =
        static_cast<int>(std::lround(std::clamp(start + span.last * perPixel, -kLimit, kLimit)));
    return span.d1 > span.d0;
}

}  // namespace

CVexmoorView::PictureDC::PictureDC(CVexmoorView& view) : view_(view) {
    CreateCompatibleDC(nullptr);
    Reselect();
    view_.PrepareMapDC(*this, 1);
}

CVexmoorView::PictureDC::~PictureDC() {
    Deselect();
}

void CVexmoorView::PictureDC::Deselect() {
    if (!selected_) return;
    SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    selected_ = false;
    --view_.pictureSelections_;
}

void CVexmoorView::PictureDC::Reselect() {
    if (selected_) return;
    SelectObject(&view_.picture_);
    selected_ = true;
    ++view_.pictureSelections_;
}

platform::gui::LRESULT CVexmoorView::OnRedrawMap() {
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    RedrawMap(dc);
    return 0;
}

platform::gui::LRESULT CVexmoorView::OnRedrawOverlays(platform::gui::WPARAM keep) {
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    RedrawOverlays(dc, static_cast<int32_t>(keep));
    return 0;
}

void CVexmoorView::StartPicture(CDC& screen) {
    SyncExtents();
    lastRedrawWindow_ = transform_.GetWindow();
    lastRedrawClient_ = GetClientRect();
    ShowRange();
    CreateOffscreenBitmap(lastRedrawClient_, screen);
}

void CVexmoorView::RedrawMap(CDC& screen) {
    g_TimerWorkEnabled = 0;
    SetTimer(kRedrawTimerId, kRedrawTimerMs);
    g_RedrawTick = 0;

    StartPicture(screen);
    {
        PictureDC memory(*this);
        EraseBackground(memory);
        DrawBackgroundBitmap(
            memory, fixed_text::Get(g_Project.backgroundBitmap, sizeof g_Project.backgroundBitmap));
        SetStatusText(texts::kDrawingBoundaries, 0);
        DrawBoundaries(&screen, memory);
        SetStatusText(texts::kDrawingStreets, 0);
        DrawStreets(&screen, memory);
        memory.Deselect();
        SaveTempPicture(0);
        memory.Reselect();
        // A full redraw always recomputes the automatic labels.
        DrawOverlays(&screen, memory, 0, 0);
        BlitProgress(&screen, &memory);
        memory.Deselect();
        SaveTempPicture(1);
        SetStatusText(texts::kReady, 0);
        g_RedrawTick = 0;
        KillTimer(kRedrawTimerId);
        // On the screen only: never part of the picture or its files.
        DrawHighlights(&screen);
        g_TimerWorkEnabled = 1;
    }
}

void CVexmoorView::RedrawOverlays(CDC& screen, int32_t keep) {
    g_TimerWorkEnabled = 0;
    platform::gui::CWaitCursor wait;

    StartPicture(screen);
    PictureDC memory(*this);
    // The cache of background, fills and streets; the background colour without one.
    LoadTempPicture(memory, 0);

    SetTimer(kRedrawTimerId, kRedrawTimerMs);
    g_RedrawTick = 0;
    DrawOverlays(&screen, memory, keep, 0);
    SetStatusText(texts::kReady, 0);
    g_RedrawTick = 0;
    KillTimer(kRedrawTimerId);

    BlitProgress(&screen, &memory);
    memory.Deselect();
    SaveTempPicture(1);
    memory.Reselect();
    DrawHighlights(&screen);
    g_TimerWorkEnabled = 1;
}

void CVexmoorView::DrawOverlays(CDC* screen, CDC& target, int32_t keep, int32_t reserved) {
    DrawRoute(target);
    DrawLabels(screen, target, keep, reserved);
    DrawGpsPositions(target);
    DrawLabelMarkers(target);
}

void CVexmoorView::CreateOffscreenBitmap(const CRect& client, CDC&) {
    if (hasPicture_) {
        // A picture that a drawing context still holds cannot go; the work goes on with it.
        if (pictureSelections_ > 0) {
            ErrorBox(texts::kDeleteObjectError);
            return;
        }
        picture_.DeleteObject();
    }
    // An empty client area (a window not laid out yet) gets a picture of one pixel, as the
    // screen device gives one for an empty size.
    if (!picture_.CreateBitmap(std::max(client.right, 1), std::max(client.bottom, 1))) {
        ErrorBox(texts::kCreateCompatibleBitmapError);
    }
    hasPicture_ = true;
}

void CVexmoorView::DeleteOffscreenBitmap() {
    if (hasPicture_ && pictureSelections_ == 0) picture_.DeleteObject();
}

void CVexmoorView::StretchWindowPicture(CDC& to, CDC& from, const CRect& source,
                                        const MapRect& window) {
    // Corner A is the window's north-west corner, B its south-east corner, in pixels of the
    // transform now, unrounded (the 16-bit screen points wrap once a picture is zoomed in some
    // tens of times).
    const PointF a = transform_.WorldToScreenF(window.x1, window.y2);
    const PointF b = transform_.WorldToScreenF(window.x2, window.y1);
    const CRect client = GetClientRect();
    StretchSpan x;
    StretchSpan y;
    if (!VisibleSpan(a.x, b.x - a.x, source.Width(), client.left, client.right, x) ||
        !VisibleSpan(a.y, b.y - a.y, source.Height(), client.top, client.bottom, y)) {
        return;
    }
    to.StretchBlt(x.d0, y.d0, x.d1 - x.d0, y.d1 - y.d0, &from, source.left + x.first,
                  source.top + y.first, x.last - x.first, y.last - y.first,
                  platform::paint::SRCCOPY);
}

void CVexmoorView::BlitProgress(CDC* screen, CDC* memory) {
    if (!screen || !memory) return;
    // The picture as it was made: the client rectangle of that moment, within the picture.
    const QImage* picture = memory->Surface();
    if (!picture) return;
    const CRect source{0, 0, std::min(lastRedrawClient_.Width(), picture->width()),
                       std::min(lastRedrawClient_.Height(), picture->height())};
    StretchWindowPicture(*screen, *memory, source, lastRedrawWindow_);
}

void CVexmoorView::PaintMap(CDC& screen) {
    if (!hasPicture_) {
        PostMessage(kMsgRestorePictureSlot, 0, 0);
        return;
    }
    SyncExtents();
    PictureDC memory(*this);
    BlitProgress(&screen, &memory);
    ShowRange();
    DrawHighlights(&screen);
}

void CVexmoorView::CaptureScreenPicture(CDC& screen) {
    SyncExtents();
    lastRedrawWindow_ = transform_.GetWindow();
    const CRect client = GetClientRect();
    CreateOffscreenBitmap(client, screen);
    PictureDC memory(*this);
    memory.BitBlt(0, 0, client.Width(), client.Height(), &screen, 0, 0, platform::paint::SRCCOPY);
    lastRedrawClient_ = client;
}

void CVexmoorView::ShowRedrawProgress(CDC* screen, CDC& target) {
    if (g_RedrawTick != 1) return;
    BlitProgress(screen, &target);
    g_RedrawTick = 0;
}

void CVexmoorView::RunPassHook(DrawPass pass, CDC* screen, CDC& target) {
    if (passHook_) passHook_(pass, screen, target);
}

int8_t CVexmoorView::DrawBackgroundBitmap(CDC& target, std::string_view fileName) {
    RunPassHook(DrawPass::BackgroundBitmap, nullptr, target);
    if (fileName.empty() || !platform::PathExists(fileName)) return 0;
    if (platform::paint::BmpBitCount(fileName) > 8) {
        ErrorBox(texts::kBackgroundTooManyColours);
        return 0;
    }
    platform::paint::CBitmap bitmap;
    if (platform::paint::ReadBmpFile(fileName, bitmap.Image()) != 1) return 0;

    // The corners are given in latitude and longitude; the first open map's projection places
    // them.
    double parallel1 = 0.0, parallel2 = 0.0, originLat = 0.0, originLong = 0.0, scale = 0.0;
    if (g_MapSet.GetProjection(parallel1, parallel2, originLat, originLong, scale) != 1) return 0;
    LambertProjection projection;
    if (projection.Setup(parallel1, parallel2, originLat, originLong, scale) != 1) return 0;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (projection.ToMap(x1, y1, g_Project.bitmapTopLatitude, g_Project.bitmapLeftLongitude) != 1 ||
        projection.ToMap(x2, y2, g_Project.bitmapBottomLatitude, g_Project.bitmapRightLongitude) !=
            1) {
        return 0;
    }

    // Screen corners unrounded: the 16-bit screen points wrap once a corner lies over 32,767
    // pixels away (a large bitmap in a zoomed-in view). Only the visible part is made, each
    // target pixel taking the bitmap pixel under its centre, so that a bitmap magnified some
    // ten thousand times still has its seams where its corners put them.
    const PointF a = transform_.WorldToScreenF(x1, y1);
    const PointF b = transform_.WorldToScreenF(x2, y2);
    const QImage& image = bitmap.Image();
    if (image.isNull() || !(b.x > a.x) || !(b.y > a.y)) return 1;
    const QImage* surface = target.Surface();
    const int width = surface ? surface->width() : GetClientRect().Width();
    const int height = surface ? surface->height() : GetClientRect().Height();
    const auto firstPixel = [](double edge, int limit) {
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, static_cast<double>(limit)));
    };
    const int dx0 = firstPixel(a.x, width);
    const int dx1 = firstPixel(b.x, width);
    const int dy0 = firstPixel(a.y, height);
    const int dy1 = firstPixel(b.y, height);
    if (dx1 <= dx0 || dy1 <= dy0) return 1;
    const double perX = (b.x - a.x) / image.width();
    const double perY = (b.y - a.y) / image.height();
    const auto source = [](double at, double start, double per, int count) {
        return static_cast<int>(
            std::clamp(std::floor((at + 0.5 - start) / per), 0.0, static_cast<double>(count - 1)));
    };
    platform::paint::CBitmap visible;
    if (!visible.CreateBitmap(dx1 - dx0, dy1 - dy0)) return 1;
    QImage& out = visible.Image();
    std::vector<int> columns(static_cast<size_t>(dx1 - dx0));
    for (int dx = dx0; dx < dx1; ++dx) {
        columns[static_cast<size_t>(dx - dx0)] = source(dx, a.x, perX, image.width());
    }
    for (int dy = dy0; dy < dy1; ++dy) {
        const int sy = source(dy, a.y, perY, image.height());
        for (int dx = dx0; dx < dx1; ++dx) {
            out.setPixel(dx - dx0, dy - dy0,
                         image.pixel(columns[static_cast<size_t>(dx - dx0)], sy));
        }
    }
    CDC memory;
    memory.CreateCompatibleDC(&target);
    platform::paint::CBitmap* previous = memory.SelectObject(&visible);
    target.BitBlt(dx0, dy0, dx1 - dx0, dy1 - dy0, &memory, 0, 0, platform::paint::SRCCOPY);
    memory.SelectObject(previous);
    return 1;
}

void CVexmoorView::DrawBoundaries(CDC* screen, CDC& target) {
    RunPassHook(DrawPass::Boundaries, screen, target);
    BoundaryPassProgress progress;
    progress.abort = [] { return UserAbort() != 0; };
    progress.tick = [this, screen, &target] { ShowRedrawProgress(screen, target); };
    ::DrawBoundaries(target, g_MapSet, transform_, g_TokenTable, g_Project.areaFills, progress);
    // No copy to the screen here: the streets pass that follows makes it.
}

int16_t CVexmoorView::DrawWideStreets(CDC& target) {
    WideStreetProgress progress;
    progress.status = [](WideStatus status) {
        SetStatusText(
            status == WideStatus::kWidening ? texts::kWideningStreets : texts::kStreetFillSkipped,
            0);
    };
    progress.abort = [] { return UserAbort() != 0; };
    return ::DrawWideStreets(target, g_MapSet, StreetInput(), g_Project.wideStreet, progress);
}

StreetPassInput CVexmoorView::StreetInput() const {
    StreetPassInput input{.transform = &transform_, .styles = g_Project.lineStyles};
    input.tokens = &g_TokenTable;
    input.oneWay = g_Project.oneWayArrow;
    input.drawMode = g_Project.drawMode;
    input.quickDraw = g_Settings.quickDraw;
    input.windowWidth = int64_t{lastRedrawWindow_.x2} - lastRedrawWindow_.x1;
    return input;
}

void CVexmoorView::DrawStreets(CDC* screen, CDC& target) {
    platform::gui::CWaitCursor wait;
    const int16_t wide = DrawWideStreets(target);
    RunPassHook(DrawPass::Streets, screen, target);
    StreetPassInput input = StreetInput();
    input.wideDrawn = wide == 1;
    StreetPassProgress progress;
    progress.tick = [this, screen, &target] { ShowRedrawProgress(screen, target); };
    progress.abort = [] { return UserAbort() != 0; };
    ::DrawStreets(&target, g_MapSet, input, progress);
    BlitProgress(screen, &target);
    g_RedrawTick = 0;
}

LabelLayerInput CVexmoorView::MakeLabelLayerInput() const {
    return LabelLayerInput{.transform = &transform_,
                           .set = &g_MapSet,
                           .tokens = &g_TokenTable,
                           .styles = LabelStylesOf(g_Project),
                           .userLabels = &g_UserLabelFile,
                           .autoLabels = &g_AutoLabelFile,
                           .autoLabelsOn = g_Project.labelSwitches.autoLabelsOn,
                           .colors = &g_ColorTable,
                           .alwaysRange = AlwaysShowRange()};
}

void CVexmoorView::DrawLabels(CDC* screen, CDC& target, int32_t keep, int32_t reserved) {
    platform::gui::CWaitCursor wait;
    RunPassHook(DrawPass::Labels, screen, target);
    LabelPassProgress progress;
    progress.tick = [this, screen, &target] { ShowRedrawProgress(screen, target); };
    progress.abort = [] { return UserAbort() != 0; };
    LabelLayer layer(target, MakeLabelLayerInput(), progress);
    layer.DrawLabels(static_cast<uint16_t>(keep), reserved);
}

void CVexmoorView::DrawLabelMarkers(CDC& target) {
    RunPassHook(DrawPass::LabelMarkers, nullptr, target);
    if (g_ViewMode != kViewModeLabels) return;
    platform::gui::CWaitCursor wait;
    LabelPassProgress progress;
    progress.abort = [] { return UserAbort() != 0; };
    LabelLayer layer(target, MakeLabelLayerInput(), progress);
    const TokenStyleRecord& marker = g_Project.highlight.pointSymbol;
    layer.DrawLabelMarkers(marker.color1, marker.color2, marker.color3);
}
