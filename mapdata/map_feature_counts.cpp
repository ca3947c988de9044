#include "mapdata/map_feature_counts.h"

#include "mapdata/map_file.h"

MapFeatureCounts CountMapFeatures(MapFile& map) {
    MapFeatureCounts counts;
    // Each walk stops at the first record the file does not hold: a damaged count of two
    // billion must not cost two billion failed reads.
    LineRecord line;
    for (int32_t i = 0; i < map.Mp1().Count() && map.Mp1().ReadCached(i, line); ++i) {
        if (line.IsDeleted()) {
            ++counts.deletedLines;
        } else if (line.type >= 0 && line.type < MapFeatureCounts::kLineTypes) {
            ++counts.lines[line.type];
            if (line.addressBlock >= 0) ++counts.withBlocks[line.type];
        }
    }
    PointRecord point;
    for (int32_t i = 0; i < map.Mp4().Count() && map.Mp4().ReadCached(i, point); ++i) {
        if (point.IsDeleted()) {
            ++counts.deletedPoints;
        } else if (point.x == 0 || point.y == 0) {
            ++counts.lostPoints;
        }
    }
    NameRecord name;
    for (int32_t i = 0; i < map.Mp3().Count() && map.Mp3().ReadCached(i, name); ++i) {
        if (name.text[0] == '\0') {
            ++counts.emptyNames;
        } else if (name.kind < MapFeatureCounts::kNameKinds) {
            ++counts.namesByKind[name.kind];
        }
    }
    return counts;
}
