#include "draw/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "mapdata/lambert_projection.h"

namespace {

// Window corners are kept on a grid of 1/65536 map unit. With every corner and half-extent on
// it (and below 2^37 map units), centre +- half-extent and the centre of two stored corners
// come out exact in doubles, so a window fitted from the window it already is stays put bit for
// bit: a view re-fits its window on every paint and must not creep. The grid is far below a
// map unit (about 8 mm at the default scale) and far below a pixel.
constexpr double kGridPerUnit = 65536.0;

double SnapToGrid(double v) {
    return std::round(v * kGridPerUnit) / kGridPerUnit;
}

// Truncation toward zero into 32 bits; a value beyond the range takes the nearest end (an
// overflowing conversion would be undefined), not a number gives 0.
int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

// Truncation toward zero, then the low 16 bits as a signed value, as an integer converted to
// int16_t wraps. Not a finite number gives 0.
int16_t WrapToInt16(double v) {
    if (!std::isfinite(v)) return 0;
    const double low = std::fmod(std::trunc(v), 65536.0);  // exact, in (-65536, 65536)
    return static_cast<int16_t>(static_cast<int32_t>(low));
}

// A right shift of the magnitude that keeps the sign: -5 >> 1 gives -2, not -3.
int64_t ShiftTowardZero(int64_t v, unsigned bits) {
    return v < 0 ? -(-v >> bits) : v >> bits;
}

bool AllFinite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// One axis of NormalizeCorners: the extent limited to the range, then the edges slid into it.
void SlideIntoRange(double& low, double& high) {
    const double extent = std::min(high - low, ViewTransform::kMaxCoordinate);
    if (low < 0.0) {
        low = 0.0;
        high = extent;
    }
    if (high > ViewTransform::kMaxCoordinate) {
        high = ViewTransform::kMaxCoordinate;
        low = ViewTransform::kMaxCoordinate - extent;
    }
}

}  // namespace

void ViewTransform::SetViewport(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    viewportLeft_ = left;
    viewportTop_ = top;
    viewportRight_ = right;
    viewportBottom_ = bottom;
    sizeFactor_ = ViewportWidth() / kReferenceWidth;
}

ViewportRect ViewTransform::GetViewport() const {
    return {WrapToInt16(viewportLeft_), WrapToInt16(viewportTop_), WrapToInt16(viewportRight_),
            WrapToInt16(viewportBottom_)};
}

bool ViewTransform::ViewportHasArea() const {
    return ViewportWidth() > 0.0 && ViewportHeight() > 0.0;
}

ScreenPoint ViewTransform::WorldToScreen(double x, double y) const {
    const int16_t t = WrapToInt16((y - windowY0_) * scale_);
    return {WrapToInt16((x - windowX0_) * scale_), WrapToInt16(viewportBottom_ - t)};
}

MapPoint ViewTransform::ScreenToWorld(int16_t px, int16_t py) const {
    const int16_t t = WrapToInt16(viewportBottom_ - py);
    return {TruncToInt32(px * unitsPerPixel_ + windowX0_),
            TruncToInt32(t * unitsPerPixel_ + windowY0_)};
}

PointF ViewTransform::WorldToScreenF(double x, double y) const {
    return {(x - windowX0_) * scale_, viewportBottom_ - (y - windowY0_) * scale_};
}

PointF ViewTransform::ScreenToWorldF(double px, double py) const {
    return {px * unitsPerPixel_ + windowX0_, (viewportBottom_ - py) * unitsPerPixel_ + windowY0_};
}

ScreenPoint ViewTransform::WorldToScreenFixed(int32_t x, int32_t y) const {
    const auto axis = [this](int64_t offset) {
        // For a point of the window the shifted offset is at most 65536 and the product stays
        // below viewport width x 65536; the limit only keeps a stray point from overflowing.
        const int64_t shifted = std::clamp<int64_t>(ShiftTowardZero(offset, shift_),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max());
        return static_cast<int16_t>(ShiftTowardZero(shifted * fixedMultiplier_, 16));
    };
    const int16_t t = axis(int64_t{y} - fixedOriginY_);
    // Viewports start at pixel 0, so left and top are not added.
    return {axis(int64_t{x} - fixedOriginX_), WrapToInt16(viewportBottom_ - t)};
}

int32_t ViewTransform::RowToWorldFixed(int16_t py) const {
    // Row py or above holds the y whose t = ((y - origin) >> shift) x multiplier >> 16 (each
    // shift toward zero) is at least need = bottom - py.
    const auto need = static_cast<int64_t>(std::trunc(viewportBottom_)) - py;
    const int64_t m = fixedMultiplier_;
    if (m <= 0) return ScreenToWorld(1, py).y;
    int64_t offset = 0;
    if (need > 0) {
        // (offset >> shift) x m >= need << 16: offset >> shift at least ceil(need x 65536 / m).
        offset = ((need * 65536 + m - 1) / m) << shift_;
    } else {
        // Below the origin t = -((|offset| >> shift) x m >> 16) >= need: (|offset| >> shift) x m
        // below (1 - need) << 16, so |offset| >> shift at most k = ceil((1 - need) x 65536 / m)
        // - 1 and |offset| below (k + 1) << shift.
        const int64_t k = ((1 - need) * 65536 + m - 1) / m - 1;
        offset = -((k + 1) << shift_) + 1;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{fixedOriginY_} + offset,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void ViewTransform::SetWindow(double x0, double y0, double x1, double y1) {
    if (!ViewportHasArea() || !AllFinite(x0, y0, x1, y1)) return;
    // The centre of the request as given, before the corners are put in order or slid.
    const double cx = x0 + (x1 - x0) * 0.5;
    const double cy = y0 + (y1 - y0) * 0.5;
    WindowF request{x0, y0, x1, y1};
    NormalizeCorners(request);
    if (request.x0 == request.x1) request.x1 = request.x0 + kMinimumExtent;
    const double requestWidth = std::abs(request.x1 - request.x0);
    const double requestHeight = std::abs(request.y1 - request.y0);
    // The request is taller than the viewport's aspect when the window of its width would be
    // lower than it. The height of that window is computed exactly as SetWindowByWidth will
    // compute it, so a request that already has the aspect keeps its width to the last bit.
    double width = requestWidth;
    if (2.0 * AspectHalfHeight(SnapToGrid(requestWidth * 0.5)) < requestHeight) {
        width = std::abs(requestHeight * ViewportWidth() / ViewportHeight());
    }
    SetWindowByWidth(width, cx, cy);
}

void ViewTransform::SetWindowByWidth(int32_t width, int32_t cx, int32_t cy) {
    SetWindowByWidth(static_cast<double>(width), static_cast<double>(cx), static_cast<double>(cy));
}

void ViewTransform::SetWindowByWidth(double width, double cx, double cy) {
    if (!ViewportHasArea() || !AllFinite(width, cx, cy, 0.0)) return;
    // A width that would truncate to 0 or less gives the narrowest window, 2 units: map
    // coordinates are whole units, and a window narrower than one would have no height on the
    // grid of its corners.
    if (width < 1.0) width = 2.0;
    const double h = SnapToGrid(width * 0.5);
    const double k = AspectHalfHeight(h);
    const double x = SnapToGrid(cx);
    const double y = SnapToGrid(cy);
    StoreWindow({x - h, y - k, x + h, y + k});
    Refit();
}

void ViewTransform::FitRectF(double x0, double y0, double x1, double y1) {
    SetWindowByWidth(x1 - x0, x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5);
}

void ViewTransform::FitRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    FitRectF(x0, y0, x1, y1);
}

MapRect ViewTransform::GetWindow() const {
    return {windowX0I32_, windowY0I32_, windowX1I32_, windowY1I32_};
}

WindowF ViewTransform::GetWindowF() const {
    return {windowX0_, windowY0_, windowX1_, windowY1_};
}

WindowI16 ViewTransform::GetWindowI16() const {
    return {windowX0I16_, windowY0I16_, windowX1I16_, windowY1I16_};
}

int16_t ViewTransform::Contains(int32_t x, int32_t y) const {
    return x >= windowX0I32_ && x <= windowX1I32_ && y >= windowY0I32_ && y <= windowY1I32_ ? 1 : 0;
}

void ViewTransform::ZoomBy(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) return;
    const PointF c = GetCenterF();
    const double h = SnapToGrid((windowX1_ - windowX0_) * 0.5 * factor);
    const double k = SnapToGrid((windowY1_ - windowY0_) * 0.5 * factor);
    StoreWindow({c.x - h, c.y - k, c.x + h, c.y + k});
    Refit();
}

void ViewTransform::CenterOn(int32_t cx, int32_t cy) {
    const double h = (windowX1_ - windowX0_) * 0.5;
    const double k = (windowY1_ - windowY0_) * 0.5;
    StoreWindow({cx - h, cy - k, cx + h, cy + k});
    Refit();
}

MapPoint ViewTransform::MidPoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    return {TruncToInt32(x0 + dx * 0.5), TruncToInt32(y0 + dy * 0.5)};
}

PointF ViewTransform::GetCenterF() const {
    return {windowX0_ + (windowX1_ - windowX0_) * 0.5, windowY0_ + (windowY1_ - windowY0_) * 0.5};
}

MapPoint ViewTransform::GetCenter() const {
    const PointF c = GetCenterF();
    return {TruncToInt32(c.x), TruncToInt32(c.y)};
}

PixelUnits ViewTransform::PixelSize() const {
    const MapPoint a = ScreenToWorld(1, 1);
    const MapPoint b = ScreenToWorld(2, 2);
    const auto units = [](int32_t u, int32_t v) {
        const int64_t d = std::abs(int64_t{v} - u);
        return static_cast<int32_t>(std::clamp<int64_t>(d, 1, std::numeric_limits<int32_t>::max()));
    };
    return {units(a.x, b.x), units(a.y, b.y)};
}

double ViewTransform::SegmentAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t full) {
    if (x1 == x2 && y1 == y2) return 0.0;
    if (x1 == x2) {
        if (full == 0) return 90.0;
        return y2 > y1 ? 90.0 : -90.0;
    }
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return LambertProjection::RadiansToDegrees(full == 0 ? std::atan(dy / dx) : std::atan2(dy, dx));
}

void ViewTransform::Refit() {
    ClampWindow();
    // Without a viewport there is no pixel to map to: scale and units per pixel keep their
    // last values rather than become 0 and infinity.
    if (ViewportHasArea()) {
        const int64_t wideI = std::abs(int64_t{windowX1I32_} - windowX0I32_);
        const int64_t highI = std::abs(int64_t{windowY1I32_} - windowY0I32_);
        scale_ = wideI > highI ? ViewportWidth() / (windowX1_ - windowX0_)
                               : ViewportHeight() / (windowY1_ - windowY0_);
        unitsPerPixel_ = 1.0 / scale_;
    }
    // The fixed-point path shifts the offset down until the window's width fits 16 bits
    // (65536 itself still fits), so that offset x multiplier stays within 32 bits.
    shift_ = 0;
    double w = std::abs(windowX1_ - windowX0_);
    while (w > 65536.0) {
        w *= 0.5;
        ++shift_;
    }
    fixedMultiplier_ = TruncToInt32(std::ldexp(scale_ * 65536.0, shift_));
    fixedOriginX_ = TruncToInt32(windowX0_);
    fixedOriginY_ = TruncToInt32(windowY0_);
}

void ViewTransform::ClampWindow() {
    WindowF window = GetWindowF();
    NormalizeCorners(window);
    StoreWindow(window);
}

void ViewTransform::NormalizeCorners(WindowF& window) {
    if (window.x0 > window.x1) std::swap(window.x0, window.x1);
    if (window.x0 == window.x1) window.x0 = window.x1 - kMinimumExtent;
    if (window.y0 == window.y1) window.y0 = window.y1 - kMinimumExtent;
    SlideIntoRange(window.x0, window.x1);
    SlideIntoRange(window.y0, window.y1);
}

bool ViewTransform::ViewportContains(double x, double y) const {
    return x >= viewportLeft_ && x <= viewportRight_ && y >= viewportTop_ && y <= viewportBottom_;
}

bool ViewTransform::WindowContainsF(double x, double y) const {
    return x >= windowX0_ && x <= windowX1_ && y >= windowY0_ && y <= windowY1_;
}

int32_t ViewTransform::PerMilleToPixelsX(int32_t perMille) const {
    return TruncToInt32(perMille * 0.001 * ViewportWidth() + 0.5);
}

int32_t ViewTransform::PerMilleToPixelsY(int32_t perMille) const {
    return TruncToInt32(perMille * 0.001 * ViewportHeight() + 0.5);
}

int32_t ViewTransform::PixelsToPerMilleX(int32_t pixels) const {
    const double width = ViewportWidth();
    return width == 0.0 ? 0 : TruncToInt32(pixels * 1000.0 / width);
}

int32_t ViewTransform::PixelsToPerMilleY(int32_t pixels) const {
    const double height = ViewportHeight();
    return height == 0.0 ? 0 : TruncToInt32(pixels * 1000.0 / height);
}

double ViewTransform::AspectHalfHeight(double h) const {
    // At least one step of the grid: a window without height would be widened by
    // NormalizeCorners and move on every re-fit.
    return std::max(SnapToGrid(std::abs(h * ViewportHeight() / ViewportWidth())),
                    1.0 / kGridPerUnit);
}

void ViewTransform::StoreWindow(const WindowF& window) {
    windowX0_ = window.x0;
    windowY0_ = window.y0;
    windowX1_ = window.x1;
    windowY1_ = window.y1;
    windowX0I32_ = TruncToInt32(window.x0);
    windowY0I32_ = TruncToInt32(window.y0);
    windowX1I32_ = TruncToInt32(window.x1);
    windowY1I32_ = TruncToInt32(window.y1);
    windowX0I16_ = WrapToInt16(window.x0);
    windowY0I16_ = WrapToInt16(window.y0);
    windowX1I16_ = WrapToInt16(window.x1);
    windowY1I16_ = WrapToInt16(window.y1);
}
