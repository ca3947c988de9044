// The request of one leg of Autoroute: the two stops, the nearest line of each with the foot of
// the perpendicular on it, the graph's capacity and the outcome; and the table of the search
// area that decides which lines of the maps the leg loads.
#pragma once

#include <cstdint>

struct SearchEllipse;

// Why a leg failed; the retry rule reads it.
enum RouteStatus : int32_t {
    kRouteOk = 0,
    kRouteTooManyLines = 1,  // the leg fails at once
    kRouteCancelled = 2,     // the leg fails at once
    kRouteTooLarge = 3,      // retried with a smaller ellipse
    kRouteNotFound = 4,      // retried with a larger ellipse
};

struct RouteRequest {
    SearchEllipse* ellipse = nullptr;
    int32_t startX = 0, startY = 0;
    int32_t endX = 0, endY = 0;
    int32_t startProjX = 0, startProjY = 0;
    uint16_t startLevel = 0;
    int32_t startLine = -1;  // .MP1 record number of the nearest line; -1 none found
    int16_t startSlot = 0;
    int32_t endProjX = 0, endProjY = 0;
    uint16_t endLevel = 0;
    int32_t endLine = -1;
    int16_t endSlot = 0;
    int16_t capacity = 0;
    int32_t status = kRouteOk;
};

// Line classes: 0 = street type 0, 1 = type 1, 2 = type 2, 3 = every other routable type.
inline constexpr int kLineClasses = 4;
inline constexpr int kRings = 16;

// Sixteen rings around each stop with cumulative line counts per class, and the rings chosen
// for classes 1 to 3 at each end (-1: none).
struct SearchAreaTable {
    struct Ring {
        int32_t start[kLineClasses];
        int32_t end[kLineClasses];
        double squaredRadius;
    };
    Ring rings[kRings];
    int32_t total;
    int32_t classCount[3];  // lines counted of classes 0, 1 and 2
    // Chosen rings, by end (0 start, 1 end) and class 1..3 at [end][class - 1].
    int32_t chosen[2][3];

    void Clear();
    int32_t Count(int end, int lineClass, int ring) const {
        return end == 0 ? rings[ring].start[lineClass] : rings[ring].end[lineClass];
    }
};
