/*
 * Answers house-number questions about one line's address block: which side holds a number, the
 * nearest range end to snap to, the next number along a side, and the point offset from the line.
 * Side and number results go back through out-parameters, so NearestNumber can reuse SideOfNumber
 * and let a caller chain NextNumber on the side found.
 */
#include "mapdata/address_block_record.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "mapdata/tools.h"

namespace {

// House numbers are compared in 64 bits: a difference of two i32 numbers may not fit an i32.
int64_t Gap(int32_t a, int32_t b) {
    // Subtracting in 64 bits keeps Gap(INT32_MAX, -1) at 2147483648 instead of overflowing.
    return std::llabs(static_cast<int64_t>(a) - b);
}

bool Between(int32_t n, int32_t a, int32_t b) {
    // The range may run either way, so 150 is between 199 and 101 as well as between 101 and 199.
    return (a <= n && n <= b) || (b <= n && n <= a);
}

// A side whose from and to are both 0 has no numbers: it holds no number 0 and has no range
// ends to snap to.
bool HasNumbersOn(int32_t from, int32_t to) {
    return from != 0 || to != 0;
}

}  // namespace

void AddressBlockRecord::Clear() {
    // The reserved bytes and both direction texts become zero; only the three links get -1.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    owner = -1;
    leftZip = rightZip = -1;
}

int16_t AddressBlockRecord::HasNumbers() const {
    return (leftFrom >= 1 || leftTo >= 1 || rightFrom >= 1 || rightTo >= 1) ? 1 : 0;
}

int16_t AddressBlockRecord::HasData() const {
    return (HasNumbers() || prefix[0] != 0 || suffix[0] != 0 || leftZip >= 0 || rightZip >= 0) ? 1
                                                                                               : 0;
}

int16_t AddressBlockRecord::IsOdd(int32_t n) {
    return (n % 2 != 0) ? 1 : 0;
}

int16_t AddressBlockRecord::SideOfNumber(int32_t n, int16_t& side) const {
    side = 0;
    if (HasNumbersOn(leftFrom, leftTo) && IsOdd(n) == IsOdd(leftFrom) &&
        Between(n, leftFrom, leftTo)) {
        side = -1;
        return 1;
    }
    if (HasNumbersOn(rightFrom, rightTo) && IsOdd(n) == IsOdd(rightFrom) &&
        Between(n, rightFrom, rightTo)) {
        side = 1;
        return 1;
    }
    return 0;
}

int16_t AddressBlockRecord::NearestNumber(int32_t n, int16_t& side, int32_t& nearest,
                                          int32_t tolerance) const {
    if (SideOfNumber(n, side)) {
        nearest = n;
        return 1;
    }
    side = 0;
    int16_t result = 0;
    auto snap = [&](int32_t end, int16_t endSide) {
        // Comparing against the incoming nearest lets a caller carry the best end across several
        // blocks. Example: n 246, tolerance 10, right 200..240: 200 is 46 away and skipped, 240 is
        // 6 away and chosen with side 1.
        if (Gap(n, end) <= tolerance && Gap(n, end) <= Gap(n, nearest)) {
            nearest = end;
            side = endSide;
            result = 1;
        }
    };
    if (HasNumbersOn(leftFrom, leftTo) && IsOdd(n) == IsOdd(leftFrom)) {
        snap(leftFrom, -1);
        snap(leftTo, -1);
    }
    if (HasNumbersOn(rightFrom, rightTo) && IsOdd(n) == IsOdd(rightFrom)) {
        snap(rightFrom, 1);
        snap(rightTo, 1);
    }
    return result;
}

int32_t AddressBlockRecord::NextNumber(int32_t n, int16_t side) const {
    if (side == 0) return 0;
    const int32_t from = side < 0 ? leftFrom : rightFrom;
    const int32_t to = side < 0 ? leftTo : rightTo;
    if (from > to) {
        // In 64 bits so n - 2 cannot wrap. Example: from 120, to 100, n 102 gives 100; n 100 gives
        // 98, below to, so 0.
        const int64_t next = static_cast<int64_t>(n) - 2;
        return (next >= to && next <= from) ? static_cast<int32_t>(next) : 0;
    }
    if (from < to) {
        const int64_t next = static_cast<int64_t>(n) + 2;
        return (next >= from && next <= to) ? static_cast<int32_t>(next) : 0;
    }
    return 0;
}

void AddressBlockRecord::OffsetFromLine(double d, int32_t x, int32_t y, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, int32_t& ox, int32_t& oy) {
    double angle;
    if (x1 == x2) {
        angle = y1 <= y2 ? 1.57079 : -1.57079;
    } else {
        angle = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    }
    // Adding 0.5 before truncating rounds. Example: angle 0 (eastward), d 10 gives ox x and oy y -
    // 10.
    ox = Tools::Trunc<int32_t>(x + d * std::sin(angle) + 0.5);
    oy = Tools::Trunc<int32_t>(y - d * std::cos(angle) + 0.5);
}
