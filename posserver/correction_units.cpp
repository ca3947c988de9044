/*
 * Converts between degrees and whole 0.0001-degree correction units, rounding with std::lround.
 */
#include "posserver/correction_units.h"

#include <cmath>

int32_t CorrectionUnitsFromDegrees(double degrees) {
    return static_cast<int32_t>(std::lround(degrees / kCorrectionUnitDegrees));
}

double CorrectionDegrees(int32_t units) {
    return units * kCorrectionUnitDegrees;
}
