// The route overlay of the map view: the project's travel route drawn into the off-screen
// picture, its path (.RT1) as a line in the route style and its stops (.RT2) as labelled
// symbols, the symbols only while automatic labels are switched on.
#include <cmath>
#include <string>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "draw/drawing_state.h"
#include "draw/label_layer.h"
#include "draw/line_drawing.h"
#include "labels/label_record.h"
#include "mapdata/bfile.h"
#include "mapdata/fixed_text.h"
#include "mapdata/tools.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "route/travel_route.h"
#include "styles/colour_table.h"

void CVexmoorView::DrawRoute(CDC& target) {
    RunPassHook(DrawPass::Route, nullptr, target);
    const RouteStyleRecord& style = g_Project.route;
    if (style.routeShown == 0) return;
    // A route exists once the project names its path file and the file is there. Only then is
    // it opened: a redraw creates no route files and, without a project, shows no box.
    const std::string routeFile = fixed_text::Get(g_Project.routeFile, sizeof g_Project.routeFile);
    if (routeFile.empty() || !Bfile::Exists(routeFile)) return;
    const std::string project =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    if (project.empty()) return;
    TravelRoute route;
    if (route.OpenProjectRoute(project, g_Project) != 1) return;

    const MapRect w = transform_.GetWindow();
    if (style.line.on == 1) {
        int width = style.line.penWidth;
        if (g_Printing == 1) {
            width = static_cast<int>(std::trunc(width * transform_.SizeFactor()));
        }
        const int32_t steps = route.Path().Count() - 1;
        for (int32_t k = 0; k < steps; ++k) {
            PathStep step;
            if (route.GetPathStep(k, step) != 1) continue;
            int32_t x1 = step.x1, y1 = step.y1, x2 = step.x2, y2 = step.y2;
            if (Tools::ClipSegment(w.x1, w.y1, w.x2, w.y2, x1, y1, x2, y2) == 0) continue;
            const ScreenPoint a = transform_.WorldToScreenFixed(x1, y1);
            const ScreenPoint b = transform_.WorldToScreenFixed(x2, y2);
            DrawStyledLine(target, style.line, a.x, a.y, b.x, b.y, style.line.colorA,
                           style.line.colorB, width);
        }
    }

    if (g_Project.labelSwitches.autoLabelsOn != 0 && style.stopsShown == 1) {
        LabelLayer layer(target, MakeLabelLayerInput(), LabelPassProgress{});
        const int32_t stops = route.Stops().Count();
        for (int32_t i = 0; i < stops && i <= INT16_MAX; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            uint8_t reached = 0;
            char name[sizeof(RouteStopRecord::name)] = {};
            if (route.Stops().GetStop(static_cast<int16_t>(i), x, y, reached, name) != 1) continue;
            LabelRecord label;
            label.Init(g_ColorTable, AlwaysShowRange());
            label.token = style.stopSymbol;
            label.text = style.stopText;
            label.text.x = x;
            label.text.y = y;
            label.token.x = x;
            label.token.y = y;
            label.SetText(fixed_text::Get(name, sizeof name));
            layer.DrawLabel(label);
        }
    }
    route.Close();
}
