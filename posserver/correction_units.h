// Position corrections are kept in whole units of 0.0001 degree (the settings file, the
// datagram checks); the server set-up dialog shows and takes them in degrees.
#pragma once

#include <cstdint>

inline constexpr double kCorrectionUnitDegrees = 0.0001;
// Stored corrections lie from -1000 to 1000 units (-0.1 to 0.1 degree).
inline constexpr int32_t kMaxCorrectionUnits = 1000;

// Degrees as typed to the nearest whole unit, halves away from zero: 0.0029 gives 29 (the
// product 28.999999999999996 must not be cut to 28), -0.00005 gives -1. `degrees` must lie
// within -0.1 to 0.1 (the dialog's range check comes first).
int32_t CorrectionUnitsFromDegrees(double degrees);

// A stored correction in degrees, as the dialog shows it.
double CorrectionDegrees(int32_t units);
