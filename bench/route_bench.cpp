// Autoroute against a plain Dijkstra over the same lines held in memory, on the demo map (Autauga
// County, built from resources/demo/ as scripts/build-demo.sh does it) and on "Demo10", the
// demo's lines ten times over: ten tiles side by side (bench/tiled_map.h: four columns, three
// rows, 1,000 map units apart, so no tile touches another), sorted and indexed.
//
// The routes: 100 pairs of line end points drawn with a fixed seed from the largest connected
// part of the map's network (on Demo10 the largest part nearest the middle of the map), the
// same pairs for both sides.
//
// BM_Autoroute times one whole calculation of a two-stop route as the map program runs it:
// the Autoroute object made, Init, CalculateAllLegs (the search area tested and loaded, the
// stops tied in, the search, the walk back, the path saved to the route file). Setting the
// stops beforehand is not timed.
//
// BM_PlainDijkstra times, for the same pair, a textbook Dijkstra with a binary heap over the
// lines of the leg's search area (the lines Autoroute's graph held for that pair), held in memory
// as an adjacency list built before the run from the map lines themselves, with the cost rule
// written here apart from the route engine: time = length x (1 + 0.05 x grade) / speed of the
// line's type, one-way codes kept, ends meeting only at the same point and exit level; and the
// walk back to its path. BM_WholeMapDijkstra does the same over every routable line of the map.
//
// Before the timing, every pair is checked once (the line "checked" says what was found, and how
// long the first calculation on the map took: it reads the map into Autoroute's line cache):
// - Autoroute's path (its records and its cost by the rule above) against the golden file
//   bench/route_bench_golden.txt, the paths that Autoroute found for the same pairs before it
//   kept the maps' lines in memory (`--write_golden=FILE` writes the file anew from the
//   Autoroute being built);
// - its cost against the plain Dijkstra's over the same lines: equal within 1e-6;
// - the whole map's Dijkstra is never dearer.
// A pair that fails a check is named and the benchmark fails. After the table, Autoroute's time a
// route over each reference's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "bench/tiled_map.h"
#include "mapdata/map_file.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/native_file.h"
#include "route/autoroute.h"
#include "route/travel_route.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 100;
constexpr int32_t kTiles = 10;
constexpr uint32_t kSeed = 2026;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("route_bench");
    return folder;
}

std::string g_goldenOut;  // --write_golden=FILE

bool OpenInto(MapSet& set, const std::string& base) {
    return bench::OpenInto(set, 0, base) && set.SelectMap(0) == 1;
}

// ---- The cost rule and the plain graph, written apart from the route engine ----

// time = length x (1 + 0.05 x grade) / speed; the speed of a type from the route header.
double StepTime(const RoutePathHeader& header, int type, uint32_t grade, double length) {
    const double speed = type < 0 ? header.offStreetSpeed : header.speeds[type];
    return static_cast<float>(length * (1.0 + 0.05 * grade) / speed);
}

bool Routable(const RoutePathHeader& header, const LineRecord& line) {
    if (line.x1 == line.x2 && line.y1 == line.y2) return false;
    if (line.type < -1 || line.type > 31) return false;
    return (line.type < 0 ? header.offStreetSpeed : header.speeds[line.type]) >= 1;
}

using LineId = std::pair<int16_t, int32_t>;  // map slot, line index

// An adjacency list of map lines: nodes by point and exit level.
struct PlainGraph {
    struct Arc {
        int32_t to;
        double time;
        int32_t line;  // into lines
    };
    std::vector<LineId> lines;
    std::vector<int32_t> first;  // arcs of node n: first[n] .. first[n + 1] - 1
    std::vector<Arc> arcs;
    std::map<std::tuple<int32_t, int32_t, uint32_t>, int32_t> nodes;
    std::vector<MapPoint> at;
    std::vector<uint32_t> level;
    // The search's own arrays, reused: a node's time counts only when seen[n] == stamp.
    std::vector<double> time;
    std::vector<int32_t> via;
    std::vector<uint32_t> seen;
    uint32_t stamp = 0;

    int32_t Node(int32_t x, int32_t y, uint32_t level) const {
        const auto found = nodes.find({x, y, level});
        return found == nodes.end() ? -1 : found->second;
    }
};

// The graph of the given lines of the set (all routable lines of every map when `only` is
// empty).
PlainGraph BuildPlainGraph(MapSet& set, const RoutePathHeader& header,
                           const std::vector<LineId>& only) {
    struct Edge {
        int32_t from, to;
        double time;
        int32_t line;
    };
    PlainGraph g;
    std::vector<Edge> edges;
    const auto node = [&g](int32_t x, int32_t y, uint32_t level) {
        const auto [it, fresh] =
            g.nodes.emplace(std::tuple{x, y, level}, static_cast<int32_t>(g.at.size()));
        if (fresh) {
            g.at.push_back(MapPoint{x, y});
            g.level.push_back(level);
        }
        return it->second;
    };
    const auto add = [&](int16_t slot, int32_t index, const LineRecord& line) {
        if (!Routable(header, line)) return;
        const int32_t a = node(line.x1, line.y1, line.ExitLevel1());
        const int32_t b = node(line.x2, line.y2, line.ExitLevel2());
        const double time = StepTime(
            header, line.type, (line.flags & LineRecord::GRADE_MASK) >> LineRecord::GRADE_SHIFT,
            Tools::Distance(line.x1, line.y1, line.x2, line.y2));
        const auto l = static_cast<int32_t>(g.lines.size());
        g.lines.emplace_back(slot, index);
        const uint32_t traffic = line.Traffic();
        if (traffic == LineRecord::TRAFFIC_TWO_WAY ||
            traffic == LineRecord::TRAFFIC_ONE_WAY_1_TO_2) {
            edges.push_back({a, b, time, l});
        }
        if (traffic == LineRecord::TRAFFIC_TWO_WAY ||
            traffic == LineRecord::TRAFFIC_ONE_WAY_2_TO_1) {
            edges.push_back({b, a, time, l});
        }
    };
    LineRecord line;
    if (only.empty()) {
        for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
            if (!set.SelectMap(slot)) continue;
            for (int32_t i = 0; i < set.Mp1().Count(); ++i) {
                if (set.Mp1().ReadCached(i, line) && !line.IsDeleted()) add(slot, i, line);
            }
        }
    } else {
        for (const auto& [slot, index] : only) {
            if (set.SelectMap(slot) && set.Mp1().Read(index, line)) add(slot, index, line);
        }
    }
    const size_t n = g.at.size();
    g.first.assign(n + 1, 0);
    for (const Edge& e : edges) ++g.first[static_cast<size_t>(e.from) + 1];
    std::partial_sum(g.first.begin(), g.first.end(), g.first.begin());
    g.arcs.resize(edges.size());
    std::vector<int32_t> fill(g.first.begin(), g.first.end() - 1);
    for (const Edge& e : edges) {
        g.arcs[static_cast<size_t>(fill[static_cast<size_t>(e.from)]++)] = {e.to, e.time, e.line};
    }
    g.time.assign(n, 0.0);
    g.via.assign(n, -1);
    g.seen.assign(n, 0);
    return g;
}

// Dijkstra with a binary heap from node `from` to node `to`: the lines of the path from the
// start, empty when there is none. The cost in `cost`.
std::vector<int32_t> PlainDijkstra(PlainGraph& g, int32_t from, int32_t to, double& cost) {
    std::vector<int32_t> path;
    cost = 0.0;
    if (from < 0 || to < 0) return path;
    const uint32_t stamp = ++g.stamp;
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    g.seen[static_cast<size_t>(from)] = stamp;
    g.time[static_cast<size_t>(from)] = 0.0;
    g.via[static_cast<size_t>(from)] = -1;
    open.emplace(0.0, from);
    bool found = false;
    while (!open.empty()) {
        const auto [t, n] = open.top();
        open.pop();
        if (t > g.time[static_cast<size_t>(n)]) continue;
        if (n == to) {
            found = true;
            break;
        }
        const int32_t end = g.first[static_cast<size_t>(n) + 1];
        for (int32_t a = g.first[static_cast<size_t>(n)]; a < end; ++a) {
            const PlainGraph::Arc& arc = g.arcs[static_cast<size_t>(a)];
            const auto other = static_cast<size_t>(arc.to);
            const double arrival = t + arc.time;
            if (g.seen[other] != stamp || arrival < g.time[other]) {
                g.seen[other] = stamp;
                g.time[other] = arrival;
                g.via[other] = a;
                open.emplace(arrival, arc.to);
            }
        }
    }
    if (!found) return path;
    cost = g.time[static_cast<size_t>(to)];
    for (int32_t n = to; n != from;) {
        const int32_t a = g.via[static_cast<size_t>(n)];
        path.push_back(g.arcs[static_cast<size_t>(a)].line);
        // The arc's tail: the node whose arc list holds it.
        n = static_cast<int32_t>(std::upper_bound(g.first.begin(), g.first.end(), a) -
                                 g.first.begin() - 1);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// ---- Scenes ----

struct Pair {
    MapPoint from;
    MapPoint to;
};

// What a calculation left in the route: the path records, the cost of its steps by the rule
// above and whether the last stop was reached.
struct RouteResult {
    std::vector<RoutePathRecord> records;
    double cost = 0.0;
    bool reached = false;

    uint64_t Hash() const {
        uint64_t h = 1469598103934665603ULL;
        for (const RoutePathRecord& r : records) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
            for (size_t i = 0; i < sizeof r; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
        }
        return h;
    }
};

struct Golden {
    Pair pair;
    size_t records = 0;
    uint64_t hash = 0;
    double cost = 0.0;
};

struct Scene {
    std::string name;
    MapSet set;
    TravelRoute route;
    std::vector<Pair> pairs;
    PlainGraph whole;
    std::vector<PlainGraph> areas;                      // the lines of each pair's search area
    std::vector<std::pair<int32_t, int32_t>> areaEnds;  // start and end node in areas[i]
    std::vector<std::pair<int32_t, int32_t>> wholeEnds;
    bool ready = false;
    std::string failure;
};

void SetStops(TravelRoute& route, const Pair& pair) {
    route.Path().Clear();
    route.Stops().Clear();
    route.AddStop("FROM", pair.from);
    route.AddStop("TO", pair.to);
}

RouteResult ReadResult(TravelRoute& route) {
    RouteResult result;
    RoutePathFile& path = route.Path();
    const RoutePathHeader& header = path.Header();
    for (int32_t i = 0; i < path.Count(); ++i) {
        RoutePathRecord record;
        path.GetRecord(i, record);
        result.records.push_back(record);
    }
    for (size_t i = 0; i + 1 < result.records.size(); ++i) {
        const RoutePathRecord& a = result.records[i];
        const RoutePathRecord& b = result.records[i + 1];
        const int type = a.type == RoutePathRecord::kOffStreet ? -1 : a.type;
        result.cost += StepTime(header, type, a.grade, Tools::Distance(a.x, a.y, b.x, b.y));
    }
    RouteStopRecord stop;
    route.Stops().GetRecord(1, stop);
    result.reached = stop.reached != 0;
    return result;
}

// Largest connected part of the whole graph (nearest the map's middle among equals); pairs of
// its nodes at exit level 0.
std::vector<Pair> DrawPairs(const PlainGraph& g, MapPoint middle) {
    const size_t n = g.at.size();
    std::vector<int32_t> part(n, -1);
    std::vector<std::vector<int32_t>> parts;
    std::vector<std::vector<int32_t>> undirected(n);
    for (size_t a = 0; a < n; ++a) {
        for (int32_t k = g.first[a]; k < g.first[a + 1]; ++k) {
            const int32_t b = g.arcs[static_cast<size_t>(k)].to;
            undirected[a].push_back(b);
            undirected[static_cast<size_t>(b)].push_back(static_cast<int32_t>(a));
        }
    }
    for (size_t s = 0; s < n; ++s) {
        if (part[s] >= 0) continue;
        const auto p = static_cast<int32_t>(parts.size());
        parts.emplace_back();
        std::vector<int32_t> stack{static_cast<int32_t>(s)};
        part[s] = p;
        while (!stack.empty()) {
            const int32_t v = stack.back();
            stack.pop_back();
            parts.back().push_back(v);
            for (const int32_t w : undirected[static_cast<size_t>(v)]) {
                if (part[static_cast<size_t>(w)] < 0) {
                    part[static_cast<size_t>(w)] = p;
                    stack.push_back(w);
                }
            }
        }
    }
    size_t best = 0;
    double bestDistance = 0.0;
    for (size_t p = 0; p < parts.size(); ++p) {
        double sx = 0.0, sy = 0.0;
        for (const int32_t v : parts[p]) {
            sx += g.at[static_cast<size_t>(v)].x;
            sy += g.at[static_cast<size_t>(v)].y;
        }
        const double count = static_cast<double>(parts[p].size());
        const double distance = std::hypot(sx / count - middle.x, sy / count - middle.y);
        if (parts[p].size() > parts[best].size() ||
            (parts[p].size() == parts[best].size() && distance < bestDistance)) {
            best = p;
            bestDistance = distance;
        } else if (p == 0) {
            bestDistance = distance;
        }
    }
    std::vector<int32_t> members;
    for (const int32_t v : parts[best]) {
        if (g.level[static_cast<size_t>(v)] == 0) members.push_back(v);
    }
    std::sort(members.begin(), members.end());
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<size_t> pick(0, members.size() - 1);
    std::vector<Pair> pairs;
    while (pairs.size() < static_cast<size_t>(kPairs)) {
        const MapPoint a = g.at[static_cast<size_t>(members[pick(random)])];
        const MapPoint b = g.at[static_cast<size_t>(members[pick(random)])];
        if (!(a == b)) pairs.push_back({a, b});
    }
    return pairs;
}

std::vector<Golden> ReadGolden(const std::string& name) {
    std::vector<Golden> golden;
    std::ifstream in(VX_ROUTE_GOLDEN);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string map;
        Golden g;
        words >> map >> g.pair.from.x >> g.pair.from.y >> g.pair.to.x >> g.pair.to.y >> g.records >>
            std::hex >> g.hash >> std::dec >> g.cost;
        if (words && map == name) golden.push_back(g);
    }
    return golden;
}

// Runs every pair once: Autoroute against the golden paths and the plain searches, and the
// search area of each pair kept for BM_PlainDijkstra.
void Check(Scene& scene) {
    const RoutePathHeader& header = scene.route.Path().Header();
    const std::vector<Golden> golden = ReadGolden(scene.name);
    std::ofstream out;
    if (!g_goldenOut.empty()) out.open(g_goldenOut, std::ios::app);
    int found = 0, goldenEqual = 0, wholeEqual = 0;
    double autorouteLines = 0.0;
    double firstSeconds = 0.0;
    // Autoroute's cost over the whole map's cheapest, on the pairs routed: what keeping the
    // search to its area costs the driver.
    double ratioSum = 0.0, ratioMax = 1.0;
    for (size_t i = 0; i < scene.pairs.size(); ++i) {
        const Pair& pair = scene.pairs[i];
        SetStops(scene.route, pair);
        std::vector<LineId> area;
        const auto started = std::chrono::steady_clock::now();
        {
            Autoroute autoroute;
            autoroute.Init(scene.route, scene.set);
            autoroute.CalculateAllLegs();
            const RouteEngine& engine = autoroute.Engine();
            if (i == 0) {
                firstSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                        .count();
            }
            for (int16_t l = 0; l < engine.LineCount(); ++l) {
                const LineIdentifier& id = engine.Identifier(l);
                if (id.mapIndex >= 0) area.emplace_back(id.slot, id.mapIndex);
            }
        }
        const RouteResult result = ReadResult(scene.route);
        found += result.reached ? 1 : 0;
        autorouteLines += static_cast<double>(result.records.size());
        char label[160];
        std::snprintf(label, sizeof label, "%s pair %zu (%d,%d)-(%d,%d)", scene.name.c_str(), i,
                      pair.from.x, pair.from.y, pair.to.x, pair.to.y);
        if (out) {
            char text[200];
            std::snprintf(text, sizeof text, "%s %d %d %d %d %zu %016llx %.17g\n",
                          scene.name.c_str(), pair.from.x, pair.from.y, pair.to.x, pair.to.y,
                          result.records.size(), static_cast<unsigned long long>(result.Hash()),
                          result.cost);
            out << text;
        }
        if (!g_goldenOut.empty()) {
            // Writing the golden file: nothing to compare with.
        } else if (i >= golden.size() || !(golden[i].pair.from == pair.from) ||
                   !(golden[i].pair.to == pair.to)) {
            scene.failure = std::string(label) + ": not in the golden file";
        } else if (golden[i].records != result.records.size() || golden[i].hash != result.Hash() ||
                   golden[i].cost != result.cost) {
            scene.failure = std::string(label) + ": the path differs from the golden one";
        } else {
            ++goldenEqual;
        }

        std::sort(area.begin(), area.end());
        area.erase(std::unique(area.begin(), area.end()), area.end());
        PlainGraph plain = BuildPlainGraph(scene.set, header, area);
        const int32_t from = plain.Node(pair.from.x, pair.from.y, 0);
        const int32_t to = plain.Node(pair.to.x, pair.to.y, 0);
        double areaCost = 0.0;
        const bool areaFound = !PlainDijkstra(plain, from, to, areaCost).empty();
        if (areaFound != result.reached ||
            std::fabs(areaCost - result.cost) > 1e-6 * std::max(1.0, result.cost)) {
            char text[200];
            std::snprintf(text, sizeof text, ": Autoroute %s %.9g, plain Dijkstra %s %.9g",
                          result.reached ? "found" : "did not find", result.cost,
                          areaFound ? "found" : "did not find", areaCost);
            scene.failure = label + std::string(text);
        }
        scene.areas.push_back(std::move(plain));
        scene.areaEnds.emplace_back(from, to);

        const int32_t wholeFrom = scene.whole.Node(pair.from.x, pair.from.y, 0);
        const int32_t wholeTo = scene.whole.Node(pair.to.x, pair.to.y, 0);
        scene.wholeEnds.emplace_back(wholeFrom, wholeTo);
        double wholeCost = 0.0;
        PlainDijkstra(scene.whole, wholeFrom, wholeTo, wholeCost);
        if (result.reached && wholeCost > result.cost * (1.0 + 1e-6)) {
            scene.failure = std::string(label) + ": the whole map's route is dearer";
        }
        if (result.reached && std::fabs(wholeCost - result.cost) <= 1e-6 * result.cost) {
            ++wholeEqual;
        }
        if (result.reached && wholeCost > 0.0) {
            ratioSum += result.cost / wholeCost;
            ratioMax = std::max(ratioMax, result.cost / wholeCost);
        }
    }
    std::printf(
        "checked %s: %zu pairs, %d routed, %d paths as in the golden file, every cost equal to the "
        "plain Dijkstra's over the same lines%s; the whole map's Dijkstra as cheap on %d, "
        "cheaper on the rest (Autoroute's cost over it: mean %.4f, at most %.4f); %.1f path "
        "records a route; the first calculation on the map %.1f ms\n",
        scene.name.c_str(), scene.pairs.size(), found, goldenEqual,
        scene.failure.empty() ? "" : " (NOT: see the failure)", wholeEqual,
        found > 0 ? ratioSum / found : 1.0, ratioMax,
        autorouteLines / static_cast<double>(scene.pairs.size()), firstSeconds * 1e3);
    if (!scene.failure.empty()) std::printf("FAILED %s\n", scene.failure.c_str());
    std::fflush(stdout);
}

bool Open(Scene& scene, const std::string& base) {
    if (!OpenInto(scene.set, base)) return false;
    const std::string routeFile = (BenchFolder() / (scene.name + ".RT1")).string();
    if (!scene.route.CreateFiles(routeFile) ||
        !scene.route.OpenFiles(routeFile, platform::GENERIC_READ | platform::GENERIC_WRITE,
                               platform::FILE_SHARE_READ)) {
        return false;
    }
    scene.whole = BuildPlainGraph(scene.set, scene.route.Path().Header(), {});
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    scene.set.SelectMap(0);
    scene.set.Mp1().Header().GetBounds(x1, y1, x2, y2);
    scene.pairs = DrawPairs(scene.whole, MapPoint{static_cast<int32_t>((int64_t{x1} + x2) / 2),
                                                  static_cast<int32_t>((int64_t{y1} + y2) / 2)});
    Check(scene);
    scene.ready = scene.failure.empty();
    return true;
}

const std::string& DemoBase() {
    static const std::string base = [] {
        if (!bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV)) return std::string();
        return (BenchFolder() / "Demo").string();
    }();
    return base;
}

// Built before either map is opened for routing: an open map is held exclusively.
const std::string& TenfoldBase() {
    static const std::string base = [] {
        const std::string tenfold = (BenchFolder() / "Demo10").string();
        bench::DemoRecords demo;
        if (DemoBase().empty() || !bench::ReadDemo(DemoBase(), demo) ||
            !bench::WriteTiledMap(demo, kTiles, tenfold)) {
            return std::string();
        }
        return tenfold;
    }();
    return base;
}

Scene& DemoScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        s->name = "Demo";
        if (DemoBase().empty() || !Open(*s, DemoBase())) s->failure = "the demo was not built";
        return s;
    }();
    return *scene;
}

Scene& TenfoldScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        s->name = "Demo10";
        if (TenfoldBase().empty() || !Open(*s, TenfoldBase())) s->failure = "Demo10 was not built";
        return s;
    }();
    return *scene;
}

// ---- The benchmarks: manual time, so that setting the stops stays out ----

using Clock = std::chrono::steady_clock;

// Seconds a route by benchmark name, for the ratios printed after the table.
std::map<std::string, double> g_perRoute;

void NoteTime(benchmark::State& state, const std::string& name, double seconds) {
    if (state.iterations() > 0)
        g_perRoute[name] = seconds / static_cast<double>(state.iterations());
}

void RunAutoroute(benchmark::State& state, Scene& scene) {
    if (!scene.ready) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    size_t next = 0;
    int64_t found = 0;
    double total = 0.0;
    for (auto _ : state) {
        const Pair& pair = scene.pairs[next++ % scene.pairs.size()];
        SetStops(scene.route, pair);
        const auto start = Clock::now();
        {
            Autoroute autoroute;
            autoroute.Init(scene.route, scene.set);
            autoroute.CalculateAllLegs();
        }
        const auto stop = Clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
        RouteStopRecord last;
        scene.route.Stops().GetRecord(1, last);
        found += last.reached;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    NoteTime(state, "Autoroute_" + scene.name, total);
}

void RunPlain(benchmark::State& state, Scene& scene, bool whole) {
    if (!scene.ready) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    size_t next = 0;
    int64_t found = 0;
    double total = 0.0;
    for (auto _ : state) {
        const size_t i = next++ % scene.pairs.size();
        PlainGraph& g = whole ? scene.whole : scene.areas[i];
        const auto [from, to] = whole ? scene.wholeEnds[i] : scene.areaEnds[i];
        const auto start = Clock::now();
        double cost = 0.0;
        const std::vector<int32_t> path = PlainDijkstra(g, from, to, cost);
        const auto stop = Clock::now();
        benchmark::DoNotOptimize(path.data());
        const double seconds = std::chrono::duration<double>(stop - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
        found += path.empty() ? 0 : 1;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    NoteTime(state, (whole ? "WholeMapDijkstra_" : "PlainDijkstra_") + scene.name, total);
}

// Autoroute's time a route over each reference's, for each map that was run.
void PrintRatios() {
    for (const char* map : {"Demo", "Demo10"}) {
        const std::string name(map);
        const auto autoroute = g_perRoute.find("Autoroute_" + name);
        if (autoroute == g_perRoute.end()) continue;
        for (const char* reference : {"PlainDijkstra", "WholeMapDijkstra"}) {
            const auto plain = g_perRoute.find(reference + ("_" + name));
            if (plain == g_perRoute.end() || plain->second <= 0.0) continue;
            std::printf("%s: Autoroute %.3f ms a route, %s %.3f ms: %.2fx\n", map,
                        autoroute->second * 1e3, reference, plain->second * 1e3,
                        autoroute->second / plain->second);
        }
    }
}

void BM_Autoroute_Demo(benchmark::State& state) {
    RunAutoroute(state, DemoScene());
}
void BM_PlainDijkstra_Demo(benchmark::State& state) {
    RunPlain(state, DemoScene(), false);
}
void BM_WholeMapDijkstra_Demo(benchmark::State& state) {
    RunPlain(state, DemoScene(), true);
}
void BM_Autoroute_Demo10(benchmark::State& state) {
    RunAutoroute(state, TenfoldScene());
}
void BM_PlainDijkstra_Demo10(benchmark::State& state) {
    RunPlain(state, TenfoldScene(), false);
}
void BM_WholeMapDijkstra_Demo10(benchmark::State& state) {
    RunPlain(state, TenfoldScene(), true);
}

}  // namespace

// Each pair three times over.
BENCHMARK(BM_Autoroute_Demo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);
BENCHMARK(BM_PlainDijkstra_Demo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);
BENCHMARK(BM_WholeMapDijkstra_Demo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);
BENCHMARK(BM_Autoroute_Demo10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);
BENCHMARK(BM_PlainDijkstra_Demo10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);
BENCHMARK(BM_WholeMapDijkstra_Demo10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3 * kPairs);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--write_golden=", 0) == 0) {
            g_goldenOut = arg.substr(std::strlen("--write_golden="));
            std::ofstream(g_goldenOut, std::ios::trunc);
        }
    }
    TenfoldBase();
    DemoScene();
    TenfoldScene();
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    for (Scene* scene : {&DemoScene(), &TenfoldScene()}) {
        scene->route.Close();
        scene->set.CloseAll();
    }
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
