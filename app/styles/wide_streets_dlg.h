// The wide-street dialog (147, "Wide Streets"): its controls are bound to the project's
// wide-street style itself, so every change takes effect at once; there is nothing to cancel
// and the only button is OK. The style's show range, lane lines (byte 37) with the centre-line
// (colour 3) and lane-line (colour 2) colours, and the fill pattern (on byte, colour 1, and the
// pattern chosen through a sample of patterns only).
#pragma once

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/distance_edit.h"
#include "app/styles/style_buttons.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CWideStreetsDlg : public platform::gui::CDialog {
  public:
    static constexpr int kRange = IDC_WIDE_RANGE;
    static constexpr int kLanesOn = IDC_WIDE_LANES_ON;
    static constexpr int kCenterColor = IDC_WIDE_CENTER_COLOR;
    static constexpr int kLaneColor = IDC_WIDE_LANE_COLOR;
    static constexpr int kFillOn = IDC_WIDE_FILL_ON;
    static constexpr int kFillColor = IDC_WIDE_FILL_COLOR;
    static constexpr int kFillPattern = IDC_WIDE_FILL_PATTERN;

    explicit CWideStreetsDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    // The show range as the distance edit holds it: the packed style keeps it at an odd offset,
    // where a 32-bit field cannot be addressed. Every change is copied into the style.
    int32_t range_ = 0;
    CDistanceEdit rangeEdit_;
    CBoundCheckButton lanesOn_;
    CStyleColorButton centerColor_;
    CStyleColorButton laneColor_;
    CBoundCheckButton fillOn_;
    CStyleColorButton fillColor_;
};
