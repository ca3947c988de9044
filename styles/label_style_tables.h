// The style tables of a project that decide what is shown at a window width and how its labels
// look: views of the tables, which stay where they are (in the project record, or a test's own).
#pragma once

#include <cstdint>
#include <span>

#include "styles/composite_styles.h"
#include "styles/line_style_record.h"
#include "styles/style_default_tables.h"
#include "styles/token_style_record.h"

// The project's style tables that decide visibility and labels.
struct LabelStyleTables {
    std::span<const TokenStyleRecord, kPointTypeCount> pointSymbols;
    std::span<const TypeLabelEntry, kPointTypeCount> pointLabels;
    std::span<const LineStyleRecord, kStreetTypeCount> lineStyles;
    std::span<const TypeLabelEntry, kStreetTypeCount> lineLabels;
    std::span<const AreaFillRecord, kAreaTypeCount> areaFills;
    std::span<const TypeLabelEntry, kAreaTypeCount> areaLabels;
    std::span<const HighwaySignRecord, kHighwaySignCount> highwaySigns;
    uint8_t drawMode = 0;  // 0 every line type, 1 types 0..2 only, 2 by each type
};
