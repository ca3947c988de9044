// The transform between one map view's world window (map units, Y growing north) and its
// viewport (device pixels, Y growing down), with one uniform scale for both axes and a 16.16
// fixed-point copy of that scale for the drawing loops.
//
// A value: every view owns one, drawing layers take it as a parameter. No widgets, no global
// state.
#pragma once

#include <cstdint>

#include "mapdata/map_geometry.h"

// A pixel position. Pixel results are 16-bit: a value beyond the range wraps as a conversion
// to int16_t does (the drawing loops only pass points clipped to the window).
struct ScreenPoint {
    int16_t x = 0;
    int16_t y = 0;

    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The viewport in device pixels; bottom is the y about which map y is flipped.
struct ViewportRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    friend constexpr bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

// The world window in map units, exact: x0..x1 west to east, y0..y1 south to north.
struct WindowF {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    friend constexpr bool operator==(const WindowF&, const WindowF&) = default;
};

// The 16-bit copies of the window corners (each the truncated corner wrapped to 16 bits).
struct WindowI16 {
    int16_t x0 = 0;
    int16_t y0 = 0;
    int16_t x1 = 0;
    int16_t y1 = 0;

    friend constexpr bool operator==(const WindowI16&, const WindowI16&) = default;
};

// A point without truncation: map units or pixels, as the function says.
struct PointF {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

// Map units covered by one pixel on each axis; never below 1.
struct PixelUnits {
    int32_t ux = 0;
    int32_t uy = 0;

    friend constexpr bool operator==(const PixelUnits&, const PixelUnits&) = default;
};

class ViewTransform {
  public:
    // Highest map coordinate a window edge may take; edges lie in 0 .. kMaxCoordinate.
    static constexpr double kMaxCoordinate = 2147483600.0;
    // Widening of a window request without width or height, map units.
    static constexpr double kMinimumExtent = 100.0;
    // Reference viewport width of the size factor, pixels.
    static constexpr double kReferenceWidth = 800.0;

    // No viewport and an empty window at 0; scale, units per pixel and size factor 1.
    ViewTransform() = default;

    // Stores the viewport (pixels); size factor = width / 800. The window is not refitted:
    // the view sets its window after its viewport.
    void SetViewport(int16_t left, int16_t top, int16_t right, int16_t bottom);
    [[nodiscard]] ViewportRect GetViewport() const;
    // True when the viewport has a width and a height (a minimised view has neither).
    [[nodiscard]] bool ViewportHasArea() const;

    // Map units to pixels, each axis truncated and wrapped to 16 bits.
    [[nodiscard]] ScreenPoint WorldToScreen(double x, double y) const;
    // Pixels to map units, truncated.
    [[nodiscard]] MapPoint ScreenToWorld(int16_t px, int16_t py) const;
    // The same two formulas without truncation.
    [[nodiscard]] PointF WorldToScreenF(double x, double y) const;
    [[nodiscard]] PointF ScreenToWorldF(double px, double py) const;
    // Map units to pixels without floating point, for points inside the window: the offset
    // from the fixed origin, shifted, times the fixed multiplier, shifted by 16, every shift
    // truncating toward zero.
    [[nodiscard]] ScreenPoint WorldToScreenFixed(int32_t x, int32_t y) const;
    // The least map y that WorldToScreenFixed puts on pixel row py or above it (rows grow
    // downwards): the map y of the row as the fixed-point path draws it. A fill row taken at it
    // lies where the map's lines through that y are drawn.
    [[nodiscard]] int32_t RowToWorldFixed(int16_t py) const;

    // Makes the request the window, widened or heightened to the viewport's aspect so that it
    // covers the request, centred on the request's exact centre. Left unchanged while the
    // viewport has no area.
    void SetWindow(double x0, double y0, double x1, double y1);
    // A window of the given width (0 or less taken as 2; of doubles, below 1 taken as 2)
    // centred on (cx, cy), its height from the viewport's aspect. Left unchanged while the
    // viewport has no area.
    void SetWindowByWidth(int32_t width, int32_t cx, int32_t cy);
    void SetWindowByWidth(double width, double cx, double cy);
    // The request's width and centre decide; its height is ignored.
    void FitRectF(double x0, double y0, double x1, double y1);
    void FitRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    // The truncated corners: MapRect{x0, y0, x1, y1}.
    [[nodiscard]] MapRect GetWindow() const;
    [[nodiscard]] WindowF GetWindowF() const;
    [[nodiscard]] WindowI16 GetWindowI16() const;
    // 1 when x0 <= x <= x1 and y0 <= y <= y1 on the truncated corners, else 0.
    [[nodiscard]] int16_t Contains(int32_t x, int32_t y) const;

    // Width and height times factor (2.0 shows twice the extent) about the unchanged centre.
    // A factor that is not a positive number leaves the window as it is.
    void ZoomBy(double factor);
    // The same width and height about (cx, cy).
    void CenterOn(int32_t cx, int32_t cy);

    // x0 + (x1 - x0) * 0.5 and likewise for y, computed in doubles, truncated.
    [[nodiscard]] static MapPoint MidPoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    [[nodiscard]] PointF GetCenterF() const;
    [[nodiscard]] MapPoint GetCenter() const;

    // Map units per pixel measured between pixels (1, 1) and (2, 2), each at least 1.
    [[nodiscard]] PixelUnits PixelSize() const;

    // Direction in degrees of the segment from end 1 to end 2. full 0 (half circle, for text
    // and symbols that must not stand upside down): -90 .. 90; otherwise -180 .. 180.
    [[nodiscard]] static double SegmentAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                             int16_t full);

    // Clamps the stored window and recomputes scale, units per pixel, shift, fixed multiplier
    // and fixed origin from it.
    void Refit();
    // Puts the stored window through NormalizeCorners and writes its three copies back.
    void ClampWindow();
    // x corners in order, no zero extent, extents at most kMaxCoordinate, edges slid into
    // 0 .. kMaxCoordinate keeping the extent.
    static void NormalizeCorners(WindowF& window);

    // Point tests on doubles, edges included.
    [[nodiscard]] bool ViewportContains(double x, double y) const;
    [[nodiscard]] bool WindowContainsF(double x, double y) const;

    // Per-mille of the viewport width or height to pixels, rounded; and back, truncated
    // (0 while the viewport has no width or height).
    [[nodiscard]] int32_t PerMilleToPixelsX(int32_t perMille) const;
    [[nodiscard]] int32_t PerMilleToPixelsY(int32_t perMille) const;
    [[nodiscard]] int32_t PixelsToPerMilleX(int32_t pixels) const;
    [[nodiscard]] int32_t PixelsToPerMilleY(int32_t pixels) const;

    // What the drawing loops read.
    [[nodiscard]] double SizeFactor() const { return sizeFactor_; }
    [[nodiscard]] double ViewportBottom() const { return viewportBottom_; }
    [[nodiscard]] double Scale() const { return scale_; }
    [[nodiscard]] double UnitsPerPixel() const { return unitsPerPixel_; }
    [[nodiscard]] int32_t FixedMultiplier() const { return fixedMultiplier_; }
    [[nodiscard]] int32_t FixedOriginX() const { return fixedOriginX_; }
    [[nodiscard]] int32_t FixedOriginY() const { return fixedOriginY_; }
    [[nodiscard]] uint16_t Shift() const { return shift_; }

  private:
    [[nodiscard]] double ViewportWidth() const { return viewportRight_ - viewportLeft_; }
    [[nodiscard]] double ViewportHeight() const { return viewportBottom_ - viewportTop_; }
    // Half the height of a window of half-width h in the viewport's aspect.
    [[nodiscard]] double AspectHalfHeight(double h) const;
    // Stores the four corners in all three widths.
    void StoreWindow(const WindowF& window);

    double sizeFactor_ = 1.0;
    double viewportLeft_ = 0.0;
    double viewportTop_ = 0.0;
    double viewportRight_ = 0.0;
    double viewportBottom_ = 0.0;
    double windowX0_ = 0.0;
    int32_t windowX0I32_ = 0;
    int16_t windowX0I16_ = 0;
    double windowY0_ = 0.0;
    int32_t windowY0I32_ = 0;
    int16_t windowY0I16_ = 0;
    double windowX1_ = 0.0;
    int32_t windowX1I32_ = 0;
    int16_t windowX1I16_ = 0;
    double windowY1_ = 0.0;
    int32_t windowY1I32_ = 0;
    int16_t windowY1I16_ = 0;
    double scale_ = 1.0;  // pixels per map unit
    int32_t fixedMultiplier_ = 0;
    double unitsPerPixel_ = 1.0;  // 1 / scale_
    int32_t fixedOriginX_ = 0;
    int32_t fixedOriginY_ = 0;
    uint16_t shift_ = 0;
};
