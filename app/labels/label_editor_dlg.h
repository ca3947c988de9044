// The Label Editor (dialog 171): a modal dialog on a working copy of one label. Every control is
// bound to a field of the copy: the text (at most 35 characters), the text's and the symbol's
// on switches and show ranges, and the deleted mark; two style samples show the text style and
// the symbol as they stand, and a click on one opens the font or the symbol dialog on the copy.
// OK copies the working copy back into the caller's record; Cancel leaves it as it was. The caller
// writes the record to its file.
#pragma once

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/dialogs/distance_edit.h"
#include "labels/label_record.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CLabelEditorDlg : public platform::gui::CDialog {
  public:
    static constexpr int kTitle = IDC_LABEL_TITLE;
    static constexpr int kTextOn = IDC_LABEL_TEXT_ON;
    static constexpr int kTextRange = IDC_LABEL_TEXT_RANGE;
    static constexpr int kTextSample = IDC_LABEL_TEXT_STYLE;
    static constexpr int kTokenOn = IDC_LABEL_TOKEN_ON;
    static constexpr int kTokenRange = IDC_LABEL_TOKEN_RANGE;
    static constexpr int kTokenSample = IDC_LABEL_TOKEN_STYLE;
    static constexpr int kDelete = IDC_LABEL_DELETE;
    // Characters of the text; the field keeps its NUL.
    static constexpr int kTextLimit = LabelRecord::kTextSize - 1;

    explicit CLabelEditorDlg(platform::gui::CWnd* parent = nullptr);

    // Remembers the caller's record and copies its 148 bytes into the working copy.
    void SetLabel(LabelRecord* label);
    [[nodiscard]] const LabelRecord& Working() const { return working_; }

    bool OnInitDialog() override;
    // The working copy goes back into the caller's record.
    void OnOK() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    LabelRecord* label_ = nullptr;
    LabelRecord working_{};
    // The two show ranges as the distance edits hold them: the packed record keeps the symbol's
    // at an odd offset, where a 32-bit field cannot be addressed. Written into the working copy
    // on OK.
    int32_t textRange_{};
    int32_t tokenRange_{};
    CBoundEdit title_;
    CBoundCheckButton textOn_;
    CDistanceEdit textRangeEdit_;
    CBoundCheckButton tokenOn_;
    CDistanceEdit tokenRangeEdit_;
    CBoundCheckButton deleted_;
};

// Makes the Label Editor the way LabelFile::AddLabelAt adds a label (labels/label_adder.h); the
// map program calls it once at start, before any label is placed.
void InstallLabelEditor();
