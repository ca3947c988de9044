/*
 * Places and draws map labels: the stored user and automatic label files, and fresh automatic
 * labels built from the map in three passes, for highway signs, street names and point labels.
 * Each pass walks the records inside the window, decides by type and scale visibility whether to
 * label, builds a LabelRecord, stores it in the automatic file and draws it through DrawLabel. The
 * sign and street passes share a set of placed name and slot pairs, so a name labelled once is
 * passed over afterwards. Every pass skips names already placed as user labels, and Esc is polled
 * through the progress callbacks at fixed intervals.
 */
#include "draw/label_layer.h"

#include <cmath>

#include "draw/styled_text.h"
#include "draw/symbols/token_table.h"
#include "labels/highway_signs.h"
#include "mapdata/address_block_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/name_record.h"
#include "mapdata/search_pattern.h"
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
// Lines and points between two polls of Esc in the street and point passes.
constexpr int32_t kLineAbortInterval = 300;
constexpr int32_t kPointAbortInterval = 50;
// A street name fits this part of its segment; it shrinks to no less than a quarter and
// grows to no more than twice its size, and never below 8 pixels.
constexpr double kFitPart = 0.8;
constexpr double kFitMinFactor = 0.25;
constexpr double kFitMaxFactor = 2.0;
constexpr int16_t kFitMinSize = 8;
// The marker of a label's points in label editing.
constexpr int16_t kMarkerCode = 20;
constexpr int16_t kMarkerSize = 5;
// The type name that labels every point whose display type no other name matches.
constexpr std::string_view kEveryPointType = "*.*";

// A size is scaled when it is variable, or whenever the view enlarges (factor 1 or more), so a
// fixed size is never shrunk. Example: size 10 at factor 0.5 stays 10 unless variable, and at
// factor 2 it becomes 20.
bool ScaledBy(double factor, uint8_t variableSize) {
    return variableSize != 0 || factor >= 1.0;
}

std::string_view TypeName(const TypeLabelEntry& entry) {
    return fixed_text::View(entry.name, sizeof entry.name);
}

}  // namespace

// A type outside the tables gives 0 rather than an out-of-range index.
int16_t IsPointTypeLabelled(const LabelStyleTables& styles, int16_t type) {
    if (type < 0 || type >= kPointTypeCount) return 0;
    return styles.pointLabels[type].text.on == 1 || styles.pointSymbols[type].on == 1 ? 1 : 0;
}

// Looks up the point type for a display type and writes it to type. It first tries a type whose
// name, as a search pattern built from the display, matches; then a type whose own name holds ?, *
// or & and, as a pattern, matches the display, or is *.*. On a miss it returns 0 with type set to
// 0, except in the empty case, which leaves type untouched.
int16_t LookupPointStyle(const LabelStyleTables& styles, int16_t& type,
                         std::string_view displayType) {
    if (displayType.empty()) {
        // Labelled only through the type that labels every point.
        for (int16_t t = 0; t < kPointTypeCount; ++t) {
            if (TypeName(styles.pointLabels[t]) == kEveryPointType &&
                IsPointTypeLabelled(styles, t) == 1) {
                type = t;
                return 1;
            }
        }
        return 0;
    }
    // Only the first 99 characters of the display type are used.
    const std::string display(displayType.substr(0, 99));
    SearchPattern pattern;
    pattern.Init();
    pattern.Set(display.c_str());
    pattern.SetPartial(0);
    for (int16_t t = 0; t < kPointTypeCount; ++t) {
        const std::string name(TypeName(styles.pointLabels[t]));
        if (name.empty() || IsPointTypeLabelled(styles, t) == 0) continue;
        if (pattern.Matches(name.c_str()) == 1) {
            type = t;
            return 1;
        }
    }
    // This pass looks only at wildcard names, so a plain type name never matches here, and *.*
    // catches any display type not matched before.
    for (int16_t t = 0; t < kPointTypeCount; ++t) {
        const std::string name(TypeName(styles.pointLabels[t]));
        if (name.empty() || IsPointTypeLabelled(styles, t) == 0 ||
            name.find_first_of("?*&") == std::string::npos) {
            continue;
        }
        SearchPattern typePattern;
        typePattern.Init();
        typePattern.Set(name.c_str());
        if (name == kEveryPointType || typePattern.Matches(display.c_str()) == 1) {
            type = t;
            return 1;
        }
    }
    type = 0;
    return 0;
}

LabelLayer::LabelLayer(CDC& dc, const LabelLayerInput& input, const LabelPassProgress& progress)
    : dc_(dc), input_(input), progress_(progress) {}

int64_t LabelLayer::WindowWidth() const {
    const MapRect window = input_.transform->GetWindow();
    return int64_t{window.x2} - window.x1;
}

// User labels are drawn first. With keep 0 and automatic labels on, the automatic labels are
// rebuilt from the map; otherwise the stored ones are drawn as they are.
void LabelLayer::DrawLabels(uint16_t keep, int32_t reserved) {
    if (input_.userLabels) DrawLabelFile(*input_.userLabels);
    if (keep == 0 && input_.autoLabelsOn == 1) {
        MakeAutoLabels(reserved);
    } else if (input_.autoLabels) {
        DrawLabelFile(*input_.autoLabels);
    }
}

// A failed read ends the walk. Deleted and out-of-window labels are skipped before the Esc poll,
// so Esc is polled only at a multiple of 100 that is actually drawn.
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

// The order matters: the automatic file is emptied before new labels are stored, and the street
// pass sees the names that the sign pass placed.
void LabelLayer::MakeAutoLabels(int32_t reserved) {
    PlacedNameSet placed;
    if (input_.autoLabels) input_.autoLabels->Empty();
    MakeHighwaySigns(reserved, placed);
    MakeStreetLabels(reserved, placed);
    MakePointLabels(reserved);
}

// A missing file, or one in error, stores nothing; the caller still draws the label.
void LabelLayer::StoreAutoLabel(const LabelRecord& label) {
    if (input_.autoLabels && input_.autoLabels->Error() == 0) input_.autoLabels->AppendLabel(label);
}

// With reserved 1, any sign whose symbol is on starts the pass whatever the scale, but each sign
// must still be visible at this width before it is drawn.
void LabelLayer::MakeHighwaySigns(int32_t reserved, PlacedNameSet& placed) {
    const ViewTransform& t = *input_.transform;
    const LabelStyleTables& styles = input_.styles;
    const int64_t width = WindowWidth();
    // The width is capped at INT32_MAX to fit ScaleVisibility's 32-bit argument.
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
    // The names read that carry no sign prefix: read again they would give the same answer.
    PlacedNameSet noSign;
    int32_t index = -1;
    LineRectIterator lines(index, window.x1, window.y1, window.x2, window.y2, set);
    while (const LineRecord* next = lines.NextInPlace()) {
        // The record is taken before the progress call; the type decides before the clip, which
        // most records (of types without signs) need not pay.
        const int type = next->type;
        const bool signType = type >= 0 && type < kStreetTypeCount &&
                              styles.lineStyles[type].signsOn != 0 &&
                              visibility.IsShown(ScaleVisibility::kLineType, type, 0) != 0;
        LineRecord line;
        if (signType) line = *next;
        Tick();
        if (!signType || line.ClipTo(window) == 0) continue;
        const int16_t slot = set.CurrentSlot();
        const int32_t name1 = line.name1;
        const int32_t name2 = line.name2;

        // The first name that carries a sign prefix and has no label yet.
        set.SelectMap(slot);
        int32_t chosen = -1;
        int16_t sign = -1;
        NameRecord name;
        // name1 is tried before name2. A name with no sign prefix is remembered in noSign and not
        // read again, and a name already placed is passed over.
        for (const int32_t candidate : {name1, name2}) {
            if (candidate < 0 || placed.contains({candidate, slot}) ||
                noSign.contains({candidate, slot})) {
                continue;
            }
            if (!set.Mp3().Read(candidate, name)) continue;
            sign = MatchHighwaySign(styles.highwaySigns, name.Text());
            if (sign >= 0) {
                chosen = candidate;
                break;
            }
            noSign.insert({candidate, slot});
        }
        if (chosen < 0) continue;
        // After the prefix test, which passes over most streets at the cost of one name read:
        // this one reads every user label.
        if (IsPlacedAsUserLabel(name1, slot) == 1) continue;
        if (visibility.IsShown(ScaleVisibility::kHighwaySign, sign, 0) == 0) continue;

        LineRecord segment;
        int32_t length = 0;
        if (FindLongestVisibleSegment(static_cast<uint16_t>(type), chosen, segment, slot, length) ==
            0) {
            continue;
        }
        // The midpoint is rounded by adding 0.5 before trunc: ends 100 and 105 give 100 + 2.5 +
        // 0.5 = 103.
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
        // When MakeSignLabel returns 0, the line gets no label.
        if (MakeSignLabel(styles.highwaySigns, label) == 0) continue;

        label.text.vAlign = 2;
        int16_t w = 0;
        int16_t h = 0;
        MeasureLabelText(label, w, h);
        // The symbol covers 0.8 of the number's larger extent: a text 40 by 20 pixels gives size
        // trunc(0.8 × 40) = 32.
        label.token.size = static_cast<uint16_t>(std::trunc(kSignSymbolFactor * (w > h ? w : h)));

        StoreAutoLabel(label);
        DrawLabel(label);
        // Both names count as placed, so neither is signed or labelled again by later lines.
        placed.insert({name1, slot});
        placed.insert({name2, slot});
    }
}

// The type loop stops at the first type that qualifies. With reserved 1 it looks at whether the
// label style is on, otherwise at scale visibility.
void LabelLayer::MakeStreetLabels(int32_t reserved, PlacedNameSet& placed) {
    const ViewTransform& t = *input_.transform;
    const LabelStyleTables& styles = input_.styles;
    const PixelUnits units = t.PixelSize();
    const ScaleVisibility visibility(
        styles, static_cast<int32_t>(std::min<int64_t>(WindowWidth(), INT32_MAX)));
    bool anyType = false;
    for (int type = 0; type < kStreetTypeCount && !anyType; ++type) {
        anyType = reserved == 1 ? styles.lineLabels[type].text.on == 1
                                : visibility.IsShown(ScaleVisibility::kLineType, type, 1) == 1;
    }
    if (!anyType || !input_.set) return;

    MapSet& set = *input_.set;
    const MapRect window = t.GetWindow();
    int32_t index = -1;
    LineRectIterator lines(index, window.x1, window.y1, window.x2, window.y2, set);
    while (const LineRecord* next = lines.NextInPlace()) {
        // What the pass reads of the record, taken before the progress calls (the messages they
        // dispatch may read the map).
        const int type = next->type;
        const int32_t name1 = next->name1;
        const int32_t name2 = next->name2;
        int32_t x1 = next->x1;
        int32_t y1 = next->y1;
        int32_t x2 = next->x2;
        int32_t y2 = next->y2;
        // index is the iterator's record number, so Esc is polled at every 300th record.
        if (index % kLineAbortInterval == 0 && Aborted()) break;
        Tick();
        // The type before the clip, which a record of a type without labels need not pay.
        if (visibility.IsShown(ScaleVisibility::kLineType, type, 1) == 0) continue;
        // The clip works on the local copies of the ends, not on the record.
        if (Tools::ClipSegment(window.x1, window.y1, window.x2, window.y2, x1, y1, x2, y2) == 0) {
            continue;
        }
        const int16_t slot = set.CurrentSlot();
        // The set first: every later segment of a labelled street stops there, without reading
        // the user labels.
        if (placed.contains({name1, slot}) || IsPlacedAsUserLabel(name1, slot) == 1) continue;

        NameRecord name;
        // A negative or unreadable name gets no label.
        if (name1 < 0 || !set.Mp3().Read(name1, name)) continue;
        LineRecord segment;
        int32_t length = 0;
        if (FindLongestVisibleSegment(static_cast<uint16_t>(type), name1, segment, slot, length) ==
            0) {
            continue;
        }
        const double sx1 = segment.x1;
        const double sy1 = segment.y1;
        const double sx2 = segment.x2;
        const double sy2 = segment.y2;
        // The midpoint widens the span by one before halving: ends 100 and 104 give 100 + 2.5 =
        // 102.5, truncated to 102.
        int32_t mx = static_cast<int32_t>(std::trunc(sx1 + (sx2 - sx1 + 1.0) * 0.5));
        int32_t my = static_cast<int32_t>(std::trunc(sy1 + (sy2 - sy1 + 1.0) * 0.5));
        const TypeLabelEntry& typeLabel = styles.lineLabels[type];
        const LineStyleRecord& lineStyle = styles.lineStyles[type];

        LabelRecord label;
        label.Init(*input_.colors, input_.alwaysRange);
        label.text = typeLabel.text;
        label.SetText(name.Text());
        label.text.vAlign = 1;
        label.text.hAlign = 1;
        label.text.on = 1;
        // With followLine the text takes the segment's angle; otherwise it stays level.
        label.text.angle = typeLabel.followLine != 0
                               ? static_cast<float>(ViewTransform::SegmentAngle(
                                     segment.x1, segment.y1, segment.x2, segment.y2, 0))
                               : 0.0f;
        label.source = name1;
        label.slot = slot;
        label.token.color1 = lineStyle.colorA;
        label.token.color2 = lineStyle.colorB;
        if (lineStyle.widened != 0) {
            // Beside the wide street: a text as high as the street or higher goes to one side,
            // a lower one to the other, by the direction of the segment.
            const double half = lineStyle.wideWidth / 2.0;
            // The text height in map units is uy map units per pixel times the size in pixels.
            // Example: wideWidth 40, uy 5 and size 10 give 50, which is at least 40, so the text
            // is offset by half, 20, on the side set by whether x falls along the segment.
            const double textHeight = static_cast<double>(units.uy) * label.text.size;
            double d = 0.0;
            if (textHeight >= lineStyle.wideWidth) {
                d = segment.x2 < segment.x1 ? half : -half;
            } else {
                d = segment.x2 > segment.x1 ? half : -half;
            }
            AddressBlockRecord::OffsetFromLine(d, mx, my, segment.x1, segment.y1, segment.x2,
                                               segment.y2, mx, my);
        }
        label.text.x = mx;
        label.text.y = my;
        label.token.x = mx;
        label.token.y = my;
        // Only when reserved is not 1 does the text shrink to fit the segment.
        if (reserved != 1) {
            int16_t w = 0;
            int16_t h = 0;
            MeasureLabelText(label, w, h);
            FitLabelSize(label, length, w);
        }
        StoreAutoLabel(label);
        DrawLabel(label);
        placed.insert({name1, slot});
        placed.insert({name2, slot});
    }
}

// Example: length 1000 and ux 10 give available 800, which is 80 pixels. A text 100 wide gets
// factor 0.8, so size 12 becomes trunc(9.6) = 9, while size 9 becomes 7 and is raised to 8. A text
// no wider than the room keeps its size.
void LabelLayer::FitLabelSize(LabelRecord& label, int32_t length, int16_t textWidth) {
    // An empty or unmeasured text has nothing to fit (the ratio would be no number).
    if (textWidth <= 0) return;
    const int32_t available = static_cast<int32_t>(std::trunc(length * kFitPart));
    const int32_t pixels = available / input_.transform->PixelSize().ux;
    if (pixels > textWidth) return;
    const double factor =
        std::clamp(static_cast<double>(pixels) / textWidth, kFitMinFactor, kFitMaxFactor);
    const auto size = static_cast<int16_t>(std::trunc(label.text.size * factor));
    label.text.size = std::max(size, kFitMinSize);
}

// current starts as the first type that has a name and is shown; LookupPointStyle then replaces it
// for each point.
void LabelLayer::MakePointLabels(int32_t reserved) {
    const ViewTransform& t = *input_.transform;
    const LabelStyleTables& styles = input_.styles;
    const ScaleVisibility visibility(
        styles, static_cast<int32_t>(std::min<int64_t>(WindowWidth(), INT32_MAX)));
    int16_t current = -1;
    for (int16_t type = 0; type < kPointTypeCount && current < 0; ++type) {
        if (!TypeName(styles.pointLabels[type]).empty() &&
            visibility.IsShown(ScaleVisibility::kPointType, type, 1) == 1) {
            current = type;
        }
    }
    if (current < 0 || !input_.set) return;

    MapSet& set = *input_.set;
    const MapRect window = t.GetWindow();
    int32_t index = -1;
    PointRecord point;
    PointRectIterator points(index, point, window.x1, window.y1, window.x2, window.y2, set);
    while (points.Next() == 1) {
        if (index % kPointAbortInterval == 0 && Aborted()) break;
        Tick();
        // Points at (0,0) and points outside the window are skipped.
        if ((point.x == 0 && point.y == 0) || !t.Contains(point.x, point.y)) continue;
        const int16_t slot = set.CurrentSlot();
        // Reaching the GPS slot ends the pass, so no points after it are labelled.
        if (slot == MapSet::GPS_SLOT) break;
        // With reserved 1, any matched type is labelled; otherwise the type must also be visible
        // at this width.
        if (LookupPointStyle(styles, current, point.GetTypeCode()) == 1 &&
            (reserved == 1 || visibility.IsShown(ScaleVisibility::kPointType, current, 1) == 1)) {
            PlacePointLabel(current, point, index, slot, 1);
        }
    }
}

void LabelLayer::PlacePointLabel(int16_t type, const PointRecord& point, int32_t, int16_t slot,
                                 uint16_t add) {
    if (type < 0 || type >= kPointTypeCount) return;
    // The user labels are read only when the file holds some. A point whose name is already placed
    // there gets no automatic label.
    if (input_.userLabels && input_.userLabels->Count() > 0 &&
        IsPlacedAsUserLabel(point.name, slot) == 1) {
        return;
    }
    const LabelStyleTables& styles = input_.styles;
    LabelRecord label;
    label.Init(*input_.colors, input_.alwaysRange);
    label.token = styles.pointSymbols[type];
    label.text = styles.pointLabels[type].text;
    label.text.x = point.x;
    label.text.y = point.y;
    label.token.x = point.x;
    label.token.y = point.y;
    label.source = point.name;
    label.slot = slot;
    // hAlign 1 tells DrawLabel not to set the text beside a symbol, since there is none.
    if (label.token.on != 1) label.text.hAlign = 1;
    // The text is the point's name when the name can be read; otherwise no text is set here.
    if (label.text.on == 1 && input_.set && point.name >= 0) {
        MapSet& set = *input_.set;
        NameRecord name;
        if (set.SelectMap(slot) == 1 && set.Mp3().Read(point.name, name)) {
            label.SetText(name.Text());
        }
    }
    // With neither symbol nor text on, there is nothing to store or draw.
    if (label.token.on != 1 && label.text.on != 1) return;
    if (add == 1) StoreAutoLabel(label);
    DrawLabel(label);
}

// Walks the automatic labels first, then the user labels. A label is marked when its symbol or its
// text lies in the window, and an Esc poll before each marker ends the whole walk.
void LabelLayer::DrawLabelMarkers(uint32_t color1, uint32_t color2, uint32_t color3) {
    const ViewTransform& t = *input_.transform;
    LabelRecord label;
    for (LabelFile* file : {input_.autoLabels, input_.userLabels}) {
        if (!file) continue;
        const int32_t count = file->Count();
        for (int32_t i = 0; i < count; ++i) {
            if (!file->ReadBuffered(i, &label)) break;
            if (label.deleted == 1) continue;
            if (!t.Contains(label.token.x, label.token.y) &&
                !t.Contains(label.text.x, label.text.y)) {
                continue;
            }
            if (Aborted()) return;
            DrawLabelMarker(label.token.x, label.token.y, color1, color2, color3);
            // A text placed away from its symbol gets a marker of its own.
            if (label.text.x != label.token.x || label.text.y != label.token.y) {
                DrawLabelMarker(label.text.x, label.text.y, color1, color2, color3);
            }
        }
    }
}

void LabelLayer::DrawLabelMarker(int32_t x, int32_t y, uint32_t color1, uint32_t color2,
                                 uint32_t color3) {
    // The fixed-point path holds only for points in the window; one outside would not show.
    if (!input_.tokens || !input_.transform->Contains(x, y)) return;
    const ScreenPoint p = input_.transform->WorldToScreenFixed(x, y);
    input_.tokens->DrawToken(dc_, p.x, p.y, kMarkerCode, color1, color2, color3, kMarkerSize, 0.0,
                             0, 0);
}

// Draws the symbol, then the text. The text sits beside the symbol when the label has one, its
// hAlign is not 1 and text and symbol share a point; otherwise it goes at its own point. Each part
// is hidden when its show range is below the window width, and the text is also hidden when its
// scaled size is not legible.
void LabelLayer::DrawLabel(const LabelRecord& label) {
    if (label.deleted == 1) return;
    const ViewTransform& t = *input_.transform;
    const int64_t width = WindowWidth();
    const double factor = t.SizeFactor();

    int16_t anchorX = 0;
    int16_t anchorY = 0;
    const TokenStyleRecord& token = label.token;
    // A symbol outside the window ends the whole label, its text included.
    if (token.on == 1 && token.code >= 0) {
        if (!t.Contains(token.x, token.y)) return;
        const ScreenPoint p = t.WorldToScreenFixed(token.x, token.y);
        int32_t size = token.size;
        if (ScaledBy(factor, token.variableSize)) {
            size = static_cast<int32_t>(std::trunc(size * factor));
        }
        // A show range below the width hides the symbol, but the text is still placed beside where
        // the symbol would be.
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
            // Advance is given half the symbol size, with the text angle set above; the anchor
            // then moves 8 pixels right.
            tokens.Advance(anchorX, anchorY, static_cast<int16_t>(size / 2));
            anchorX = static_cast<int16_t>(anchorX + kTextBesideSymbol);
        }
    }

    const std::string_view text = label.Text();
    if (label.text.on != 1 || text.empty()) return;
    // An anchor with a zero x or y counts as unset, and the text then goes at its own point.
    const bool anchorSet = anchorX != 0 && anchorY != 0;
    if (!anchorSet || label.text.x != token.x || label.text.y != token.y) {
        if (!t.Contains(label.text.x, label.text.y)) return;
        const ScreenPoint p = t.WorldToScreenFixed(label.text.x, label.text.y);
        anchorX = p.x;
        anchorY = p.y;
    }
    // Legibility is judged on the scaled size, even when the style keeps its fixed size below.
    const auto scaled = static_cast<int16_t>(std::trunc(label.text.size * factor));
    if (label.text.showRange < width || !IsLegibleSize(scaled)) return;
    TextStyleRecord style = label.text;
    if (ScaledBy(factor, style.variableSize)) style.size = scaled;
    DrawStyledText(dc_, anchorX, anchorY, text, style);
}

void LabelLayer::MeasureLabelText(const LabelRecord& label, int16_t& width, int16_t& height) {
    MeasureStyledText(dc_, label.Text(), label.text, width, height);
}

// Walks the name's lines in the window's y band and keeps those of the given type that survive
// clipping, remembering the longest clipped one. It stops after the 52nd counted segment or on
// Esc. length is that longest clipped length, doubled when more than one segment was counted: 300
// from three segments gives 600. Returns 0 when no segment qualifies.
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
    // The winner is read again by its record number, because line has been overwritten by later
    // steps of the walk.
    if (!set.Mp1().Read(found, segment)) return 0;
    segment.ClipTo(window);
    return 1;
}

// Reads the whole user file on each call. Returns 1 when a label with this slot and source has its
// text or its symbol in the window.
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
