// The picture shown for a moment at start-up, centred over the main frame. It goes away on its
// first timer tick (500 ms) or at the first key or mouse button press, which it swallows.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/gui/wnd.h"

class CSplashWnd : public platform::gui::CWndOn<QWidget> {
  public:
    static constexpr platform::gui::UINT_PTR kTimerId = 1;
    static constexpr platform::gui::UINT kTimerMs = 500;

    // Whether a splash may be shown at all (the command line's show-splash flag).
    static void Enable(bool enable);
    // Creates the splash over `parent` and starts its timer, when enabled and none is up.
    static void Show(QWidget* parent);
    // The application's input filter: while the splash is up, a key or mouse button press
    // hides it and is consumed (true).
    static bool HideOnInput(QEvent* event);
    // True while the splash is up.
    static bool IsUp();

    ~CSplashWnd() override;
    void OnTimer(platform::gui::UINT_PTR id) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where the picture's dark band for the texts begins, in percent of its height.
    static constexpr int kTextBandTop = 72;

    explicit CSplashWnd(QWidget* parent);
    // Destroys the window, notes that the splash is gone and repaints the main window at once.
    void Hide();

    QPixmap picture_;  // bitmap 141
};
