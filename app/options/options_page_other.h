// The options sheet's "Other Features" page (135): the single style records of the project, each
// shown as a sample that opens its editing dialog when clicked. "Route Display": the route line,
// the stop symbol and the stop names, each with a check box that switches it on or off and
// repaints its sample; "Search / ID Display": the symbol and name of a single found point, the
// symbol used when several points are found and the style of found lines; "One Way Street": the
// arrow symbol; "GPS Path": the line between the points of the GPS map. Every sample draws
// through the sheet's drawing context; every change is made in g_Project at once.
#pragma once

#include "app/dialogs/bound_check_button.h"
#include "app/options/options_page.h"

class Page7 : public COptionsPage {
  public:
    static constexpr int kDialogId = 135;
    static constexpr int kRouteLine = 1333;
    static constexpr int kRouteStop = 1334;
    static constexpr int kRouteText = 1335;
    static constexpr int kSearchLine = 1336;
    static constexpr int kSearchSymbol = 1337;
    static constexpr int kSearchText = 1338;
    static constexpr int kRouteLineOn = 1339;
    static constexpr int kRouteStopOn = 1340;
    static constexpr int kRouteTextOn = 1341;
    static constexpr int kOneWay = 1342;
    static constexpr int kGpsPath = 1343;
    static constexpr int kSearchMulti = 1344;

    Page7();

    bool OnInitDialog() override;

  protected:
    QWidget* CreateCustomControl(const platform::gui::ControlTemplate& control,
                                 QWidget* parent) override;

  private:
    CBoundCheckButton routeLineOn_;
    CBoundCheckButton routeStopOn_;
    CBoundCheckButton routeTextOn_;
};
