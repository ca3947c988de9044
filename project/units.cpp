/*
 * Converts between map units and miles or kilometres, or feet or metres, with a scale in miles per
 * 1,000,000 map units; every conversion goes through miles, so metric values are divided or
 * multiplied by kKmPerMile or kMetresPerMile.
 */
#include "project/units.h"

#include <cstdio>

double Units::DistanceToMap(double d) const {
    if (scale <= 0.0) return 0.0;
    // With scale 5.0, 50 miles give 50 * 1,000,000 / 5 = 10,000,000 map units.
    double m = d * 1000000.0 / scale;
    if (IsMetric()) m /= kKmPerMile;
    return m;
}

double Units::MapToDistance(double m) const {
    double d = m * scale / 1000000.0;
    if (IsMetric()) d *= kKmPerMile;
    return d;
}

double Units::MapToSmall(double m) const {
    return m * scale / 1000000.0 * (IsMetric() ? kMetresPerMile : kFeetPerMile);
}

double Units::SmallToMap(double f) const {
    if (scale <= 0.0) return 0.0;
    return f * 1000000.0 / scale / (IsMetric() ? kMetresPerMile : kFeetPerMile);
}

std::string Units::FormatDistance(double m) const {
    char text[64];
    const double distance = MapToDistance(m);
    if (smallUnits == 0 && distance >= 0.1) {
        std::snprintf(text, sizeof text, "%.3f %s", distance, DistanceName());
    } else {
        std::snprintf(text, sizeof text, "%.1f %s", MapToSmall(m), SmallDistanceName());
    }
    return text;
}
