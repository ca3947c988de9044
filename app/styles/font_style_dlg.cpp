/*
 * Fills the face, style and size combo boxes used by two font dialogs and runs those dialogs.
 * CFontStyleDlg copies the caller's record into working_ and edits only that copy, through list
 * handlers, bound buttons and a preview that reads working_ by reference; OK copies chosen fields
 * back. CFontColorDlg leaves the caller's record alone until OK, holding the picked face in
 * chosenFace_ and the colour in color_ until then.
 */
#include "app/styles/font_style_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "draw/styled_text.h"
#include "platform/gui/list_controls.h"
#include "platform/paint/font_faces.h"
#include "platform/paint/gdi_objects.h"
#include "platform/paint/windows_text.h"

namespace {

// The entries of the size list, in pixels.
constexpr int kSizes[] = {1,  2,  4,  5,  6,  7,  8,  10, 15, 20, 25,
                          30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
// The number of style names; a stored style at or above it selects no entry.
constexpr int kStyleCount = 4;

// The preview of the font dialog: the text in the values of the controls at its top-left.
class FontPreview : public CStyleSampleButton {
  public:
    // Keeps a reference, so the record must outlive the preview; the dialog passes its own
    // working_, so a handler only has to repaint to show a change.
    FontPreview(const TextStyleRecord& style, QWidget* parent)
        : CStyleSampleButton(parent), style_(style) {}

  protected:
    // Draws an altered copy that is switched on, unrotated and aligned left and top (0 and 0), so
    // the sample sits at r's top-left corner whatever the record's on byte, angle or alignment.
    void DrawSample(platform::paint::CDC& dc, const platform::paint::CRect& r) override {
        TextStyleRecord style = style_;
        style.on = 1;
        style.angle = 0.0f;
        style.hAlign = 0;
        style.vAlign = 0;
        DrawStyledText(dc, r.left, r.top, kFontSampleText, style);
    }

  private:
    const TextStyleRecord& style_;
};

// The text of the chosen entry, or nothing without a choice.
std::string ChosenText(QWidget* list) {
    const int index = platform::gui::GetCurSel(list);
    return index < 0 ? std::string() : platform::gui::GetItemText(list, index);
}

// Zero-fills the field first and copies at most kFaceSize - 1 bytes, so the stored face is always
// terminated and a longer name is cut short.
void StoreFace(char (&face)[TextStyleRecord::kFaceSize], const std::string& name) {
    std::memset(face, 0, sizeof face);
    std::memcpy(face, name.data(), std::min(name.size(), sizeof face - 1));
}

}  // namespace

void FillFaceList(QWidget* list) {
    platform::gui::ResetContent(list);
    for (const std::string& name : platform::paint::ScalableFaces()) {
        // Names that would not fit the field with its terminator are skipped rather than cut, and
        // names already listed are not added twice.
        if (name.size() >= TextStyleRecord::kFaceSize) continue;
        if (platform::gui::FindStringExact(list, name) >= 0) continue;
        platform::gui::AddString(list, name);
    }
}

void SelectDrawnFace(QWidget* list, const char (&face)[TextStyleRecord::kFaceSize]) {
    SelectExactEntry(
        list, platform::paint::DrawnFace(std::string_view(face, strnlen(face, sizeof face))));
}

void FillStyleList(QWidget* list) {
    platform::gui::ResetContent(list);
    for (int style = 0; style < kStyleCount; ++style) {
        platform::gui::AddString(list, TextStyleRecord::StyleName(style));
    }
}

void SelectExactEntry(QWidget* list, std::string_view text) {
    platform::gui::SetCurSel(list, platform::gui::FindStringExact(list, text));
}

CFontStyleDlg::CFontStyleDlg(TextStyleRecord* style, platform::gui::CWnd* parent)
    : CDialog(IDD_FONT_STYLE, parent), style_(style) {
    using platform::gui::CBN_SELCHANGE;
    // Without a record, working_ keeps its zero-initialised values and OK writes nothing.
    if (style) std::memcpy(static_cast<void*>(&working_), style, sizeof working_);
    OnControl(kFace, CBN_SELCHANGE, [this] { OnFaceChosen(); });
    OnControl(kStyle, CBN_SELCHANGE, [this] { OnStyleChosen(); });
    OnControl(kSize, CBN_SELCHANGE, [this] { OnSizeChosen(); });
}

QWidget* CFontStyleDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                            QWidget* parent) {
    // The preview is created here so that it can be given working_ to draw.
    if (control.id == kPreview) return new FontPreview(working_, parent);
    return CDialog::CreateCustomControl(control, parent);
}

bool CFontStyleDlg::OnInitDialog() {
    QWidget* face = GetDlgItem(kFace);
    FillFaceList(face);
    SelectDrawnFace(face, working_.face);
    QWidget* style = GetDlgItem(kStyle);
    FillStyleList(style);
    // A stored style out of range passes -1, which leaves no entry selected.
    platform::gui::SetCurSel(style, working_.style < kStyleCount ? working_.style : -1);
    QWidget* size = GetDlgItem(kSize);
    for (int entry : kSizes) platform::gui::AddString(size, std::to_string(entry));
    SelectExactEntry(size, std::to_string(working_.size));
    // The ids of each group are not in one run, so each button is set on its own.
    const int hChecked = working_.hAlign == 2 ? kRight : working_.hAlign == 0 ? kLeft : kCenter;
    for (int id : {kLeft, kCenter, kRight}) CheckDlgButton(id, id == hChecked ? 1 : 0);
    const int vChecked = working_.vAlign == 1 ? kBottom : working_.vAlign == 2 ? kVCenter : kTop;
    for (int id : {kTop, kBottom, kVCenter}) CheckDlgButton(id, id == vChecked ? 1 : 0);
    QWidget* preview = GetDlgItem(kPreview);
    // Each button is bound to its field in working_; all but the variable-size button get the
    // preview as companion.
    strikeout_.SubclassDlgItem(kStrikeout, this);
    strikeout_.Bind(&working_.strikeout);
    strikeout_.SetCompanion(preview);
    underline_.SubclassDlgItem(kUnderline, this);
    underline_.Bind(&working_.underline);
    underline_.SetCompanion(preview);
    variableSize_.SubclassDlgItem(kVariableSize, this);
    variableSize_.Bind(&working_.variableSize);
    textColor_.SubclassDlgItem(kTextColor, this);
    textColor_.BindField(&working_.textColor);
    textColor_.SetCompanion(preview);
    backColor_.SubclassDlgItem(kBackColor, this);
    backColor_.BindField(&working_.backColor);
    backColor_.SetCompanion(preview);
    return true;
}

void CFontStyleDlg::OnFaceChosen() {
    const std::string name = ChosenText(GetDlgItem(kFace));
    // An empty text (no selection) leaves the stored face unchanged.
    if (!name.empty()) StoreFace(working_.face, name);
    RedrawPreview();
}

void CFontStyleDlg::OnStyleChosen() {
    const int index = platform::gui::GetCurSel(GetDlgItem(kStyle));
    if (index >= 0) working_.style = static_cast<uint8_t>(index);
    RedrawPreview();
}

void CFontStyleDlg::OnSizeChosen() {
    const std::string text = ChosenText(GetDlgItem(kSize));
    // The text comes from a list entry built from kSizes, so stoi only ever sees one of those
    // numbers.
    if (!text.empty()) working_.size = static_cast<int16_t>(std::stoi(text));
    RedrawPreview();
}

void CFontStyleDlg::RedrawPreview() {
    if (QWidget* preview = GetDlgItem(kPreview)) preview->update();
}

void CFontStyleDlg::OnOK() {
    EndDialog(platform::IDOK);
    if (!style_) return;
    // The alignments are read from the radio buttons only here, because no handler tracks them
    // while the dialog is open.
    working_.hAlign = IsDlgButtonChecked(kRight) ? 2 : IsDlgButtonChecked(kLeft) ? 0 : 1;
    working_.vAlign = IsDlgButtonChecked(kBottom) ? 1 : IsDlgButtonChecked(kVCenter) ? 2 : 0;
    // Copying field by field leaves the record's other members as they were.
    std::memcpy(style_->face, working_.face, sizeof style_->face);
    style_->style = working_.style;
    style_->size = working_.size;
    style_->hAlign = working_.hAlign;
    style_->vAlign = working_.vAlign;
    style_->strikeout = working_.strikeout;
    style_->underline = working_.underline;
    style_->variableSize = working_.variableSize;
    style_->textColor = working_.textColor;
    style_->backColor = working_.backColor;
}

CFontColorDlg::CFontColorDlg(platform::gui::CWnd* parent) : CDialog(IDD_FONT_COLOR, parent) {
    OnControl(kFace, platform::gui::CBN_SELCHANGE,
              [this] { chosenFace_ = ChosenText(GetDlgItem(kFace)); });
}

bool CFontColorDlg::OnInitDialog() {
    // Without SetStyle the lists stay empty, and OK writes nothing.
    if (!style_) return true;
    QWidget* face = GetDlgItem(kFace);
    FillFaceList(face);
    SelectDrawnFace(face, style_->face);
    QWidget* style = GetDlgItem(kStyle);
    FillStyleList(style);
    platform::gui::SetCurSel(style, style_->style < kStyleCount ? style_->style : -1);
    color_ = style_->textColor;
    textColor_.SubclassDlgItem(kTextColor, this);
    textColor_.BindField(&color_);
    return true;
}

void CFontColorDlg::OnOK() {
    EndDialog(platform::IDOK);
    if (!style_) return;
    // Only an entry the user chose is taken: a face not installed here, shown as the face drawn
    // in its place, stays as it was.
    if (!chosenFace_.empty()) StoreFace(style_->face, chosenFace_);
    // With no selection (-1), the stored style is kept.
    const int style = platform::gui::GetCurSel(GetDlgItem(kStyle));
    if (style >= 0) style_->style = static_cast<uint8_t>(style);
    style_->textColor = color_;
}
