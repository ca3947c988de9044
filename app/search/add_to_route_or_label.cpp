/*
 * Passes a named map position to one of two places: a new stop of the project's travel route, or a
 * user label. The route is opened only for the one stop and closed again. Then the Travel Route
 * dialog's list is refreshed and the views are redrawn.
 */
#include "app/search/add_to_route_or_label.h"

#include "app/vexmoor_doc.h"
#include "labels/label_record.h"
#include "mapdata/fixed_text.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "route/travel_route.h"
#include "search/travel_route_refresh.h"

namespace {

void AddRouteStop(int32_t x, int32_t y, const std::string& name) {
    TravelRoute route;
    const std::string project =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    // If the project route cannot be opened, nothing is added and nothing is redrawn.
    if (!route.OpenProjectRoute(project, g_Project)) return;
    // AddStop marks the first stop of an empty route reached and refuses a 0 coordinate.
    route.AddStop(name, MapPoint{x, y});
    // The files are closed before the refresh, so the Travel Route dialog can open them itself.
    route.Close();
    RefreshTravelRouteStops();
    CVexmoorDoc::PostRefresh(1);
}

}  // namespace

void AddToRouteOrLabel(int16_t mode, int32_t x, int32_t y, const std::string& name) {
    switch (mode) {
        case kAddRouteStop:
            AddRouteStop(x, y, name);
            break;
        case kAddLabel:
            // The label is placed through the user label file; this path triggers no route
            // refresh.
            g_UserLabelFile.AddLabelAt(x, y, name);
            break;
        default:
            break;
    }
}
