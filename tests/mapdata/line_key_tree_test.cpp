// The keys of a line file's sorted part in memory: FindKey ends where MapSet::FindKey's search
// of the file ends (the file is the reference), and FirstBelow finds the first line below a key
// as a scan of the keys would.
#include "mapdata/line_key_tree.h"

#include <gtest/gtest.h>

#include <vector>

#include "mapdata/map_set.h"
#include "tests/support/map_fixture.h"

namespace {

// Keys falling with runs of equal keys (the runs where a binary search may stop inside).
const std::vector<int32_t> kKeys = {900, 800, 800, 800, 700, 600, 600, 500, 400,
                                    400, 400, 400, 300, 200, 100, 100, 50};

LineKeyTree TreeOf(const std::vector<int32_t>& keys) {
    LineKeyTree tree;
    tree.Reset(static_cast<int32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) tree.Set(static_cast<int32_t>(i), keys[i]);
    tree.Build();
    return tree;
}

TEST(LineKeyTree, FindKeyEndsWhereTheFilesSearchEnds) {
    testing_support::MapContent map;
    for (const int32_t key : kKeys) {
        map.lines.push_back({.x1 = 1000000000, .y1 = key - 10, .x2 = 1000000010, .y2 = key});
    }
    map.mp1.sortedCount = static_cast<int32_t>(kKeys.size());
    testing_support::WriteMap("m", map);
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    ASSERT_EQ(set.SelectMap(0), 1);
    const LineKeyTree tree = TreeOf(kKeys);
    for (int32_t key = 0; key <= 1000; key += 25) {
        EXPECT_EQ(tree.FindKey(key), set.FindKey(key)) << "key " << key;
    }
    EXPECT_EQ(TreeOf({}).FindKey(500), 0);
}

TEST(LineKeyTree, FirstBelowFindsTheFirstLowerKeyAfterALine) {
    const LineKeyTree tree = TreeOf(kKeys);
    const auto n = static_cast<int32_t>(kKeys.size());
    for (int32_t from = -1; from < n; ++from) {
        for (int32_t low = 0; low <= 1000; low += 50) {
            int32_t expected = n;
            for (int32_t i = from + 1; i < n; ++i) {
                if (kKeys[static_cast<size_t>(i)] < low) {
                    expected = i;
                    break;
                }
            }
            EXPECT_EQ(tree.FirstBelow(from, low), expected) << "from " << from << " low " << low;
        }
    }
}

}  // namespace
