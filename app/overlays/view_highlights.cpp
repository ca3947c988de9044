// The highlight overlay of the map view: the search results of the highlight list drawn on the
// screen over the picture, never into it, so that a new search needs no redraw of the map.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "draw/drawing_state.h"
#include "draw/label_layer.h"
#include "draw/line_drawing.h"
#include "draw/symbols/token_table.h"
#include "labels/label_record.h"
#include "mapdata/address_block_record.h"
#include "mapdata/line_record.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "mapdata/zip4_record.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "search/highlight_list.h"
#include "styles/colour_table.h"

namespace {

// Map units of 2,147,483,600: farther than any two map points lie apart.
constexpr double kNoDistance = 2147483600.0;

}  // namespace

// Draws every highlight item over the screen device, then the list name beside the nearest result.
// The pass hook runs before the show switch and the list are checked, so it runs even with
// highlights off. A failed item read ends the loop early.
void CVexmoorView::DrawHighlights(CDC* screen) {
    if (!screen) return;
    RunPassHook(DrawPass::Highlights, screen, *screen);
    if (g_ShowHighlights == 0 || !g_HighlightList.IsUsable()) return;
    const int32_t count = g_HighlightList.Count();
    for (int32_t i = 0; i < count; ++i) {
        HighlightItem item;
        if (g_HighlightList.ReadItem(i, item) != 1) break;
        DrawHighlightItem(*screen, item);
    }
    DrawHighlightNameLabel(*screen);
}

// Chooses the drawing by item kind: a segment is clipped to the window and drawn in the highlight
// line style, a point goes through DrawHighlightPoint, and a street gets its address numbers. Any
// other kind draws nothing.
void CVexmoorView::DrawHighlightItem(CDC& dc, const HighlightItem& item) {
    if (item.kind == HighlightItem::KIND_SEGMENT) {
        const MapRect w = transform_.GetWindow();
        int32_t x1 = item.x1, y1 = item.y1, x2 = item.x2, y2 = item.y2;
        if (Tools::ClipSegment(w.x1, w.y1, w.x2, w.y2, x1, y1, x2, y2) == 0) return;
        const ScreenPoint a = transform_.WorldToScreenFixed(x1, y1);
        const ScreenPoint b = transform_.WorldToScreenFixed(x2, y2);
        const LineStyleRecord& style = g_Project.highlight.line;
        int width = style.penWidth;
        // Only when printing is the pen width scaled and truncated: width 3 with a size factor of
        // 2.5 gives 7.
        if (g_Printing == 1) width = static_cast<int>(std::trunc(width * transform_.SizeFactor()));
        DrawStyledLine(dc, style, a.x, a.y, b.x, b.y, style.colorA, style.colorB, width);
    } else if (item.kind == HighlightItem::KIND_POINT) {
        DrawHighlightPoint(dc, item.x1, item.y1, item.Name(), false);
    } else if (item.kind == HighlightItem::KIND_STREET) {
        DrawAddressNumbers(dc, item.record, static_cast<int16_t>(item.slot));
    }
}

// Writes the four range-end numbers of a street's address block beside its line, turned with the
// street. Nothing is drawn when the slot's map cannot be selected, the record is out of range or
// unreadable, the line has no address block, or the block cannot be read.
void CVexmoorView::DrawAddressNumbers(CDC& dc, int32_t record, int16_t slot) {
    const int32_t offset =
        Tools::Trunc<int32_t>(g_Settings.units.SmallToMap(g_Settings.addressOffset));
    if (g_MapSet.SelectMap(slot) != 1) return;
    if (record < 0 || record >= g_MapSet.Mp1().Count()) return;
    LineRecord line;
    if (g_MapSet.Mp1().Read(record, line) != 1 || line.addressBlock < 0) return;
    AddressBlockRecord block;
    Zip4Record zip4;
    if (g_MapSet.ReadAddressBlock(line.addressBlock, block, zip4) != 1) return;

    // Turned across the street and read from below: the direction from the higher end to the
    // lower one, less a quarter turn, kept within -90 .. 90 degrees.
    double angle = line.y1 <= line.y2
                       ? ViewTransform::SegmentAngle(line.x2, line.y2, line.x1, line.y1, 0)
                       : ViewTransform::SegmentAngle(line.x1, line.y1, line.x2, line.y2, 0);
    // For example, 30 gives -60 and 0 gives -90, which the loop keeps; -10 gives -100, which is
    // raised to 80.
    angle -= 90.0;
    while (angle < -90.0) angle += 180.0;

    // Left numbers stand -offset from the line (left of end 1 -> end 2), right ones +offset;
    // each text is aligned away from the street.
    const uint8_t leftAlign = line.y1 < line.y2 ? 2 : 0;
    // Equal y values give the left numbers 0 and the right ones 2.
    const uint8_t rightAlign = leftAlign == 2 ? 0 : 2;
    const struct {
        int32_t number;
        int32_t side;
        uint8_t hAlign;
    } ends[4] = {{block.leftFrom, -1, leftAlign},
                 {block.leftTo, -1, leftAlign},
                 {block.rightFrom, 1, rightAlign},
                 {block.rightTo, 1, rightAlign}};

    LabelLayer layer(dc, MakeLabelLayerInput(), LabelPassProgress{});
    for (const auto& end : ends) {
        int32_t x = 0;
        int32_t y = 0;
        // An end whose number finds no point on the line is skipped; the other ends are still
        // drawn.
        if (MapSet::PointForNumber(end.number, x, y, line, block) == 0) continue;
        int32_t ox = 0;
        int32_t oy = 0;
        AddressBlockRecord::OffsetFromLine(static_cast<double>(offset) * end.side, x, y, line.x1,
                                           line.y1, line.x2, line.y2, ox, oy);
        LabelRecord label;
        label.Init(g_ColorTable, AlwaysShowRange());
        // No symbol is drawn, only the number.
        label.token.on = 0;
        label.text = g_Project.highlight.pointText;
        char text[16];
        // The long cast matches %ld; 16 bytes hold the longest value, -2147483648, with its
        // terminator.
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(end.number));
        label.SetText(text);
        label.text.x = ox;
        label.text.y = oy;
        label.text.angle = static_cast<float>(angle);
        label.text.hAlign = end.hAlign;
        layer.DrawLabel(label);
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
    // The single-point symbol is used while the list has fewer than two points, the multi-point
    // one otherwise.
    label.token = points < 2 ? styles.pointSymbol : styles.multiSymbol;
    label.text = styles.pointText;
    // The list name is drawn beside the nearest result whatever the number of points; the
    // names of several points are left out (they would cover one another).
    label.SetText(points > 1 && !keepName ? std::string_view("") : name);
    label.text.y = y;
    label.token.y = y;
    label.text.showRange = AlwaysShowRange();

    // d is the symbol size in map units. With d = 10 and f = 1, a point at x = 500 left of centre
    // gets its symbol at 510 and its text at 525.
    const double d = static_cast<double>(label.token.size) * transform_.PixelSize().ux;
    const double f = transform_.SizeFactor();
    // Points left of the window centre, and every point of a list with several, get a mirrored
    // symbol and text at larger x; the others get both at smaller x.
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

// Takes the window centre's distance to each item: to a point (x2 and y2 both 0) directly, to a
// segment by projection, which also gives the nearest position on it. The strict < keeps the first
// of equal distances. A false result leaves x and y unchanged, as happens with an empty list or a
// failed first read.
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
        if (item.x2 == 0 && item.y2 == 0) {
            distance = Tools::Distance(c.x, c.y, px, py);
        } else {
            distance =
                Tools::ProjectOnSegment(c.x, c.y, item.x1, item.y1, item.x2, item.y2, px, py);
        }
        if (distance < best) {
            best = distance;
            x = px;
            y = py;
            found = true;
        }
    }
    return found;
}

// Shows the list name beside the highlight nearest the window centre, only when the name is set
// and that position lies in the window; keepName stops DrawHighlightPoint from blanking it for
// multi-point lists.
void CVexmoorView::DrawHighlightNameLabel(CDC& dc) {
    const std::string& name = g_HighlightList.ListName();
    if (name.empty()) return;
    int32_t x = 0;
    int32_t y = 0;
    if (!FindNearestHighlight(x, y)) return;
    const MapRect w = transform_.GetWindow();
    if (Tools::PointInRect(x, y, w.x1, w.y1, w.x2, w.y2) == 0) return;
    DrawHighlightPoint(dc, x, y, name, true);
}
