// Routes between pairs of random addresses, on the demo map (Autauga County, built from
// resources/demo/ as scripts/build-demo.sh does it) and on a generated grid town of 90 x 90
// crossings (16,020 lines, 1,000 map units apart, type 0 with every fifth row and column type 1).
//
// BM_Autoroute times one whole calculation of a two-stop route: the Autoroute object with its
// arrays, the search area's test and load passes, the stops tied in, the search, the walk back
// and the path saved to the route file. BM_PlainDijkstra times, in the same run and for the same
// pairs, the same construction, test and load passes and stops tied in, then a textbook Dijkstra
// with a binary heap over the very graph Autoroute built (one-way codes kept), with its walk back;
// it saves no path. Both therefore include the loading; the counters give the lines in the
// graph and the routes found.
//
// An address is the middle of a random routable line, 30 units beside it; the second address of
// a pair lies on a line of the same part of the network (lines joined at shared end points),
// since the demo's streets are address ranges that stop short of their crossings and so rarely
// meet one another. Pairs are drawn once with a fixed seed; each iteration routes the next. The
// maps are built once at the start into a temporary folder (the demo by running vxmap). No Qt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "mapdata/map_file.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "route/autoroute.h"
#include "route/travel_route.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kOrigin = 1000000000;
constexpr int32_t kGridSize = 90;
constexpr int32_t kSpacing = 1000;
constexpr int kPairs = 32;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("route_bench");
    return folder;
}

// Writes the grid town through the part files, then sorts and indexes it as vxmap would.
bool BuildGrid(const std::string& base) {
    {
        MapFile map;
        char name[256];
        std::snprintf(name, sizeof name, "%s", base.c_str());
        if (!map.Create(name) ||
            !map.Open(name, platform::GENERIC_READ | platform::GENERIC_WRITE, 0)) {
            return false;
        }
        const auto add = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool major) {
            LineRecord line;
            line.type = major ? 1 : 0;
            line.x1 = kOrigin + x1;
            line.y1 = kOrigin + y1;
            line.x2 = kOrigin + x2;
            line.y2 = kOrigin + y2;
            return map.Mp1().Append(line) == 1;
        };
        for (int32_t j = 0; j < kGridSize; ++j) {
            for (int32_t i = 0; i + 1 < kGridSize; ++i) {
                if (!add(i * kSpacing, j * kSpacing, (i + 1) * kSpacing, j * kSpacing,
                         j % 5 == 0) ||
                    !add(j * kSpacing, i * kSpacing, j * kSpacing, (i + 1) * kSpacing,
                         j % 5 == 0)) {
                    return false;
                }
            }
        }
        const int32_t far = (kGridSize - 1) * kSpacing;
        map.Mp1().Header().SetBounds(kOrigin, kOrigin, kOrigin + far, kOrigin + far);
        map.Mp1().MarkHeaderDirty();
        map.Close();
    }
    MapSet set;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    return set.OpenMap(0, name) && set.SelectMap(0) && set.Sort() && set.BuildIndex();
}

struct RouteScene {
    MapSet set;
    TravelRoute route;
    std::vector<std::pair<MapPoint, MapPoint>> pairs;
    bool ready = false;
    size_t next = 0;

    const std::pair<MapPoint, MapPoint>& NextPair() { return pairs[next++ % pairs.size()]; }
};

bool OpenScene(RouteScene& scene, const std::string& base, const std::string& routeName) {
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    if (!scene.set.OpenMap(0, name)) return false;
    const std::string routeFile = (BenchFolder() / routeName).string();
    if (!scene.route.CreateFiles(routeFile) ||
        !scene.route.OpenFiles(routeFile, platform::GENERIC_READ | platform::GENERIC_WRITE,
                               platform::FILE_SHARE_READ)) {
        return false;
    }
    // The addresses: middles of routable lines, 30 units beside them, grouped by the part of
    // the network their line belongs to (lines joined at shared end points).
    std::vector<MapPoint> addresses;
    std::vector<size_t> parent;
    std::map<std::pair<int32_t, int32_t>, size_t> ends;
    const auto root = [&parent](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    int32_t index = -1;
    LineRecord line;
    LineRectIterator lines(index, line, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, scene.set);
    while (lines.Next() == 1) {
        if (!scene.route.Path().Header().IsRoutable(line)) continue;
        const size_t me = addresses.size();
        addresses.push_back(MapPoint{static_cast<int32_t>((int64_t{line.x1} + line.x2) / 2),
                                     static_cast<int32_t>((int64_t{line.y1} + line.y2) / 2 + 30)});
        parent.push_back(me);
        for (const auto& end : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
            const auto [at, fresh] = ends.emplace(end, me);
            if (!fresh) parent[root(me)] = root(at->second);
        }
    }
    std::map<size_t, std::vector<size_t>> parts;
    for (size_t i = 0; i < addresses.size(); ++i) parts[root(i)].push_back(i);
    std::vector<size_t> joined;  // addresses whose part holds at least two lines
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (parts[root(i)].size() >= 2) joined.push_back(i);
    }
    if (joined.empty()) return false;
    std::mt19937 random(2026);
    while (scene.pairs.size() < kPairs) {
        const size_t a =
            joined[std::uniform_int_distribution<size_t>(0, joined.size() - 1)(random)];
        const std::vector<size_t>& part = parts[root(a)];
        const size_t b = part[std::uniform_int_distribution<size_t>(0, part.size() - 1)(random)];
        if (!(addresses[a] == addresses[b])) scene.pairs.emplace_back(addresses[a], addresses[b]);
    }
    scene.ready = true;
    return true;
}

RouteScene& DemoScene() {
    static RouteScene* scene = [] {
        auto* s = new RouteScene;
        if (bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV)) {
            OpenScene(*s, (BenchFolder() / "Demo").string(), "demo.RT1");
        }
        return s;
    }();
    return *scene;
}

RouteScene& GridScene() {
    static RouteScene* scene = [] {
        auto* s = new RouteScene;
        const std::string base = (BenchFolder() / "Grid").string();
        if (BuildGrid(base)) OpenScene(*s, base, "grid.RT1");
        return s;
    }();
    return *scene;
}

// Two stops, no path: the route of one pair.
void SetStops(TravelRoute& route, const std::pair<MapPoint, MapPoint>& pair) {
    route.Path().Clear();
    route.Stops().Clear();
    route.AddStop("FROM", pair.first);
    route.AddStop("TO", pair.second);
}

// A plain Dijkstra with a binary heap over the graph Autoroute built; the number of lines on
// the path found, 0 when none.
int32_t PlainDijkstra(const RouteEngine& graph, int16_t from, int16_t to) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    std::vector<float> time(static_cast<size_t>(graph.NodeCount()), kInfinity);
    std::vector<int16_t> via(static_cast<size_t>(graph.NodeCount()), -1);
    using Entry = std::pair<float, int16_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    time[static_cast<size_t>(from)] = 0.0F;
    open.emplace(0.0F, from);
    while (!open.empty()) {
        const auto [t, n] = open.top();
        open.pop();
        if (t > time[static_cast<size_t>(n)]) continue;
        if (n == to) break;
        const int16_t first = graph.Node(n).firstLine;
        int16_t l = first;
        do {
            const GraphLine& line = graph.Line(l);
            const bool atNode0 = line.node0 == n;
            const uint32_t blocked =
                atNode0 ? RouteEngine::kNoTravelToNode1 : RouteEngine::kNoTravelToNode0;
            if ((graph.State(l) & blocked) == 0) {
                const int16_t other = atNode0 ? line.node1 : line.node0;
                const float arrival = t + line.segtime;
                if (arrival < time[static_cast<size_t>(other)]) {
                    time[static_cast<size_t>(other)] = arrival;
                    via[static_cast<size_t>(other)] = l;
                    open.emplace(arrival, other);
                }
            }
            l = atNode0 ? line.next0 : line.next1;
        } while (l != first && l >= 0);
    }
    if (time[static_cast<size_t>(to)] == kInfinity) return 0;
    int32_t lines = 0;
    for (int16_t n = to; n != from; ++lines) {
        const GraphLine& line = graph.Line(via[static_cast<size_t>(n)]);
        n = line.node0 == n ? line.node1 : line.node0;
    }
    return lines;
}

void RunAutoroute(benchmark::State& state, RouteScene& scene) {
    if (!scene.ready) {
        state.SkipWithError("the map could not be built or opened");
        return;
    }
    int64_t found = 0;
    int64_t graphLines = 0;
    for (auto _ : state) {
        SetStops(scene.route, scene.NextPair());
        Autoroute autoroute;
        autoroute.Init(scene.route, scene.set);
        autoroute.CalculateAllLegs();
        RouteStopRecord stop;
        scene.route.Stops().GetRecord(1, stop);
        found += stop.reached;
        graphLines += autoroute.Engine().LineCount();
    }
    const auto routes = static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / routes;
    state.counters["graph_lines"] = static_cast<double>(graphLines) / routes;
}

void RunPlainDijkstra(benchmark::State& state, RouteScene& scene) {
    if (!scene.ready) {
        state.SkipWithError("the map could not be built or opened");
        return;
    }
    int64_t found = 0;
    int64_t graphLines = 0;
    for (auto _ : state) {
        const auto& pair = scene.NextPair();
        SetStops(scene.route, pair);
        Autoroute autoroute;
        autoroute.Init(scene.route, scene.set);
        RouteRequest& request = autoroute.Request();
        request.capacity = Autoroute::kLineCapacity;
        request.startX = pair.first.x;
        request.startY = pair.first.y;
        request.endX = pair.second.x;
        request.endY = pair.second.y;
        autoroute.SetupEllipse(0);
        RouteEngine& graph = autoroute.Engine();
        graph.Reset();
        if (autoroute.TestAndLoadArea() && graph.ConnectStops()) {
            const int16_t from = graph.FindNode(pair.first.x, pair.first.y, 0);
            const int16_t to = graph.FindNode(pair.second.x, pair.second.y, 0);
            if (from >= 0 && to >= 0 && PlainDijkstra(graph, from, to) > 0) ++found;
        }
        graphLines += graph.LineCount();
    }
    const auto routes = static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / routes;
    state.counters["graph_lines"] = static_cast<double>(graphLines) / routes;
}

void BM_Autoroute_Demo(benchmark::State& state) {
    RunAutoroute(state, DemoScene());
}
void BM_PlainDijkstra_Demo(benchmark::State& state) {
    RunPlainDijkstra(state, DemoScene());
}
void BM_Autoroute_Grid(benchmark::State& state) {
    RunAutoroute(state, GridScene());
}
void BM_PlainDijkstra_Grid(benchmark::State& state) {
    RunPlainDijkstra(state, GridScene());
}

}  // namespace

BENCHMARK(BM_Autoroute_Demo)->Unit(benchmark::kMillisecond)->Iterations(kPairs);
BENCHMARK(BM_PlainDijkstra_Demo)->Unit(benchmark::kMillisecond)->Iterations(kPairs);
BENCHMARK(BM_Autoroute_Grid)->Unit(benchmark::kMillisecond)->Iterations(kPairs);
BENCHMARK(BM_PlainDijkstra_Grid)->Unit(benchmark::kMillisecond)->Iterations(kPairs);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DemoScene().route.Close();
    GridScene().route.Close();
    DemoScene().set.CloseAll();
    GridScene().set.CloseAll();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
