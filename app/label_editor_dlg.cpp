/*
 * Draws the style samples of the label editor and holds the editor itself. A LabelStyleSample
 * paints, on every paint event, a freshly rendered bitmap of either a text style or a symbol
 * style; the editor hands it pointers into its working copy, so the sample follows the copy as the
 * controls change it. CLabelEditorDlg copies a caller's label in SetLabel, binds its controls to
 * that copy in OnInitDialog and copies it back in OnOK. LabelFile::AddLabelAt builds a new label
 * at a map point, lets the user edit it and appends it only on OK.
 */
#include "app/label_editor_dlg.h"

#include <QPainter>
#include <cstring>

#include "app/project/project_record.h"
#include "app/vexmoor_doc.h"
#include "draw/area_filler.h"
#include "draw/styled_text.h"
#include "draw/symbols/token_table.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"

namespace {

// The symbol of a label placed by hand.
constexpr int16_t kAddedLabelSymbol = 21;
// Drawn in the text style so that its font can be judged.
constexpr std::string_view kFontSampleText = "AaBbCcDdEeFf";
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

}  // namespace

LabelStyleSample::LabelStyleSample(const TextStyleRecord* text, const TokenStyleRecord* token,
                                   QWidget* parent)
    : QPushButton(parent), text_(text), token_(token) {}

QImage LabelStyleSample::Render() const {
    using platform::paint::CRect;
    platform::paint::CBitmap bitmap;
    // At least 1 by 1 pixel, so a sample that has no size yet still gets a bitmap.
    bitmap.CreateBitmap(std::max(width(), 1), std::max(height(), 1));
    {
        platform::paint::CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SelectPalette();
        dc.RealizePalette();
        const CRect r{0, 0, width(), height()};
        dc.FillSolidRect(r, kWhite);
        // The text style wins when both pointers are set; a style whose on field is not 1 leaves
        // the sample plain white.
        if (text_ && text_->on == 1) {
            // Without angle, at the top-left corner, then framed.
            TextStyleRecord style = *text_;
            // Angle and alignment are cleared on a copy, so the sample is drawn level from the
            // top-left corner while the working style keeps its own values.
            style.angle = 0.0f;
            style.hAlign = 0;
            style.vAlign = 0;
            // Clipped so that a wide font stays inside the button.
            dc.SelectClipRect(r);
            DrawStyledText(dc, r.left, r.top, kFontSampleText, style);
            dc.SelectClipNone();
            dc.FrameRect(r, platform::paint::CBrush(kBlack));
        } else if (token_ && token_->on == 1) {
            const int cx = r.left + r.Width() / 2;
            const int cy = r.top + r.Height() / 2;
            // Kind 1 is a point symbol drawn at the centre with its colors, size, angle, flip and
            // mirror; every other kind is drawn as an area fill over the whole button in its first
            // color.
            if (token_->kind == 1) {
                g_TokenTable.DrawToken(dc, static_cast<int16_t>(cx), static_cast<int16_t>(cy),
                                       token_->code, token_->color1, token_->color2, token_->color3,
                                       static_cast<int16_t>(token_->size), token_->angle,
                                       token_->flip, token_->mirror);
            } else {
                DrawAreaFillSample(dc, token_->code, token_->kind, r, token_->color1);
            }
        }
        // The bitmap is deselected before the DC's block ends, and its image is taken only after
        // the DC is gone.
        dc.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    }
    return bitmap.Image();
}

void LabelStyleSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

CLabelEditorDlg::CLabelEditorDlg(platform::gui::CWnd* parent) : CDialog(IDD_LABEL_EDITOR, parent) {}

void CLabelEditorDlg::SetLabel(LabelRecord* label) {
    label_ = label;
    // The whole record is copied; with a null label nothing is copied and OnOK writes nothing
    // back.
    if (label) std::memcpy(static_cast<void*>(&working_), label, sizeof working_);
}

QWidget* CLabelEditorDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                              QWidget* parent) {
    // Each sample gets one style and a null for the other, both pointing into the working copy.
    if (control.id == kTextSample) return new LabelStyleSample(&working_.text, nullptr, parent);
    if (control.id == kTokenSample) return new LabelStyleSample(nullptr, &working_.token, parent);
    return CDialog::CreateCustomControl(control, parent);
}

bool CLabelEditorDlg::OnInitDialog() {
    title_.SubclassDlgItem(kTitle, this);
    title_.Bind(working_.name, kTextLimit);
    textOn_.SubclassDlgItem(kTextOn, this);
    textOn_.Bind(&working_.text.on);
    textOn_.SetCompanion(GetDlgItem(kTextSample));
    // The distance edits are bound to separate 32-bit fields, so the show ranges are copied out
    // here and must be copied back in OnOK.
    textRange_ = working_.text.showRange;
    textRangeEdit_.SubclassDlgItem(kTextRange, this);
    textRangeEdit_.Bind(&textRange_);
    tokenOn_.SubclassDlgItem(kTokenOn, this);
    tokenOn_.Bind(&working_.token.on);
    tokenOn_.SetCompanion(GetDlgItem(kTokenSample));
    tokenRange_ = working_.token.showRange;
    tokenRangeEdit_.SubclassDlgItem(kTokenRange, this);
    tokenRangeEdit_.Bind(&tokenRange_);
    deleted_.SubclassDlgItem(kDelete, this);
    deleted_.Bind(&working_.deleted);
    return true;
}

void CLabelEditorDlg::OnOK() {
    // The ranges go into the copy first, because the copy then overwrites the caller's record in
    // full.
    working_.text.showRange = textRange_;
    working_.token.showRange = tokenRange_;
    if (label_) std::memcpy(static_cast<void*>(label_), &working_, sizeof working_);
    EndDialog(platform::IDOK);
}

int16_t LabelFile::AddLabelAt(int32_t x, int32_t y, std::string_view text) {
    LabelRecord label;
    // Both the text and the symbol start at the clicked point, the symbol as kAddedLabelSymbol,
    // with the given text.
    label.Init(g_ColorTable, AlwaysShowRange());
    label.text.x = x;
    label.text.y = y;
    label.token.x = x;
    label.token.y = y;
    label.token.code = kAddedLabelSymbol;
    label.SetText(text);
    CLabelEditorDlg editor;
    editor.SetLabel(&label);
    // On Cancel nothing is appended and 0 is returned; otherwise the index from AppendLabel is
    // returned and a refresh is posted.
    if (editor.DoModal() != platform::IDOK) return 0;
    const int16_t stored = AppendLabel(label);
    CVexmoorDoc::PostRefresh(1);
    return stored;
}
