// The version text in the header of every map part file (.MP1 to .MP6).
#pragma once

inline constexpr const char* MAP_PART_VERSION = "V6.0";
