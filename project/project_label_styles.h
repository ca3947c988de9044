// The label layer's view of a project's style tables: what the map view draws with.
#pragma once

#include "project/project_record.h"
#include "styles/label_style_tables.h"

inline LabelStyleTables LabelStylesOf(const ProjectRecord& p) {
    return LabelStyleTables{.pointSymbols = p.pointSymbols,
                            .pointLabels = p.pointLabels,
                            .lineStyles = p.lineStyles,
                            .lineLabels = p.lineLabels,
                            .areaFills = p.areaFills,
                            .areaLabels = p.areaLabels,
                            .highwaySigns = p.highwaySigns,
                            .drawMode = p.drawMode};
}
