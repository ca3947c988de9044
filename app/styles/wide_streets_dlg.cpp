/*
 * Binds each control of the wide-street dialog directly to g_Project.wideStreet when the dialog
 * opens, so every edit lands in the style as it is made. The fill-pattern sample is built as a
 * custom control while the template is read, which is before OnInitDialog. OnInitDialog then
 * fetches that sample and hands it to the fill toggle and the fill colour as their companion.
 */
#include "app/styles/wide_streets_dlg.h"

#include <QLineEdit>

#include "project/project_record.h"

CWideStreetsDlg::CWideStreetsDlg(platform::gui::CWnd* parent) : CDialog(IDD_WIDE_STREETS, parent) {}

QWidget* CWideStreetsDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                              QWidget* parent) {
    if (control.id == kFillPattern) {
        // Built only for the custom control with the pattern id; any other custom control is left
        // to the base class.
        auto* sample = new CTokenStyleButton(parent);
        sample->SetKind(CTokenStyleButton::kChooser);
        sample->SetAllowed(0, 1);
        sample->SetStyle(&g_Project.wideStreet);
        return sample;
    }
    return CDialog::CreateCustomControl(control, parent);
}

bool CWideStreetsDlg::OnInitDialog() {
    TokenStyleRecord& style = g_Project.wideStreet;
    QWidget* sample = GetDlgItem(kFillPattern);
    // The distance edit works on the member copy, so the copy is seeded from the style before the
    // edit is bound to it.
    range_ = style.showRange;
    rangeEdit_.SubclassDlgItem(kRange, this);
    rangeEdit_.Bind(&range_);
    // If the range control is not a QLineEdit, no copy-back is connected, and edits then stay in
    // range_ only.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kRange))) {
        // Connected after the distance edit's own handlers, so the value is stored by then.
        const auto take = [this] { g_Project.wideStreet.showRange = range_; };
        QObject::connect(edit, &QLineEdit::textChanged, this, take);
        QObject::connect(edit, &QLineEdit::editingFinished, this, take);
    }
    lanesOn_.SubclassDlgItem(kLanesOn, this);
    lanesOn_.Bind(&style.laneLines);
    centerColor_.SubclassDlgItem(kCenterColor, this);
    centerColor_.BindField(&style.color3);
    laneColor_.SubclassDlgItem(kLaneColor, this);
    laneColor_.BindField(&style.color2);
    fillOn_.SubclassDlgItem(kFillOn, this);
    fillOn_.Bind(&style.on);
    // Both fill controls get as companion the same pattern sample fetched at the top.
    fillOn_.SetCompanion(sample);
    fillColor_.SubclassDlgItem(kFillColor, this);
    fillColor_.BindField(&style.color1);
    fillColor_.SetCompanion(sample);
    return true;
}
