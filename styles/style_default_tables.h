// The default look of every street/line, point and area type and of the highway signs, as data.
// Distances are in the current distance unit (miles, or kilometres when metric) and are turned
// into map units by whoever applies the table; 10000 stands for "at every width". Colours are
// entries of the default colour table, kNoColorIndex for none.
#pragma once

#include <cstdint>

inline constexpr int8_t kNoColorIndex = -1;
inline constexpr double kAlwaysDistance = 10000.0;

inline constexpr int kStreetTypeCount = 32;
inline constexpr int kPointTypeCount = 65;  // display types 0..63 and entry 64 for all others
inline constexpr int kAreaTypeCount = 32;
inline constexpr int kHighwaySignCount = 8;

struct StreetTypeDefault {
    const char* name;
    int16_t penWidth;
    int16_t pattern[6];
    int8_t colorA;
    int8_t colorB;
    uint8_t drawn;
    double wideWidth;  // widened width
    uint8_t widened;
    uint8_t signsOn;
    uint8_t lanes;
    double labelRange;
    int8_t labelColor;
    uint8_t labelOn;
    uint8_t followLine;
};

struct PointTypeDefault {
    const char* name;
    int16_t symbol;
    uint16_t symbolSize;
    int8_t color1;
    int8_t color2;
    double symbolRange;
    double labelRange;
    int8_t labelColor;
    int8_t labelBackground;
};

struct AreaTypeDefault {
    const char* name;
    int16_t pattern;
    int8_t color;
    uint8_t on;
    double labelRange;
};

struct HighwaySignDefault {
    const char* prefix;
    int8_t textColor;
    int8_t textBackground;
    int16_t symbol;
    int8_t color1;
    int8_t color2;
    int8_t color3;
};

inline constexpr double kHighwaySignRange = 50.0;  // text and symbol of every sign
inline constexpr double kWideStreetRange = 1.5;    // streets are widened below this width

const StreetTypeDefault& StreetTypeDefaultOf(int type);    // 0..31
const PointTypeDefault& PointTypeDefaultOf(int type);      // 0..64
AreaTypeDefault AreaTypeDefaultOf(int type);               // 0..31
const HighwaySignDefault& HighwaySignDefaultOf(int sign);  // 0..7
