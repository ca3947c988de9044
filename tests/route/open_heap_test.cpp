// The open nodes' heap of Autoroute's search: nodes come out by key, a node's key changes in
// place either way, and a node taken out stays out.
#include "route/open_heap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The nodes in the order they come out, with their keys.
std::vector<std::pair<int16_t, float>> Drain(OpenHeap& heap) {
    std::vector<std::pair<int16_t, float>> out;
    while (!heap.Empty()) {
        out.emplace_back(heap.Top(), heap.TopKey());
        heap.Pop();
    }
    return out;
}

TEST(OpenHeap, NodesComeOutByKey) {
    OpenHeap heap;
    heap.Reset(20);
    const float keys[] = {7.0F, 3.0F, 9.0F, 1.0F, 4.0F, 8.0F, 2.0F, 6.0F, 5.0F, 0.5F};
    for (int16_t n = 0; n < 10; ++n) heap.Set(n, keys[n]);
    const auto out = Drain(heap);
    ASSERT_EQ(out.size(), 10U);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].second, out[i].second);
    EXPECT_EQ(out.front().first, 9);
    EXPECT_EQ(out.back().first, 2);
}

TEST(OpenHeap, AKeyChangesInPlaceBothWays) {
    OpenHeap heap;
    heap.Reset(8);
    for (int16_t n = 0; n < 8; ++n) heap.Set(n, static_cast<float>(10 + n));
    heap.Set(6, 1.0F);   // from the bottom to the top
    heap.Set(0, 30.0F);  // from the top to the bottom
    heap.Set(3, 13.0F);  // the same key again
    EXPECT_EQ(Drain(heap), (std::vector<std::pair<int16_t, float>>{{6, 1.0F},
                                                                   {1, 11.0F},
                                                                   {2, 12.0F},
                                                                   {3, 13.0F},
                                                                   {4, 14.0F},
                                                                   {5, 15.0F},
                                                                   {7, 17.0F},
                                                                   {0, 30.0F}}));
}

TEST(OpenHeap, ANodeTakenOutStaysOut) {
    OpenHeap heap;
    heap.Reset(8);
    for (int16_t n = 0; n < 8; ++n) heap.Set(n, static_cast<float>(8 - n));
    heap.Remove(3);  // in the middle
    heap.Remove(7);  // the top
    heap.Remove(7);  // not in any more: nothing
    EXPECT_FALSE(heap.Holds(3));
    EXPECT_TRUE(heap.Holds(4));
    EXPECT_EQ(Drain(heap), (std::vector<std::pair<int16_t, float>>{
                               {6, 2.0F}, {5, 3.0F}, {4, 4.0F}, {2, 6.0F}, {1, 7.0F}, {0, 8.0F}}));
    // Reset empties it for a new search.
    heap.Set(1, 1.0F);
    heap.Reset(8);
    EXPECT_TRUE(heap.Empty());
    EXPECT_FALSE(heap.Holds(1));
}

}  // namespace
