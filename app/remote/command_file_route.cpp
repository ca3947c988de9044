// The highlight, route and travel report commands of a command file (words 12 to 22 of
// CommandFile::kWords). Each opens the project's route files for itself and closes them before
// it returns, so it sees the route of the project now loaded and its changes reach the files.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/remote/command_file.h"
#include "app/route/travel_report_dlg.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "platform/format_text.h"
#include "platform/gui/wait_cursor.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "route/autoroute.h"
#include "route/travel_route.h"
#include "search/highlight_list.h"
#include "search/travel_route_refresh.h"
#include "texts/user_texts.h"

using command_file::Reply;

namespace {

// The route files of the current project; false (with the engine's message logged) when there
// is none or they cannot be opened.
bool OpenRoute(TravelRoute& route) {
    // The project path is a fixed-size settings field, read up to its size so an unterminated
    // field still gives a bounded string; it names the project whose route files are opened.
    const std::string project =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    // Only a result of 1 counts as opened; on any other result the callers return before Close,
    // since nothing was opened.
    return route.OpenProjectRoute(project, g_Project) == 1;
}

// One point line of "@HIGHLIGHT_POINTS" and "@ADD_TO_ROUTE": x, y, then the name.
struct PointLine {
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
};

// The next point line; false at the end of the file or at a line "@END" (case ignored).
bool ReadPointLine(FILE* stream, PointLine& point) {
    char line[command_file::kLineBuffer];
    // A result of 0 means the stream has ended, so a point list without a closing "@END" line
    // still stops cleanly at the end of the file.
    if (CommandFile::ReadArgumentLine(line, stream) == 0) return false;
    if (platform::EqualsNoCase(line, texts::kCommandEnd)) return false;
    point.x = command_file::NumberWord(line, 1);
    point.y = command_file::NumberWord(line, 2);
    point.name = command_file::WordOf(line, 3, true);
    return true;
}

}  // namespace

// Without an active map view the command returns before reading any point line, and the highlight
// list is left as it was.
int32_t CommandFile::OnHighlightPoints(const char*, FILE* stream) {
    CVexmoorView* view = GetActiveMapView();
    if (view == nullptr) return 1;
    // The old points and found text are cleared first, so the list afterwards holds only this
    // command's points.
    g_HighlightList.Clear();
    g_HighlightList.SetFoundText("");
    PointLine point;
    std::string lastName;
    while (ReadPointLine(stream, point)) {
        g_HighlightList.AddPoint(point.x, point.y, point.name, -1, 0);
        // The last name is kept because a single highlighted point is shown by its name once the
        // loop ends.
        lastName = point.name;
    }
    CVexmoorDoc::PostRefresh(0);
    // Only exactly one point moves the view to it: a list of three points is just highlighted, and
    // an empty list shows nothing.
    if (g_HighlightList.CountPoints() == 1) view->ShowSearchResult("", lastName);
    return 1;
}

// Each point line becomes a stop, in file order, until "@END" or the end of the stream; the result
// is 0 only when the route cannot be opened.
int32_t CommandFile::OnAddToRoute(const char*, FILE* stream) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    PointLine point;
    // AddStop marks the first stop of an empty route reached and refuses a 0 coordinate.
    while (ReadPointLine(stream, point)) route.AddStop(point.name, MapPoint{point.x, point.y});
    // The route is closed before the stop list is refreshed and a redraw is posted.
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
    return 1;
}

// The report is built from this command's own route rather than from the route the report dialog
// holds.
int32_t CommandFile::OnGetTravelReport(const char* line, FILE*) {
    TravelRoute route;
    if (OpenRoute(route)) {
        // The report file is emptied first, so the text that Build writes is the only content of
        // the file.
        g_ReportFile.Reset();
        TravelRoute* shown = g_TravelReport.route;
        g_TravelReport.route = &route;
        g_TravelReport.Build();
        // The dialog's route pointer is restored before the local route closes and goes out of
        // scope, so g_TravelReport never keeps a pointer to it.
        g_TravelReport.route = shown;
        route.Close();
        // The report file is displayed only when word 2 reads as a true flag; in every case the
        // report has been written.
        if (command_file::FlagWord(line, 2)) g_ReportFile.Show();
    }
    // The report's own end, before the loop's.
    Reply(texts::kCommandEnd);
    return 1;
}

// One reply line holds the report switches followed by the cost per mile and miles per gallon from
// the route header; nothing is replied when the route cannot be opened.
int32_t CommandFile::OnGetTravelReportOptions(const char*, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 1;
    const RoutePathHeader& header = route.Settings();
    const TravelReport& report = g_TravelReport;
    // The order of the arguments has to match the conversions in kCommandReportOptionsFormat.
    Reply(platform::FormatText(texts::kCommandReportOptionsFormat, report.turn, report.street,
                               report.direction, report.distance, report.speed, report.stopName,
                               report.subtotals, report.offRoad, report.detailed, report.columns,
                               header.costPerMile, header.milesPerGallon));
    route.Close();
    return 1;
}

// One argument line of at least seven words is expected. For example, "110100 1 0 0 1 0.35 24.5"
// turns on turn, street and distance, turns on subtotals and columns, and sets the two costs to
// 0.35 and 24.5.
int32_t CommandFile::OnPutTravelReportOptions(const char*, FILE* stream) {
    char line[command_file::kLineBuffer];
    if (ReadArgumentLine(line, stream) == 0) return 1;
    if (command_file::WordCount(line) < 7) {
        Reply(texts::kCommandDataMissing);
        return 1;
    }
    const std::string switches = command_file::WordOf(line, 1);
    // A switch word shorter than six characters is rejected; any characters after the sixth are
    // ignored.
    if (switches.size() < 6) {
        Reply(texts::kCommandDataFormat);
        return 1;
    }
    TravelReport& report = g_TravelReport;
    uint8_t* const items[] = {&report.turn,     &report.street, &report.direction,
                              &report.distance, &report.speed,  &report.stopName};
    // Any character other than '1' in a position, such as '0' or 'x', turns that switch off.
    for (size_t i = 0; i < std::size(items); ++i) *items[i] = switches[i] == '1' ? 1 : 0;
    report.subtotals = command_file::FlagWord(line, 2) ? 1 : 0;
    report.offRoad = command_file::FlagWord(line, 3) ? 1 : 0;
    report.detailed = command_file::FlagWord(line, 4) ? 1 : 0;
    report.columns = command_file::FlagWord(line, 5) ? 1 : 0;
    // The switches are already stored in g_TravelReport at this point, so they stay changed even
    // when the route cannot be opened for the two costs.
    TravelRoute route;
    if (!OpenRoute(route)) return 1;
    RoutePathHeader& header = route.Settings();
    // strtod gives 0 for a word that is not a number, so such a word sets the cost to 0.
    header.costPerMile = std::strtod(command_file::WordOf(line, 6).c_str(), nullptr);
    header.milesPerGallon = std::strtod(command_file::WordOf(line, 7).c_str(), nullptr);
    // The header edits are flagged on the path before the route is closed.
    route.Path().MarkHeaderDirty();
    route.Close();
    return 1;
}

// Autoroute calculates every leg of the route; afterwards the project marks the route as shown,
// and the stops and map are refreshed.
int32_t CommandFile::OnRouteCalculate(const char*, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    {
        platform::gui::CWaitCursor wait;
        // The routing graph is large: it lives on the heap for the one calculation.
        auto autoroute = std::make_unique<Autoroute>();
        autoroute->Init(route, g_MapSet);
        autoroute->CalculateAllLegs();
    }
    g_Project.route.routeShown = 1;
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
    return 1;
}

// When word 2 is empty or starts with '1', all stops are sorted with mode 1. Any other word, such
// as "0", uses mode 2, which replies that the last stop is kept.
int32_t CommandFile::OnRouteAutosort(const char* line, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    const std::string flag = command_file::WordOf(line, 2);
    if (flag.empty()) {
        Reply(texts::kCommandAutosortAllDefault);
        route.AutosortStops(1);
    } else if (flag.starts_with('1')) {
        Reply(texts::kCommandAutosortAll);
        route.AutosortStops(1);
    } else {
        Reply(texts::kCommandAutosortKeepLast);
        route.AutosortStops(2);
    }
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
    return 1;
}

// Word 2 read as a flag stores 1 or 0 in the header; unlike the other route commands, this one
// posts no map redraw.
int32_t CommandFile::OnSetRouteSearchArea(const char* line, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    const bool large = command_file::FlagWord(line, 2);
    route.Settings().searchArea = large ? 1 : 0;
    Reply(large ? texts::kCommandSearchLarge : texts::kCommandSearchNormal);
    route.Path().MarkHeaderDirty();
    route.Close();
    // The dialog's radio buttons show the setting again.
    RefreshTravelRouteStops();
    return 1;
}

// Both the path and the stop list are emptied, while ClearRoutePath below keeps the stops.
int32_t CommandFile::OnRouteClearAll(const char*, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    route.Path().Clear();
    route.Stops().Clear();
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
    return 1;
}

int32_t CommandFile::OnRouteClearPath(const char*, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    // Clearing from index 0 removes the whole calculated path and leaves the stops in place.
    route.ClearPathFrom(0);
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
    return 1;
}

// The reply is a title line, then one line per stop with its name, x, y and '1' or '0' for
// reached, then "@END".
int32_t CommandFile::OnGetRouteList(const char*, FILE*) {
    TravelRoute route;
    if (!OpenRoute(route)) return 0;
    Reply(texts::kCommandRouteListTitle);
    RouteStopFile& stops = route.Stops();
    const int32_t count = stops.Count();
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = 0;
        int32_t y = 0;
        uint8_t reached = 0;
        // The buffer is one character longer than the name field and starts zeroed, so a name that
        // fills the whole field is still terminated.
        char name[RouteStopRecord::kNameLength + 1] = {};
        // A failed read ends the list early, but the end line is still replied after it.
        if (!stops.GetStop(static_cast<int16_t>(i), x, y, reached, name)) break;
        Reply(platform::FormatText(texts::kCommandRouteStopFormat, name, static_cast<long>(x),
                                   static_cast<long>(y), reached != 0 ? '1' : '0'));
    }
    Reply(texts::kCommandEnd);
    route.Close();
    return 1;
}
