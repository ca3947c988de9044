// The highlight overlay of the map view: the search results of the highlight list drawn on the
// screen over the picture, never into it, so that a new search needs no redraw of the map.
#include <cmath>
#include <string>

#include "app/app_state.h"
#include "app/project/project_record.h"
#include "app/vexmoor_view.h"
#include "draw/drawing_state.h"
#include "draw/label_layer.h"
#include "draw/labels/label_record.h"
#include "draw/line_drawing.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "search/highlight_list.h"

namespace {

// Map units of 2,147,483,600: farther than any two map points lie apart.
constexpr double kNoDistance = 2147483600.0;

}  // namespace

// Each highlight item is read and drawn in list order, then the list name is drawn beside the
// result nearest the view centre.
void CVexmoorView::DrawHighlights(CDC* screen) {
    if (!screen) return;
    // The pass hook runs before the checks below, so it is called even when highlights are hidden
    // or the list is unusable.
    RunPassHook(DrawPass::Highlights, screen, *screen);
    if (g_ShowHighlights == 0 || !g_HighlightList.IsUsable()) return;
    const int32_t count = g_HighlightList.Count();
    for (int32_t i = 0; i < count; ++i) {
        HighlightItem item;
        // A failed read ends the loop instead of skipping the item, so none of the later items are
        // drawn.
        if (g_HighlightList.ReadItem(i, item) != 1) break;
        DrawHighlightItem(*screen, item);
    }
    DrawHighlightNameLabel(*screen);
}

void CVexmoorView::DrawHighlightItem(CDC& dc, const HighlightItem& item) {
    if (item.kind == HighlightItem::KIND_SEGMENT) {
        const MapRect w = transform_.GetWindow();
        int32_t x1 = item.x1, y1 = item.y1, x2 = item.x2, y2 = item.y2;
        // ClipSegment cuts the copies to the window in place; 0 means no part of the segment lies
        // inside it.
        if (Tools::ClipSegment(w.x1, w.y1, w.x2, w.y2, x1, y1, x2, y2) == 0) return;
        const ScreenPoint a = transform_.WorldToScreenFixed(x1, y1);
        const ScreenPoint b = transform_.WorldToScreenFixed(x2, y2);
        const LineStyleRecord& style = g_Project.highlight.line;
        int width = style.penWidth;
        // On a printout the pen width follows the transform's size factor, truncated: width 3 at a
        // factor of 2.5 gives 7.
        if (g_Printing == 1) width = static_cast<int>(std::trunc(width * transform_.SizeFactor()));
        DrawStyledLine(dc, style, a.x, a.y, b.x, b.y, style.colorA, style.colorB, width);
    } else if (item.kind == HighlightItem::KIND_POINT) {
        DrawHighlightPoint(dc, item.x1, item.y1, item.Name(), false);
    }
}

void CVexmoorView::DrawHighlightPoint(CDC& dc, int32_t x, int32_t y, std::string_view name,
                                      bool keepName) {
    const MapRect w = transform_.GetWindow();
    if (Tools::PointInRect(x, y, w.x1, w.y1, w.x2, w.y2) == 0) return;
    const int32_t points = g_HighlightList.CountPoints();
    const double centreX = transform_.GetCenterF().x;
    const HighlightStyleRecord& styles = g_Project.highlight;

    LabelRecord label;
    label.Init(g_ColorTable, AlwaysShowRange());
    // The point symbol is used for zero or one point, the multi symbol for two or more.
    label.token = points < 2 ? styles.pointSymbol : styles.multiSymbol;
    label.text = styles.pointText;
    // The list name is drawn beside the nearest result whatever the number of points; the
    // names of several points are left out (they would cover one another).
    label.SetText(points > 1 && !keepName ? std::string_view("") : name);
    label.text.y = y;
    label.token.y = y;
    label.text.showRange = AlwaysShowRange();

    // d is the symbol's size in map units (its size times the width of one pixel); d * f spaces
    // the symbol from the point and 1.5 * d * f spaces the text from the symbol.
    const double d = static_cast<double>(label.token.size) * transform_.PixelSize().ux;
    const double f = transform_.SizeFactor();
    // With d * f = 100 and x = 1000 left of the centre, the token sits at 1100 and the text at
    // 1250; right of the centre they sit at 900 and 750.
    if (x < centreX || points > 1) {
        label.text.hAlign = 0;
        label.token.mirror = 1;
        label.token.x = Tools::Trunc<int32_t>(x + d * f);
        label.text.x = Tools::Trunc<int32_t>(label.token.x + 1.5 * d * f);
    } else {
        label.text.hAlign = 2;
        label.token.mirror = 0;
        label.token.x = Tools::Trunc<int32_t>(x - d * f);
        label.text.x = Tools::Trunc<int32_t>(label.token.x - 1.5 * d * f);
    }

    LabelLayer layer(dc, MakeLabelLayerInput(), LabelPassProgress{});
    layer.DrawLabel(label);
}

// Gives the map point of the result nearest the view centre in x and y, or false with x and y
// untouched when the list yields no item.
bool CVexmoorView::FindNearestHighlight(int32_t& x, int32_t& y) {
    const MapPoint c = transform_.GetCenter();
    double best = kNoDistance;
    bool found = false;
    const int32_t count = g_HighlightList.Count();
    for (int32_t i = 0; i < count; ++i) {
        HighlightItem item;
        if (g_HighlightList.ReadItem(i, item) != 1) break;
        int32_t px = item.x1;
        int32_t py = item.y1;
        double distance = 0.0;
        // An item whose second end is (0, 0) counts as a point; any other item is measured to its
        // nearest point on the segment, which ProjectOnSegment writes into px and py.
        if (item.x2 == 0 && item.y2 == 0) {
            distance = Tools::Distance(c.x, c.y, px, py);
        } else {
            distance =
                Tools::ProjectOnSegment(c.x, c.y, item.x1, item.y1, item.x2, item.y2, px, py);
        }
        // Strictly less: of equal distances the earlier item wins, and a distance of kNoDistance
        // or more is never taken.
        if (distance < best) {
            best = distance;
            x = px;
            y = py;
            found = true;
        }
    }
    return found;
}

void CVexmoorView::DrawHighlightNameLabel(CDC& dc) {
    const std::string& name = g_HighlightList.ListName();
    if (name.empty()) return;
    int32_t x = 0;
    int32_t y = 0;
    if (!FindNearestHighlight(x, y)) return;
    const MapRect w = transform_.GetWindow();
    if (Tools::PointInRect(x, y, w.x1, w.y1, w.x2, w.y2) == 0) return;
    // keepName is true, so the list name is shown even when several points are highlighted.
    DrawHighlightPoint(dc, x, y, name, true);
}
