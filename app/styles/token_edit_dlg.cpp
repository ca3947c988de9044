/*
 * Edits a symbol style through a working copy that the constructor takes from the caller's record.
 * The preview and the angle spin arrows are built in CreateCustomControl; OnInitDialog fills the
 * size list and angle box and binds the check and colour buttons directly to the copy's fields,
 * with the preview as their companion. The chooser, size list, angle box and spin arrows each
 * change the copy and repaint the preview, and OnOK copies the whole record back. The showing_
 * flag stops the angle box from reading back the text the dialog itself puts in.
 */
#include "app/styles/token_edit_dlg.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/styles/token_select_dlg.h"
#include "platform/gui/list_controls.h"

namespace {

// The entries of the size list, in pixels.
constexpr int kSizes[] = {1, 2, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};

// The angle as the box shows it: one decimal, left-aligned in five characters.
std::string AngleText(double angle) {
    char text[64];
    // Left-aligned to five characters: an angle of 45 shows as "45.0" followed by a space.
    std::snprintf(text, sizeof text, "%-5.1lf", angle);
    return text;
}

}  // namespace

CTokenEditDlg::CTokenEditDlg(TokenStyleRecord* style, platform::gui::CWnd* parent)
    : CDialog(IDD_TOKEN_EDIT, parent), style_(style) {
    using platform::gui::BN_CLICKED;
    // With no record the copy stays value-initialised; there is no default-filling step here.
    if (style) std::memcpy(static_cast<void*>(&working_), style, sizeof working_);
    OnControl(kSelect, BN_CLICKED, [this] { OnSelect(); });
    OnControl(kSize, platform::gui::CBN_SELCHANGE, [this] { OnSizeChosen(); });
    OnControl(kAngle, platform::gui::EN_CHANGE, [this] { OnAngleChanged(); });
}

QWidget* CTokenEditDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                            QWidget* parent) {
    if (control.id == kPreview) {
        // Kind 0: the preview does nothing when clicked.
        auto* preview = new CTokenStyleButton(parent);
        preview->SetStyle(&working_);
        return preview;
    }
    if (control.id == kAngleSpin) {
        // The spin arrows beside the angle: up adds a degree, down takes one, within -360..360.
        auto* spin = new QScrollBar(Qt::Vertical, parent);
        // The slider's own position is never read; only its arrow actions are used, through
        // OnSpin.
        spin->setRange(-kAngleLimit, kAngleLimit);
        QObject::connect(spin, &QAbstractSlider::actionTriggered, this, [this](int action) {
            // On a vertical bar the upper arrow is SliderSingleStepSub, so it adds a degree to the
            // angle.
            if (action == QAbstractSlider::SliderSingleStepSub) OnSpin(1);
            if (action == QAbstractSlider::SliderSingleStepAdd) OnSpin(-1);
        });
        return spin;
    }
    return CDialog::CreateCustomControl(control, parent);
}

bool CTokenEditDlg::OnInitDialog() {
    // Kept set until the end so the angle text set below is not parsed back into the copy.
    showing_ = true;
    QWidget* size = GetDlgItem(kSize);
    for (int entry : kSizes) platform::gui::AddString(size, std::to_string(entry));
    platform::gui::SetCurSel(size,
                             platform::gui::FindStringExact(size, std::to_string(working_.size)));
    // When the size is fixed the list is disabled, and the record's size is kept even if no entry
    // matches it.
    EnableDlgItem(kSize, !fixedSize_);
    SetDlgItemText(kAngle, AngleText(working_.angle));
    QWidget* preview = GetDlgItem(kPreview);
    flip_.SubclassDlgItem(kFlip, this);
    flip_.Bind(&working_.flip);
    flip_.SetCompanion(preview);
    mirror_.SubclassDlgItem(kMirror, this);
    mirror_.Bind(&working_.mirror);
    mirror_.SetCompanion(preview);
    variableSize_.SubclassDlgItem(kVariableSize, this);
    variableSize_.Bind(&working_.variableSize);
    variableSize_.SetCompanion(preview);
    CStyleColorButton* colors[] = {&color1_, &color2_, &color3_};
    void* fields[] = {&working_.color1, &working_.color2, &working_.color3};
    const int ids[] = {kColor1, kColor2, kColor3};
    for (int i = 0; i < 3; ++i) {
        colors[i]->SubclassDlgItem(ids[i], this);
        colors[i]->BindField(fields[i]);
        colors[i]->SetCompanion(preview);
    }
    if (auto* sample = dynamic_cast<CTokenStyleButton*>(preview)) {
        // The preview gets the drawing-context flag the caller passed in, through
        // SetDrawingContext.
        sample->SetDrawingContext(drawingContext_);
    }
    showing_ = false;
    return true;
}

void CTokenEditDlg::OnSelect() {
    CTokenSelectDlg chooser(this);
    // Symbols only: the chooser's pattern button is disabled.
    chooser.SetAllowed(1, 0);
    // Cancel leaves the copy's code unchanged.
    if (chooser.DoModal() != platform::IDOK) return;
    working_.code = static_cast<int16_t>(chooser.ChosenCode());
    RedrawPreview();
}

void CTokenEditDlg::OnSizeChosen() {
    QWidget* size = GetDlgItem(kSize);
    const int index = platform::gui::GetCurSel(size);
    // A negative index means nothing is selected; the size is kept but the preview is redrawn.
    if (index >= 0) {
        working_.size = static_cast<uint16_t>(std::stoi(platform::gui::GetItemText(size, index)));
    }
    RedrawPreview();
}

void CTokenEditDlg::OnAngleChanged() {
    // Showing the stored angle is not an edit: it would round the angle to the tenth shown.
    if (showing_) return;
    // At most 49 characters are read; text that does not begin with a number gives 0.
    const std::string text = GetDlgItemText(kAngle).substr(0, kAngleTextLimit - 1);
    working_.angle = static_cast<float>(std::strtod(text.c_str(), nullptr));
    RedrawPreview();
}

void CTokenEditDlg::OnSpin(int step) {
    // Steps from the whole degree: 12.7 with step 1 becomes 13; a non-finite angle starts from 0.
    const double angle = std::isfinite(working_.angle) ? std::trunc(working_.angle) : 0.0;
    const double next = std::clamp(angle + step, -1.0 * kAngleLimit, 1.0 * kAngleLimit);
    // Only the box text is set here; the box's change handler parses it into the copy, since
    // showing_ is false outside OnInitDialog.
    SetDlgItemText(kAngle, std::to_string(static_cast<int>(next)));
}

void CTokenEditDlg::RedrawPreview() {
    if (QWidget* preview = GetDlgItem(kPreview)) preview->update();
}

void CTokenEditDlg::OnOK() {
    // The whole copy replaces the caller's record, colours and flags included.
    if (style_) std::memcpy(static_cast<void*>(style_), &working_, sizeof working_);
    EndDialog(platform::IDOK);
}
