/*
 * Tests MapRect over the whole int32 range: FromCorners orders each axis, Width and Height return
 * 64-bit values, Center rounds down without overflow, Contains and Intersects include the edges,
 * and Union gives the box holding both rectangles.
 */
#include "mapdata/map_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(MapRect, FromCornersOrdersEachAxis) {
    EXPECT_EQ(MapRect::FromCorners({30, 5}, {10, 40}), (MapRect{10, 5, 30, 40}));
    EXPECT_EQ(MapRect::FromCorners({-3, -1}, {-7, -9}), (MapRect{-7, -9, -3, -1}));
}

TEST(MapRect, SizesAndMidpointHoldAcrossTheWholeRange) {
    const MapRect whole{kMin, kMin, kMax, kMax};
    // kMax - kMin is 4294967295, which needs 64 bits.
    EXPECT_EQ(whole.Width(), int64_t{kMax} - kMin);
    EXPECT_EQ(whole.Height(), 4294967295LL);
    // (kMin + kMax) / 2 is -1/2, rounded down to -1.
    EXPECT_EQ(whole.Center(), (MapPoint{-1, -1}));
    // Adding the two x values would overflow int32, yet the center is still kMax - 1.
    EXPECT_EQ((MapRect{kMax - 2, 0, kMax, 3}).Center(), (MapPoint{kMax - 1, 1}));
    // Odd sums round toward minus infinity on both sides of zero.
    EXPECT_EQ((MapRect{-3, 0, 0, 1}).Center(), (MapPoint{-2, 0}));
}

TEST(MapRect, EdgesBelongToTheRectangle) {
    const MapRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({30, 40}));
    EXPECT_FALSE(r.Contains({9, 20}));
    EXPECT_FALSE(r.Contains({30, 41}));
    EXPECT_TRUE(r.Intersects({30, 40, 50, 60}));  // touching at a corner
    // One column apart is enough to miss.
    EXPECT_FALSE(r.Intersects({31, 0, 50, 60}));
    EXPECT_FALSE(r.Intersects({0, 41, 50, 60}));
}

TEST(MapRect, UnionHoldsBoth) {
    EXPECT_EQ((MapRect{0, 0, 5, 5}).Union({-2, 3, 4, 9}), (MapRect{-2, 0, 5, 9}));
}

}  // namespace
