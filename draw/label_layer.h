// The label layer of the map view: user labels (.PJ3), then either the automatic labels made
// again for the current window (written to .PJ2 as they are drawn) or those kept in .PJ2 from
// the last time. Automatic labels are the highway signs, the street names along their longest
// visible segment and the point names at their points; an automatic label is never placed where
// a user label for the same map name is on the screen. In label editing the layer also marks
// where every visible label's symbol and text stand.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "draw/scale_visibility.h"
#include "draw/view_transform.h"
#include "labels/label_record.h"
#include "mapdata/line_record.h"
#include "mapdata/point_record.h"
#include "platform/paint/dc.h"

class MapSet;
class TokenTable;

// What the layer draws with and where its labels are kept.
struct LabelLayerInput {
    const ViewTransform* transform = nullptr;
    MapSet* set = nullptr;
    TokenTable* tokens = nullptr;
    LabelStyleTables styles;
    LabelFile* userLabels = nullptr;
    LabelFile* autoLabels = nullptr;
    uint8_t autoLabelsOn = 1;  // the project's automatic-labels switch
    // The defaults of a fresh label (the colour table and the "always" show range, map units).
    const ColorTable* colors = nullptr;
    int32_t alwaysRange = 0;
};

// Calls made while the passes walk their records.
struct LabelPassProgress {
    // Before each record of a pass (the progress copy of the picture).
    std::function<void()> tick;
    // Polled by the loops: true ends the loop (Esc); what was placed so far stays.
    std::function<bool()> abort;
};

// The map names (name index, slot) labelled during one automatic-label pass, so that a street is
// labelled once per window whatever the number of its segments.
using PlacedNameSet = std::set<std::pair<int32_t, int16_t>>;

// 1 when point type `type`'s label text or its symbol is switched on; 0 for a type outside the
// table.
int16_t IsPointTypeLabelled(const LabelStyleTables& styles, int16_t type);
// The point type whose name matches a point's display type text: the first labelled type with
// a name that the display type, taken as a name pattern, matches whole; else the first labelled
// type whose name holds '?', '*' or '&' and, taken as a pattern, matches the display type, or
// is "*.*". 1 with `type` set; none gives type 0 and 0. An empty display type is labelled only
// through a labelled type named "*.*" (0 and `type` unchanged without one).
int16_t LookupPointStyle(const LabelStyleTables& styles, int16_t& type,
                         std::string_view displayType);

class LabelLayer {
  public:
    LabelLayer(platform::paint::CDC& dc, const LabelLayerInput& input,
               const LabelPassProgress& progress);

    // Draws the user labels in the window, then (keep 0 and automatic labels on) makes the
    // automatic labels again, or draws those of .PJ2.
    void DrawLabels(uint16_t keep, int32_t reserved);
    // Empties .PJ2 and fills it with the automatic labels of the window, drawing each.
    void MakeAutoLabels(int32_t reserved);
    // The sign pass: each street of a sign-carrying type whose name begins with a sign prefix
    // gets one sign, on its longest visible segment. With `reserved` 1 a sign takes part when
    // its symbol is on, whatever the window's width.
    void MakeHighwaySigns(int32_t reserved, PlacedNameSet& placed);

    // Street names: each named street of a shown type whose label would be legible gets its
    // first name once, at the middle of its longest visible segment, turned along it when the
    // type's label follows the line, beside a widened street, shrunk to fit the segment. With
    // `reserved` 1 the types' label switches decide instead of the width, and nothing shrinks.
    void MakeStreetLabels(int32_t reserved, PlacedNameSet& placed);
    // Shrinks the label's text size so that a text `textWidth` pixels wide fits 80 % of a
    // segment `length` map units long: by the ratio, never to less than a quarter of it (nor
    // more than twice), and never below 8. Nothing changes when the text fits or has no width.
    void FitLabelSize(LabelRecord& label, int32_t length, int16_t textWidth);
    // Point names: each point in the window whose display type finds a labelled type gets its
    // label in that type's styles. The GPS map's points (slot 11) are drawn by the GPS overlay:
    // the pass ends there. With `reserved` 1 the width does not decide.
    void MakePointLabels(int32_t reserved);
    // Builds the label of `point` (number `number` of map `slot`) in point type `type`'s symbol
    // and label styles, appends it to .PJ2 when `add` is 1 and draws it; nothing when a visible
    // user label stands for its name or the type shows neither symbol nor text.
    void PlacePointLabel(int16_t type, const PointRecord& point, int32_t number, int16_t slot,
                         uint16_t add);

    // Label editing: a marker (symbol 20, size 5, in the given colours) at the symbol point and
    // another at a differing text point of every live label of .PJ2, then .PJ3, that has either
    // point in the window. Esc ends the markers.
    void DrawLabelMarkers(uint32_t color1, uint32_t color2, uint32_t color3);
    void DrawLabelMarker(int32_t x, int32_t y, uint32_t color1, uint32_t color2, uint32_t color3);

    // One label, by its own show ranges, the view's size factor and the legible-size rule. A
    // symbol outside the window hides the whole label.
    void DrawLabel(const LabelRecord& label);
    // The text's width and height in pixels in the label's text style.
    void MeasureLabelText(const LabelRecord& label, int16_t& width, int16_t& height);
    // The longest segment of type `type` among the first visible segments (at most 52) of name
    // `name` on map `slot`, clipped to the window, into `segment`; `length` is its clipped length
    // (map units), doubled when the name has more than one visible segment. 0 when there is
    // none or the name is negative.
    int16_t FindLongestVisibleSegment(uint16_t type, int32_t name, LineRecord& segment,
                                      int16_t slot, int32_t& length);
    // 1 when a user label of this slot made for this name has its text or symbol point in the
    // window, deleted or not.
    int32_t IsPlacedAsUserLabel(int32_t name, int16_t slot);

  private:
    // Appends an automatic label to .PJ2. A label file that failed once (a read-only project)
    // is not written again in this pass, so one failure gives one message.
    void StoreAutoLabel(const LabelRecord& label);
    // Every label of `file` that is not deleted and whose text point is in the window; Esc ends
    // the loop.
    void DrawLabelFile(LabelFile& file);
    [[nodiscard]] int64_t WindowWidth() const;
    [[nodiscard]] bool Aborted() const { return progress_.abort && progress_.abort(); }
    void Tick() const {
        if (progress_.tick) progress_.tick();
    }

    platform::paint::CDC& dc_;
    LabelLayerInput input_;
    LabelPassProgress progress_;
};
