// The map program's MDI main window. Its creation is the real start-up of the program (folders,
// old temporary files, toolbar, status bar, colours, settings, symbols, project and maps, report
// file, splash, tool dialogs); its destruction saves the project and the settings. Its timer 3
// polls the input file once a second while no mouse tool, nested loop or remote command runs.
#pragma once

#include <functional>
#include <memory>

#include "app/labels/labels_select_dlg.h"
#include "app/route/travel_route_dlg.h"
#include "app/view/scroll_dlg.h"
#include "app/view/zoom_dlg.h"
#include "platform/gui/dialog.h"
#include "platform/gui/frame.h"

class QResizeEvent;
class QTimer;
class QToolBar;

class CMainFrame : public platform::gui::CMDIFrameWnd {
  public:
    static constexpr platform::gui::UINT_PTR kPollTimerId = 3;
    static constexpr platform::gui::UINT kPollTimerMs = 1000;
    // 0 messages and progress, 1 "Range= %s"; no free pane, which would show as an empty box.
    static constexpr int kStatusPanes = 2;
    static constexpr int kCloseRetryMs = 50;

    CMainFrame();
    // Saves the project, then the settings.
    ~CMainFrame() override;

    // The start-up of the frame, in order; false when the frame cannot be made.
    bool OnCreate();
    // Kills the input-file timer (the window is going away).
    void OnDestroy();
    // Start-up is over: a close asked for meanwhile (a signal during a start-up box) runs now.
    // A close while start-up runs or a box or dialog is open ends the boxes with their default
    // answers and waits for the handler that opened them.
    void StartUpDone();
    void OnTimer(platform::gui::UINT_PTR id) override;

    // File, Map files (and the toolbar's Open Map Files): runs the Files dialog over the active
    // map window with timer work off; the window keeps its picture across the dialog.
    void OnFileOpenMaps();

    // Hides the Zoom, Scroll, Travel Route and Labels Select dialogs and enables the menus.
    void HideToolDialogs();
    // The Zoom and Scroll tools (made hidden by OnCreate; nullptr before).
    CZoomDlg* ZoomDialog() { return zoomDlg_.get(); }
    CScrollDlg* ScrollDialog() { return scrollDlg_.get(); }
    CLabelsSelectDlg* LabelsSelectDialog() { return labelsSelectDlg_.get(); }
    CTravelRouteDlg* TravelRouteDialog() { return travelRouteDlg_.get(); }
    // Opens a new map window.
    void OpenMapWindow();

    // The input-file poll of timer 3: 1 when it read a position list.
    void SetInputPoll(std::function<int16_t()> poll) { inputPoll_ = std::move(poll); }

    // The program became active or inactive: an inactive program forgets the Zoom tool's
    // rectangle while the tool waits for one.
    void OnActivateApp(bool active);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The map windows redraw their overlays at the new size.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnWindowNew();

    std::unique_ptr<CZoomDlg> zoomDlg_;
    std::unique_ptr<CScrollDlg> scrollDlg_;
    std::unique_ptr<CTravelRouteDlg> travelRouteDlg_;
    std::unique_ptr<CLabelsSelectDlg> labelsSelectDlg_;
    QToolBar* toolBar_ = nullptr;
    std::function<int16_t()> inputPoll_;
    bool polling_ = false;  // the input-file poll runs (a box of it may run a nested loop)
    bool destroyed_ = false;
    bool startedUp_ = false;
    bool closeRequested_ = false;
    QTimer* closeRetry_ = nullptr;  // tries a held-back close again
};

// The one main frame, from its constructor on.
extern CMainFrame* g_MainFrame;

// Enables (or greys) every top-level menu of the main frame except Help.
void EnableMainMenus(bool enable);
