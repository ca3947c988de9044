// The Travel Route tool (dialog 172): a modeless dialog owned by the main frame, created hidden
// at start-up and shown by the map view's Route command. It lists the project route's stops in
// order ("*" before a stop the path reaches), lets the user reorder them by dragging (applied
// when the list loses the focus), rename or delete a stop, sort them by nearest neighbour,
// calculate or clear the path, empty the route, choose the Autoroute search area and open the
// travel report. Stops are added elsewhere (the map's item menu and the searches).
//
// Every action first opens the project's route files and does nothing more when that fails
// (the route's own box asks for a project); Esc or the close box closes both files and hides
// the dialog.
#pragma once

#include <cstdint>

#include "platform/gui/dialog.h"
#include "route/travel_route.h"

class QListWidget;

class CTravelRouteDlg : public platform::gui::CDialog {
  public:
    explicit CTravelRouteDlg(platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnCancel() override;

    // Opens the project route and fills the list again: one line "%c %-s" per stop, its item
    // data the stop's index; "Total Stops: %d" below.
    void RefreshStops();
    // Cuts the path at stop 0 and orders the stops by nearest neighbour: mode 1 all stops, any
    // other mode keeps the last stop last.
    void AutosortStops(int16_t mode);
    // The order the user dragged into the list becomes the stops' order: line i holding stop
    // j > i exchanges stops i and j. Any exchange cuts the path at stop 0 and redraws the
    // overlays; the list is filled again in every case. Runs when the list loses the focus.
    void ApplyListOrder();

    QListWidget* StopList() const;
    TravelRoute& Route() { return route_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Marks one use of the route: when the outermost use ends the route files are closed, so
    // between uses they stay closed and the map's route overlay and the stops added from the
    // map open them too (the files are opened for writing with read sharing only).
    class RouteUse {
      public:
        explicit RouteUse(CTravelRouteDlg& dialog) : dialog_(dialog) { ++dialog_.routeUses_; }
        ~RouteUse() {
            if (--dialog_.routeUses_ == 0) dialog_.route_.Close();
        }
        RouteUse(const RouteUse&) = delete;
        RouteUse& operator=(const RouteUse&) = delete;

      private:
        CTravelRouteDlg& dialog_;
    };

    bool OpenRoute();
    // The search-area radios from the route's header byte (1 large, else normal).
    void ShowSearchArea();
    void OnSearchArea();
    void OnAutosort();
    void OnStopMenu();
    void OnCalculatePath();
    void OnTravelReport();
    void OnClearAll();
    void OnClearPath();

    TravelRoute route_;
    int routeUses_ = 0;
};
