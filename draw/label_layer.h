// The label layer of the map view: user labels (.PJ3), then either the automatic labels made
// again for the current window (written to .PJ2 as they are drawn) or those kept in .PJ2 from
// the last time. Automatic labels so far are the highway signs; an automatic label is never
// placed where a user label for the same map name is on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "draw/labels/label_record.h"
#include "draw/scale_visibility.h"
#include "draw/view_transform.h"
#include "mapdata/line_record.h"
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
