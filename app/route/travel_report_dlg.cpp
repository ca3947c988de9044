/*
 * Holds the travel report writer and the dialog that sets its options. OnInitDialog binds the
 * eight check boxes straight to option bytes of g_TravelReport, so ticking one changes the report
 * at once. The two radio pairs and the route's cost and fuel figures are only read back in OnOK.
 * OnOK writes the figures into the route's header, empties g_ReportFile, builds the report and
 * shows it. It never calls CDialog::OnOK, so the dialog stays open for another run.
 */
#include "app/route/travel_report_dlg.h"

#include <cstdio>

#include "platform/messages.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "route/travel_route.h"
#include "texts/user_texts.h"

// A single global instance: the dialog and the report's lines share its options and its route
// pointer.
TravelReportFile g_TravelReport;

// Each line goes to the log first and then into the report file; the caller gets the report file's
// result.
int16_t TravelReportFile::WriteLine(std::string_view text) {
    LogMessage(text);
    return g_ReportFile.AddLine(text);
}

CTravelReportDlg::CTravelReportDlg(TravelRoute& route, platform::gui::CWnd* parent)
    : CDialog(IDD_TRAVEL_REPORT, parent), route_(route) {}

bool CTravelReportDlg::OnInitDialog() {
    g_TravelReport.route = &route_;
    struct Switch {
        int id;
        uint8_t* option;
    };
    // The order of this table fixes which entry of checks_ drives which option. Its size of 8 must
    // match checks_ and the loop below.
    const Switch switches[8] = {{IDC_REPORT_TURN, &g_TravelReport.turn},
                                {IDC_REPORT_STREET, &g_TravelReport.street},
                                {IDC_REPORT_DIRECTION, &g_TravelReport.direction},
                                {IDC_REPORT_DISTANCE, &g_TravelReport.distance},
                                {IDC_REPORT_SPEED, &g_TravelReport.speed},
                                {IDC_REPORT_STOP_NAME, &g_TravelReport.stopName},
                                {IDC_REPORT_SUBTOTALS, &g_TravelReport.subtotals},
                                {IDC_REPORT_OFF_ROAD, &g_TravelReport.offRoad}};
    for (int i = 0; i < 8; ++i) {
        checks_[i].SubclassDlgItem(switches[i].id, this);
        checks_[i].Bind(switches[i].option);
    }
    CheckRadioButton(IDC_REPORT_SENTENCES, IDC_REPORT_COLUMNS,
                     g_TravelReport.columns == 0 ? IDC_REPORT_SENTENCES : IDC_REPORT_COLUMNS);
    CheckRadioButton(IDC_REPORT_NORMAL, IDC_REPORT_DETAILED,
                     g_TravelReport.detailed == 0 ? IDC_REPORT_NORMAL : IDC_REPORT_DETAILED);

    const Units& units = g_Settings.units;
    costPerMile_ = route_.Settings().costPerMile;
    cost_.SubclassDlgItem(IDC_REPORT_COST, this);
    // The value is shown with two decimals and accepted only from 0 to 1,000,000; the header is
    // untouched until OK.
    cost_.BindDouble(&costPerMile_, "%-4.2lf", 0.0, 1000000.0);
    char label[48];
    // The unit label is built from the currency and distance names and cut to 47 characters by the
    // buffer.
    std::snprintf(label, sizeof label, texts::kCostUnitFormat, units.CurrencyName(),
                  units.DistanceName());
    SetDlgItemText(IDC_REPORT_COST_UNIT, label);
    milesPerGallon_ = route_.Settings().milesPerGallon;
    fuel_.SubclassDlgItem(IDC_REPORT_FUEL, this);
    fuel_.BindDouble(&milesPerGallon_, "%-4.2lf", 0.0, 1000000.0);
    SetDlgItemText(IDC_REPORT_FUEL_UNIT, units.FuelEconomyName());
    return true;
}

void CTravelReportDlg::OnOK() {
    RoutePathHeader& header = route_.Settings();
    header.costPerMile = costPerMile_;
    header.milesPerGallon = milesPerGallon_;
    // The header is flagged as changed after both figures are written into it.
    route_.Path().MarkHeaderDirty();
    // A checked Sentences radio gives columns 0 and anything else gives 1; Normal and detailed
    // work the same way below.
    g_TravelReport.columns = IsDlgButtonChecked(IDC_REPORT_SENTENCES) ? 0 : 1;
    g_TravelReport.detailed = IsDlgButtonChecked(IDC_REPORT_NORMAL) ? 0 : 1;
    g_TravelReport.route = &route_;
    // The report file is emptied before Build, so the shown report holds only this run's lines.
    g_ReportFile.Reset();
    g_TravelReport.Build();
    g_ReportFile.Show();
}
