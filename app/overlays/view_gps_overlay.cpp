// The GPS overlay of the map view: the points of the GPS map (slot 11, filled from the input
// file) drawn into the off-screen picture with their point types' symbols and names; in track
// mode a line joins them in record order and only the newest point is labelled.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/view/vexmoor_view.h"
#include "draw/label_layer.h"
#include "draw/line_drawing.h"
#include "draw/scale_visibility.h"
#include "mapdata/map_set.h"
#include "mapdata/point_record.h"
#include "mapdata/tools.h"
#include "project/project_record.h"

namespace {

// The display mode of the remote interface that joins the points with the track line.
constexpr int32_t kTrackMode = 1;

}  // namespace

void CVexmoorView::DrawGpsPositions(CDC& target) {
    RunPassHook(DrawPass::GpsPositions, nullptr, target);
    if (g_Project.remoteOn == 0) return;
    const MapRect w = transform_.GetWindow();
    const LabelLayerInput input = MakeLabelLayerInput();
    const ScaleVisibility visibility(
        input.styles, static_cast<int32_t>(std::min<int64_t>(int64_t{w.x2} - w.x1, INT32_MAX)));
    if (g_MapSet.SelectMap(MapSet::GPS_SLOT) != 1 || g_MapSet.Mp4().Count() <= 0) return;

    const RemoteInterface& remote = g_Project.remote;
    const bool track = remote.DisplayMode == kTrackMode;
    const LineStyleRecord& trackStyle = remote.TailStyle;
    LabelLayer layer(target, input, LabelPassProgress{});

    // Labels the point when it lies in the window and its display type finds a point type
    // shown at this width.
    const auto label = [&](const PointRecord& point, int32_t number) {
        if (transform_.Contains(point.x, point.y) == 0) return;
        int16_t type = 0;
        if (LookupPointStyle(input.styles, type, point.GetTypeCode()) != 1) return;
        if (visibility.IsShown(ScaleVisibility::kPointType, type, 0) != 1) return;
        layer.PlacePointLabel(type, point, number, MapSet::GPS_SLOT, 0);
    };

    std::optional<PointRecord> previous;
    std::optional<PointRecord> last;
    int32_t lastNumber = -1;
    int32_t i = -1;
    PointRecord point;
    while (g_MapSet.NextPoint(i, point) == 1) {
        // A lost position (0, 0) is no point: the track joins its neighbours.
        if (point.IsDeleted() || (point.x == 0 && point.y == 0)) continue;
        if (track && previous) {
            int32_t x1 = previous->x, y1 = previous->y, x2 = point.x, y2 = point.y;
            if (Tools::ClipSegment(w.x1, w.y1, w.x2, w.y2, x1, y1, x2, y2) != 0) {
                const ScreenPoint a = transform_.WorldToScreenFixed(x1, y1);
                const ScreenPoint b = transform_.WorldToScreenFixed(x2, y2);
                DrawStyledLine(target, trackStyle, a.x, a.y, b.x, b.y, trackStyle.colorA,
                               trackStyle.colorB, trackStyle.penWidth);
            }
        }
        previous = point;
        if (track) {
            last = point;
            lastNumber = i;
        } else {
            label(point, i);
        }
    }
    // In track mode only the newest position gets its symbol and name, over the track.
    if (track && last) label(*last, lastNumber);
}
