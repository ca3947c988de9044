// The travel report of the map program: g_TravelReport writes its lines into the report file
// (and into the log while a remote command runs), and the Travel Report dialog (173) edits its
// options and the route's cost and fuel figures; "Continue" builds and shows the report and
// leaves the dialog open.
#pragma once

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/number_edit.h"
#include "platform/gui/dialog.h"
#include "route/travel_report.h"

class TravelRoute;

class TravelReportFile : public TravelReport {
  public:
    // LogMessage, then a line of g_ReportFile; 0 when the report file takes no lines.
    int16_t WriteLine(std::string_view text) override;
};

// The one report of the program's run, with the default options.
extern TravelReportFile g_TravelReport;

class CTravelReportDlg : public platform::gui::CDialog {
  public:
    // The route must stay open while the dialog runs.
    CTravelReportDlg(TravelRoute& route, platform::gui::CWnd* parent = nullptr);

    bool OnInitDialog() override;
    // "Continue": the cost per mile and the miles per gallon go into the route's header
    // (marked changed), the layout and form into the report's options; then the report file
    // is emptied, built and shown.
    void OnOK() override;

  private:
    CBoundCheckButton checks_[8];
    CNumberEdit cost_;
    CNumberEdit fuel_;
    TravelRoute& route_;
    double costPerMile_ = 0.0;
    double milesPerGallon_ = 0.0;
};
