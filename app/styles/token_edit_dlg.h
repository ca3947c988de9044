// The symbol dialog (144, "Token Edit"): a working copy of a symbol style with its symbol (from
// the chooser, symbols only), size, angle, three colours, flip, mirror and variable size, and a
// preview. OK writes the copy's 38 bytes into the caller's record; Cancel writes nothing. A
// size that is none of the list's entries is kept unless the user picks one.
#pragma once

#include "app/dialogs/bound_check_button.h"
#include "app/styles/style_buttons.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"
#include "styles/token_style_record.h"

class CTokenEditDlg : public platform::gui::CDialog {
  public:
    static constexpr int kSelect = IDC_TOKEN_SELECT;
    static constexpr int kSize = IDC_TOKEN_SIZE;
    static constexpr int kAngle = IDC_TOKEN_ANGLE;
    static constexpr int kAngleSpin = IDC_TOKEN_ANGLE_SPIN;
    static constexpr int kColor1 = IDC_TOKEN_COLOR_1;
    static constexpr int kColor2 = IDC_TOKEN_COLOR_2;
    static constexpr int kColor3 = IDC_TOKEN_COLOR_3;
    static constexpr int kFlip = IDC_TOKEN_FLIP;
    static constexpr int kMirror = IDC_TOKEN_MIRROR;
    static constexpr int kVariableSize = IDC_TOKEN_VARIABLE_SIZE;
    static constexpr int kPreview = IDC_TOKEN_PREVIEW;
    // Characters of the angle box that are read, terminator included.
    static constexpr int kAngleTextLimit = 50;
    static constexpr int kAngleLimit = 360;

    explicit CTokenEditDlg(TokenStyleRecord* style, platform::gui::CWnd* parent = nullptr);

    // The caller's drawing context (passed on from its sample button).
    void SetDrawingContext(bool given) { drawingContext_ = given; }
    // Highway-sign symbols take their size from the text: the size list is disabled.
    void FixSize(bool fixed) { fixedSize_ = fixed; }
    [[nodiscard]] const TokenStyleRecord& Working() const { return working_; }

    bool OnInitDialog() override;
    void OnOK() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    void OnSelect();
    void OnSizeChosen();
    void OnAngleChanged();
    void OnSpin(int step);
    void RedrawPreview();

    TokenStyleRecord* style_;
    TokenStyleRecord working_{};
    bool drawingContext_ = false;
    bool fixedSize_ = false;
    bool showing_ = false;  // the dialog is filling its controls: their changes are not input
    CBoundCheckButton flip_;
    CBoundCheckButton mirror_;
    CBoundCheckButton variableSize_;
    CStyleColorButton color1_;
    CStyleColorButton color2_;
    CStyleColorButton color3_;
};
