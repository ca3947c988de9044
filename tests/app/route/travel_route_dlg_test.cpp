// The Travel Route dialog (172) and the Travel Report dialog (173), driven by control id in the
// main frame after its start-up, on route files and a town written byte by byte.
#include "app/route/travel_route_dlg.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFocusEvent>
#include <QListWidget>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "app/route/travel_report_dlg.h"
#include "mapdata/map_set.h"
#include "platform/gui/win_types.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "search/travel_route_refresh.h"
#include "tests/app/tool_dialog_fixture.h"
#include "tests/route/route_fixture.h"
#include "tests/route/town_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;
using testing_support::StopRecordFields;

// Answers the popup menus from a queue (a menu the test did not expect fails it).
class PopupSeam : public testing_support::RecordingSeam {
  public:
    // Records the items of each menu shown, then answers with the next queued choice. A choice of
    // -1 in the queue plays a dismissed menu.
    int PopupChoose(const std::vector<std::string>& items) override {
        menus.push_back(items);
        if (choices.empty()) {
            ADD_FAILURE() << "unexpected popup menu";
            return -1;
        }
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    // Answers for successive menus, consumed front first.
    std::deque<int> choices;
    // The items of every menu shown, in order, for the tests to compare.
    std::vector<std::vector<std::string>> menus;
};

// The template base lets the same fixture serve TEST_F (testing::Test) and the TEST_P suites below
// (testing::TestWithParam).
template <class Base = testing::Test>
class RouteDialogTestBase : public testing_support::ToolDialogTest<Base> {
  protected:
    // The base SetUp starts the main frame and rereads the settings. For that reason the project
    // path is only set afterwards, or the start-up would overwrite it.
    void SetUp() override {
        testing_support::ToolDialogTest<Base>::SetUp();
        // The project named after the start-up (which read the settings afresh).
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::strcpy(g_Settings.projectPath, "TOWN.PJ1");
        // Registered for the text input dialog that the Edit Name choice of the stop menu opens.
        platform::gui::RegisterDialogTemplates({&kTextInputTemplate});
        dialog_ = this->frame_->TravelRouteDialog();
        ASSERT_NE(dialog_, nullptr);
        // No text display program may start: none set and none in reach.
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // PATH points at an empty folder, so a viewer lookup by name finds nothing to start.
        std::filesystem::create_directories("nobin");
        setenv("PATH", std::filesystem::absolute("nobin").c_str(), 1);
    }
    void TearDown() override {
        // PATH is restored before the base TearDown so the rest of the shutdown runs with the
        // caller's environment.
        setenv("PATH", savedPath_.c_str(), 1);
        testing_support::ToolDialogTest<Base>::TearDown();
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
    }

    // The stops all lie at y 5000 with flag 0. Their x starts at 2000 and steps by 1000, so "A"
    // and "B" get 2000 and 3000.
    void WriteStops(const std::vector<std::string>& names) {
        std::vector<StopRecordFields> stops;
        int32_t x = 1000;
        for (const std::string& name : names) stops.push_back({x += 1000, 5000, 0, name});
        testing_support::WriteRouteFiles("TOWN", {}, stops);
    }
    // The stop names in the file, once the dialog closed the route files.
    std::vector<std::string> StopNamesOnDisk() {
        // Closes the dialog, so call this last in a test. Any list checks must come before it.
        dialog_->OnCancel();
        std::vector<std::string> names;
        for (const auto& stop : testing_support::ReadStopRecords("TOWN"))
            names.push_back(stop.name);
        return names;
    }
    // Each line is the stop name behind a two-character mark: "* " for a stop marked reached and
    // two blanks otherwise.
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        QListWidget* list = dialog_->StopList();
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    CTravelRouteDlg* dialog_ = nullptr;
    std::string savedPath_;
};

using TravelRouteDlgTest = RouteDialogTestBase<>;

struct DragCase {
    std::string name;
    // Row indices into the stop list, as taken by takeItem and insertItem.
    int from;
    int to;
    std::vector<std::string> order;
};

class TravelRouteDragTest : public RouteDialogTestBase<testing::TestWithParam<DragCase>> {};

// A drag changes only the list; leaving the list applies it: line i holding stop j > i
// exchanges stops i and j.
TEST_P(TravelRouteDragTest, LeavingTheListAppliesTheDraggedOrder) {
    const DragCase& c = GetParam();
    WriteStops({"A", "B", "C", "D"});
    view_->OnRoute();
    ASSERT_TRUE(dialog_->IsWindowVisible());
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"  A", "  B", "  C", "  D"}));
    QListWidget* list = dialog_->StopList();
    // Moving the widget item only reorders the list. The file still holds its four records in the
    // old order until focus leaves.
    list->insertItem(c.to, list->takeItem(c.from));
    EXPECT_EQ(testing_support::ReadStopRecords("TOWN").size(), 4U);

    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(list, &leave);
    EXPECT_EQ(StopNamesOnDisk(), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    TravelRoute, TravelRouteDragTest,
    testing::Values(DragCase{"LastStopToSecondPlace", 3, 1, {"A", "D", "C", "B"}},
                    DragCase{"SecondStopToLastPlace", 1, 3, {"A", "C", "D", "B"}},
                    DragCase{"NoMove", 2, 2, {"A", "B", "C", "D"}}),
    testing_support::CaseName());

struct AutosortCase {
    std::string name;
    int choice;
    std::vector<std::string> order;
};

class TravelRouteAutosortTest : public RouteDialogTestBase<testing::TestWithParam<AutosortCase>> {};

// S at 100, P far east at 5000, Q at 300, E at 200: nearest neighbours from S give S E Q P;
// keeping E last orders P and Q by distance: S Q P E.
TEST_P(TravelRouteAutosortTest, OrdersByNearestNeighbour) {
    const AutosortCase& c = GetParam();
    testing_support::WriteRouteFiles("TOWN", {},
                                     {StopRecordFields{100, 10, 1, "S"},
                                      {5000, 10, 0, "P"},
                                      {300, 10, 0, "Q"},
                                      {200, 10, 0, "E"}});
    PopupSeam seam;
    // One queued answer: 0 sorts all stops, 1 keeps the last stop last, and -1 dismisses the menu,
    // which leaves the file order S P Q E untouched.
    seam.choices = {c.choice};
    view_->OnRoute();
    ASSERT_EQ(dialog_->PressButton(IDC_ROUTE_AUTOSORT), 1);
    // Exactly one menu is shown per press of Autosort.
    ASSERT_EQ(seam.menus.size(), 1U);
    EXPECT_EQ(seam.menus[0],
              (std::vector<std::string>{"Sort &All stops", "Preserve &last stop point"}));
    EXPECT_EQ(StopNamesOnDisk(), c.order);
}

INSTANTIATE_TEST_SUITE_P(TravelRoute, TravelRouteAutosortTest,
                         testing::Values(AutosortCase{"AllStops", 0, {"S", "E", "Q", "P"}},
                                         AutosortCase{"PreserveLastStop", 1, {"S", "Q", "P", "E"}},
                                         AutosortCase{"Dismissed", -1, {"S", "P", "Q", "E"}}),
                         testing_support::CaseName());

TEST_F(TravelRouteDlgTest, ClearAllEmptiesTheRoute) {
    WriteStops({"A", "B"});
    view_->OnRoute();
    // The count label is read before and after, so it is shown to follow the cleared list.
    EXPECT_EQ(dialog_->GetDlgItemText(IDC_ROUTE_TOTAL_STOPS), "Total Stops: 2");
    ASSERT_EQ(dialog_->PressButton(IDC_ROUTE_CLEAR_ALL), 1);
    EXPECT_EQ(dialog_->GetDlgItemText(IDC_ROUTE_TOTAL_STOPS), "Total Stops: 0");
    EXPECT_TRUE(ListLines().empty());
    EXPECT_TRUE(StopNamesOnDisk().empty());
}

TEST_F(TravelRouteDlgTest, EditedStopNameIsCutTo29Characters) {
    WriteStops({"A", "B"});
    PopupSeam seam;
    // Choice 0 is "Edit &Name". The queued dialog answer then types 40 characters into control
    // 1288 of the text input and presses OK.
    seam.choices = {0};
    const std::string forty(40, 'n');
    seam.AnswerDialog([&forty](platform::ModalDialog& input) {
        input.OpenHidden();
        input.SetControlText(1288, forty);
        input.PressButton(platform::IDOK);
        return input.EndCode();
    });
    view_->OnRoute();
    // The double-click acts on the current row, so the second stop "B" is the one renamed.
    dialog_->StopList()->setCurrentRow(1);
    dialog_->OnControlNotify(IDC_ROUTE_STOPS, platform::gui::LBN_DBLCLK);
    ASSERT_EQ(seam.menus.size(), 1U);
    EXPECT_EQ(seam.menus[0], (std::vector<std::string>{"Edit &Name", "&Delete Stop"}));
    // Both the list and the file keep only the first 29 of the 40 characters.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"  A", "  " + std::string(29, 'n')}));
    EXPECT_EQ(StopNamesOnDisk(), (std::vector<std::string>{"A", std::string(29, 'n')}));
}

TEST_F(TravelRouteDlgTest, DeleteStopRemovesTheSelectedStop) {
    WriteStops({"A", "B", "C"});
    PopupSeam seam;
    // Choice 1 of the stop menu is "&Delete Stop", applied here to row 1, "B".
    seam.choices = {1};
    view_->OnRoute();
    dialog_->StopList()->setCurrentRow(1);
    dialog_->OnControlNotify(IDC_ROUTE_STOPS, platform::gui::LBN_DBLCLK);
    EXPECT_EQ(dialog_->GetDlgItemText(IDC_ROUTE_TOTAL_STOPS), "Total Stops: 2");
    EXPECT_EQ(StopNamesOnDisk(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(TravelRouteDlgTest, SearchAreaRadioSetsTheHeaderByte) {
    WriteStops({"A"});
    view_->OnRoute();
    EXPECT_EQ(dialog_->IsDlgButtonChecked(IDC_ROUTE_AREA_NORMAL), 1);
    // The large area radio is set through its control text. Cancel then writes the route header,
    // whose byte 202 reads 1 afterwards.
    ASSERT_EQ(dialog_->SetControlText(IDC_ROUTE_AREA_LARGE, "1"), 1);
    dialog_->OnCancel();
    EXPECT_EQ(ByteReader(testing_support::ReadFileBytes("TOWN.RT1")).U8(202), 1);
}

// One street, FIRST ST, from the town's origin 3000 units east; two stops beside it.
TEST_F(TravelRouteDlgTest, CalculatePathFillsThePathFileAndMarksTheStopsReached) {
    // The street runs from x 0 to 3000 on y 0. HOME is at x 300 and WORK at x 2700, both 200 units
    // north of it.
    testing_support::WriteTown(
        "town", {{.type = 0, .x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0, .name = "FIRST ST"}});
    testing_support::WriteRouteFiles("TOWN", {},
                                     {testing_support::TownStop(300, 200, 1, "HOME"),
                                      testing_support::TownStop(2700, 200, 0, "WORK")});
    char name[256] = "town";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    // Cleared first so the test shows that Calculate is what sets it.
    g_Project.route.routeShown = 0;
    view_->OnRoute();
    // HOME starts marked reached and WORK does not. After Calculate both carry the mark.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"* HOME", "  WORK"}));
    ASSERT_EQ(dialog_->PressButton(IDC_ROUTE_CALCULATE), 1);
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"* HOME", "* WORK"}));
    EXPECT_EQ(g_Project.route.routeShown, 1);
    dialog_->OnCancel();
    const auto path = testing_support::ReadPathRecords("TOWN");
    // At least three path records, the first tied to stop 0 and the last to stop 1.
    ASSERT_GE(path.size(), 3U);
    EXPECT_EQ(path.front().stop, 0);
    EXPECT_EQ(path.back().stop, 1);
    g_MapSet.CloseMap(0);
}

// "Continue" stores the cost and fuel figures in the path header, takes the layout and form,
// and writes the report file; the dialog stays open until Cancel.
TEST_F(TravelRouteDlgTest, TravelReportContinueBuildsTheReportAndStoresTheFigures) {
    testing_support::WriteRouteFiles(
        "TOWN", {{1000000, 1000000, 3, 0, 0, "OAK AVE"}, {1000000, 1200000, 255, 0, 1, ""}},
        {StopRecordFields{1000000, 1000000, 1, "Depot"},
         StopRecordFields{1000000, 1200000, 1, "Shop"}});
    // OK builds the report but leaves the report dialog open, which IsEnded confirms. Cancel then
    // ends it.
    seam_.AnswerDialog([](platform::ModalDialog& report) {
        report.OpenHidden();
        EXPECT_EQ(report.DialogCaption(), "Travel Report");
        report.SetControlText(IDC_REPORT_COST, "0.5");
        report.SetControlText(IDC_REPORT_FUEL, "25");
        report.SetControlText(IDC_REPORT_SENTENCES, "1");
        report.SetControlText(IDC_REPORT_SPEED, "0");
        report.PressButton(platform::IDOK);
        EXPECT_EQ(report.IsEnded(), 0);
        report.PressButton(platform::IDCANCEL);
        return report.EndCode();
    });
    view_->OnRoute();
    ASSERT_EQ(dialog_->PressButton(IDC_ROUTE_REPORT), 1);
    EXPECT_EQ(g_TravelReport.columns, 0);
    EXPECT_EQ(g_TravelReport.speed, 0);
    // The one leg runs north because y rises from 1000000 to 1200000, and it prints as 1.000 mile.
    // Fuel at 25 gives 1 / 25 = 0.04 gallons, about 0.15 liters, and a cost of 0.5 gives $0.50.
    EXPECT_EQ(testing_support::ReadFileText(g_ReportFile.FileName()),
              "START: Depot\r\n"
              "Go north, 1.000 mile(s) on OAK AVE. Stop: Shop\r\n"
              "---  Travel Total:  ---\r\n"
              "Distance: 1.000  mile(s).\r\n"
              "Time:     0 hr(s), 2.00 min. ( = 0.033 hrs)\r\n"
              "Fuel Usage: 0.04 gallons = 0.15 liter(s).\r\n"
              "Cost:    $0.50\r\n"
              "--------------------------\r\n"
              " \r\n");
    dialog_->OnCancel();
    const ByteReader header(testing_support::ReadFileBytes("TOWN.RT1"));
    // The fuel figure is stored at byte 178 and the cost at byte 186 of the route header, both as
    // doubles.
    EXPECT_EQ(header.F64(178), 25.0);
    EXPECT_EQ(header.F64(186), 0.5);
    // Puts back the layout and speed this dialog set to 0, so later tests do not inherit them.
    g_TravelReport.columns = 1;
    g_TravelReport.speed = 1;
}

// Stops added by a search show in the open dialog; a hidden dialog is left alone.
TEST_F(TravelRouteDlgTest, SearchHookRefreshesTheOpenDialog) {
    WriteStops({"A"});
    // Before OnRoute the dialog is hidden, so the hook leaves its list empty.
    RefreshTravelRouteStops();
    EXPECT_TRUE(ListLines().empty());
    view_->OnRoute();
    // Closing the route files lets the stops be rewritten under the open dialog. The hook then
    // rereads them and updates both the list and the count.
    dialog_->Route().Close();
    WriteStops({"A", "B", "C"});
    RefreshTravelRouteStops();
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"  A", "  B", "  C"}));
    EXPECT_EQ(dialog_->GetDlgItemText(IDC_ROUTE_TOTAL_STOPS), "Total Stops: 3");
}

}  // namespace
