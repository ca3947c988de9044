/*
 * Implements the Label Editor with style buttons as its samples, and installs it as the way a
 * label file adds a label. Each button is given a pointer into the working copy, so the copy is
 * what it shows and changes. OnOK copies the edited ranges into the copy and then the whole copy
 * back to the caller. InstallLabelEditor registers a function that creates a label at a point,
 * runs the editor on it and appends it to the given file only when the user presses OK.
 */
#include "app/labels/label_editor_dlg.h"

#include <cstring>

#include "app/styles/style_buttons.h"
#include "app/vexmoor_doc.h"
#include "labels/label_adder.h"
#include "project/project_record.h"

namespace {

// The symbol of a label placed by hand.
constexpr int16_t kAddedLabelSymbol = 21;

}  // namespace

CLabelEditorDlg::CLabelEditorDlg(platform::gui::CWnd* parent) : CDialog(IDD_LABEL_EDITOR, parent) {}

void CLabelEditorDlg::SetLabel(LabelRecord* label) {
    label_ = label;
    // With a null label, label_ stays null and OnOK writes nothing back.
    if (label) std::memcpy(static_cast<void*>(&working_), label, sizeof working_);
}

QWidget* CLabelEditorDlg::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                              QWidget* parent) {
    if (control.id == kTextSample) {
        auto* sample = new CFontStyleButton(parent);
        // The button keeps a pointer into the working copy, so its edits land in the copy, not in
        // the caller's record.
        sample->SetStyle(&working_.text);
        return sample;
    }
    if (control.id == kTokenSample) {
        auto* sample = new CTokenStyleButton(parent);
        sample->SetKind(CTokenStyleButton::kEditSymbol);
        sample->SetStyle(&working_.token);
        return sample;
    }
    return CDialog::CreateCustomControl(control, parent);
}

bool CLabelEditorDlg::OnInitDialog() {
    title_.SubclassDlgItem(kTitle, this);
    title_.Bind(working_.name, kTextLimit);
    textOn_.SubclassDlgItem(kTextOn, this);
    textOn_.Bind(&working_.text.on);
    textOn_.SetCompanion(GetDlgItem(kTextSample));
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
    // Ranges first: the memcpy then carries them into the caller's record along with the rest of
    // the copy.
    working_.text.showRange = textRange_;
    working_.token.showRange = tokenRange_;
    if (label_) std::memcpy(static_cast<void*>(label_), &working_, sizeof working_);
    EndDialog(platform::IDOK);
}

void InstallLabelEditor() {
    // The label goes to the file passed in, not to a fixed label file; 0 means the editor was
    // cancelled and nothing was appended.
    SetLabelAdder([](LabelFile& file, int32_t x, int32_t y, std::string_view text) -> int16_t {
        LabelRecord label;
        // The new label's text and symbol both sit at (x, y), the symbol being kAddedLabelSymbol,
        // and the text is the one passed in.
        label.Init(g_ColorTable, AlwaysShowRange());
        label.text.x = x;
        label.text.y = y;
        label.token.x = x;
        label.token.y = y;
        label.token.code = kAddedLabelSymbol;
        label.SetText(text);
        CLabelEditorDlg editor;
        editor.SetLabel(&label);
        if (editor.DoModal() != platform::IDOK) return 0;
        const int16_t stored = file.AppendLabel(label);
        CVexmoorDoc::PostRefresh(1);
        return stored;
    });
}
