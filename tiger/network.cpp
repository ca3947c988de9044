#include "tiger/network.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "tiger/plane.h"
#include "tiger/short_links.h"

namespace tiger {

namespace {

// Thrown when a rebuild would go over its budget.
struct OverBudget {};

// The work of a rebuild, in steps of its searches (a line, a segment, an end or a grid cell
// looked at or filled, a vertex added): at most kWorkPerPoint for each point given and
// kWorkBase more, so that its time and memory grow as its input does. An input that needs more
// (lines lying so densely or crossing so often that each search meets thousands) is refused.
class Budget {
  public:
    explicit Budget(uint64_t steps) : left_(steps) {}
    void Spend(uint64_t steps) {
        if (steps > left_) throw OverBudget{};
        left_ -= steps;
        spent_ += steps;
    }
    uint64_t Spent() const { return spent_; }

  private:
    uint64_t left_;
    uint64_t spent_ = 0;
};

// The nearest point of a polyline to a point.
struct Nearest {
    double distance = 1e300;
    size_t segment = 0;  // the point lies on points[segment] .. points[segment + 1]
    Xy at{};
};

Nearest NearestOn(const Frame& frame, const std::vector<LonLat>& points, Xy q, Budget& budget) {
    budget.Spend(points.size());
    Nearest best;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const Xy a = frame.ToXy(points[k]);
        const Xy d = Minus(frame.ToXy(points[k + 1]), a);
        const double len2 = Dot(d, d);
        const double t = len2 > 0.0 ? std::clamp(Dot(Minus(q, a), d) / len2, 0.0, 1.0) : 0.0;
        const Xy p{a.x + t * d.x, a.y + t * d.y};
        const double dist = Length(Minus(q, p));
        if (dist < best.distance) best = {dist, k, p};
    }
    return best;
}

// Line numbers by the cells of a square grid that their segments pass near. A segment whose
// box spans more than kMaxCells cells (a line across a state, in a damaged or odd file) is kept
// apart and given to every question, so that the grid's memory stays of the order of the
// number of segments; a question whose box spans more cells than the grid holds is answered
// with every line. Both answers hold more lines than the near ones: callers measure each.
class LineGrid {
  public:
    LineGrid(const Frame& frame, const std::vector<NetworkLine>& lines, double cell, double reach,
             Budget& budget)
        : cell_(cell), lineCount_(lines.size()), budget_(budget) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::vector<LonLat>& pts = lines[i].points;
            for (size_t k = 0; k + 1 < pts.size(); ++k) {
                const Xy a = frame.ToXy(pts[k]);
                const Xy b = frame.ToXy(pts[k + 1]);
                const Box box = BoxOf({std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                                      {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach});
                if (box.Cells() > kMaxCells) {
                    if (wide_.empty() || wide_.back() != i) wide_.push_back(i);
                    continue;
                }
                budget_.Spend(box.Cells());
                for (int64_t cx = box.x0; cx <= box.x1; ++cx) {
                    for (int64_t cy = box.y0; cy <= box.y1; ++cy) {
                        std::vector<size_t>& list = cells_[Key(cx, cy)];
                        if (list.empty() || list.back() != i) list.push_back(i);
                    }
                }
            }
        }
    }
    // The lines near the point, in ascending order.
    std::vector<size_t> Near(Xy p) const { return Near(p, p); }
    // The lines near the box of two points, in ascending order.
    std::vector<size_t> Near(Xy a, Xy b) const {
        std::vector<size_t> list;
        budget_.Spend(1);
        const Box box = BoxOf({std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)});
        if (box.Cells() > std::max<uint64_t>(cells_.size(), kMaxCells)) {
            budget_.Spend(lineCount_);
            for (size_t i = 0; i < lineCount_; ++i) list.push_back(i);
            return list;
        }
        list = wide_;
        for (int64_t cx = box.x0; cx <= box.x1; ++cx) {
            for (int64_t cy = box.y0; cy <= box.y1; ++cy) {
                const auto it = cells_.find(Key(cx, cy));
                if (it != cells_.end())
                    list.insert(list.end(), it->second.begin(), it->second.end());
            }
        }
        budget_.Spend(list.size());
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }

  private:
    static constexpr uint64_t kMaxCells = 4096;
    struct Box {
        int64_t x0, y0, x1, y1;  // cells, both ends held
        uint64_t Cells() const {
            return static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(y1 - y0 + 1);
        }
    };
    Box BoxOf(Xy low, Xy high) const {
        return {Cell(low.x), Cell(low.y), Cell(high.x), Cell(high.y)};
    }
    int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
    static uint64_t Key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y);
    }
    double cell_;
    size_t lineCount_;
    Budget& budget_;
    std::vector<size_t> wide_;  // lines with a segment too wide for the cells, ascending
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

// A line end and a line that a gap line could join, in the order of `key` (a length, or a
// length weighed by direction), then of the end and the line.
struct Candidate {
    double key;
    size_t end;
    size_t line;
    bool operator<(const Candidate& o) const {
        return std::tie(key, end, line) < std::tie(o.key, o.end, o.line);
    }
};

// The network as a graph of its points (as written) and segments, for the lengths of paths.
class RoadGraph {
  public:
    using Key = std::pair<int64_t, int64_t>;

    size_t Node(const Key& key, Xy at) {
        const auto [it, added] = ids_.emplace(key, at_.size());
        if (added) {
            at_.push_back(at);
            links_.emplace_back();
            reached_.push_back(kFar);
        }
        return it->second;
    }
    void Link(size_t a, size_t b) {
        if (a == b) return;
        const double metres = Length(Minus(at_[a], at_[b]));
        links_[a].push_back({b, metres});
        links_[b].push_back({a, metres});
    }
    size_t Degree(size_t node) const { return links_[node].size(); }
    Xy At(size_t node) const { return at_[node]; }

    // The length of the shortest path from `from` to each node within `limit` metres of it
    // (kFar for the others) until the next call.
    void Reach(size_t from, double limit, Budget& budget) {
        for (const size_t n : touched_) reached_[n] = kFar;
        touched_.clear();
        using Item = std::pair<double, size_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        reached_[from] = 0.0;
        touched_.push_back(from);
        open.push({0.0, from});
        while (!open.empty()) {
            const auto [d, n] = open.top();
            open.pop();
            budget.Spend(1 + links_[n].size());
            if (d > reached_[n]) continue;
            for (const auto& [m, metres] : links_[n]) {
                const double via = d + metres;
                if (via > limit || via >= reached_[m]) continue;
                if (reached_[m] == kFar) touched_.push_back(m);
                reached_[m] = via;
                open.push({via, m});
            }
        }
    }
    double Reached(size_t node) const { return reached_[node]; }

    static constexpr double kFar = 1e300;

  private:
    std::map<Key, size_t> ids_;
    std::vector<Xy> at_;
    std::vector<std::vector<std::pair<size_t, double>>> links_;
    std::vector<double> reached_;
    std::vector<size_t> touched_;
};

class Rebuild {
  public:
    Rebuild(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps, Budget& budget)
        : lines_(lines), gaps_(gaps), frame_(lines), budget_(budget) {}

    NetworkCounts Run() {
        SnapEnds();
        JoinToStretches();
        SplitCrossings();
        CloseGaps();
        CloseDetours();
        const ShortLinkCounts links = JoinShortLinks(lines_, gaps_);
        counts_.shortLinks = links.joined;
        counts_.keptShort = links.kept;
        Simplify();
        return counts_;
    }

  private:
    // End e of line e / 2: its first point when e is even, else its last.
    LonLat& EndPoint(size_t e) {
        std::vector<LonLat>& pts = lines_[e / 2].points;
        return e % 2 ? pts.back() : pts.front();
    }
    Xy EndXy(size_t e) { return frame_.ToXy(EndPoint(e)); }

    // The direction in which the line leaves through end e (a unit vector; 0, 0 when the line
    // has no length).
    Xy Outward(size_t e) {
        const std::vector<LonLat>& pts = lines_[e / 2].points;
        const Xy end = EndXy(e);
        for (size_t k = 1; k < pts.size(); ++k) {
            const Xy from = frame_.ToXy(e % 2 ? pts[pts.size() - 1 - k] : pts[k]);
            const Xy d = Minus(end, from);
            const double len = Length(d);
            if (len > 0.0) return {d.x / len, d.y / len};
        }
        return {0.0, 0.0};
    }

    // Whether `target` lies ahead of end e, taken where it was before any pass moved it.
    bool IsAhead(size_t e, Xy target) const {
        const Xy d = Minus(target, endXy_[e]);
        if (Length(d) <= kNearMetres) return true;
        return IsAheadOf(outward_[e], d);
    }

    // Whether the way `d` is within kAheadDegrees of the direction `dir` (any way when `dir` is
    // none).
    static bool IsAheadOf(Xy dir, Xy d) {
        if (dir.x == 0.0 && dir.y == 0.0) return true;
        return Dot(dir, d) >= std::cos(kAheadDegrees * kPi / 180.0) * Length(d);
    }

    // The shared point of a group of ends: where their end directions meet, in the least-squares
    // sense (each end's line pulls the point towards itself across its direction, and a small
    // pull towards each end keeps parallel lines at their mean), else their mean. None when
    // neither suits every end.
    bool SharedPoint(const std::vector<size_t>& ends, Xy& out) const {
        constexpr double kPull = 0.1;
        double a11 = 0.0, a12 = 0.0, a22 = 0.0, b1 = 0.0, b2 = 0.0;
        Xy mean{0.0, 0.0};
        for (const size_t e : ends) {
            const Xy p = endXy_[e];
            const Xy d = outward_[e];
            const double m11 = 1.0 - d.x * d.x + kPull;
            const double m12 = -d.x * d.y;
            const double m22 = 1.0 - d.y * d.y + kPull;
            a11 += m11;
            a12 += m12;
            a22 += m22;
            b1 += m11 * p.x + m12 * p.y;
            b2 += m12 * p.x + m22 * p.y;
            mean.x += p.x;
            mean.y += p.y;
        }
        mean.x /= static_cast<double>(ends.size());
        mean.y /= static_cast<double>(ends.size());
        const double det = a11 * a22 - a12 * a12;
        if (det > 1e-9) {
            // Solved about the mean, so that large coordinates lose no precision.
            const double c1 = b1 - (a11 * mean.x + a12 * mean.y);
            const double c2 = b2 - (a12 * mean.x + a22 * mean.y);
            const Xy meet{mean.x + (a22 * c1 - a12 * c2) / det,
                          mean.y + (a11 * c2 - a12 * c1) / det};
            if (Suits(ends, meet)) {
                out = meet;
                return true;
            }
        }
        if (Suits(ends, mean)) {
            out = mean;
            return true;
        }
        return false;
    }

    bool Suits(const std::vector<size_t>& ends, Xy point) const {
        for (const size_t e : ends) {
            if (Length(Minus(point, endXy_[e])) > kSnapMetres || !IsAhead(e, point)) return false;
        }
        return true;
    }

    // Pass 1.
    void SnapEnds() {
        const size_t endCount = 2 * lines_.size();
        endXy_.resize(endCount);
        outward_.resize(endCount);
        for (size_t e = 0; e < endCount; ++e) {
            endXy_[e] = EndXy(e);
            outward_[e] = Outward(e);
        }
        // Pairs of ends of different lines within the tolerance, nearest first.
        std::unordered_map<uint64_t, std::vector<size_t>> cells;
        auto cellOf = [](double v) { return static_cast<int64_t>(std::floor(v / kSnapMetres)); };
        auto key = [](int64_t x, int64_t y) {
            return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y);
        };
        for (size_t e = 0; e < endCount; ++e) {
            cells[key(cellOf(endXy_[e].x), cellOf(endXy_[e].y))].push_back(e);
        }
        // Each end pairs with its nearest few ends only: a junction has no more ends than that.
        std::vector<std::tuple<double, size_t, size_t>> pairs;
        for (size_t e = 0; e < endCount; ++e) {
            const int64_t cx = cellOf(endXy_[e].x);
            const int64_t cy = cellOf(endXy_[e].y);
            std::vector<std::pair<double, size_t>> near;
            for (int64_t dx = -1; dx <= 1; ++dx) {
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    const auto it = cells.find(key(cx + dx, cy + dy));
                    if (it == cells.end()) continue;
                    budget_.Spend(it->second.size());
                    for (const size_t f : it->second) {
                        if (f / 2 == e / 2) continue;
                        const double d = Length(Minus(endXy_[e], endXy_[f]));
                        if (d <= kSnapMetres) near.emplace_back(d, f);
                    }
                }
            }
            const size_t keep = std::min(near.size(), kMaxEndsAtAPoint - 1);
            std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(keep),
                              near.end());
            for (size_t i = 0; i < keep; ++i) {
                pairs.emplace_back(near[i].first, std::min(e, near[i].second),
                                   std::max(e, near[i].second));
            }
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

        // Groups grow from the nearest pairs while every two ends stay within the tolerance.
        groupOf_.resize(endCount);
        std::iota(groupOf_.begin(), groupOf_.end(), 0);
        groups_.assign(endCount, {});
        for (size_t e = 0; e < endCount; ++e) groups_[e] = {e};
        for (const auto& [d, e, f] : pairs) {
            const size_t ge = groupOf_[e];
            const size_t gf = groupOf_[f];
            if (ge == gf) continue;
            std::vector<size_t> merged = groups_[ge];
            merged.insert(merged.end(), groups_[gf].begin(), groups_[gf].end());
            std::sort(merged.begin(), merged.end());
            budget_.Spend(merged.size() * merged.size());
            if (!CanGroup(merged)) continue;
            const size_t keep = std::min(ge, gf);
            const size_t drop = std::max(ge, gf);
            for (const size_t m : groups_[drop]) groupOf_[m] = keep;
            groups_[keep] = std::move(merged);
            groups_[drop].clear();
        }
        for (const std::vector<size_t>& group : groups_) {
            if (group.size() < 2) continue;
            Xy shared{};
            if (!SharedPoint(group, shared)) continue;  // checked when grouped
            const LonLat p = frame_.ToLonLat(shared);
            for (const size_t e : group) EndPoint(e) = p;
            counts_.joinedEnds += static_cast<int32_t>(group.size());
            ++counts_.junctions;
        }
    }

    bool CanGroup(const std::vector<size_t>& ends) const {
        if (ends.size() > kMaxEndsAtAPoint) return false;
        for (size_t i = 0; i < ends.size(); ++i) {
            for (size_t j = i + 1; j < ends.size(); ++j) {
                if (ends[i] / 2 == ends[j] / 2) return false;
                if (Length(Minus(endXy_[ends[i]], endXy_[ends[j]])) > kSnapMetres) return false;
            }
        }
        Xy shared{};
        return SharedPoint(ends, shared);
    }

    // The point of line `line` nearest to `near` as a point of the line: a vertex within
    // kVertexMetres, else a new vertex added on its segment.
    LonLat PointOn(size_t line, const Nearest& nearest) {
        std::vector<LonLat>& pts = lines_[line].points;
        for (const size_t k : {nearest.segment, nearest.segment + 1}) {
            if (Length(Minus(frame_.ToXy(pts[k]), nearest.at)) <= kVertexMetres) return pts[k];
        }
        const LonLat p = frame_.ToLonLat(nearest.at);
        pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(nearest.segment) + 1, p);
        return p;
    }

    // Pass 2.
    void JoinToStretches() {
        const LineGrid grid(frame_, lines_, 4 * kJoinMetres, kJoinMetres, budget_);
        for (const std::vector<size_t>& group : groups_) {
            if (group.empty()) continue;
            const Xy at = EndXy(group.front());
            size_t best = lines_.size();
            Nearest nearest;
            for (const size_t line : grid.Near(at)) {
                if (std::any_of(group.begin(), group.end(),
                                [&](size_t e) { return e / 2 == line; })) {
                    continue;
                }
                const Nearest n = NearestOn(frame_, lines_[line].points, at, budget_);
                if (n.distance < nearest.distance) {
                    nearest = n;
                    best = line;
                }
            }
            if (best == lines_.size() || nearest.distance > kJoinMetres ||
                nearest.distance == 0.0) {
                continue;
            }
            if (!std::all_of(group.begin(), group.end(),
                             [&](size_t e) { return IsAhead(e, nearest.at); })) {
                continue;
            }
            const LonLat p = PointOn(best, nearest);
            for (const size_t e : group) EndPoint(e) = p;
            ++counts_.tJunctions;
        }
    }

    // Pass 3.
    void SplitCrossings() {
        struct Cut {
            size_t segment;
            double t;
            LonLat at;
        };
        std::map<size_t, std::vector<Cut>> cuts;
        const LineGrid grid(frame_, lines_, 200.0, 0.0, budget_);
        for (size_t a = 0; a < lines_.size(); ++a) {
            const std::vector<LonLat>& pa = lines_[a].points;
            for (size_t i = 0; i + 1 < pa.size(); ++i) {
                const Xy a0 = frame_.ToXy(pa[i]);
                const Xy a1 = frame_.ToXy(pa[i + 1]);
                for (const size_t b : grid.Near(a0, a1)) {
                    if (b <= a) continue;
                    const std::vector<LonLat>& pb = lines_[b].points;
                    budget_.Spend(pb.size());
                    for (size_t j = 0; j + 1 < pb.size(); ++j) {
                        const Xy b0 = frame_.ToXy(pb[j]);
                        const Xy b1 = frame_.ToXy(pb[j + 1]);
                        const Xy r = Minus(a1, a0);
                        const Xy s = Minus(b1, b0);
                        const double den = r.x * s.y - r.y * s.x;
                        if (den == 0.0) continue;
                        const Xy q = Minus(b0, a0);
                        const double t = (q.x * s.y - q.y * s.x) / den;
                        const double u = (q.x * r.y - q.y * r.x) / den;
                        if (!(t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0)) continue;
                        if (!lines_[a].splitAtCrossings || !lines_[b].splitAtCrossings) {
                            ++counts_.overpasses;
                            continue;
                        }
                        // A crossing at a vertex of either line takes that vertex.
                        const Xy x{a0.x + t * r.x, a0.y + t * r.y};
                        LonLat at = frame_.ToLonLat(x);
                        bool onA = false, onB = false;
                        for (const auto& [p, v, isA] :
                             {std::tuple{a0, pa[i], true}, std::tuple{a1, pa[i + 1], true},
                              std::tuple{b0, pb[j], false}, std::tuple{b1, pb[j + 1], false}}) {
                            if (!onA && !onB && Length(Minus(p, x)) <= kVertexMetres) {
                                at = v;
                                (isA ? onA : onB) = true;
                            }
                        }
                        budget_.Spend(kWorkPerCrossing);
                        if (!onA) cuts[a].push_back({i, t, at});
                        if (!onB) cuts[b].push_back({j, u, at});
                        ++counts_.crossings;
                    }
                }
            }
        }
        for (auto& [line, list] : cuts) {
            std::sort(list.begin(), list.end(), [](const Cut& x, const Cut& y) {
                return std::tie(x.segment, x.t) > std::tie(y.segment, y.t);
            });
            std::vector<LonLat>& pts = lines_[line].points;
            for (const Cut& c : list) {
                pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(c.segment) + 1, c.at);
            }
        }
    }

    // Pass 4.
    void CloseGaps() {
        UnionFind parts(lines_.size());
        {
            std::map<WrittenPoint, size_t> firstLineAt;
            for (size_t i = 0; i < lines_.size(); ++i) {
                for (const LonLat& p : lines_[i].points) {
                    const auto [it, added] = firstLineAt.emplace(Written(p), i);
                    if (!added) parts.Unite(it->second, i);
                }
            }
        }
        std::vector<Candidate> candidates;
        {
            const LineGrid grid(frame_, lines_, kGapMetres, kGapMetres, budget_);
            for (size_t e = 0; e < 2 * lines_.size(); ++e) {
                const Xy at = EndXy(e);
                const Xy dir = Outward(e);
                const size_t own = parts.Find(e / 2);
                std::map<size_t, Candidate> bestByPart;
                for (const size_t line : grid.Near(at)) {
                    const size_t part = parts.Find(line);
                    if (part == own) continue;
                    const Nearest n = NearestOn(frame_, lines_[line].points, at, budget_);
                    if (n.distance > kGapMetres) continue;
                    double cost = n.distance;
                    if (n.distance > 0.0) {
                        cost *= 2.0 - Dot(dir, Minus(n.at, at)) / n.distance;
                    }
                    const auto it = bestByPart.find(part);
                    if (it == bestByPart.end() || cost < it->second.key) {
                        bestByPart[part] = {cost, e, line};
                    }
                }
                for (const auto& [part, c] : bestByPart) candidates.push_back(c);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const Candidate& c : candidates) {
            const size_t from = c.end / 2;
            if (parts.Find(from) == parts.Find(c.line)) continue;
            const Xy at = EndXy(c.end);
            const Nearest n = NearestOn(frame_, lines_[c.line].points, at, budget_);
            const LonLat a = EndPoint(c.end);
            const LonLat b = PointOn(c.line, n);
            parts.Unite(from, c.line);
            gaps_.push_back({from, a, b});
            ++counts_.gaps;
            counts_.gapMetres += Length(Minus(frame_.ToXy(b), at));
        }
    }

    size_t GraphNode(RoadGraph& graph, const LonLat& p) {
        return graph.Node(Written(p), frame_.ToXy(p));
    }

    // Pass 5.
    void CloseDetours() {
        RoadGraph graph;
        for (const NetworkLine& line : lines_) {
            for (size_t k = 0; k + 1 < line.points.size(); ++k) {
                graph.Link(GraphNode(graph, line.points[k]), GraphNode(graph, line.points[k + 1]));
            }
        }
        for (const GapLine& gap : gaps_)
            graph.Link(GraphNode(graph, gap.a), GraphNode(graph, gap.b));

        // Each dead end with the line it could be continued to, nearest first.
        std::vector<Candidate> candidates;
        {
            const LineGrid grid(frame_, lines_, kDetourGapMetres, kDetourGapMetres, budget_);
            for (size_t e = 0; e < 2 * lines_.size(); ++e) {
                if (graph.Degree(GraphNode(graph, EndPoint(e))) != 1) continue;
                const Xy at = EndXy(e);
                const Xy dir = Outward(e);
                double bestCost = 1e300;
                Candidate best{};
                for (const size_t line : grid.Near(at)) {
                    if (line == e / 2) continue;
                    const Nearest n = NearestOn(frame_, lines_[line].points, at, budget_);
                    if (n.distance > kDetourGapMetres || n.distance == 0.0) continue;
                    if (!IsAheadOf(dir, Minus(n.at, at))) continue;
                    const double cost = n.distance * (2.0 - Dot(dir, Minus(n.at, at)) / n.distance);
                    if (cost < bestCost) {
                        bestCost = cost;
                        best = {n.distance, e, line};
                    }
                }
                if (bestCost < 1e300) candidates.push_back(best);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const Candidate& c : candidates) {
            const Xy at = EndXy(c.end);
            const Nearest n = NearestOn(frame_, lines_[c.line].points, at, budget_);
            const size_t from = GraphNode(graph, EndPoint(c.end));
            const double limit = std::max(kDetourFactor * n.distance, n.distance + kDetourMetres);
            graph.Reach(from, limit, budget_);
            const std::vector<LonLat>& pts = lines_[c.line].points;
            const size_t u = GraphNode(graph, pts[n.segment]);
            const size_t v = GraphNode(graph, pts[n.segment + 1]);
            const double viaU = graph.Reached(u) + Length(Minus(graph.At(u), n.at));
            const double viaV = graph.Reached(v) + Length(Minus(graph.At(v), n.at));
            if (std::min(viaU, viaV) <= limit) continue;
            const LonLat a = EndPoint(c.end);
            const LonLat b = PointOn(c.line, n);
            const size_t to = GraphNode(graph, b);
            graph.Link(to, u);
            graph.Link(to, v);
            graph.Link(from, to);
            gaps_.push_back({c.end / 2, a, b});
            ++counts_.detours;
            counts_.detourMetres += n.distance;
        }
    }

    // Pass 7: each line keeps of its vertices between two points that other lines share (its
    // ends, junctions, crossings, the ends of gap lines) only those that stand more than
    // kSimplifyMetres off the straight line between the ones kept (Douglas-Peucker), and of
    // those only the ones at least kShortPieceMetres from the vertices kept beside them; a dead
    // end closer than that to the next vertex goes too, while the line keeps two. Two vertices
    // that write alike are one.
    void Simplify() {
        std::map<WrittenPoint, int> uses;
        for (const NetworkLine& line : lines_) {
            for (const LonLat& p : line.points) ++uses[Written(p)];
        }
        for (const GapLine& gap : gaps_) {
            ++uses[Written(gap.a)];
            ++uses[Written(gap.b)];
        }
        auto shared = [&](const LonLat& p) { return uses[Written(p)] > 1; };
        auto metres = [&](const LonLat& a, const LonLat& b) {
            return Length(Minus(frame_.ToXy(a), frame_.ToXy(b)));
        };
        for (NetworkLine& line : lines_) {
            std::vector<LonLat>& pts = line.points;
            if (pts.size() < 2) continue;
            std::vector<bool> keep(pts.size(), false);
            keep.front() = keep.back() = true;
            for (size_t k = 1; k + 1 < pts.size(); ++k) keep[k] = shared(pts[k]);
            size_t from = 0;
            for (size_t k = 1; k < pts.size(); ++k) {
                if (!keep[k]) continue;
                KeepFarPoints(pts, from, k, keep);
                from = k;
            }
            std::vector<size_t> far;
            for (size_t k = 0; k < pts.size(); ++k) {
                if (keep[k]) far.push_back(k);
            }
            std::vector<LonLat> kept{pts.front()};
            for (size_t j = 1; j < far.size(); ++j) {
                const LonLat& p = pts[far[j]];
                if (Written(p) == Written(kept.back())) continue;
                const bool last = j + 1 == far.size();
                if (!last && !shared(p) &&
                    (metres(kept.back(), p) < kShortPieceMetres ||
                     metres(p, pts[far[j + 1]]) < kShortPieceMetres)) {
                    continue;
                }
                kept.push_back(p);
            }
            if (kept.size() >= 3 && !shared(kept.front()) &&
                metres(kept[0], kept[1]) < kShortPieceMetres) {
                kept.erase(kept.begin());
            }
            if (kept.size() >= 3 && !shared(kept.back()) &&
                metres(kept[kept.size() - 2], kept.back()) < kShortPieceMetres) {
                kept.pop_back();
            }
            if (kept.size() < 2) continue;  // a line with no length: the converter keeps it whole
            counts_.dropped += static_cast<int32_t>(pts.size() - kept.size());
            pts = std::move(kept);
        }
    }

    void KeepFarPoints(const std::vector<LonLat>& pts, size_t from, size_t to,
                       std::vector<bool>& keep) {
        if (to <= from + 1) return;
        budget_.Spend(to - from);
        const Xy a = frame_.ToXy(pts[from]);
        const Xy d = Minus(frame_.ToXy(pts[to]), a);
        const double len2 = Dot(d, d);
        double farthest = -1.0;
        size_t at = from;
        for (size_t k = from + 1; k < to; ++k) {
            const Xy p = Minus(frame_.ToXy(pts[k]), a);
            const double t = len2 > 0.0 ? std::clamp(Dot(p, d) / len2, 0.0, 1.0) : 0.0;
            const double off = Length({p.x - t * d.x, p.y - t * d.y});
            if (off > farthest) {
                farthest = off;
                at = k;
            }
        }
        if (farthest <= kSimplifyMetres) return;
        keep[at] = true;
        KeepFarPoints(pts, from, at, keep);
        KeepFarPoints(pts, at, to, keep);
    }

    std::vector<NetworkLine>& lines_;
    std::vector<GapLine>& gaps_;
    Frame frame_;
    Budget& budget_;
    NetworkCounts counts_;
    std::vector<Xy> endXy_;    // each end where it was given
    std::vector<Xy> outward_;  // each end's direction as given
    std::vector<size_t> groupOf_;
    std::vector<std::vector<size_t>> groups_;  // ends that share a point, by the group's index
};

}  // namespace

NetworkCounts RebuildNetwork(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps) {
    uint64_t points = 0;
    for (const NetworkLine& line : lines) {
        if (line.points.size() < 2) return {};
        points += line.points.size();
    }
    Budget budget(kWorkBase + kWorkPerPoint * points);
    NetworkCounts counts;
    try {
        counts = Rebuild(lines, gaps, budget).Run();
    } catch (const OverBudget&) {
        counts = {};
        counts.overBudget = true;
    }
    counts.work = budget.Spent();
    return counts;
}

}  // namespace tiger
