#include "draw/label_layer.h"

#include <cmath>

#include "draw/labels/highway_signs.h"
#include "draw/styled_text.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/tools.h"

using platform::paint::CDC;

namespace {

// Labels between two polls of Esc.
constexpr int32_t kLabelAbortInterval = 100;
// A name's best segment is looked for among this many visible segments, and two more.
constexpr int32_t kSegmentsCompared = 50;
// A text beside its symbol starts this many pixels right of the symbol's edge.
constexpr int16_t kTextBesideSymbol = 8;
// The symbol of a sign covers this part of its number's larger extent (half extent, pixels).
constexpr double kSignSymbolFactor = 0.8;
// The symbol set of the user symbols.
constexpr int16_t kUserSymbolSet = 4;

bool ScaledBy(double factor, uint8_t variableSize) {
    return variableSize != 0 || factor >= 1.0;
}

}  // namespace

LabelLayer::LabelLayer(CDC& dc, const LabelLayerInput& input, const LabelPassProgress& progress)
    : dc_(dc), input_(input), progress_(progress) {}

int64_t LabelLayer::WindowWidth() const {
    const MapRect window = input_.transform->GetWindow();
    return int64_t{window.x2} - window.x1;
}

void LabelLayer::DrawLabels(uint16_t keep, int32_t reserved) {
    if (input_.userLabels) DrawLabelFile(*input_.userLabels);
    if (keep == 0 && input_.autoLabelsOn == 1) {
        MakeAutoLabels(reserved);
    } else if (input_.autoLabels) {
        DrawLabelFile(*input_.autoLabels);
    }
}

void LabelLayer::DrawLabelFile(LabelFile& file) {
    const ViewTransform& t = *input_.transform;
    LabelRecord label;
    const int32_t count = file.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!file.ReadBuffered(i, &label)) break;
        if (label.deleted == 1 || !t.Contains(label.text.x, label.text.y)) continue;
        if (i % kLabelAbortInterval == 0 && Aborted()) break;
        DrawLabel(label);
    }
}

void LabelLayer::MakeAutoLabels(int32_t reserved) {
    PlacedNameSet placed;
    if (input_.autoLabels) input_.autoLabels->Empty();
    MakeHighwaySigns(reserved, placed);
}

void LabelLayer::MakeHighwaySigns(int32_t reserved, PlacedNameSet& placed) {
    const ViewTransform& t = *input_.transform;
    const LabelStyleTables& styles = input_.styles;
    const int64_t width = WindowWidth();
    const ScaleVisibility visibility(styles,
                                     static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)));
    bool anySign = false;
    for (int i = 0; i < kHighwaySignCount; ++i) {
        anySign = anySign ||
                  (reserved == 1 ? styles.highwaySigns[i].symbol.on != 0
                                 : visibility.IsShown(ScaleVisibility::kHighwaySign, i, 0) == 1);
    }
    if (!anySign || !input_.set) return;

    MapSet& set = *input_.set;
    const MapRect window = t.GetWindow();
    int32_t index = -1;
    LineRecord line;
    LineRectIterator lines(index, line, window.x1, window.y1, window.x2, window.y2, set);
    while (lines.Next() == 1) {
        Tick();
        if (line.ClipTo(window) == 0) continue;
        const int16_t slot = set.CurrentSlot();
        const int type = line.type;
        if (type < 0 || type >= kStreetTypeCount || styles.lineStyles[type].signsOn == 0 ||
            visibility.IsShown(ScaleVisibility::kLineType, type, 0) == 0) {
            continue;
        }
        const int32_t name1 = line.name1;
        const int32_t name2 = line.name2;
        if (IsPlacedAsUserLabel(name1, slot) == 1) continue;

        // The first name that carries a sign prefix and has no label yet.
        set.SelectMap(slot);
        int32_t chosen = -1;
        int16_t sign = -1;
        NameRecord name;
        for (const int32_t candidate : {name1, name2}) {
            if (candidate < 0 || placed.contains({candidate, slot})) continue;
            if (!set.Mp3().Read(candidate, name)) continue;
            sign = MatchHighwaySign(styles.highwaySigns, name.Text());
            if (sign >= 0) {
                chosen = candidate;
                break;
            }
        }
        if (chosen < 0) continue;
        if (visibility.IsShown(ScaleVisibility::kHighwaySign, sign, 0) == 0) continue;

        LineRecord segment;
        int32_t length = 0;
        if (FindLongestVisibleSegment(static_cast<uint16_t>(type), chosen, segment, slot, length) ==
            0) {
            continue;
        }
        const auto mx = static_cast<int32_t>(
            std::trunc(segment.x1 + 0.5 * (static_cast<double>(segment.x2) - segment.x1) + 0.5));
        const auto my = static_cast<int32_t>(
            std::trunc(segment.y1 + 0.5 * (static_cast<double>(segment.y2) - segment.y1) + 0.5));

        LabelRecord label;
        label.Init(*input_.colors, input_.alwaysRange);
        label.SetText(name.Text());
        label.text.x = mx;
        label.text.y = my;
        label.token.x = mx;
        label.token.y = my;
        label.source = chosen;
        label.slot = slot;
        if (MakeSignLabel(styles.highwaySigns, label) == 0) continue;

        label.text.vAlign = 2;
        int16_t w = 0;
        int16_t h = 0;
        MeasureLabelText(label, w, h);
        label.token.size = static_cast<uint16_t>(std::trunc(kSignSymbolFactor * (w > h ? w : h)));

        // A label file that failed once (a read-only project) is not written again in this
        // pass, so one failure gives one message; the sign is still drawn.
        if (input_.autoLabels && input_.autoLabels->Error() == 0) input_.autoLabels->Append(&label);
        DrawLabel(label);
        placed.insert({name1, slot});
        placed.insert({name2, slot});
    }
}

void LabelLayer::DrawLabel(const LabelRecord& label) {
    if (label.deleted == 1) return;
    const ViewTransform& t = *input_.transform;
    const int64_t width = WindowWidth();
    const double factor = t.SizeFactor();

    int16_t anchorX = 0;
    int16_t anchorY = 0;
    const TokenStyleRecord& token = label.token;
    if (token.on == 1 && token.code >= 0) {
        if (!t.Contains(token.x, token.y)) return;
        const ScreenPoint p = t.WorldToScreenFixed(token.x, token.y);
        int32_t size = token.size;
        if (ScaledBy(factor, token.variableSize)) {
            size = static_cast<int32_t>(std::trunc(size * factor));
        }
        if (token.showRange < width) size = 0;
        if (size >= 1 && input_.tokens) {
            input_.tokens->DrawToken(dc_, p.x, p.y, token.code, token.color1, token.color2,
                                     token.color3, static_cast<int16_t>(size), token.angle,
                                     token.flip, token.mirror);
        }
        if (label.text.hAlign != 1 && input_.tokens) {
            TokenTable& tokens = *input_.tokens;
            tokens.SelectSet(kUserSymbolSet);
            tokens.SetAngle(label.text.angle);
            anchorX = p.x;
            anchorY = p.y;
            tokens.Advance(anchorX, anchorY, static_cast<int16_t>(size / 2));
            anchorX = static_cast<int16_t>(anchorX + kTextBesideSymbol);
        }
    }

    const std::string_view text = label.Text();
    if (label.text.on != 1 || text.empty()) return;
    const bool anchorSet = anchorX != 0 && anchorY != 0;
    if (!anchorSet || label.text.x != token.x || label.text.y != token.y) {
        if (!t.Contains(label.text.x, label.text.y)) return;
        const ScreenPoint p = t.WorldToScreenFixed(label.text.x, label.text.y);
        anchorX = p.x;
        anchorY = p.y;
    }
    const auto scaled = static_cast<int16_t>(std::trunc(label.text.size * factor));
    if (label.text.showRange < width || !IsLegibleSize(scaled)) return;
    TextStyleRecord style = label.text;
    if (ScaledBy(factor, style.variableSize)) style.size = scaled;
    DrawStyledText(dc_, anchorX, anchorY, text, style);
}

void LabelLayer::MeasureLabelText(const LabelRecord& label, int16_t& width, int16_t& height) {
    MeasureStyledText(dc_, label.Text(), label.text, width, height);
}

int16_t LabelLayer::FindLongestVisibleSegment(uint16_t type, int32_t name, LineRecord& segment,
                                              int16_t slot, int32_t& length) {
    if (!input_.set || name < 0) return 0;
    MapSet& set = *input_.set;
    set.SelectMap(slot);
    const MapRect window = input_.transform->GetWindow();
    double best = 0.0;
    int32_t found = -1;
    int32_t counted = 0;
    LineRecord line;
    NameLineIterator lines(name, line, set, window.y1, window.y2);
    for (int32_t i = lines.Next(); i >= 0; i = lines.Next()) {
        if (Aborted()) break;
        if (line.type != static_cast<int>(type)) continue;
        // A copy: the walk reads the line's own ends to find the next one.
        LineRecord clipped = line;
        if (clipped.ClipTo(window) == 0) continue;
        const double d = Tools::Distance(clipped.x1, clipped.y1, clipped.x2, clipped.y2);
        if (d > best) {
            best = d;
            found = i;
        }
        const int32_t before = counted++;
        if (before > kSegmentsCompared) break;
    }
    if (found < 0) return 0;
    length = static_cast<int32_t>(counted > 1 ? best * 2.0 : best);
    if (!set.Mp1().Read(found, segment)) return 0;
    segment.ClipTo(window);
    return 1;
}

int32_t LabelLayer::IsPlacedAsUserLabel(int32_t name, int16_t slot) {
    if (name < 0 || !input_.userLabels) return 0;
    LabelFile& file = *input_.userLabels;
    const ViewTransform& t = *input_.transform;
    LabelRecord label;
    const int32_t count = file.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!file.ReadBuffered(i, &label)) break;
        // A deleted user label counts too: an automatic label deleted in the editor is kept as
        // a deleted user label, and must not come back.
        if (label.slot != slot || label.source != name) continue;
        if (t.Contains(label.text.x, label.text.y) || t.Contains(label.token.x, label.token.y)) {
            return 1;
        }
    }
    return 0;
}
