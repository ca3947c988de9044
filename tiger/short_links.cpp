#include "tiger/short_links.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "tiger/plane.h"

namespace tiger {

namespace {

// No more joints than this become one point (a junction has no more ends than that).
constexpr size_t kMaxJointsAtAPoint = 8;

struct Link {
    double metres;
    size_t a;  // its joints
    size_t b;
    bool operator<(const Link& o) const {
        return std::tie(metres, a, b) < std::tie(o.metres, o.a, o.b);
    }
};

class ShortLinks {
  public:
    ShortLinks(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps)
        : lines_(lines), gaps_(gaps), frame_(lines) {}

    ShortLinkCounts Run() {
        CountUsers();
        std::vector<Link> links = ShortOnes();
        std::sort(links.begin(), links.end());
        sets_ = UnionFind(points_.size());
        members_.resize(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) members_[i] = {i};
        for (const Link& link : links) {
            if (Join(link.a, link.b)) ++counts_.joined;
        }
        Apply();
        return counts_;
    }

  private:
    size_t IdOf(const LonLat& p) {
        const auto [it, added] = ids_.emplace(Written(p), points_.size());
        if (added) {
            points_.push_back(p);
            users_.push_back(0);
        }
        return it->second;
    }
    bool IsJoint(size_t id) const { return users_[id] >= 2; }
    double Metres(const LonLat& a, const LonLat& b) const {
        return Length(Minus(frame_.ToXy(a), frame_.ToXy(b)));
    }

    // The number of lines and gap lines that use each point.
    void CountUsers() {
        std::vector<size_t> ids;
        for (const NetworkLine& line : lines_) {
            ids.clear();
            for (const LonLat& p : line.points) ids.push_back(IdOf(p));
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            for (const size_t id : ids) ++users_[id];
        }
        for (const GapLine& gap : gaps_) {
            const size_t a = IdOf(gap.a);
            const size_t b = IdOf(gap.b);
            ++users_[a];
            if (b != a) ++users_[b];
        }
    }

    std::vector<Link> ShortOnes() {
        std::vector<Link> links;
        for (const NetworkLine& line : lines_) {
            const std::vector<LonLat>& pts = line.points;
            size_t last = pts.size();  // the joint before, as a point id
            double run = 0.0;
            for (size_t k = 0; k < pts.size(); ++k) {
                if (k > 0) run += Metres(pts[k - 1], pts[k]);
                const size_t id = IdOf(pts[k]);
                if (!IsJoint(id)) continue;
                if (last != pts.size() && id != last && run < kShortLinkMetres) {
                    links.push_back({run, std::min(last, id), std::max(last, id)});
                }
                last = id;
                run = 0.0;
            }
        }
        for (const GapLine& gap : gaps_) {
            const size_t a = IdOf(gap.a);
            const size_t b = IdOf(gap.b);
            const double metres = Metres(gap.a, gap.b);
            if (a != b && metres < kShortLinkMetres)
                links.push_back({metres, std::min(a, b), std::max(a, b)});
        }
        return links;
    }

    // Makes the joints of a and b one point when every two of them lie within the tolerance.
    bool Join(size_t a, size_t b) {
        a = sets_.Find(a);
        b = sets_.Find(b);
        if (a == b || members_[a].size() + members_[b].size() > kMaxJointsAtAPoint) return false;
        for (const size_t i : members_[a]) {
            for (const size_t j : members_[b]) {
                if (Metres(points_[i], points_[j]) >= kShortLinkMetres) return false;
            }
        }
        const size_t keep = sets_.Unite(a, b);
        const size_t drop = keep == a ? b : a;
        members_[keep].insert(members_[keep].end(), members_[drop].begin(), members_[drop].end());
        members_[drop].clear();
        return true;
    }

    // The point that a joint becomes: of its group, the joint that the most lines use, the
    // lowest of those.
    LonLat Place(size_t id) {
        const std::vector<size_t>& group = members_[sets_.Find(id)];
        if (group.size() < 2) return points_[id];
        size_t best = group.front();
        for (const size_t m : group) {
            if (users_[m] > users_[best] ||
                (users_[m] == users_[best] && Written(points_[m]) < Written(points_[best]))) {
                best = m;
            }
        }
        return points_[best];
    }

    // The line as it was, with its first end (else its last) moved to where its joint went,
    // when it keeps a length so.
    void KeepAtOneEnd(std::vector<LonLat>& pts) {
        for (const bool first : {true, false}) {
            std::vector<LonLat> moved = pts;
            LonLat& end = first ? moved.front() : moved.back();
            end = Place(IdOf(end));
            const WrittenPoint a = Written(moved.front());
            if (std::any_of(moved.begin(), moved.end(),
                            [&](const LonLat& p) { return Written(p) != a; })) {
                pts = std::move(moved);
                return;
            }
        }
    }

    void Apply() {
        for (NetworkLine& line : lines_) {
            std::vector<LonLat> out;
            size_t lastOut = 0;  // the joint before in `out`
            size_t lastGroup = points_.size();
            double run = 0.0;
            const std::vector<LonLat>& pts = line.points;
            for (size_t k = 0; k < pts.size(); ++k) {
                if (k > 0) run += Metres(pts[k - 1], pts[k]);
                const size_t id = IdOf(pts[k]);
                if (!IsJoint(id)) {
                    if (out.empty() || Written(out.back()) != Written(pts[k]))
                        out.push_back(pts[k]);
                    continue;
                }
                const size_t group = sets_.Find(id);
                if (group == lastGroup && run < kShortLinkMetres) {
                    // The link back to the same point goes, with what lay along it.
                    out.resize(lastOut + 1);
                    run = 0.0;
                    continue;
                }
                const LonLat at = Place(id);
                if (out.empty() || Written(out.back()) != Written(at)) out.push_back(at);
                lastOut = out.size() - 1;
                lastGroup = group;
                run = 0.0;
            }
            if (out.size() >= 2) {
                line.points = std::move(out);
            } else if (line.numbered) {
                // Its numbers stay on its own line, which keeps one of its ends where the
                // network meets.
                KeepAtOneEnd(line.points);
                ++counts_.kept;
            } else {
                line.points.clear();
            }
        }
        std::vector<GapLine> kept;
        for (GapLine gap : gaps_) {
            gap.a = Place(IdOf(gap.a));
            gap.b = Place(IdOf(gap.b));
            if (Written(gap.a) != Written(gap.b)) kept.push_back(gap);
        }
        gaps_ = std::move(kept);
    }

    std::vector<NetworkLine>& lines_;
    std::vector<GapLine>& gaps_;
    Frame frame_;
    ShortLinkCounts counts_;
    std::map<WrittenPoint, size_t> ids_;
    std::vector<LonLat> points_;  // each point by its id, as it was given
    std::vector<int32_t> users_;
    UnionFind sets_{0};
    std::vector<std::vector<size_t>> members_;  // the joints of each group, by its root
};

}  // namespace

ShortLinkCounts JoinShortLinks(std::vector<NetworkLine>& lines, std::vector<GapLine>& gaps) {
    return ShortLinks(lines, gaps).Run();
}

}  // namespace tiger
