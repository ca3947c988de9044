// The Scroll tool (dialog 154): a modeless dialog that the main frame keeps hidden until the
// Scroll command shows it (the views are then in recentre mode). Four arrow buttons post the
// scroll messages to the active map view; two radio buttons choose the step, half or a whole
// window, kept in the project's half-step byte and saved at once.
#pragma once

#include <cstdint>

#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"

class CScrollDlg : public platform::gui::CDialog {
  public:
    static constexpr int kHalfScreen = IDC_SCROLL_HALF_SCREEN;
    static constexpr int kWholeScreen = IDC_SCROLL_WHOLE_SCREEN;
    static constexpr int kUp = IDC_SCROLL_UP;
    static constexpr int kDown = IDC_SCROLL_DOWN;
    static constexpr int kLeft = IDC_SCROLL_LEFT;
    static constexpr int kRight = IDC_SCROLL_RIGHT;

    explicit CScrollDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // Hides the dialog, enables the main menus and ends the recentre mode.
    void OnCancel() override;
    // Checks the radio button of the project's half-step byte.
    void ShowStep();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Posts `message` to the active map view, when there is one.
    static void PostToActiveView(platform::gui::UINT message);
    static void SetStep(uint8_t halfStep);
};
