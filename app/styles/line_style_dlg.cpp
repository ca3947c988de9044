/*
 * Edits a line style through a working copy. The constructor fills the copy from the caller's
 * record and wires each control's notification to a handler, and the preview built in
 * CreateCustomControl draws straight from that copy. The thickness list, the six pattern boxes,
 * the two colour buttons and the preset buttons each change the copy and then repaint the preview.
 * Only OnOK writes back, after range-checking the pattern boxes, by copying the whole record over
 * the caller's.
 */
#include "app/styles/line_style_dlg.h"

#include <cstring>
#include <string>

#include "app/styles/style_buttons.h"
#include "draw/line_drawing.h"
#include "platform/gui/data_exchange.h"
#include "platform/gui/list_controls.h"

namespace {

// The entries of the thickness list, in pixels.
constexpr int kThicknesses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25, 30};
// The number of pattern boxes and pattern values, used by every loop over IDC_LINE_PATTERN here.
constexpr int kPatternCount = 6;
// OK accepts the first pattern value in -1..1000 and the other five in 0..1000.
constexpr int32_t kPatternMax = 1000;
constexpr int32_t kFirstPatternMin = -1;

// The preview: the copy's pattern across the middle in its colours and width.
class LinePreview : public CStyleSampleButton {
  public:
    // Keeps a reference to the dialog's working copy, not a copy of it, so each repaint shows the
    // current edits; the preview must not outlive the dialog.
    LinePreview(const LineStyleRecord& style, QWidget* parent)
        : CStyleSampleButton(parent), style_(style) {}

  protected:
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& r) override {
        // The middle row, truncated: a rectangle from top 0 to bottom 31 gives 15.5, drawn at row
        // 15.
        const int m = static_cast<int>(r.top + (r.bottom - r.top) * 0.5);
        DrawStyledLine(dc, style_, r.left + CLineStyleDlg::kPreviewMargin, m,
                       r.right - CLineStyleDlg::kPreviewMargin, m, style_.colorA, style_.colorB,
                       style_.penWidth);
    }

  private:
    const LineStyleRecord& style_;
};

}  // namespace

CLineStyleDlg::CLineStyleDlg(LineStyleRecord* style, platform::gui::CWnd* parent)
    : CDialog(IDD_LINE_STYLE, parent), style_(style) {
    using platform::gui::BN_CLICKED;
    // Defaults go in first, so a null record leaves the copy at its defaults; with a record, the
    // memcpy overwrites every byte of them.
    working_.Init();
    working_.InitDefault(0);
    if (style) std::memcpy(static_cast<void*>(&working_), style, sizeof working_);
    // All six boxes share one handler, which rereads every box.
    for (int id : IDC_LINE_PATTERN) {
        OnControl(id, platform::gui::EN_CHANGE, [this] { OnPatternChanged(); });
    }
    OnControl(kThickness, platform::gui::CBN_SELCHANGE, [this] { OnThicknessChosen(); });
    OnControl(kSolid, BN_CLICKED, [this] { ApplyPreset(&LineStyleRecord::SetSolid); });
    OnControl(kDash, BN_CLICKED, [this] { ApplyPreset(&LineStyleRecord::SetDash); });
    OnControl(kDotted, BN_CLICKED, [this] { ApplyPreset(&LineStyleRecord::SetDotted); });
    OnControl(kBoundary, BN_CLICKED, [this] { ApplyPreset(&LineStyleRecord::SetBoundary); });
    OnControl(kRailroad, BN_CLICKED, [this] { ApplyPreset(&LineStyleRecord::SetRailroad); });
}

QWidget* CLineStyleDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                            QWidget* parent) {
    if (control.id == kPreview) return new LinePreview(working_, parent);
    return CDialog::CreateCustomControl(control, parent);
}

bool CLineStyleDlg::OnInitDialog() {
    QWidget* thickness = GetDlgItem(kThickness);
    for (int entry : kThicknesses) platform::gui::AddString(thickness, std::to_string(entry));
    // A pen width that matches no entry (9, say) selects nothing, and the copy keeps that width
    // until the user picks an entry.
    platform::gui::SetCurSel(
        thickness, platform::gui::FindStringExact(thickness, std::to_string(working_.penWidth)));
    ShowPattern();
    QWidget* preview = GetDlgItem(kPreview);
    // The colour buttons edit the copy's own colour fields, so a colour change reaches the preview
    // without a handler here.
    colorA_.SubclassDlgItem(kColorA, this);
    colorA_.BindField(&working_.colorA);
    colorA_.SetCompanion(preview);
    colorB_.SubclassDlgItem(kColorB, this);
    colorB_.BindField(&working_.colorB);
    colorB_.SetCompanion(preview);
    return true;
}

void CLineStyleDlg::ShowPattern() {
    // Setting box i fires its change notification; reading all boxes then would copy the old text
    // of boxes i+1..5 over the values still to be shown.
    previewEnabled_ = false;
    for (int i = 0; i < kPatternCount; ++i) SetDlgItemInt(IDC_LINE_PATTERN[i], working_.pattern[i]);
    previewEnabled_ = true;
}

void CLineStyleDlg::ReadPattern() {
    for (int i = 0; i < kPatternCount; ++i) {
        // A box that does not parse, or holds a number outside int16, leaves that pattern value as
        // it was; the real range check waits for OK.
        const auto value = platform::gui::ReadIntField(GetDlgItemText(IDC_LINE_PATTERN[i]), true);
        if (value && *value >= INT16_MIN && *value <= INT16_MAX) {
            working_.pattern[i] = static_cast<int16_t>(*value);
        }
    }
}

void CLineStyleDlg::OnPatternChanged() {
    if (!previewEnabled_) return;
    ReadPattern();
    RedrawPreview();
}

void CLineStyleDlg::OnThicknessChosen() {
    QWidget* thickness = GetDlgItem(kThickness);
    const int index = platform::gui::GetCurSel(thickness);
    // A negative index means nothing is selected: the width is kept, but the preview is still
    // redrawn.
    if (index >= 0) {
        working_.penWidth =
            static_cast<int16_t>(std::stoi(platform::gui::GetItemText(thickness, index)));
    }
    RedrawPreview();
}

void CLineStyleDlg::ApplyPreset(void (LineStyleRecord::*preset)()) {
    // The copy already holds the thickness and colours the controls show; the boxes are read
    // in, then the preset's pattern replaces them.
    ReadPattern();
    (working_.*preset)();
    ShowPattern();
    RedrawPreview();
}

void CLineStyleDlg::RedrawPreview() {
    if (QWidget* preview = GetDlgItem(kPreview)) preview->update();
}

void CLineStyleDlg::OnOK() {
    platform::gui::CDataExchange dx(*this);
    // All six boxes are checked before anything is written; the first one out of range returns,
    // leaving the dialog open and the caller's record untouched.
    int32_t values[kPatternCount] = {};
    for (int i = 0; i < kPatternCount; ++i) {
        const int32_t low = i == 0 ? kFirstPatternMin : 0;
        if (!dx.Int(IDC_LINE_PATTERN[i], values[i], low, kPatternMax)) return;
    }
    for (int i = 0; i < kPatternCount; ++i) working_.pattern[i] = static_cast<int16_t>(values[i]);
    // The whole record is copied, thickness and colours included, not only the pattern.
    if (style_) std::memcpy(static_cast<void*>(style_), &working_, sizeof working_);
    EndDialog(platform::IDOK);
}
