// The style tables of a project as the label layer reads them, owned by a test: every table on
// the heap at its exact size (a read past one is caught by the address checker) and at its
// defaults, the street types shown at any width.
#pragma once

#include <span>
#include <vector>

#include "draw/scale_visibility.h"

namespace testing_support {

struct OwnedLabelStyles {
    std::vector<TokenStyleRecord> pointSymbols = std::vector<TokenStyleRecord>(kPointTypeCount);
    std::vector<TypeLabelEntry> pointLabels = std::vector<TypeLabelEntry>(kPointTypeCount);
    std::vector<LineStyleRecord> lineStyles = std::vector<LineStyleRecord>(kStreetTypeCount);
    std::vector<TypeLabelEntry> lineLabels = std::vector<TypeLabelEntry>(kStreetTypeCount);
    std::vector<AreaFillRecord> areaFills = std::vector<AreaFillRecord>(kAreaTypeCount);
    std::vector<TypeLabelEntry> areaLabels = std::vector<TypeLabelEntry>(kAreaTypeCount);
    std::vector<HighwaySignRecord> signs = std::vector<HighwaySignRecord>(kHighwaySignCount);
    uint8_t drawMode = 2;

    // Every style at its defaults with show range `range` (map units).
    explicit OwnedLabelStyles(int32_t range) {
        const ColorTable colors{};
        for (auto& s : pointSymbols) s.Init(colors, range);
        for (auto& s : pointLabels) s.Init(colors, range);
        for (auto& s : lineStyles) s.InitDefault(2000000000);
        for (auto& s : lineLabels) s.Init(colors, range);
        for (auto& s : areaFills) s.Init(colors, range);
        for (auto& s : areaLabels) s.Init(colors, range);
        for (auto& s : signs) s.Init(colors, range);
    }

    LabelStyleTables Tables() const {
        return LabelStyleTables{
            .pointSymbols = std::span<const TokenStyleRecord, kPointTypeCount>(pointSymbols),
            .pointLabels = std::span<const TypeLabelEntry, kPointTypeCount>(pointLabels),
            .lineStyles = std::span<const LineStyleRecord, kStreetTypeCount>(lineStyles),
            .lineLabels = std::span<const TypeLabelEntry, kStreetTypeCount>(lineLabels),
            .areaFills = std::span<const AreaFillRecord, kAreaTypeCount>(areaFills),
            .areaLabels = std::span<const TypeLabelEntry, kAreaTypeCount>(areaLabels),
            .highwaySigns = std::span<const HighwaySignRecord, kHighwaySignCount>(signs),
            .drawMode = drawMode};
    }
};

}  // namespace testing_support
