// The open nodes of Autoroute's search that can win, by key: a four-ary min-heap of node
// numbers that knows where each node stands, so that a node's key is changed or the node taken
// out in place (no stale entries). Between equal keys it keeps no order; the search decides
// those by its open list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class OpenHeap {
  public:
    // Empty, for nodes 0 .. nodes - 1.
    void Reset(int32_t nodes) {
        entries_.clear();
        at_.assign(static_cast<size_t>(nodes), -1);
    }
    bool Empty() const { return entries_.empty(); }
    bool Holds(int16_t node) const { return at_[static_cast<size_t>(node)] >= 0; }
    int16_t Top() const { return entries_.front().node; }
    float TopKey() const { return entries_.front().key; }

    // Puts the node in with its key, or gives it its new key.
    void Set(int16_t node, float key) {
        const int32_t at = at_[static_cast<size_t>(node)];
        if (at < 0) {
            entries_.push_back({key, node});
            Up(entries_.size() - 1);
        } else if (key < entries_[static_cast<size_t>(at)].key) {
            entries_[static_cast<size_t>(at)].key = key;
            Up(static_cast<size_t>(at));
        } else {
            entries_[static_cast<size_t>(at)].key = key;
            Down(static_cast<size_t>(at));
        }
    }
    // Takes the node out when it is in.
    void Remove(int16_t node) {
        const int32_t at = at_[static_cast<size_t>(node)];
        if (at < 0) return;
        at_[static_cast<size_t>(node)] = -1;
        const Entry last = entries_.back();
        entries_.pop_back();
        if (static_cast<size_t>(at) == entries_.size()) return;
        entries_[static_cast<size_t>(at)] = last;
        at_[static_cast<size_t>(last.node)] = at;
        Up(static_cast<size_t>(at));
        Down(static_cast<size_t>(at_[static_cast<size_t>(last.node)]));
    }
    void Pop() { Remove(Top()); }

  private:
    struct Entry {
        float key;
        int16_t node;
    };

    void Place(size_t i, const Entry& e) {
        entries_[i] = e;
        at_[static_cast<size_t>(e.node)] = static_cast<int32_t>(i);
    }
    void Up(size_t i) {
        const Entry e = entries_[i];
        while (i > 0) {
            const size_t parent = (i - 1) / 4;
            if (!(e.key < entries_[parent].key)) break;
            Place(i, entries_[parent]);
            i = parent;
        }
        Place(i, e);
    }
    void Down(size_t i) {
        const Entry e = entries_[i];
        const size_t n = entries_.size();
        for (;;) {
            const size_t first = 4 * i + 1;
            if (first >= n) break;
            size_t least = first;
            const size_t end = std::min(first + 4, n);
            for (size_t c = first + 1; c < end; ++c) {
                if (entries_[c].key < entries_[least].key) least = c;
            }
            if (!(entries_[least].key < e.key)) break;
            Place(i, entries_[least]);
            i = least;
        }
        Place(i, e);
    }

    std::vector<Entry> entries_;
    std::vector<int32_t> at_;  // by node: its place in entries_, -1 when out
};
