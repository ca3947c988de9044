/*
 * Computes, for one window width, the shown size of every point symbol and of every point, street
 * and area label, and answers visibility questions from those sizes and the style tables. The
 * constructor fills the four size arrays once. IsShown then reads them together with the styles'
 * on flags and show ranges. The styles are held by reference, so the tables must outlive the
 * object.
 */
#include "draw/scale_visibility.h"

#include <cmath>

#include "draw/street_drawing.h"

namespace {

// One entry of the size tables: variable-size styles shrink by range / width once the window is
// wider than their range; fixed-size ones are not shown.
int16_t SizeAt(int32_t size, int32_t range, uint8_t variableSize, int32_t width) {
    // A range at or above the width keeps the full size. Otherwise, example: size 10, range 500,
    // width 1000 gives trunc(500 / 1000 x 10) = 5 for a variable-size style and 0 for a fixed-size
    // one.
    if (range >= width) return static_cast<int16_t>(size);
    if (variableSize != 1) return 0;
    return static_cast<int16_t>(
        std::trunc(static_cast<double>(range) / static_cast<double>(width) * size));
}

bool InTable(int32_t index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

ScaleVisibility::ScaleVisibility(const LabelStyleTables& styles, int32_t width)
    : styles_(styles), width_(width) {
    for (int i = 0; i < kPointTypeCount; ++i) {
        const TokenStyleRecord& symbol = styles.pointSymbols[i];
        pointSymbolSize_[i] = SizeAt(symbol.size, symbol.showRange, symbol.variableSize, width);
        const TextStyleRecord& label = styles.pointLabels[i].text;
        pointLabelSize_[i] = SizeAt(label.size, label.showRange, label.variableSize, width);
    }
    for (int i = 0; i < kStreetTypeCount; ++i) {
        const TextStyleRecord& label = styles.lineLabels[i].text;
        streetLabelSize_[i] = SizeAt(label.size, label.showRange, label.variableSize, width);
    }
    for (int i = 0; i < kAreaTypeCount; ++i) {
        const TextStyleRecord& label = styles.areaLabels[i].text;
        areaLabelSize_[i] = SizeAt(label.size, label.showRange, label.variableSize, width);
    }
}

int16_t ScaleVisibility::IsShown(int16_t category, int32_t index, int16_t legible) const {
    switch (category) {
        case kLineType: {
            // IsLineTypeShown rejects a type outside 0..31 before the label size array is indexed.
            if (!IsLineTypeShown(styles_.lineStyles, index, styles_.drawMode, width_)) return 0;
            if (legible != 1) return 1;
            return streetLabelSize_[index] >= 4 && styles_.lineLabels[index].text.on ? 1 : 0;
        }
        case kPointType: {
            if (!InTable(index, kPointTypeCount)) return 0;
            const bool shown = styles_.pointSymbols[index].on && pointSymbolSize_[index] >= 1;
            // With `legible` 1, a shown symbol is enough. Only a point whose symbol is hidden
            // falls back to its label: size at least 4 and the label's on flag.
            if (legible != 1 || shown) return shown ? 1 : 0;
            return pointLabelSize_[index] >= 4 && styles_.pointLabels[index].text.on ? 1 : 0;
        }
        case kAreaType: {
            if (!InTable(index, kAreaTypeCount)) return 0;
            // The legible test of an area looks at the label size alone, not at the fill or the
            // label's on flag.
            if (legible == 1) return areaLabelSize_[index] >= 4 ? 1 : 0;
            const TokenStyleRecord& fill = styles_.areaFills[index].fill;
            return fill.on && fill.showRange >= width_ ? 1 : 0;
        }
        case kHighwaySign: {
            if (!InTable(index, kHighwaySignCount)) return 0;
            const TokenStyleRecord& symbol = styles_.highwaySigns[index].symbol;
            return symbol.on && symbol.showRange >= width_ ? 1 : 0;
        }
        default:
            // Category 3 and any other unlisted value land here.
            return 1;
    }
}
