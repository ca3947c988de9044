/*
 * Implements the sample buttons and the highway-sign drawing they share. Each button paints by
 * rendering a fresh white bitmap through a device context, letting the subclass draw its sample
 * into it, and showing the result; a click goes to the subclass's OnClicked, which opens the
 * matching dialog on the record the button points at. The buttons read their records on every
 * paint and never keep copies, so any edit shows on the next repaint. CStyleColorButton couples a
 * colour button to a possibly unaligned colour field by working on an aligned copy of it.
 */
#include "app/styles/style_buttons.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/styles/font_style_dlg.h"
#include "app/styles/line_style_dlg.h"
#include "app/styles/token_edit_dlg.h"
#include "app/styles/token_select_dlg.h"
#include "draw/area_filler.h"
#include "draw/line_drawing.h"
#include "draw/styled_text.h"
#include "draw/symbols/token_table.h"
#include "platform/paint/gdi_objects.h"
#include "styles/map_palette.h"

using platform::paint::CDC;
using platform::paint::CRect;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
// The line sample leaves this many pixels free at each end.
constexpr int kLineSampleMargin = 10;
// The symbol of a sign covers three quarters of the text's larger side; the text stands this
// part of the symbol size below the centre.
constexpr double kSignSymbolPart = 0.75;
constexpr double kSignTextDrop = 0.8;
// The chooser's cells draw symbols at this size.
constexpr int16_t kCellSymbolSize = 10;

// The centre of a rectangle as the samples take it, each coordinate truncated.
platform::paint::CPoint SampleCentre(const CRect& r) {
    // Truncates each coordinate: a box from 0 to 31 puts the centre at 15.
    return {static_cast<int>(r.left + (r.right - r.left) * 0.5),
            static_cast<int>(r.bottom + (r.top - r.bottom) * 0.5)};
}

}  // namespace

void DrawHighwaySign(CDC& dc, int x, int y, std::string_view text, HighwaySignRecord& sign) {
    using namespace platform::paint;
    // A copy with the angle forced to zero keeps the sign's text level without changing the stored
    // style.
    TextStyleRecord style = sign.text;
    style.angle = 0.0f;
    CFont font;
    font.CreateFontIndirect(StyleFont(style));
    CFont* previousFont = dc.SelectObject(&font);
    const COLORREF previousText = dc.SetTextColor(PaletteRgb(style.textColor));
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    // Centre-bottom alignment makes the later TextOut point the middle of the text's baseline
    // area.
    const unsigned previousAlign = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    const CSize extent = dc.GetTextExtent(text);
    const int side = std::max(extent.cx, extent.cy);
    // The symbol's size follows the text: an extent of 20 by 14 gives side 20 and size 15, which
    // is written into the sign itself, so painting changes the record.
    sign.symbol.size = static_cast<uint16_t>(side * kSignSymbolPart);
    const auto size = static_cast<int16_t>(sign.symbol.size);
    g_TokenTable.DrawToken(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), sign.symbol.code,
                           sign.symbol.color1, sign.symbol.color2, sign.symbol.color3, size,
                           sign.symbol.angle, sign.symbol.flip, sign.symbol.mirror);
    // With size 15 the text's bottom stands 12 pixels below y, one pixel right of the centre.
    dc.TextOut(x + 1, y + static_cast<int>(size * kSignTextDrop), text);
    // The context's alignment, mode, colour and font are restored in reverse order of setting, so
    // the caller's context is left as it was.
    dc.SetTextAlign(previousAlign);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousText);
    dc.SelectObject(previousFont);
}

void CStyleColorButton::BindField(void* field) {
    field_ = field;
    // A null field leaves the aligned value as it was (0 at first), and the button still shows it.
    if (field) std::memcpy(&value_, field, sizeof value_);
    SetColor(&value_);
}

void CStyleColorButton::OnColorChanged() {
    // Each change is written straight into the bound field, so a bound dialog copy always holds
    // the button's colour.
    if (field_) std::memcpy(field_, &value_, sizeof value_);
}

CStyleSampleButton::CStyleSampleButton(QWidget* parent) : QPushButton(parent) {
    // Without this, a sample that takes focus could become the dialog's default button and be
    // clicked by Enter.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

QImage CStyleSampleButton::Render() {
    platform::paint::CBitmap bitmap;
    // At least one pixel each way, so a button that has no size yet still gets a bitmap.
    bitmap.CreateBitmap(std::max(width(), 1), std::max(height(), 1));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The bitmap stays selected only inside this scope; it is deselected and the context ends
        // before its image is taken.
        dc.SelectObject(&bitmap);
        // The map palette first, as every sample of the map's colours.
        dc.SelectPalette();
        dc.RealizePalette();
        const CRect r{0, 0, width(), height()};
        dc.SelectClipRect(r);
        // The white fill comes before DrawSample, so a sample that returns early leaves a plain
        // white box.
        dc.FillSolidRect(r, kWhite);
        DrawSample(dc, r);
        dc.SelectClipNone();
        dc.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    }
    return bitmap.Image();
}

void CStyleSampleButton::paintEvent(QPaintEvent*) {
    // The sample is rendered again on every paint, so it always reflects the record's current
    // values.
    const QImage picture = Render();
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void CFontStyleButton::SetStyle(TextStyleRecord* style) {
    style_ = style;
    update();
}

void CFontStyleButton::DrawSample(CDC& dc, const CRect& r) {
    // A null record or an 'on' byte other than 1 leaves the box white and unframed.
    if (!style_ || style_->on != 1) return;
    // Without angle, at the top-left corner.
    TextStyleRecord style = *style_;
    // Zero angle and both alignments 0 put the sample text at the box's top-left corner whatever
    // the style's own placement.
    style.angle = 0.0f;
    style.hAlign = 0;
    style.vAlign = 0;
    DrawStyledText(dc, r.left, r.top, kFontSampleText, style);
    dc.SelectClipNone();
    dc.FrameRect(r, platform::paint::CBrush(kBlack));
}

void CFontStyleButton::OnClicked() {
    if (!style_) return;
    CFontStyleDlg dialog(style_);
    dialog.DoModal();
}

void CLineStyleButton::SetStyle(LineStyleRecord* style) {
    style_ = style;
    update();
}

void CLineStyleButton::DrawSample(CDC& dc, const CRect& r) {
    // A line is drawn only when the owner set the drawing-context flag, the record is set and its
    // 'on' byte is 1.
    if (!HasDrawingContext() || !style_ || style_->on != 1) return;
    const int m = static_cast<int>(r.top + (r.bottom - r.top) * 0.5);
    DrawStyledLine(dc, *style_, r.left + kLineSampleMargin, m, r.right - kLineSampleMargin, m,
                   style_->colorA, style_->colorB, style_->penWidth);
}

void CLineStyleButton::OnClicked() {
    if (!style_) return;
    CLineStyleDlg dialog(style_);
    dialog.DoModal();
}

void CTokenStyleButton::SetStyle(TokenStyleRecord* style) {
    style_ = style;
    update();
}

void CTokenStyleButton::DrawSample(CDC& dc, const CRect& r) {
    if (!style_ || style_->on != 1) return;
    // Kind 1 draws the symbol at the box centre with the record's size, angle, flip and mirror;
    // any other kind fills the box with pattern 'code' in colour 1.
    if (style_->kind == 1) {
        const platform::paint::CPoint c = SampleCentre(r);
        g_TokenTable.DrawToken(dc, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                               style_->code, style_->color1, style_->color2, style_->color3,
                               static_cast<int16_t>(style_->size), style_->angle, style_->flip,
                               style_->mirror);
    } else {
        DrawAreaFillSample(dc, style_->code, 0, r, style_->color1);
    }
}

void CTokenStyleButton::OnClicked() {
    if (!style_) return;
    // kNoAction falls through both branches, so such a button ignores clicks.
    if (kind_ == kEditSymbol) {
        CTokenEditDlg dialog(style_);
        dialog.SetDrawingContext(HasDrawingContext());
        dialog.DoModal();
        // Repainted after OK or Cancel alike; the dialog writes the record only on OK.
        update();
    } else if (kind_ == kChooser) {
        CTokenSelectDlg dialog;
        dialog.SetAllowed(tokensAllowed_, patternsAllowed_);
        // Cancel leaves the record's code and kind unchanged.
        if (dialog.DoModal() != platform::IDOK) return;
        style_->code = static_cast<int16_t>(dialog.ChosenCode());
        // A code chosen in pattern mode sets kind 0, which DrawSample draws as a fill; symbol mode
        // sets kind 1.
        style_->kind = dialog.Mode() == CTokenSelectDlg::kPatternMode ? 0 : 1;
        update();
    }
}

void CSelectCellButton::SetCell(uint16_t code, uint16_t cellKind) {
    code_ = code;
    cellKind_ = cellKind;
    update();
}

void CSelectCellButton::DrawSample(CDC& dc, const CRect& r) {
    // Every cell uses entry 0 of the colour table, so all cells of a chooser look alike in colour.
    const uint32_t colour = g_ColorTable[0];
    if (cellKind_ == kSymbol) {
        const platform::paint::CPoint c = SampleCentre(r);
        g_TokenTable.DrawToken(dc, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                               static_cast<int16_t>(code_), colour, 0xFFFFFFFFu, 0xFFFFFFFFu,
                               kCellSymbolSize, 0.0, 0, 0);
    } else {
        DrawAreaFillSample(dc, static_cast<int16_t>(code_), 0, r, colour);
    }
}

void CHighwaySignButton::SetSign(HighwaySignRecord* sign) {
    sign_ = sign;
    update();
}

void CHighwaySignButton::DrawSample(CDC& dc, const CRect& r) {
    if (!sign_ || sign_->symbol.on != 1) return;
    const platform::paint::CPoint c = SampleCentre(r);
    // Painting this sample writes a new symbol size into *sign_ through DrawHighwaySign.
    DrawHighwaySign(dc, c.x, c.y, kSignSampleText, *sign_);
}
