// The speed of a VTG sentence (true track, T, magnetic track, M, knots, N, km/h, K) and the
// speed class of a position line.
#pragma once

#include <cstdint>
#include <string_view>

// Speed over ground in whole km/h: the knots field times 1.852, rounded to the nearest whole
// number with halves going to the even one. An empty or malformed field counts as 0.
int32_t VtgSpeedKmh(std::string_view sentence);

// 0, 1 above 5 km/h, 2 above 50 km/h.
int32_t SpeedClass(int32_t kmh);
