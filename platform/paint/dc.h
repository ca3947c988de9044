// Device contexts: drawing with GDI's state and rules on a picture (CBitmap selected into a
// memory context), on a screen surface that someone else presents (the windowing layer's
// CClientDC) or on the pages of a printer or PDF file. Nothing here knows a widget or a printer
// class: the printer arrives as a paged paint device and the screen as a picture with a
// presenter to call after each drawing.
//
// On pictures and screens, lines of pen width 1 are walked pixel by pixel as GDI draws them
// (line_walk.h), and the invert raster operation (R2_NOT) flips the colour bits of each pixel
// once, so drawing the same inverted line twice restores every pixel. Wider pens, ellipses,
// polygons and text go through QPainter with round caps and joins and no antialiasing; a wide
// line no longer than a pixel on either axis (the dot a small-scale map draws for a segment
// shorter than a pixel) is set from the pixels QPainter gave the same line once, which are the
// same wherever it lies. On a printer everything goes through QPainter.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/paint/gdi_objects.h"

class QPagedPaintDevice;

namespace platform::paint {

struct CPoint {
    int x = 0;
    int y = 0;
};
struct CSize {
    int cx = 0;
    int cy = 0;
};
// A rectangle with its right and bottom edges outside it, as GDI's RECT.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Raster operations of lines and fills.
inline constexpr int R2_NOT = 6;
inline constexpr int R2_COPYPEN = 13;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// Text alignment.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;
// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// Device capabilities.
inline constexpr int HORZSIZE = 4;  // millimetres
inline constexpr int VERTSIZE = 6;  // millimetres
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// Block transfer.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;

// The Qt font of a GDI font: the cell height becomes the pixel size that gives that cell
// height; no antialiasing.
QFont MakeQFont(const LogFont& font);

class CDC {
  public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context: it draws on the bitmap selected into it.
    bool CreateCompatibleDC(CDC* other);
    CBitmap* SelectObject(CBitmap* bitmap);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    void SelectStockObject(int object);
    // Printing: the context draws on the printer's pages (a QPrinter, or any other paged
    // device such as a PDF writer) between StartDoc and EndDoc; the device caps are its
    // metrics.
    void AttachPrinter(QPagedPaintDevice* printer);
    bool StartDoc();
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    bool IsPrinting() const { return printer_ != nullptr; }
    int GetDeviceCaps(int index) const;

    // Palettes: nothing to do on a true-colour surface.
    void SelectPalette() {}
    int RealizePalette() { return 0; }

    int SetROP2(int mode);
    int GetROP2() const { return rop2_; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    unsigned SetTextAlign(unsigned align);
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return origin_; }
    // Drawing is limited to the rectangle (logical coordinates); an empty rectangle removes
    // the limit.
    void SelectClipRect(const CRect& rect);
    void SelectClipNone();

    CPoint MoveTo(int x, int y);
    bool LineTo(int x, int y);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    // Outline with the pen, inside with the brush; right and bottom edges outside.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Polygon(const std::vector<CPoint>& points);
    bool Polyline(const std::vector<CPoint>& points);
    void FillRect(const CRect& rect, const CBrush& brush);
    void FillSolidRect(const CRect& rect, COLORREF colour);
    void FrameRect(const CRect& rect, const CBrush& brush);
    bool TextOut(int x, int y, std::string_view text);
    // Width of the text and height of the font's cell.
    CSize GetTextExtent(std::string_view text) const;
    // Copies (stretching) a rectangle of another context's picture onto this one.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy,
                uint32_t rop = SRCCOPY);
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy,
                    int sourceWidth, int sourceHeight, uint32_t rop = SRCCOPY);

    // The picture the context draws on (nullptr for a printer or an empty memory context).
    QImage* Surface() const { return image_; }

    // Shows what was drawn on a screen picture (the windowing layer asks its view for a paint).
    using Presenter = std::function<void()>;

  protected:
    // A context on a picture that belongs to someone else (a view's screen); the presenter is
    // called after each drawing.
    void SetSurface(QImage* image, Presenter presenter);

  private:
    QPainter* Painter();
    void EndPainter();
    // Ends whichever context's painter is open on the picture, before its pixels are written
    // or read directly.
    void ReleasePicture();
    void ApplyPainterState(QPainter& painter);
    void Touched();
    bool InClip(int x, int y) const;
    // Sets pixels of the picture directly: those inside the picture and the clip, to a colour or
    // inverted (R2_NOT). The painter open on the picture (this context's or another's) stays
    // open: it draws on the same pixels at once, so what both draw lands in order, and a picture
    // being painted never shares its pixels (copying it copies them), so taking them moves
    // nothing. Valid while the picture is.
    class PixelPlotter {
      public:
        PixelPlotter(QImage& image, const QRect& area, QRgb colour, bool invert)
            : bits_(reinterpret_cast<QRgb*>(image.bits())),
              stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
              left_(area.left()),
              top_(area.top()),
              right_(area.right()),
              bottom_(area.bottom()),
              value_(colour | 0xFF000000u),
              invert_(invert) {}
        void operator()(int x, int y) const {
            if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
            QRgb& pixel = bits_[y * stride_ + x];
            pixel = invert_ ? (pixel ^ 0x00FFFFFFu) : value_;
        }
        // The pixels of row y from `from` up to `to`, without `to` (either way), as a level
        // line walks them.
        void Row(int from, int to, int y) const {
            if (y < top_ || y > bottom_ || from == to) return;
            int first = from < to ? from : to + 1;
            int last = from < to ? to - 1 : from;
            first = first < left_ ? left_ : first;
            last = last > right_ ? right_ : last;
            QRgb* row = bits_ + y * stride_;
            for (int x = first; x <= last; ++x) row[x] = invert_ ? (row[x] ^ 0x00FFFFFFu) : value_;
        }

      private:
        QRgb* bits_;
        qsizetype stride_;
        int left_, top_, right_, bottom_;  // inclusive
        QRgb value_;
        bool invert_;
    };
    PixelPlotter Plotter(QRgb colour);
    void FillPixels(const QRect& rect, QRgb colour, bool invert);
    void ThinLine(int x1, int y1, int x2, int y2);
    // A line of the selected wide pen from (x1, y1) whose extents are at most one pixel, drawn
    // from its stamp; false (nothing drawn) when it has none: a larger pen or line, the invert
    // raster operation.
    bool StampLine(int x1, int y1, int x2, int y2);
    QRect DeviceRect(const CRect& rect) const;

    // The pixels QPainter draws for a line of a pen width in a direction (-1, 0 or 1 on each
    // axis), as offsets from its start pixel: made once per width and direction.
    struct Stamp {
        int width = 0;
        int dx = 0;
        int dy = 0;
        std::vector<QPoint> pixels;
    };
    const Stamp& StampOf(int width, int dx, int dy);
    std::vector<Stamp> stamps_;

    // The Qt font of a GDI font and its metrics (the escapement is the painter's rotation, not
    // part of the font): made once per font for the last few fonts selected, as text drawing
    // selects a new font object per text. Each keeps the width of the text measured last in it,
    // as a text is measured and then drawn.
    struct QtFont {
        LogFont key;
        QFont font;
        QFontMetrics metrics;
        QString lastText;
        int lastWidth = 0;
    };
    QtFont& SelectedQtFont() const;
    // The width of `text` in `font`, in pixels.
    static int TextWidth(QtFont& font, const QString& text);
    mutable std::vector<QtFont> fonts_;

    QImage* image_ = nullptr;
    Presenter presenter_;  // called after each drawing (screen contexts)
    CBitmap* bitmap_ = nullptr;
    QPagedPaintDevice* printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    const QImage* painterImage_ = nullptr;  // the picture painter_ is open on
    // The painter's state is behind the context's: all of it, or only its pen.
    bool painterStateStale_ = false;
    bool painterPenStale_ = false;

    CPen defaultPen_;
    CBrush defaultBrush_;
    CFont defaultFont_;
    CPen stockPen_;
    CBrush stockBrush_;
    CPen* pen_ = &defaultPen_;
    CBrush* brush_ = &defaultBrush_;
    CFont* font_ = &defaultFont_;
    COLORREF textColour_ = 0;
    COLORREF bkColour_ = 0x00FFFFFF;
    int bkMode_ = OPAQUE;
    unsigned textAlign_ = TA_LEFT | TA_TOP;
    int rop2_ = R2_COPYPEN;
    CPoint origin_;
    CPoint position_;
    bool clipped_ = false;
    QRect clip_;  // device coordinates
};

}  // namespace platform::paint
