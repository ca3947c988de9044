/*
 * Carries out GDI-style drawing on a picture (a selected bitmap or a surface set by a subclass) or
 * on a paged printer device. The context keeps GDI's state (pen, brush, raster operation, origin,
 * clip) in its own fields and copies it onto one lazily opened QPainter only when a painter draw
 * needs it; each setter marks the painter stale. On a picture, fills and SetPixel first end any
 * painter open on it and then write pixels directly, while thin lines and stamps write through
 * PixelPlotter. A shared map records which context's painter is open on each picture, so opening
 * one ends the other's. Stamps for short wide lines and Qt fonts are cached per context.
 */
#include "platform/paint/dc.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/paint/line_walk.h"
#include "platform/paint/windows_text.h"

// The painting layer serves windowless programs and map drawing: Qt Gui only. Qt defines
// QT_WIDGETS_LIB for every target that links Qt Widgets; should it come in, stop here.
#ifdef QT_WIDGETS_LIB
#error "vx_platform_paint must not link Qt Widgets"
#endif

namespace platform::paint {
namespace {

// The red, green and blue bits of a QRgb. XOR with it inverts a pixel and keeps alpha, so
// inverting twice restores the pixel; masking with it and comparing to it tests for white.
constexpr QRgb kColourBits = 0x00FFFFFF;
// The widest pen whose short lines are drawn from stamps; its stamp's picture has room for the
// pen's round caps around the centre.
constexpr int kMaxStampWidth = 32;
// 2 x 32 + 8 = 72 pixels square with the centre at 36. A 32-wide round cap reaches about 16 pixels
// past an end that lies at most one pixel from the centre, so every stamp pixel lies inside the
// picture.
constexpr int kStampPicture = 2 * kMaxStampWidth + 8;
// The Qt fonts a context keeps: street names shrink each to its own size.
constexpr size_t kFontsKept = 32;

// A pen as QPainter draws with it: round caps and joins.
QPen RoundPen(QColor colour, int width) {
    QPen pen(colour);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The context whose painter is open on each picture. A picture takes one painter at a time,
// while any number of contexts may draw on one window (a command's context and the redraw it
// sends): a context that begins to paint on a picture ends the other's painter first, which
// begins again at its own next drawing.
std::map<const QImage*, CDC*>& PictureOwners() {
    // A function-local static, made on first use and shared by every context. Only EndPainter
    // erases an entry, and only its owner's.
    static std::map<const QImage*, CDC*> owners;
    return owners;
}

}  // namespace

// Builds the QRgb from the channels GetRValue, GetGValue and GetBValue split out; the result has
// alpha 255.
QRgb ToQRgb(COLORREF colour) {
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The alpha of the QRgb is dropped.
COLORREF FromQRgb(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// A width below 1 becomes 1, so width 0 draws one pixel wide. Resetting the cached QPen makes
// PainterPen build it again from the new values.
bool CPen::CreatePen(int style, int width, COLORREF colour) {
    style_ = style;
    width_ = width < 1 ? 1 : width;
    colour_ = colour;
    painterPen_.reset();
    return true;
}

// A null style or CLR_NONE colour gives Qt::NoPen, so painter outlines draw nothing with it.
const QPen& CPen::PainterPen() const {
    if (!painterPen_) {
        painterPen_ = style_ == PS_NULL || colour_ == CLR_NONE
                          ? QPen(Qt::NoPen)
                          : RoundPen(QColor(ToQRgb(colour_)), width_);
    }
    return *painterPen_;
}

// RGB32 keeps every pixel a 32-bit QRgb, which the direct pixel writes of CDC index by. Sizes of 0
// or less, or a failed allocation (null image), return false.
bool CBitmap::CreateBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (image_.isNull()) return false;
    image_.fill(qRgb(255, 255, 255));
    return true;
}

QFont MakeQFont(const LogFont& logFont) {
    QFont font(FromWindows1252(logFont.faceName));
    font.setStyleStrategy(QFont::NoAntialias);
    // A weight of 0 means 400, and the result is held in Qt's range 1..1000.
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(logFont.weight == 0 ? 400 : logFont.weight, 1, 1000)));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    // A negative height is the em size itself: -12 gives pixel size 12.
    if (logFont.height < 0) {
        font.setPixelSize(-logFont.height);
    } else {
        // A positive height is the cell height: find the em size whose ascent + descent is it.
        const int cell = logFont.height == 0 ? 16 : logFont.height;
        font.setPixelSize(cell);
        // Example: cell 16, measured ascent + descent 19 at size 16, so the size becomes round(16
        // x 16 / 19) = 13. The result is not measured again, so it can still miss the cell by a
        // pixel.
        const int measured = QFontMetrics(font).ascent() + QFontMetrics(font).descent();
        if (measured > 0 && measured != cell) {
            font.setPixelSize(std::max(
                1, static_cast<int>(std::lround(static_cast<double>(cell) * cell / measured))));
        }
    }
    return font;
}

CDC::CDC() {
    // The default pen is solid, one pixel wide, colour 0; a null pen selection falls back to it.
    defaultPen_.CreatePen(PS_SOLID, 1, 0);
}

CDC::~CDC() {
    // Ending the painter also drops this context's entry from the owners map, so no other context
    // calls EndPainter on it after it is gone.
    EndPainter();
}

bool CDC::CreateCompatibleDC(CDC*) {
    // The other context is not used. With every target cleared, Painter finds no device, so
    // painter draws fail until a bitmap is selected.
    EndPainter();
    image_ = nullptr;
    presenter_ = nullptr;
    printer_ = nullptr;
    bitmap_ = nullptr;
    return true;
}

void CDC::SetSurface(QImage* image, Presenter presenter) {
    // The open painter is bound to the old device, so it ends before the surface changes.
    EndPainter();
    image_ = image;
    presenter_ = std::move(presenter);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // A null or empty bitmap leaves the context without a picture. The previous bitmap is returned
    // so the caller can select it back.
    EndPainter();
    CBitmap* previous = bitmap_;
    bitmap_ = bitmap;
    image_ = bitmap && !bitmap->IsNull() ? &bitmap->Image() : nullptr;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = pen_;
    // Only the pen is marked stale, so Painter sends just setPen rather than the whole state.
    pen_ = pen ? pen : &defaultPen_;
    painterPenStale_ = true;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = brush_;
    // The brush is set by ApplyPainterState together with everything else, so all of the state is
    // marked stale.
    brush_ = brush ? brush : &defaultBrush_;
    painterStateStale_ = true;
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = font_;
    // No flag is needed: TextOut and GetTextExtent look up the Qt font on each call.
    font_ = font ? font : &defaultFont_;
    return previous;
}

void CDC::SelectStockObject(int object) {
    // The stock pen and brush are rebuilt in place on each call and then selected. Any value not
    // listed, WHITE_BRUSH among them, gives a white solid brush.
    switch (object) {
        case NULL_PEN:
            stockPen_.CreatePen(PS_NULL, 1, 0);
            SelectObject(&stockPen_);
            break;
        case BLACK_PEN:
            stockPen_.CreatePen(PS_SOLID, 1, 0);
            SelectObject(&stockPen_);
            break;
        case NULL_BRUSH:
            stockBrush_ = CBrush::Hollow();
            SelectObject(&stockBrush_);
            break;
        case BLACK_BRUSH:
            stockBrush_.CreateSolidBrush(0);
            SelectObject(&stockBrush_);
            break;
        default:
            stockBrush_.CreateSolidBrush(0x00FFFFFF);
            SelectObject(&stockBrush_);
            break;
    }
}

void CDC::AttachPrinter(QPagedPaintDevice* printer) {
    // bitmap_ stays as it was, but with no picture Painter opens on the printer and GetDeviceCaps
    // reads the printer's metrics.
    EndPainter();
    image_ = nullptr;
    presenter_ = nullptr;
    printer_ = printer;
}

bool CDC::StartDoc() {
    // Opens the painter on the printer; false without a printer or when begin fails. StartPage and
    // EndPage below only report whether a printer is attached.
    return printer_ && Painter() != nullptr;
}

bool CDC::StartPage() {
    return printer_ != nullptr;
}

bool CDC::EndPage() {
    return printer_ != nullptr;
}

bool CDC::EndDoc() {
    if (!printer_) return false;
    // Ends the painter StartDoc opened.
    EndPainter();
    return true;
}

int CDC::GetDeviceCaps(int index) const {
    if (printer_) {
        switch (index) {
            case HORZRES:
                return printer_->width();
            case VERTRES:
                return printer_->height();
            case LOGPIXELSX:
                return printer_->logicalDpiX();
            case LOGPIXELSY:
                return printer_->logicalDpiY();
            case HORZSIZE:
                return printer_->widthMM();
            case VERTSIZE:
                return printer_->heightMM();
            default:
                return 0;
        }
    }
    switch (index) {
        case HORZRES:
            return image_ ? image_->width() : 0;
        case VERTRES:
            return image_ ? image_->height() : 0;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZSIZE:  // a picture counts as a 96-dpi device
            // A picture counts as 96 dpi and an inch is 25.4 mm, so mm = pixels x 254 / 960. For
            // example 960 pixels give 254 mm, and 100 pixels give 26 after truncation.
            return image_ ? image_->width() * 254 / 960 : 0;
        case VERTSIZE:
            return image_ ? image_->height() * 254 / 960 : 0;
        default:
            return 0;
    }
}

QPainter* CDC::Painter() {
    if (painter_) {
        // The context's state as it is now: set on the painter when it is used, not at each
        // selection (a pass selects a pen per segment, most of which the painter never draws).
        if (painterStateStale_) {
            ApplyPainterState(*painter_);
        } else if (painterPenStale_) {
            painter_->setPen(pen_->PainterPen());
            painterPenStale_ = false;
        }
        return painter_.get();
    }
    // A printer takes precedence over a picture; with neither there is no painter.
    QPaintDevice* device =
        printer_ ? static_cast<QPaintDevice*>(printer_) : static_cast<QPaintDevice*>(image_);
    if (!device) return nullptr;
    if (!printer_) {
        // A picture takes one painter at a time, so another context's painter ends before this one
        // records itself as owner.
        auto it = PictureOwners().find(image_);
        if (it != PictureOwners().end() && it->second != this) it->second->EndPainter();
        PictureOwners()[image_] = this;
        painterImage_ = image_;
    }
    painter_ = std::make_unique<QPainter>();
    // When begin fails, EndPainter also erases the owner entry just recorded.
    if (!painter_->begin(device)) {
        EndPainter();
        return nullptr;
    }
    ApplyPainterState(*painter_);
    return painter_.get();
}

void CDC::EndPainter() {
    // isActive guards against calling end on a painter whose begin failed.
    if (painter_) {
        if (painter_->isActive()) painter_->end();
        painter_.reset();
    }
    if (painterImage_) {
        // The entry is erased only if this context still owns it, since another context may have
        // taken the picture over since.
        auto it = PictureOwners().find(painterImage_);
        if (it != PictureOwners().end() && it->second == this) PictureOwners().erase(it);
        painterImage_ = nullptr;
    }
}

void CDC::ReleasePicture() {
    EndPainter();
    if (!image_) return;
    auto it = PictureOwners().find(image_);
    // Ownership has already left this context, so any remaining entry belongs to another context,
    // whose EndPainter erases it.
    if (it != PictureOwners().end()) it->second->EndPainter();
}

void CDC::ApplyPainterState(QPainter& painter) {
    painterStateStale_ = false;
    painterPenStale_ = false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(pen_->PainterPen());
    if (brush_->IsHollow() || brush_->Colour() == CLR_NONE) {
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setBrush(QColor(ToQRgb(brush_->Colour())));
    }
    // With R2_NOT on a picture the painter inverts what it covers; a printer always draws
    // source-over.
    painter.setCompositionMode(rop2_ == R2_NOT && !printer_ ? QPainter::RasterOp_NotDestination
                                                            : QPainter::CompositionMode_SourceOver);
    painter.resetTransform();
    // After the reset, painter coordinates are logical: origin (10, 5) maps point (0, 0) to device
    // (10, 5).
    painter.translate(origin_.x, origin_.y);
    if (clipped_) {
        // clip_ is in device coordinates and setClipRect takes logical ones, so it is shifted back
        // by the origin. Example: origin (10, 5) and clip at device (20, 20) give painter clip at
        // (10, 15).
        painter.setClipRect(clip_.translated(-origin_.x, -origin_.y));
    } else {
        painter.setClipping(false);
    }
}

void CDC::Touched() {
    // Memory and printer contexts have no presenter, so for them this does nothing.
    if (presenter_) presenter_();
}

int CDC::SetROP2(int mode) {
    const int previous = rop2_;
    rop2_ = mode;
    // The raster operation picks the painter's composition mode, so all of the state is stale.
    painterStateStale_ = true;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    const COLORREF previous = textColour_;
    textColour_ = colour;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    const COLORREF previous = bkColour_;
    bkColour_ = colour;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = bkMode_;
    bkMode_ = mode;
    return previous;
}

unsigned CDC::SetTextAlign(unsigned align) {
    const unsigned previous = textAlign_;
    textAlign_ = align;
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint previous = origin_;
    origin_ = {x, y};
    // Both the translation and the clip's shift depend on the origin.
    painterStateStale_ = true;
    return previous;
}

void CDC::SelectClipRect(const CRect& rect) {
    // An empty or inverted rectangle removes the limit rather than clipping everything away.
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        SelectClipNone();
        return;
    }
    clipped_ = true;
    // The clip is fixed in device pixels at the origin in effect now; a later SetViewportOrg does
    // not move it.
    clip_ = DeviceRect(rect);
    painterStateStale_ = true;
}

void CDC::SelectClipNone() {
    clipped_ = false;
    painterStateStale_ = true;
}

QRect CDC::DeviceRect(const CRect& rect) const {
    // Example: {0, 0, 10, 5} at origin (2, 3) gives QRect(2, 3, 10, 5), covering x 2..11, so the
    // right and bottom edges stay outside.
    return QRect(rect.left + origin_.x, rect.top + origin_.y, rect.Width(), rect.Height());
}

bool CDC::InClip(int x, int y) const {
    if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return false;
    return !clipped_ || clip_.contains(x, y);
}

CDC::PixelPlotter CDC::Plotter(QRgb colour) {
    // Called only where image_ is set. The plotter's area is the picture, cut to the clip when
    // there is one.
    const QRect area = clipped_ ? image_->rect().intersected(clip_) : image_->rect();
    return PixelPlotter(*image_, area, colour, rop2_ == R2_NOT);
}

// rect is in device coordinates. When it misses the picture or the clip the area is empty and the
// loops do not run.
void CDC::FillPixels(const QRect& rect, QRgb colour, bool invert) {
    if (!image_) return;
    QRect area = rect.intersected(image_->rect());
    if (clipped_) area = area.intersected(clip_);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            line[x] = invert ? (line[x] ^ kColourBits) : (colour | 0xFF000000u);
        }
    }
}

void CDC::ThinLine(int x1, int y1, int x2, int y2) {
    const QRgb colour = ToQRgb(pen_->Colour());
    int ax = x1 + origin_.x;
    int ay = y1 + origin_.y;
    int bx = x2 + origin_.x;
    int by = y2 + origin_.y;
    // Only the pixels on the surface are drawn, so a line far larger than the surface (a
    // symbol or fill run at a huge size) is cut to it first where that keeps its pixels
    // exactly: a line wholly past one edge draws nothing, and a level or upright line is cut
    // to the surface's span (its end pixel stays left out).
    const int w = image_->width();
    const int h = image_->height();
    if ((ax < 0 && bx < 0) || (ax >= w && bx >= w) || (ay < 0 && by < 0) || (ay >= h && by >= h)) {
        return;
    }
    // Example: from -5 to 200 on size 100 becomes 0 to 100, and Row draws 0..99. Reversed, 150 to
    // -3 becomes 99 to -1, walking 99 down to 0. It returns false when nothing is left.
    const auto cutSpan = [](int& from, int& to, int size) {
        if (from < to) {
            from = std::max(from, 0);
            to = std::min(to, size);
            return from < to;
        }
        from = std::min(from, size - 1);
        to = std::max(to, -1);
        return from > to;
    };
    if (ay == by) {
        if (cutSpan(ax, bx, w)) Plotter(colour).Row(ax, bx, ay);
        return;
    }
    if (ax == bx && !cutSpan(ay, by, h)) return;
    // Sloped lines are walked whole; the plotter drops their pixels outside the picture and the
    // clip.
    WalkLine(ax, ay, bx, by, Plotter(colour));
}

const CDC::Stamp& CDC::StampOf(int width, int dx, int dy) {
    // A linear search is enough: there are at most nine directions for each width up to 32.
    for (const Stamp& stamp : stamps_) {
        if (stamp.width == width && stamp.dx == dx && stamp.dy == dy) return stamp;
    }
    // The line drawn once in black on white around the middle of a picture of its own; its
    // black pixels are the stamp.
    QImage picture(kStampPicture, kStampPicture, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    const int centre = kStampPicture / 2;
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(RoundPen(QColor(0, 0, 0), width));
        painter.drawLine(centre, centre, centre + dx, centre + dy);
    }
    Stamp stamp{width, dx, dy, {}};
    for (int y = 0; y < kStampPicture; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < kStampPicture; ++x) {
            // Every pixel that is not pure white counts, whatever shade QPainter left.
            if ((line[x] & kColourBits) != kColourBits)
                stamp.pixels.emplace_back(x - centre, y - centre);
        }
    }
    // stamps_ is a vector, so adding a stamp can move earlier ones. The returned reference stays
    // valid only until the next new stamp.
    stamps_.push_back(std::move(stamp));
    return stamps_.back();
}

bool CDC::StampLine(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int width = pen_->Width();
    // A false return sends LineTo to the painter. Example: width 5 from (10, 10) to (11, 10) gives
    // dx 1, dy 0, so a stamp is used; a line of dx 2 is not.
    if (rop2_ == R2_NOT || width > kMaxStampWidth || dx < -1 || dx > 1 || dy < -1 || dy > 1) {
        return false;
    }
    const Stamp& stamp = StampOf(width, dx, dy);
    const PixelPlotter plot = Plotter(ToQRgb(pen_->Colour()));
    const int x = x1 + origin_.x;
    const int y = y1 + origin_.y;
    for (const QPoint& p : stamp.pixels) plot(x + p.x(), y + p.y());
    return true;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = position_;
    position_ = {x, y};
    return previous;
}

// The current position moves even when nothing is drawn, and a null pen or CLR_NONE colour returns
// early without calling the presenter. On a picture, width 1 is walked pixel by pixel and wider
// pens try a stamp before falling back to the painter; a printer always uses the painter.
bool CDC::LineTo(int x, int y) {
    const CPoint from = position_;
    position_ = {x, y};
    if (pen_->Style() == PS_NULL || pen_->Colour() == CLR_NONE) return true;
    if (image_ && pen_->Width() <= 1) {
        ThinLine(from.x, from.y, x, y);
    } else if (!image_ || !StampLine(from.x, from.y, x, y)) {
        if (QPainter* painter = Painter()) painter->drawLine(from.x, from.y, x, y);
    }
    Touched();
    return true;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    if (image_) {
        // Ends every painter on the picture before writing its pixel directly. A point outside the
        // picture or clip returns CLR_INVALID; otherwise the colour comes back with its top byte
        // cleared.
        ReleasePicture();
        const int dx = x + origin_.x;
        const int dy = y + origin_.y;
        if (!InClip(dx, dy)) return CLR_INVALID;
        reinterpret_cast<QRgb*>(image_->scanLine(dy))[dx] = ToQRgb(colour) | 0xFF000000u;
        Touched();
        return colour & kColourBits;
    }
    // The painter is already translated, so the 1x1 fill uses logical coordinates.
    if (QPainter* painter = Painter()) painter->fillRect(x, y, 1, 1, QColor(ToQRgb(colour)));
    return colour & kColourBits;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const int dx = x + origin_.x;
    const int dy = y + origin_.y;
    // Reads the device pixel with no clip test and drops its alpha.
    if (!image_ || dx < 0 || dy < 0 || dx >= image_->width() || dy >= image_->height()) {
        return CLR_INVALID;
    }
    return FromQRgb(reinterpret_cast<const QRgb*>(image_->constScanLine(dy))[dx]);
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
    // Wide pens and printers use the painter. Example: pen 3 with left 0 and right 10 gives a box
    // starting at 1.5 and 7 wide, so the stroke covers 0..10 with 10 outside.
    if (right - left < 1 || bottom - top < 1) return false;
    const bool thin = image_ && pen_->Width() <= 1;
    if (!thin) {
        QPainter* painter = Painter();
        if (!painter) return false;
        // GDI's rectangle covers left..right-1; an inside-frame pen stays within it.
        const int w = pen_->Style() == PS_NULL ? 0 : pen_->Width();
        const QRectF box(left + w / 2.0, top + w / 2.0, right - left - w, bottom - top - w);
        painter->drawRect(box);
        Touched();
        return true;
    }
    const bool outline = pen_->Style() != PS_NULL && pen_->Colour() != CLR_NONE;
    // With an outline the fill is inset by one, so fill and frame never cover the same pixel.
    // Under R2_NOT each pixel is then inverted once.
    const int inset = outline ? 1 : 0;
    if (!brush_->IsHollow() && brush_->Colour() != CLR_NONE) {
        ReleasePicture();
        FillPixels(DeviceRect({left + inset, top + inset, right - inset, bottom - inset}),
                   ToQRgb(brush_->Colour()), rop2_ == R2_NOT);
    }
    if (outline) {
        // Each side leaves out its end pixel, which the next side starts on, so every corner is
        // drawn exactly once.
        ThinLine(left, top, right - 1, top);
        ThinLine(right - 1, top, right - 1, bottom - 1);
        ThinLine(right - 1, bottom - 1, left, bottom - 1);
        ThinLine(left, bottom - 1, left, top);
    }
    Touched();
    return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
    QPainter* painter = Painter();
    if (!painter) return false;
    // The rectangle is one pixel narrower and shorter, keeping the right and bottom edges outside
    // as CRect does.
    painter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    Touched();
    return true;
}

bool CDC::Polygon(const std::vector<CPoint>& points) {
    QPainter* painter = Painter();
    // Fewer than two points draw nothing. Odd-even fill leaves areas covered an even number of
    // times empty.
    if (!painter || points.size() < 2) return false;
    QPolygon polygon;
    for (const CPoint& p : points) polygon << QPoint(p.x, p.y);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    Touched();
    return true;
}

bool CDC::Polyline(const std::vector<CPoint>& points) {
    if (points.empty()) return false;
    // Each segment goes through LineTo, so the thin-line and stamp rules apply. The saved position
    // is restored, so the current position is left as it was.
    const CPoint saved = position_;
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    position_ = saved;
    return true;
}

void CDC::FillRect(const CRect& rect, const CBrush& brush) {
    // A hollow or CLR_NONE brush draws nothing and calls no presenter.
    if (brush.IsHollow() || brush.Colour() == CLR_NONE) return;
    FillSolidRect(rect, brush.Colour());
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
    if (image_) {
        ReleasePicture();
        // The picture path ignores the raster operation and always sets the colour.
        FillPixels(DeviceRect(rect), ToQRgb(colour), false);
    } else if (QPainter* painter = Painter()) {
        painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                          QColor(ToQRgb(colour)));
    }
    Touched();
}

void CDC::FrameRect(const CRect& rect, const CBrush& brush) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // Four one-pixel strips. Example: {0, 0, 4, 3} gives rows 0 and 2 and columns 0 and 3; the
    // corners are set twice, with the same colour.
    FillSolidRect({rect.left, rect.top, rect.right, rect.top + 1}, brush.Colour());
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, brush.Colour());
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom}, brush.Colour());
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, brush.Colour());
}

CDC::QtFont& CDC::SelectedQtFont() const {
    const LogFont& wanted = font_->Font();
    // Escapement is not compared because TextOut applies it as rotation. The cache drops the entry
    // made earliest, not the one used least recently, and a returned reference lasts until the
    // next new font.
    const auto sameFont = [&wanted](const QtFont& f) {
        const LogFont& k = f.key;
        return k.height == wanted.height && k.weight == wanted.weight &&
               k.italic == wanted.italic && k.underline == wanted.underline &&
               k.strikeOut == wanted.strikeOut && k.faceName == wanted.faceName;
    };
    const auto found = std::find_if(fonts_.begin(), fonts_.end(), sameFont);
    if (found != fonts_.end()) return *found;
    if (fonts_.size() == kFontsKept) fonts_.erase(fonts_.begin());
    const QFont font = MakeQFont(wanted);
    fonts_.push_back(QtFont{wanted, font, QFontMetrics(font), {}, 0});
    return fonts_.back();
}

int CDC::TextWidth(QtFont& font, const QString& text) {
    // A default QString compares equal to an empty one, so the isNull test makes the first call
    // measure even empty text. A text measured by GetTextExtent and then drawn by TextOut is
    // measured only once.
    if (text != font.lastText || font.lastText.isNull()) {
        font.lastText = text;
        font.lastWidth = font.metrics.horizontalAdvance(text);
    }
    return font.lastWidth;
}

CSize CDC::GetTextExtent(std::string_view text) const {
    QtFont& font = SelectedQtFont();
    return {TextWidth(font, FromWindows1252(text)), font.metrics.ascent() + font.metrics.descent()};
}

bool CDC::TextOut(int x, int y, std::string_view text) {
    QPainter* painter = Painter();
    if (!painter) return false;
    QtFont& selected = SelectedQtFont();
    const QFont& font = selected.font;
    const QFontMetrics& metrics = selected.metrics;
    const QString string = FromWindows1252(text);
    const int width = TextWidth(selected, string);
    // The reference point in the text's own (rotated) frame, relative to its left baseline.
    int dx = 0;
    // TA_CENTER (6) includes the TA_RIGHT bit (2), so it is tested first with its full mask.
    // Likewise TA_BASELINE (24) includes TA_BOTTOM (8). Example: width 40 centred gives dx -20.
    if ((textAlign_ & TA_CENTER) == TA_CENTER) {
        dx = -width / 2;
    } else if (textAlign_ & TA_RIGHT) {
        dx = -width;
    }
    int dy = metrics.ascent();  // TA_TOP
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE) {
        dy = 0;
    } else if (textAlign_ & TA_BOTTOM) {
        dy = -metrics.descent();
    }
    painter->save();
    // Text always draws source-over, even under R2_NOT. Escapement is in tenths of a degree and
    // Qt's rotation runs the other way in y-down coordinates, so 900 becomes -90 degrees. restore
    // puts back the mode, transform and pen.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->translate(x, y);
    painter->rotate(-font_->Font().escapement / 10.0);
    painter->setFont(font);
    if (bkMode_ == OPAQUE && bkColour_ != CLR_NONE) {
        // An opaque background fills the text's cell in the rotated frame, behind the glyphs.
        painter->fillRect(
            QRect(dx, dy - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
            QColor(ToQRgb(bkColour_)));
    }
    painter->setPen(QColor(ToQRgb(textColour_)));
    painter->drawText(QPoint(dx, dy), string);
    painter->restore();
    Touched();
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, uint32_t rop) {
    // The raster operation is never used: every copy replaces the destination pixels
    // (CompositionMode_Source).
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy,
                     int sourceWidth, int sourceHeight, uint32_t) {
    if (!source || !source->image_ || width == 0 || height == 0) return false;
    // Ending the painters on the source picture first completes its pixels before they are read.
    // The source rectangle is in the source's device coordinates, while the destination goes
    // through this context's translated, clipped painter.
    source->ReleasePicture();
    const QImage& from = *source->image_;
    const QRect sourceRect(sx + source->origin_.x, sy + source->origin_.y, sourceWidth,
                           sourceHeight);
    if (image_ && image_ == source->image_) {
        // Copying within one picture: take the source first.
        const QImage copy = from.copy(sourceRect);
        QPainter* painter = Painter();
        if (!painter) return false;
        painter->save();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QRect(x, y, width, height), copy);
        painter->restore();
    } else {
        QPainter* painter = Painter();
        if (!painter) return false;
        painter->save();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QRect(x, y, width, height), from, sourceRect);
        painter->restore();
    }
    Touched();
    return true;
}

}  // namespace platform::paint
