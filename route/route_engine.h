// The routing graph of one leg and its shortest-time search. Map lines become graph lines
// between nodes; two line ends share a node only where both the point and the exit level agree,
// so a bridge does not meet the street below it. Travel time of a line = factor(type) x length x
// (1 + 0.05 x grade), factor = 1 / speed in mph of the route header, in single precision from
// a wider intermediate so that ties break the same way on every machine.
//
// The map lines come from the map set's line cache (route_line_cache.h), which has numbered
// their ends already: a graph node is found by that number, and only the stops' connectors and
// split pieces are looked up by point. The search keeps its open nodes in a heap by key
// beside the open list; the list still decides between equal keys, so the search labels the
// lines as a walk over the whole list at every step would.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "mapdata/line_record.h"
#include "mapdata/vx_array.h"
#include "route/open_heap.h"
#include "route/route_request.h"

class MapSet;
class RouteLineCache;
class TravelRoute;

// Indexes into the graph's arrays are 16-bit; -1 is none.
struct GraphLine {
    int16_t node0 = -1;  // node of the map line's first end point
    int16_t node1 = -1;  // node of its second end point
    int16_t next0 = -1;  // next line around node0
    int16_t next1 = -1;  // next line around node1
    float segtime = -1.0F;
    float rettime = -1.0F;  // arrival time label; -1: not labelled
};

struct GraphNode {
    int32_t x = 0;
    int32_t y = 0;
    int16_t prev = -1;  // open list links
    int16_t next = -1;
    int16_t firstLine = -1;
    uint32_t flags = 0;  // bits 0-3 exit level, bit 4 in the open list
};

// Which map line a graph line came from: -1 for a connector between a stop and its street.
struct LineIdentifier {
    int32_t mapIndex = -1;
    uint16_t slot = 0;
    LineRecord unused;
};

template <class T>
class GraphArray : public VX_ARRAY {
  public:
    void Init(int32_t capacity) { VX_ARRAY::Init(capacity, sizeof(T)); }
    T& operator[](int32_t i) const { return reinterpret_cast<T*>(Data())[i]; }
    // Appends a copy of the element: its index, -1 when full.
    int32_t Push(const T& element) {
        uint8_t* slot = AppendSlot();
        if (slot == nullptr) return -1;
        std::memcpy(slot, &element, sizeof(T));
        return Count() - 1;
    }
};

class RouteEngine {
  public:
    // Line state bits: 0-7 street type, 8 no travel from node1 to node0, 9 no travel from
    // node0 to node1, 10 labelled from node1.
    static constexpr uint32_t kNoTravelToNode0 = 1u << 8;
    static constexpr uint32_t kNoTravelToNode1 = 1u << 9;
    static constexpr uint32_t kLabelledFromNode1 = 1u << 10;
    static constexpr uint32_t kInOpenList = 1u << 4;

    // Allocates the arrays in the order lines, line states, nodes (each lowered until it can
    // be had); one that ends below 100 elements reports its memory text and leaves the arrays
    // after it empty.
    RouteEngine(int32_t lineCapacity, int32_t nodeCapacity);
    // The map lines come from `lines`, which the caller has brought up to date with the set.
    void Bind(RouteRequest& request, GraphArray<LineIdentifier>& ids, TravelRoute& route,
              MapSet& set, RouteLineCache& lines);

    int32_t LineCapacity() const { return lines_.Capacity(); }
    int32_t LineCount() const { return lines_.Count(); }
    int32_t NodeCount() const { return nodes_.Count(); }

    // Empties the graph, the status and the search, and sets the time factors from the route
    // header's speeds (1/30 where a speed is 0).
    void Reset();
    // Adds one line with its two end nodes; a line of zero length is ignored (1). 0 with the
    // status set when an array is full.
    int16_t AddLine(const LineRecord& line, int32_t mapIndex, uint16_t slot);
    // AddLine for a line of the cache that its walk gave.
    int16_t AddMapLine(const LineRecord& line, int32_t mapIndex, int16_t slot);
    // Ties both stops into the graph: connectors from the stops to their projections, and their
    // nearest lines split at the projections.
    int16_t ConnectStops();
    // Shortest-time search from the start to the end and the walk back; 0 with status 4 when
    // no path is found.
    int16_t Search();
    // Appends the found path to the route's path file.
    int16_t SavePath();

    // The travel time of a line as the graph takes it.
    float SegmentTime(const LineRecord& line) const;
    // The same for a line of the given length.
    float TimeOf(const LineRecord& line, long double length) const;

    // The graph as built, for readers that search it in another way (the benchmark's plain
    // search). The node at a point and exit level, -1 when none.
    int16_t FindNode(int32_t x, int32_t y, uint16_t level) const;
    const GraphLine& Line(int16_t l) const { return lines_[l]; }
    const GraphNode& Node(int16_t n) const { return nodes_[n]; }
    const LineIdentifier& Identifier(int16_t l) const { return (*ids_)[l]; }
    uint32_t State(int16_t l) const { return states_[l]; }

  private:
    struct NodeKey {
        float key = 0.0F;
        float segtime = 0.0F;
        int16_t chosen = -1;  // the line to leave by; -1: none left, the node leaves the list
        uint8_t valid = 0;
    };

    // The state of a new line: its type and its one-way code.
    static uint32_t LineState(const LineRecord& line);
    // Line state, time and identifier of a new line; its index, -1 with the status set when an
    // array is full.
    int32_t AppendLine(const LineRecord& line, float segtime, int32_t mapIndex, uint16_t slot);
    // Ties end 0 or 1 of line l to the node at the point and level (`number`: its node number
    // in the line cache, -1 for a point no map line ends at), made when the leg has none.
    int16_t AttachEnd(int16_t l, int32_t number, int32_t x, int32_t y, uint16_t level, int end);
    // The node array is full: the status and the message, 0.
    int16_t NodesFull();
    // A node at a point where no map line ends.
    void AddPointNode(int32_t x, int32_t y, uint16_t level, int16_t node);
    int16_t AddStopConnector(const LineRecord& line, int32_t stopX, int32_t stopY, int32_t projX,
                             int32_t projY);
    int16_t AddSplit(const LineRecord& line, int32_t mapIndex, uint16_t slot, int32_t px,
                     int32_t py);
    int16_t ReadMapLine(int32_t index, int16_t slot, LineRecord& line);

    // Travel along line l toward node n is allowed.
    bool TowardNode(int16_t l, int16_t n) const;
    bool AwayFromNode(int16_t l, int16_t n) const;
    int16_t NextAround(int16_t l, int16_t n) const;
    bool LabelledFrom(int16_t l, int16_t n) const;
    void Label(int16_t l, int16_t from, float rettime);

    void OpenAdd(int16_t n);
    void OpenRemove(int16_t n);
    const NodeKey& Evaluate(int16_t n);
    // Evaluates an open node whose key changed: in the heap with its key when it can win, into
    // the nodes the next step removes from the list when it has no line left to leave by.
    void Offer(int16_t n);
    // The open node with the smallest key below 1e10 (the first in list order from the head
    // among equal keys), taken out of the heap; -1 when none.
    int16_t TakeWinner(float& winnerKey);
    void Expand(int16_t n, const NodeKey& key);
    // Offers each open node of touched_ whose key changed.
    void OfferTouched();
    // The end's best arrival so far (1e10: none) and whether a line that could still bring a
    // better one is left unlabelled.
    float EndArrival(bool& unlabelledIncoming) const;
    int16_t Backtrack();

    RouteRequest* request_ = nullptr;
    GraphArray<GraphLine> lines_;
    GraphArray<GraphNode> nodes_;
    GraphArray<uint32_t> states_;
    GraphArray<LineIdentifier>* ids_ = nullptr;
    float factors_[32] = {};
    float offStreetFactor_ = 0.0F;
    int16_t startNode_ = -1;
    int16_t endNode_ = -1;
    int16_t openHead_ = -1;
    int32_t openCount_ = 0;
    uint32_t pathLength_ = 0;
    int16_t endReached_ = 0;
    bool endLabelled_ = false;  // a line at the end node has been labelled
    TravelRoute* route_ = nullptr;
    MapSet* set_ = nullptr;
    RouteLineCache* cache_ = nullptr;
    uint32_t timed_ = 0;  // the line cache's stamp of these time factors

    // The nodes at points where no map line ends (a stop, a projection): found by point and
    // level, as the node array's search would find them.
    struct PointNode {
        int32_t x, y;
        uint16_t level;
        int16_t node;
    };
    std::vector<PointNode> pointNodes_;
    // The key of each node in the search, kept until a line around it is labelled.
    std::vector<NodeKey> keys_;
    // The open nodes that can win, by key.
    OpenHeap open_;
    // Open nodes with no line left to leave by: the next step takes them out of the list.
    std::vector<int16_t> leaving_;
    // The nodes whose lines the last labelling step labelled.
    std::vector<int16_t> touched_;
    // The backtracked path, from the end back to the start.
    std::vector<int16_t> path_;
};
