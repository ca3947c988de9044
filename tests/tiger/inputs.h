// TIGER CSV inputs that no county gives, for the converter's bounds test, its fuzz corpus and
// its benchmark: the same range many times, zigzags crossing each other at every vertex, short
// lines scattered in a small box, long lines crossing a large one (seeded, so each is the same
// every time).
#pragma once

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace testing_support {

inline std::string SameTigerRange(int times) {
    const std::string range = "1;99;all;A St;X;AL;36066;LINESTRING(-86.4 32.5,-86.401 32.5)\n";
    std::string csv;
    for (int i = 0; i < times; ++i) csv += range;
    return csv;
}

// `lines` lines of `points` vertices each, 11 m apart, zigzagging 33 m north and back every 2 m
// east: each crosses its neighbours at every vertex.
inline std::string TigerZigzags(int lines, int points) {
    std::string csv;
    char pair[64];
    for (int i = 0; i < lines; ++i) {
        csv += "1;99;all;Z" + std::to_string(i) + " St;X;AL;36066;LINESTRING(";
        for (int k = 0; k < points; ++k) {
            std::snprintf(pair, sizeof pair, "%s%.6f %.6f", k ? "," : "", -86.5 + 0.00002 * k,
                          32.5 + 0.0001 * i + (k % 2 ? 0.0003 : 0.0));
            csv += pair;
        }
        csv += ")\n";
    }
    return csv;
}

// `count` seeded short lines (33 m) in a box of 2 km, of 50 street names.
inline std::string ShortTigerLinesInABox(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string csv;
    char line[160];
    for (int i = 0; i < count; ++i) {
        const double x = -86.5 + 0.021 * unit(random), y = 32.5 + 0.018 * unit(random);
        const double a = 6.283 * unit(random);
        std::snprintf(line, sizeof line,
                      "1;99;all;R%d St;X;AL;36066;LINESTRING(%.6f %.6f,%.6f %.6f)\n", i % 50, x, y,
                      x + 0.0003 * std::cos(a), y + 0.0003 * std::sin(a));
        csv += line;
    }
    return csv;
}

// `count` seeded lines of 150 km across a box of 150 km, each crossing about half the others.
inline std::string LongTigerLinesInABox(int count) {
    std::mt19937 random(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string csv;
    char line[160];
    for (int i = 0; i < count; ++i) {
        const double y = 32.0 + 1.3 * unit(random), y2 = 32.0 + 1.3 * unit(random);
        std::snprintf(line, sizeof line,
                      "1;99;all;L%d St;X;AL;36066;LINESTRING(-87.5 %.6f,-86.0 %.6f)\n", i, y, y2);
        csv += line;
    }
    return csv;
}

}  // namespace testing_support
