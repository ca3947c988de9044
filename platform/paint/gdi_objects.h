// Pens, brushes, fonts and bitmaps as the drawing code selects them into a device context
// (dc.h). Colours are 0x00BBGGRR; a palette-relative colour (0x02BBGGRR) draws as its RGB, as
// palettes do nothing here. -1 (CLR_NONE) is no colour.
#pragma once

#include <QImage>
#include <QPen>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::paint {

using COLORREF = uint32_t;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr COLORREF PALETTERGB(int r, int g, int b) {
    return 0x02000000u | RGB(r, g, b);
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

class CPen {
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    bool CreatePen(int style, int width, COLORREF colour);
    int Style() const { return style_; }
    int Width() const { return width_; }
    COLORREF Colour() const { return colour_; }
    // The pen as QPainter draws with it: round caps and joins, no antialiasing; no pen for
    // PS_NULL or no colour. Made when first asked for (thin lines never ask), then kept.
    const QPen& PainterPen() const;

  private:
    int style_ = PS_SOLID;
    int width_ = 1;
    COLORREF colour_ = 0;
    mutable std::optional<QPen> painterPen_;
};

class CBrush {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    bool CreateSolidBrush(COLORREF colour) {
        colour_ = colour;
        hollow_ = false;
        return true;
    }
    static CBrush Hollow() {
        CBrush brush;
        brush.hollow_ = true;
        return brush;
    }
    bool IsHollow() const { return hollow_; }
    COLORREF Colour() const { return colour_; }

  private:
    COLORREF colour_ = 0x00FFFFFF;
    bool hollow_ = false;
};

// A font: height > 0 is the cell height (ascent + descent) in pixels, height < 0 the character
// (em) height, 0 a default; escapement in tenths of a degree, counter-clockwise.
struct LogFont {
    int32_t height = 0;
    int32_t escapement = 0;
    int32_t weight = 400;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strikeOut = 0;
    std::string faceName = "Arial";
};

class CFont {
  public:
    bool CreateFontIndirect(const LogFont& font) {
        font_ = font;
        return true;
    }
    const LogFont& Font() const { return font_; }

  private:
    LogFont font_;
};

// A picture: a 32-bit image (QImage::Format_RGB32), the size of the screen or of a view.
class CBitmap {
  public:
    // Creates a width x height picture, white; false when the size is not positive or the
    // memory is missing.
    bool CreateBitmap(int width, int height);
    void DeleteObject() { image_ = QImage(); }
    bool IsNull() const { return image_.isNull(); }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

  private:
    QImage image_;
};

// The colour of a COLORREF (palette-relative or not), opaque.
QRgb ToQRgb(COLORREF colour);
COLORREF FromQRgb(QRgb rgb);

}  // namespace platform::paint
