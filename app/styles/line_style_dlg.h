// The line style dialog (140, "Line Style"): a working copy of a line style with its thickness,
// six pattern values, two colours, the five presets and a preview. OK checks the pattern boxes
// (P0 -1..1000, P1..P5 0..1000; a value outside keeps the dialog open with the framework's
// range message) and writes the copy's 48 bytes into the caller's record; Cancel writes
// nothing. A thickness that is none of the list's entries is kept unless the user picks one.
#pragma once

#include "app/styles/style_buttons.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"
#include "styles/line_style_record.h"

class CLineStyleDlg : public platform::gui::CDialog {
  public:
    static constexpr int kThickness = IDC_LINE_THICKNESS;
    static constexpr int kColorA = IDC_LINE_COLOR_A;
    static constexpr int kColorB = IDC_LINE_COLOR_B;
    static constexpr int kSolid = IDC_LINE_SOLID;
    static constexpr int kDash = IDC_LINE_DASH;
    static constexpr int kDotted = IDC_LINE_DOTTED;
    static constexpr int kBoundary = IDC_LINE_BOUNDARY;
    static constexpr int kRailroad = IDC_LINE_RAILROAD;
    static constexpr int kPreview = IDC_LINE_PREVIEW;
    // The preview's line leaves this many pixels free at each end.
    static constexpr int kPreviewMargin = 20;

    explicit CLineStyleDlg(LineStyleRecord* style, platform::gui::CWnd* parent = nullptr);

    [[nodiscard]] const LineStyleRecord& Working() const { return working_; }

    bool OnInitDialog() override;
    void OnOK() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // Sets the pattern boxes from the copy; their change notifications do not redraw meanwhile.
    void ShowPattern();
    // Reads the boxes that hold numbers into the copy's pattern.
    void ReadPattern();
    void OnPatternChanged();
    void OnThicknessChosen();
    // A preset: the values of the controls with the preset's pattern.
    void ApplyPreset(void (LineStyleRecord::*preset)());
    void RedrawPreview();

    LineStyleRecord* style_;
    LineStyleRecord working_{};
    bool previewEnabled_ = true;
    CStyleColorButton colorA_;
    CStyleColorButton colorB_;
};
