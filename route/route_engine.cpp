/*
 * Builds a road graph for one route leg from map lines, runs a search over it and writes the found
 * route's points. Lines are stored in three arrays that share one index: times in lines_, travel
 * and label bits in states_, and map identifiers in ids_. Each node keeps a circle of its lines,
 * threaded through the lines' next0/next1 fields. Calls go in order: Bind, Reset, then
 * AddLine/AddMapLine and ConnectStops to build, then Search, which runs Backtrack, and then
 * SavePath. The search labels lines with arrival times (rettime); an OpenHeap picks the open node
 * with the smallest key, and an intrusive circular open list through the nodes keeps membership
 * and breaks ties.
 */
#include "route/route_engine.h"

#include <algorithm>
#include <cstring>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "route/route_line_cache.h"
#include "route/travel_route.h"
#include "texts/user_texts.h"

namespace {

// The time that stands for "no arrival": a node whose key is not below it is never put in the
// heap.
constexpr float kNoTime = 1e10F;
// Each of the three arrays must hold at least this many elements, or the constructor reports and
// stops.
constexpr int32_t kFewestElements = 100;

// A line identifier with its record cleared, copied for every new line.
const LineIdentifier kBlankIdentifier{};

// end 0 gives the exit level of the line's first end, any other value the level of its second end.
uint16_t ExitLevel(const LineRecord& line, int end) {
    return static_cast<uint16_t>(end == 0 ? line.ExitLevel1() : line.ExitLevel2());
}

// Pieces of a line split at (px, py): A from end 1 to the point, B from the point to end 2; the
// new ends lie at exit level 0.
void Split(const LineRecord& line, int32_t px, int32_t py, LineRecord& a, LineRecord& b) {
    // The whole record is copied, so type, grade and traffic carry over to both pieces; only the
    // inner ends move, and their exit bits are cleared.
    a = line;
    b = line;
    a.x2 = px;
    a.y2 = py;
    a.flags &= ~(3u << LineRecord::EXIT2_SHIFT);
    b.x1 = px;
    b.y1 = py;
    b.flags &= ~(3u << LineRecord::EXIT1_SHIFT);
}

}  // namespace

// The capacities are capped because line and node indexes are stored as int16_t. The first array
// that comes up short reports and returns before the next array is set up.
RouteEngine::RouteEngine(int32_t lineCapacity, int32_t nodeCapacity) {
    // Graph indexes are 16-bit with -1 for none.
    if (lineCapacity > INT16_MAX) lineCapacity = INT16_MAX;
    if (nodeCapacity > INT16_MAX) nodeCapacity = INT16_MAX;
    lines_.Init(lineCapacity);
    if (lines_.Capacity() < kFewestElements) {
        ReportMessage(texts::kNotEnoughMemoryLines, 2);
        return;
    }
    states_.Init(lineCapacity);
    if (states_.Capacity() < kFewestElements) {
        ReportMessage(texts::kNotEnoughMemoryLineStates, 2);
        return;
    }
    nodes_.Init(nodeCapacity);
    if (nodes_.Capacity() < kFewestElements) {
        ReportMessage(texts::kNotEnoughMemoryNodes, 2);
        return;
    }
}

// These pointers are dereferenced by Reset and every build and search method, so Bind must come
// first.
void RouteEngine::Bind(RouteRequest& request, GraphArray<LineIdentifier>& ids, TravelRoute& route,
                       MapSet& set, RouteLineCache& lines) {
    request_ = &request;
    ids_ = &ids;
    route_ = &route;
    set_ = &set;
    cache_ = &lines;
    // No node of the cache belongs to this graph yet, even before the first Reset.
    cache_->BeginLeg();
}

// Everything built for the previous leg is dropped here, the status is set back to OK, and the
// time factors are worked out again from the path header.
void RouteEngine::Reset() {
    lines_.Empty();
    states_.Empty();
    nodes_.Empty();
    ids_->Empty();
    cache_->BeginLeg();
    pointNodes_.clear();
    request_->status = kRouteOk;
    startNode_ = endNode_ = openHead_ = -1;
    openCount_ = 0;
    endReached_ = 0;
    pathLength_ = 0;
    path_.clear();
    const RoutePathHeader& header = route_->Path().Header();
    for (float& f : factors_) f = 1.0F / 30.0F;
    offStreetFactor_ = 1.0F / 30.0F;
    if (header.GetSpeed(-1) > 0) offStreetFactor_ = 1.0F / static_cast<float>(header.GetSpeed(-1));
    for (int16_t t = 0; t < 32; ++t) {
        if (header.GetSpeed(t) > 0) factors_[t] = 1.0F / static_cast<float>(header.GetSpeed(t));
    }
    // The cache hands back a marker for these factors; AddMapLine compares it with each line's
    // cached marker to know whether a cached time is stale.
    timed_ = cache_->UseFactors(factors_, offStreetFactor_);
}

float RouteEngine::SegmentTime(const LineRecord& line) const {
    return TimeOf(line, Tools::Distance(line.x1, line.y1, line.x2, line.y2));
}

// Types 32 and above get a factor of 1000000, so such lines are all but never chosen. A negative
// type uses the off-street factor. The grade then raises the time by 5% per step. For example,
// length 300, factor 1/30 and grade 2 give 10 × 1.1 = 11.
float RouteEngine::TimeOf(const LineRecord& line, long double length) const {
    float factor = offStreetFactor_;
    if (line.type >= 32) {
        factor = 1000000.0F;
    } else if (line.type >= 0) {
        factor = factors_[line.type];
    }
    const auto grade =
        static_cast<long double>((line.flags & LineRecord::GRADE_MASK) >> LineRecord::GRADE_SHIFT);
    return static_cast<float>(static_cast<long double>(factor) * length * (grade * 0.05L + 1.0L));
}

uint32_t RouteEngine::LineState(const LineRecord& line) {
    // By one-way code: 0 closed, 1 from end 1 to end 2 only, 2 from end 2 to end 1 only, 3 both.
    static_assert(LineRecord::TRAFFIC_CLOSED == 0 && LineRecord::TRAFFIC_ONE_WAY_1_TO_2 == 1 &&
                  LineRecord::TRAFFIC_ONE_WAY_2_TO_1 == 2 && LineRecord::TRAFFIC_TWO_WAY == 3);
    static constexpr uint32_t kOneWay[4] = {kNoTravelToNode0 | kNoTravelToNode1, kNoTravelToNode0,
                                            kNoTravelToNode1, 0};
    // The low byte holds the line type and the one-way bits are ORed in. For example, traffic code
    // 1 (end 1 to end 2 only) sets kNoTravelToNode0, which bars entering the line's first node.
    return static_cast<uint8_t>(line.type) | kOneWay[line.Traffic()];
}

// The state and the identifier are pushed before the line, so when all three pushes succeed they
// share the returned index. Any failure sets the request status and gives -1.
int32_t RouteEngine::AppendLine(const LineRecord& line, float segtime, int32_t mapIndex,
                                uint16_t slot) {
    const uint32_t state = LineState(line);
    if (states_.Push(state) < 0) {
        request_->status = kRouteTooLarge;
        ReportMessage(texts::kTooManyLineStates, 2);
        return -1;
    }
    GraphLine graphLine;
    graphLine.segtime = segtime;

    LineIdentifier id = kBlankIdentifier;
    id.mapIndex = mapIndex;
    id.slot = slot;
    if (ids_->Push(id) < 0) {
        request_->status = kRouteTooManyLines;
        ReportMessage(texts::kTooManyLineIds, 2);
        return -1;
    }
    const int32_t index = lines_.Push(graphLine);
    if (index < 0) {
        request_->status = kRouteTooLarge;
        ReportMessage(texts::kTooManyGraphLines, 2);
    }
    return index;
}

// A cache node number resolves to this leg's local node; without one, the node is looked up by
// point and level. A found node takes the line into its circle; otherwise a new node is made.
// Returns 1, or 0 when the node array is full.
inline int16_t RouteEngine::AttachEnd(int16_t l, int32_t number, int32_t x, int32_t y,
                                      uint16_t level, int end) {
    const int16_t found = number >= 0 ? cache_->LocalNode(number) : FindNode(x, y, level);
    GraphLine& line = lines_[l];
    int16_t& node = end == 0 ? line.node0 : line.node1;
    int16_t& link = end == 0 ? line.next0 : line.next1;
    if (found >= 0) {
        // Into the circle right after the node's named line.
        GraphLine& named = lines_[nodes_[found].firstLine];
        // Which of the named line's links to follow depends on which of its ends lies at this
        // node.
        int16_t& namedLink = named.node0 == found ? named.next0 : named.next1;
        link = namedLink;
        namedLink = l;
        node = found;
        return 1;
    }
    GraphNode fresh;
    fresh.x = x;
    fresh.y = y;
    // A new node keeps the low 4 bits of the exit level in its flags.
    fresh.flags = level & 0xFu;
    fresh.firstLine = l;
    const int32_t n = nodes_.Push(fresh);
    if (n < 0) return NodesFull();
    node = static_cast<int16_t>(n);
    // Linking the line to itself makes a circle of one, which later splices extend.
    link = l;
    if (number >= 0) {
        // Recording the new node lets later lines with the same cache node number find it through
        // LocalNode.
        cache_->SetLocalNode(number, node);
    } else {
        AddPointNode(x, y, level, node);
    }
    return 1;
}

void RouteEngine::AddPointNode(int32_t x, int32_t y, uint16_t level, int16_t node) {
    // The level is cut to 2 bits here, the same key FindNode matches on.
    pointNodes_.push_back({x, y, static_cast<uint16_t>(level & 3u), node});
}

// A zero-length line adds nothing but still counts as success (1). The time is measured from the
// end points now, not taken from the cache.
int16_t RouteEngine::AddLine(const LineRecord& line, int32_t mapIndex, uint16_t slot) {
    if (line.x1 == line.x2 && line.y1 == line.y2) return 1;
    const int32_t index = AppendLine(line, SegmentTime(line), mapIndex, slot);
    if (index < 0) return 0;
    const auto l = static_cast<int16_t>(index);
    const uint16_t level0 = ExitLevel(line, 0);
    const uint16_t level1 = ExitLevel(line, 1);
    if (!AttachEnd(l, cache_->FindNode(line.x1, line.y1, level0), line.x1, line.y1, level0, 0)) {
        return 0;
    }
    return AttachEnd(l, cache_->FindNode(line.x2, line.y2, level1), line.x2, line.y2, level1, 1);
}

// Per-line facts (length, time, node numbers) come from the cache. The time is worked out again
// only when the cache's factor marker differs from the current one.
int16_t RouteEngine::AddMapLine(const LineRecord& line, int32_t mapIndex, int16_t slot) {
    if (line.x1 == line.x2 && line.y1 == line.y2) return 1;
    RouteLineCache::LineFacts& facts = cache_->Facts(slot, mapIndex);
    if (facts.timed != timed_) {
        // With the length the cache measured once, kept while the factors stay.
        facts.time = TimeOf(line, facts.length);
        facts.timed = timed_;
    }
    const int32_t index = AppendLine(line, facts.time, mapIndex, static_cast<uint16_t>(slot));
    if (index < 0) return 0;
    const auto l = static_cast<int16_t>(index);
    // With &&, the second end is not attached once the first one fails.
    return AttachEnd(l, facts.nodes[0], line.x1, line.y1, ExitLevel(line, 0), 0) &&
                   AttachEnd(l, facts.nodes[1], line.x2, line.y2, ExitLevel(line, 1), 1)
               ? 1
               : 0;
}

// The level is cut to 2 bits before the cache lookup. Points added without a cache number are then
// found by a linear scan; -1 means no node.
int16_t RouteEngine::FindNode(int32_t x, int32_t y, uint16_t level) const {
    const auto key = static_cast<uint16_t>(level & 3u);
    const int32_t number = cache_->FindNode(x, y, key);
    if (number >= 0) return cache_->LocalNode(number);
    for (const PointNode& p : pointNodes_) {
        if (p.x == x && p.y == y && p.level == key) return p.node;
    }
    return -1;
}

// Returns 0 so AttachEnd can pass it straight back as failure.
int16_t RouteEngine::NodesFull() {
    request_->status = kRouteTooLarge;
    ReportMessage(texts::kTooManyNodes, 2);
    return 0;
}

int16_t RouteEngine::ReadMapLine(int32_t index, int16_t slot, LineRecord& line) {
    return cache_->ReadLine(slot, index, line);
}

// Joins a stop to its projection on a line with a two-way piece at exit level 0 on both ends. It
// keeps the line's type and grade, which set its time. Map index -1 leaves it unnamed in SavePath.
// A stop lying on its projection adds nothing.
int16_t RouteEngine::AddStopConnector(const LineRecord& line, int32_t stopX, int32_t stopY,
                                      int32_t projX, int32_t projY) {
    if (stopX == projX && stopY == projY) return 1;
    LineRecord connector = line;
    connector.x1 = stopX;
    connector.y1 = stopY;
    connector.x2 = projX;
    connector.y2 = projY;
    connector.flags &= ~(LineRecord::TRAFFIC_MASK | (3u << LineRecord::EXIT1_SHIFT) |
                         (3u << LineRecord::EXIT2_SHIFT));
    connector.flags |= LineRecord::TRAFFIC_TWO_WAY << LineRecord::TRAFFIC_SHIFT;
    return AddLine(connector, -1, 0);
}

int16_t RouteEngine::AddSplit(const LineRecord& line, int32_t mapIndex, uint16_t slot, int32_t px,
                              int32_t py) {
    // A projection at an existing end needs no new node, so the line goes in whole.
    if ((px == line.x1 && py == line.y1) || (px == line.x2 && py == line.y2)) {
        return AddLine(line, mapIndex, slot);
    }
    LineRecord a;
    LineRecord b;
    Split(line, px, py, a, b);
    return AddLine(a, mapIndex, slot) && AddLine(b, mapIndex, slot) ? 1 : 0;
}

// Adds the two stop connectors, then splits the start and end lines at the projections, so that
// the stops reach the graph through nodes at those points.
int16_t RouteEngine::ConnectStops() {
    ReportMessage(texts::kOneMomentPlease, 1);
    RouteRequest& r = *request_;
    LineRecord startLine;
    LineRecord endLine;
    // A line that cannot be read comes back cleared (zero length) and adds nothing.
    ReadMapLine(r.startLine, r.startSlot, startLine);
    if (!AddStopConnector(startLine, r.startX, r.startY, r.startProjX, r.startProjY)) return 0;
    ReadMapLine(r.endLine, r.endSlot, endLine);
    if (!AddStopConnector(endLine, r.endX, r.endY, r.endProjX, r.endProjY)) return 0;

    const auto startSlot = static_cast<uint16_t>(r.startSlot);
    const auto endSlot = static_cast<uint16_t>(r.endSlot);
    if (r.startLine == r.endLine && r.startSlot == r.endSlot) {
        LineRecord line;
        ReadMapLine(r.startLine, r.startSlot, line);
        LineRecord first;
        LineRecord second;
        LineRecord third;
        LineRecord fourth;
        // When both stops project onto the same line, the projection nearer its first end is split
        // off first. For example, end projection 10 from x1 and start projection 40 give first =
        // x1..end, third = end..start and fourth = start..x2.
        if (Tools::Distance(line.x1, line.y1, r.endProjX, r.endProjY) <=
            Tools::Distance(line.x1, line.y1, r.startProjX, r.startProjY)) {
            Split(line, r.endProjX, r.endProjY, first, second);
            Split(second, r.startProjX, r.startProjY, third, fourth);
        } else {
            Split(line, r.startProjX, r.startProjY, first, second);
            Split(second, r.endProjX, r.endProjY, third, fourth);
        }
        return AddLine(first, r.startLine, startSlot) && AddLine(third, r.startLine, startSlot) &&
                       AddLine(fourth, r.startLine, startSlot)
                   ? 1
                   : 0;
    }
    ReadMapLine(r.startLine, r.startSlot, startLine);
    if (!AddSplit(startLine, r.startLine, startSlot, r.startProjX, r.startProjY)) return 0;
    ReadMapLine(r.endLine, r.endSlot, endLine);
    return AddSplit(endLine, r.endLine, endSlot, r.endProjX, r.endProjY);
}

// ---- The search ----

bool RouteEngine::TowardNode(int16_t l, int16_t n) const {
    // Whether the line may be travelled into n, checked at whichever end of the line is n.
    const uint32_t state = states_[l];
    return lines_[l].node0 == n ? (state & kNoTravelToNode0) == 0 : (state & kNoTravelToNode1) == 0;
}

// Whether the line may be travelled out of n: the bit for its other end is tested.
bool RouteEngine::AwayFromNode(int16_t l, int16_t n) const {
    const uint32_t state = states_[l];
    return lines_[l].node0 == n ? (state & kNoTravelToNode1) == 0 : (state & kNoTravelToNode0) == 0;
}

// The next line in n's circle, taken from the link of the line's end that lies at n.
int16_t RouteEngine::NextAround(int16_t l, int16_t n) const {
    return lines_[l].node0 == n ? lines_[l].next0 : lines_[l].next1;
}

// Whether the label on the line was set coming from n.
bool RouteEngine::LabelledFrom(int16_t l, int16_t n) const {
    const bool fromNode1 = (states_[l] & kLabelledFromNode1) != 0;
    return fromNode1 ? lines_[l].node1 == n : lines_[l].node0 == n;
}

// Stores the arrival time through the line and the end the label came from. It clears the keys of
// both ends so they are evaluated again, and puts the far end in the open list and in touched_ for
// OfferTouched.
void RouteEngine::Label(int16_t l, int16_t from, float rettime) {
    GraphLine& line = lines_[l];
    line.rettime = rettime;
    if (line.node1 == from) {
        states_[l] |= kLabelledFromNode1;
    } else {
        states_[l] &= ~kLabelledFromNode1;
    }
    keys_[static_cast<size_t>(line.node0)].valid = 0;
    keys_[static_cast<size_t>(line.node1)].valid = 0;
    const int16_t other = line.node0 == from ? line.node1 : line.node0;
    if (line.node0 == endNode_ || line.node1 == endNode_) endLabelled_ = true;
    OpenAdd(other);
    touched_.push_back(other);
}

// Open-list membership is kept by the kInOpenList flag, so adding a node twice changes nothing. A
// new node goes right after the head; for example, with head H and A in the list, adding B gives
// the order H, B, A.
void RouteEngine::OpenAdd(int16_t n) {
    GraphNode& node = nodes_[n];
    if (node.flags & kInOpenList) return;
    node.flags |= kInOpenList;
    ++openCount_;
    if (openHead_ < 0) {
        node.prev = node.next = n;
        openHead_ = n;
        return;
    }
    GraphNode& head = nodes_[openHead_];
    node.prev = openHead_;
    node.next = head.next;
    nodes_[head.next].prev = n;
    head.next = n;
}

// When the head leaves, the head moves to its previous node. A node alone in the list points to
// itself, which is how the empty case is found.
void RouteEngine::OpenRemove(int16_t n) {
    GraphNode& node = nodes_[n];
    if (!(node.flags & kInOpenList)) return;
    node.flags &= ~kInOpenList;
    --openCount_;
    if (node.next == n) {
        openHead_ = -1;
    } else {
        nodes_[node.prev].next = node.next;
        nodes_[node.next].prev = node.prev;
        if (openHead_ == n) openHead_ = node.prev;
    }
    node.prev = node.next = -1;
    if (n == endNode_) {
        bool unlabelledIncoming = false;
        // The end is settled when no line that could still bring a sooner arrival is left;
        // otherwise the selection settles it once no open node can beat its arrival.
        if (EndArrival(unlabelledIncoming) < kNoTime && !unlabelledIncoming) endReached_ = 1;
    }
}

// The node's key: its best arrival over the labelled lines that may be travelled toward it,
// plus the shortest unlabelled line that may be travelled away from it (the first of equal
// ones in the walk around the node).
const RouteEngine::NodeKey& RouteEngine::Evaluate(int16_t n) {
    // A key stays cached until Label clears its valid flag. A negative rettime is treated as a
    // line not yet labelled.
    NodeKey& key = keys_[static_cast<size_t>(n)];
    if (key.valid) return key;
    float bestSeg = 0.0F;
    float bestRet = kNoTime;
    int16_t chosen = -1;
    const int16_t first = nodes_[n].firstLine;
    int16_t l = first;
    do {
        const GraphLine& line = lines_[l];
        if (line.rettime < 0.0F) {
            if (AwayFromNode(l, n) && (chosen < 0 || line.segtime < bestSeg)) {
                chosen = l;
                bestSeg = line.segtime;
            }
        } else if (TowardNode(l, n) && line.rettime < bestRet) {
            bestRet = line.rettime;
        }
        l = NextAround(l, n);
    } while (l != first && l >= 0);
    key.chosen = chosen;
    key.segtime = bestSeg;
    // For example, labelled incoming arrivals 12 and 15 and unlabelled outgoing lines of 3 and 5
    // give key 12 + 3 = 15, with the 3 line chosen. With no labelled incoming line, bestRet stays
    // kNoTime.
    key.key = bestRet + bestSeg;
    key.valid = 1;
    return key;
}

// A node with a line to leave by and a real arrival goes in the heap under its key. Otherwise it
// leaves the heap, and a node with no line to leave by is also queued to leave the open list at
// the next selection.
void RouteEngine::Offer(int16_t n) {
    const NodeKey& key = Evaluate(n);
    if (key.chosen >= 0 && key.key < kNoTime) {
        open_.Set(n, key.key);
        return;
    }
    open_.Remove(n);
    if (key.chosen < 0) leaving_.push_back(n);
}

// Pops the smallest key, or returns -1 when the heap is empty. The float comparison is exact, so
// only identical keys count as ties.
int16_t RouteEngine::TakeWinner(float& winnerKey) {
    if (open_.Empty()) return -1;
    winnerKey = open_.TopKey();
    int16_t winner = open_.Top();
    open_.Pop();
    if (open_.Empty() || open_.TopKey() != winnerKey) return winner;
    // Equal keys: the first in list order from the head wins, as the walk over the list takes
    // a later node only when its key is smaller. The others stay in the heap.
    std::vector<int16_t> equal{winner};
    while (!open_.Empty() && open_.TopKey() == winnerKey) {
        equal.push_back(open_.Top());
        open_.Pop();
    }
    int16_t n = openHead_;
    for (int32_t i = 0; i < openCount_; ++i, n = nodes_[n].next) {
        if (std::find(equal.begin(), equal.end(), n) != equal.end()) {
            winner = n;
            break;
        }
    }
    for (const int16_t e : equal) {
        // The tied nodes that lost go back into the heap under the same key, because Pop removed
        // them.
        if (e != winner) open_.Set(e, winnerKey);
    }
    return winner;
}

void RouteEngine::Expand(int16_t n, const NodeKey& key) {
    // base is the node's best arrival, since the key was that arrival plus the chosen line's time.
    const float base = key.key - key.segtime;
    touched_.clear();
    const int16_t first = nodes_[n].firstLine;
    int16_t l = first;
    do {
        const int16_t next = NextAround(l, n);
        // Every unlabelled line around the node is labelled from it, not just the chosen one, each
        // with its own time added to base.
        if (lines_[l].rettime < 0.0F) Label(l, n, base + lines_[l].segtime);
        l = next;
    } while (l != first && l >= 0);
    // Every line around the node is labelled now: it has none left to leave by, and the next
    // step takes it out of the list.
    leaving_.push_back(n);
    OfferTouched();
}

void RouteEngine::OfferTouched() {
    for (const int16_t m : touched_) {
        // Nodes still open whose key was cleared by Label are offered once. A node listed twice is
        // skipped the second time, because Evaluate has marked its key valid.
        if ((nodes_[m].flags & kInOpenList) && !keys_[static_cast<size_t>(m)].valid) Offer(m);
    }
}

// The best arrival at the end comes over lines that may enter it and whose labels were not set
// from the end itself. The flag reports whether any line that could enter the end is still
// unlabelled.
float RouteEngine::EndArrival(bool& unlabelledIncoming) const {
    unlabelledIncoming = false;
    float best = kNoTime;
    const int16_t first = nodes_[endNode_].firstLine;
    int16_t l = first;
    do {
        if (TowardNode(l, endNode_)) {
            if (lines_[l].rettime < 0.0F) {
                unlabelledIncoming = true;
            } else if (!LabelledFrom(l, endNode_) && lines_[l].rettime < best) {
                best = lines_[l].rettime;
            }
        }
        l = NextAround(l, endNode_);
    } while (l != first && l >= 0);
    return best;
}

// The graph must already be built. Labelling every line at the start with its own time makes the
// start's arrival 0. The loop stops when the open list empties, the end is settled, or the status
// leaves kRouteOk.
int16_t RouteEngine::Search() {
    RouteRequest& r = *request_;
    startNode_ = FindNode(r.startX, r.startY, r.startLevel);
    endNode_ = FindNode(r.endX, r.endY, r.endLevel);
    if (startNode_ < 0) {
        ReportMessage(texts::kCantFindStartingNode, 2);
        r.status = kRouteNotFound;
        return 0;
    }
    if (endNode_ < 0) {
        ReportMessage(texts::kCantFindEndingNode, 2);
        r.status = kRouteNotFound;
        return 0;
    }

    // Every node's key is worked out when it is first looked at.
    keys_.assign(static_cast<size_t>(nodes_.Count()), NodeKey{});
    open_.Reset(nodes_.Count());
    leaving_.clear();
    touched_.clear();
    endLabelled_ = false;
    const int16_t first = nodes_[startNode_].firstLine;
    int16_t l = first;
    do {
        const int16_t next = NextAround(l, startNode_);
        Label(l, startNode_, lines_[l].segtime);
        l = next;
    } while (l != first && l >= 0);
    OfferTouched();

    while (openHead_ >= 0 && endReached_ == 0 && r.status == kRouteOk) {
        // Select: the open node with the smallest key wins; the open nodes with no line left to
        // leave by leave the list.
        float winnerKey = kNoTime;
        const int16_t winner = TakeWinner(winnerKey);
        for (const int16_t n : leaving_) OpenRemove(n);
        leaving_.clear();
        // For example, an end arrival of 20 against a winner key of 22 settles the end, since no
        // open node can arrive sooner; against a key of 18 the search goes on.
        if (endReached_ == 0 && endLabelled_ && !(nodes_[endNode_].flags & kInOpenList)) {
            // The end has left the list with a line toward it still unlabelled: its arrival
            // stands once no open node can reach it sooner. (Before a line at the end is
            // labelled it has no arrival.)
            bool unlabelledIncoming = false;
            const float arrival = EndArrival(unlabelledIncoming);
            if (arrival < kNoTime && (winner < 0 || arrival <= winnerKey)) endReached_ = 1;
        }
        // With no winner left, the break comes only after the leaving nodes have been processed
        // and the end has been checked.
        if (winner < 0) break;
        Expand(winner, keys_[static_cast<size_t>(winner)]);
    }
    if (endReached_ == 0) {
        // A cancelled status is kept, so the caller can tell a cancel from a route not found.
        if (r.status != kRouteCancelled) r.status = kRouteNotFound;
        return 0;
    }
    return Backtrack();
}

// Walks from the end: at each node it takes the labelled line that may enter it, was not labelled
// from it, and has the smallest arrival, then moves to the end the label came from. path_ ends up
// ordered from the end back to the start.
int16_t RouteEngine::Backtrack() {
    ReportMessage(texts::kCompletingRoute, 1);
    path_.clear();
    pathLength_ = 0;
    int16_t c = endNode_;
    // Each step follows a label to an earlier node; more steps than lines would be a loop.
    while (c != startNode_) {
        // Setting c to -1 forces best to stay -1, so a loop ends as "no return path" and not as an
        // endless walk.
        if (pathLength_ >= static_cast<uint32_t>(lines_.Count())) c = -1;
        int16_t best = -1;
        if (c >= 0) {
            const int16_t first = nodes_[c].firstLine;
            int16_t l = first;
            do {
                const GraphLine& line = lines_[l];
                if (line.rettime >= 0.0F && TowardNode(l, c) && !LabelledFrom(l, c) &&
                    (best < 0 || line.rettime < lines_[best].rettime)) {
                    best = l;
                }
                l = NextAround(l, c);
            } while (l != first && l >= 0);
        }
        if (best < 0) {
            ReportMessage(texts::kCantFindReturnPath, 2);
            request_->status = kRouteNotFound;
            return 0;
        }
        path_.push_back(best);
        ++pathLength_;
        c = (states_[best] & kLabelledFromNode1) ? lines_[best].node1 : lines_[best].node0;
    }
    return 1;
}

// path_ is read backward, so the points run from the start: for path_ {c, b, a}, the points are
// a's origin, b's origin, c's origin and c's far end. Each point carries the name, type and grade
// of the line that leaves it, and the last point repeats the final line's.
int16_t RouteEngine::SavePath() {
    ReportMessage(texts::kSavingRoute, 1);
    // The points go to the path file in one write.
    std::vector<RoutePathRecord> points;
    points.reserve(path_.size() + 1);
    RoutePathRecord record;
    LineRecord mapLine;
    const auto describe = [&](int16_t l) {
        const LineIdentifier& id = (*ids_)[l];
        // The record is cleared for each line, so a connector (map index -1) keeps no name, type
        // or grade from the line before it.
        record.Clear();
        if (id.mapIndex >= 0) {
            const auto slot = static_cast<int16_t>(id.slot);
            if (ReadMapLine(id.mapIndex, slot, mapLine)) {
                std::memcpy(record.name, cache_->DisplayName(*set_, slot, id.mapIndex),
                            sizeof record.name);
            } else {
                set_->LineDisplayName(mapLine, record.name);
            }
            record.type = static_cast<uint8_t>(mapLine.type);
            record.grade = static_cast<uint8_t>((mapLine.flags & LineRecord::GRADE_MASK) >>
                                                LineRecord::GRADE_SHIFT);
        }
    };
    for (size_t i = path_.size(); i-- > 0;) {
        const int16_t l = path_[i];
        describe(l);
        const int16_t from = (states_[l] & kLabelledFromNode1) ? lines_[l].node1 : lines_[l].node0;
        record.x = nodes_[from].x;
        record.y = nodes_[from].y;
        points.push_back(record);
    }
    if (!path_.empty()) {
        const int16_t l = path_.front();
        describe(l);
        const int16_t to = (states_[l] & kLabelledFromNode1) ? lines_[l].node0 : lines_[l].node1;
        record.x = nodes_[to].x;
        record.y = nodes_[to].y;
        points.push_back(record);
    }
    route_->Path().AppendPoints(points);
    return 1;
}
