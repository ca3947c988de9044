// The "Point Group Search" window (179): a modeless tool window that edits the criteria of the
// point group search (name pattern, display type, one map, a circle and a boundary area) while
// the user sets the circle centre by clicking on the map, and runs the search. While it exists
// the main menus are greyed; closing it stores the criteria, gives the menus back and deletes
// the window (the criteria stay for the rest of the run).
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/distance_edit.h"
#include "platform/gui/dialog.h"
#include "search/point_search.h"

class CPointGroupSearchDlg : public platform::gui::CDialog {
  public:
    explicit CPointGroupSearchDlg(platform::gui::CWnd* parent = nullptr);
    // Clears g_PointGroupSearchDlg and gives the main menus back, also when the window goes
    // with its parent view.
    ~CPointGroupSearchDlg() override;
    CPointGroupSearchDlg(const CPointGroupSearchDlg&) = delete;
    CPointGroupSearchDlg& operator=(const CPointGroupSearchDlg&) = delete;

    bool OnInitDialog() override;
    // Esc and the close box: store, hide, menus back, then the window deletes itself.
    void OnCancel() override;
    void OnOK() override {}

    // Every criterion into the controls.
    void Refresh();
    // The controls back into the criteria.
    void Store();
    void SetCircleCenter(int32_t x, int32_t y);

    // The search's engine, with the pattern whose flags the check boxes edit.
    PointGroupSearch& Engine() { return engine_; }

  private:
    void OnContinue();
    void OnClear();
    void OnSelectBoundary();
    void ShowCenter();

    PointGroupSearch engine_;
    CDistanceEdit radiusEdit_;
    bool closing_ = false;
};

// The one window while it exists, else nullptr.
extern CPointGroupSearchDlg* g_PointGroupSearchDlg;
