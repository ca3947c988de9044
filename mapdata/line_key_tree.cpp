/*
 * Keeps the sorted records' keys as the leaves of a power-of-two tree whose inner nodes hold
 * subtree minimums. Reset, then Set for each key, then Build must run before FirstBelow gives
 * right answers.
 */
#include "mapdata/line_key_tree.h"

#include <algorithm>
#include <limits>

void LineKeyTree::Reset(int32_t sorted) {
    sorted_ = std::max(sorted, 0);
    leaves_ = 1;
    while (leaves_ < sorted_) leaves_ *= 2;
    tree_.assign(2 * static_cast<size_t>(leaves_), std::numeric_limits<int32_t>::max());
}

void LineKeyTree::Build() {
    for (size_t node = static_cast<size_t>(leaves_) - 1; node >= 1; --node) {
        tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
    }
}

int32_t LineKeyTree::FirstBelow(int32_t from, int32_t low) const {
    // Searching from from + 1 leaves record `from` out; any result at or past sorted_ becomes
    // sorted_.
    const int32_t found = FirstBelow(1, 0, leaves_, from + 1, low);
    return found >= 0 && found < sorted_ ? found : sorted_;
}

int32_t LineKeyTree::FirstBelow(size_t node, int32_t nodeLo, int32_t nodeHi, int32_t from,
                                int32_t low) const {
    // Keys past the sorted part are the maximum, so they are never found.
    if (nodeHi <= from || tree_[node] >= low) return -1;
    if (nodeHi - nodeLo == 1) return nodeLo;
    const int32_t mid = nodeLo + (nodeHi - nodeLo) / 2;
    const int32_t left = FirstBelow(2 * node, nodeLo, mid, from, low);
    return left >= 0 ? left : FirstBelow(2 * node + 1, mid, nodeHi, from, low);
}
