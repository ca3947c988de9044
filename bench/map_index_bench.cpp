// Completing a map after a street import (MapSet::Sort then MapSet::BuildIndex), and walking
// its lines, on maps of constant density: the demo county's streets (Autauga County, built from
// resources/demo/ with vxmap as scripts/build-demo.sh does it) tiled side by side in a square
// grid to 100,000, 1,000,000 and 4,000,000 segments, every segment in the unsorted tail and no
// name indexed, as the import leaves them. Two kinds of tiling:
//   own     each tile a county of its own: its street and boundary names carry the tile's tag
//           ("T17 SPRING ST"), so a name's window holds the lines of about one tile's height;
//   shared  every tile uses the demo's own names, whose boxes then span all the tiles: a
//           name's window holds most of the map.
//
// Beside each, in the same run, on the same map:
//   CopyFiles      copying the map's six part files (what touching every byte costs);
//   InMemoryBase   the same work on records already in memory: the keys sorted (std::sort),
//                  each name's lines chained in the new order and each block's owner followed;
//   SortAndIndex   the real thing, on a fresh copy of the map each time (the copy untimed);
//   LineWalk       every line of the completed map through LineRectIterator over its bounds,
//                  taken in place (NextInPlace);
//   LineWalkCopied the same walk with each line copied into the caller's buffer (Next);
//   RawRead        the completed map's .MP1 read whole with read(), 1 MiB at a time.
// The goals are ratios: SortAndIndex / InMemoryBase, the growth of SortAndIndex from 1 M to
// 4 M against n log n, and RawRead / LineWalk (and / LineWalkCopied), which the program prints
// at the end for every map both were run on.
//
// The maps are built once per size and kind (the 4 M ones take some seconds) in a temporary
// folder removed at the end; they take about 1.5 GB of disk at 4 M. Status texts are dropped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "bench/tiled_map.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"

namespace {

namespace fs = std::filesystem;

const char* const kParts[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};
constexpr uint32_t kReadWrite = platform::GENERIC_READ | platform::GENERIC_WRITE;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("map_index_bench");
    return folder;
}

bench::QuietSeam& Seam() {
    static bench::QuietSeam seam;
    return seam;
}

bool OpenInto(MapSet& set, const std::string& base) {
    return bench::OpenInto(set, 0, base) && set.SelectMap(0) == 1;
}

const bench::DemoRecords& TheDemo() {
    static const bench::DemoRecords demo = [] {
        bench::DemoRecords d;
        if (!bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV) ||
            !bench::ReadDemo((BenchFolder() / "Demo").string(), d)) {
            std::abort();
        }
        return d;
    }();
    return demo;
}

int32_t Shift(int32_t link, int32_t by) {
    return link < 0 ? link : link + by;
}

bool IsLineName(const NameRecord& n) {
    return !n.Text().empty() &&
           (n.kind == NameRecord::KIND_STREET || n.kind == NameRecord::KIND_BOUNDARY);
}

// The records of a tiled map of at least `segments` lines, in memory.
struct Tiled {
    std::vector<LineRecord> lines;
    std::vector<AddressBlockRecord> blocks;
    std::vector<Zip4Record> zip4;
    std::vector<NameRecord> names;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Tiled MakeTiled(int32_t segments, bool shared) {
    const bench::DemoRecords& demo = TheDemo();
    const int32_t perTile = static_cast<int32_t>(demo.lines.size());
    const int32_t tiles = (segments + perTile - 1) / perTile;
    const int32_t side = static_cast<int32_t>(std::ceil(std::sqrt(double(tiles))));
    const int32_t width = demo.maxX - demo.minX + 1000;
    const int32_t height = demo.maxY - demo.minY + 1000;
    const int32_t nameCount = static_cast<int32_t>(demo.names.size());
    const int32_t blockCount = static_cast<int32_t>(demo.blocks.size());
    Tiled map;
    if (shared) {
        map.names = demo.names;
        for (NameRecord& n : map.names) n.nextBoundary = -1, n.firstItem = -1;
    }
    for (int32_t t = 0; t < tiles; ++t) {
        const int32_t dx = (t % side) * width;
        const int32_t dy = (t / side) * height;
        const int32_t nameShift = shared ? 0 : t * nameCount;
        for (LineRecord line : demo.lines) {
            line.x1 += dx, line.x2 += dx, line.y1 += dy, line.y2 += dy;
            line.name1 = Shift(line.name1, nameShift);
            line.name2 = Shift(line.name2, nameShift);
            line.next1 = line.next2 = -1;  // the index build chains the lines again
            line.addressBlock = Shift(line.addressBlock, t * blockCount);
            Tools::ExtendBounds(line.x1, line.y1, map.x1, map.y1, map.x2, map.y2);
            Tools::ExtendBounds(line.x2, line.y2, map.x1, map.y1, map.x2, map.y2);
            map.lines.push_back(line);
        }
        for (size_t b = 0; b < demo.blocks.size(); ++b) {
            AddressBlockRecord block = demo.blocks[b];
            block.owner = Shift(block.owner, t * perTile);
            block.leftZip = Shift(block.leftZip, nameShift);
            block.rightZip = Shift(block.rightZip, nameShift);
            map.blocks.push_back(block);
            map.zip4.push_back(demo.zip4[b]);
        }
        for (const NameRecord& from : demo.names) {
            NameRecord n = from;
            if (n.minX != 0) n.minX += dx, n.maxX += dx, n.minY += dy, n.maxY += dy;
            if (shared) {
                // The shared name's box takes in this tile's copy too.
                NameRecord& s = map.names[static_cast<size_t>(&from - demo.names.data())];
                if (n.minX != 0) {
                    int32_t a = s.minX, b = s.minY, c = s.maxX, d = s.maxY;
                    Tools::ExtendBounds(n.minX, n.minY, a, b, c, d);
                    Tools::ExtendBounds(n.maxX, n.maxY, a, b, c, d);
                    s.minX = a, s.minY = b, s.maxX = c, s.maxY = d;
                }
                continue;
            }
            if (IsLineName(n)) n.SetText("T" + std::to_string(t) + " " + std::string(n.Text()));
            n.nextBoundary = -1;
            n.firstItem = -1;
            map.names.push_back(n);
        }
    }
    return map;
}

template <class File, class Record>
bool WriteAll(File& file, const std::vector<Record>& records) {
    file.Header().recordCount = static_cast<int32_t>(records.size());
    file.MarkHeaderDirty();
    return file.WriteRun(0, static_cast<int32_t>(records.size()), records.data()) == 1;
}

std::string Base(const std::string& what, int32_t segments, bool shared) {
    return (BenchFolder() / (what + "-" + std::to_string(segments) + (shared ? "-shared" : "")))
        .string();
}

void CopyMap(const std::string& from, const std::string& to) {
    for (const char* part : kParts) {
        fs::copy_file(from + part, to + part, fs::copy_options::overwrite_existing);
    }
}

// The map "pristine-N[-shared]" as the import leaves it, written once.
std::string Pristine(int32_t segments, bool shared) {
    const std::string base = Base("pristine", segments, shared);
    if (fs::exists(base + ".mp1")) return base;
    const Tiled tiled = MakeTiled(segments, shared);
    MapFile map;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    if (!map.Create(name) || !map.Open(name, kReadWrite, 0)) std::abort();
    if (!WriteAll(map.Mp1(), tiled.lines) || !WriteAll(map.Mp2(), tiled.blocks) ||
        !WriteAll(map.Mp3(), tiled.names) || !WriteAll(map.Mp6(), tiled.zip4)) {
        std::abort();
    }
    map.Mp1().Header().SetBounds(tiled.x1, tiled.y1, tiled.x2, tiled.y2);
    map.Mp1().MarkHeaderDirty();
    map.Close();
    return base;
}

// The same map sorted and indexed, "done-N[-shared]", made once.
std::string Completed(int32_t segments, bool shared) {
    const std::string base = Base("done", segments, shared);
    if (fs::exists(base + ".mp1")) return base;
    CopyMap(Pristine(segments, shared), base);
    MapSet set;
    if (!OpenInto(set, base) || !set.Sort() || !set.BuildIndex()) std::abort();
    set.CloseAll();
    return base;
}

void Report(benchmark::State& state, int64_t segments) {
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["segments/s"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate);
}

int32_t Segments(const benchmark::State& state) {
    return static_cast<int32_t>(state.range(0));
}

bool Shared(const benchmark::State& state) {
    return state.range(1) != 0;
}

void CopyFiles(benchmark::State& state) {
    platform::SetSeam(&Seam());
    const std::string pristine = Pristine(Segments(state), Shared(state));
    const std::string work = (BenchFolder() / "copy").string();
    for (auto _ : state) CopyMap(pristine, work);
    Report(state, Segments(state));
}

void InMemoryBase(benchmark::State& state) {
    platform::SetSeam(&Seam());
    const Tiled tiled = MakeTiled(Segments(state), Shared(state));
    const int32_t n = static_cast<int32_t>(tiled.lines.size());
    for (auto _ : state) {
        std::vector<std::pair<int32_t, int32_t>> order(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            order[static_cast<size_t>(i)] = {-MapSet::LineKey(tiled.lines[static_cast<size_t>(i)]),
                                             i};
        }
        std::sort(order.begin(), order.end());
        std::vector<int32_t> newIndex(static_cast<size_t>(n));
        std::vector<LineRecord> lines(static_cast<size_t>(n));
        for (int32_t p = 0; p < n; ++p) {
            const int32_t from = order[static_cast<size_t>(p)].second;
            newIndex[static_cast<size_t>(from)] = p;
            lines[static_cast<size_t>(p)] = tiled.lines[static_cast<size_t>(from)];
        }
        // Chains from the last line back, as the index build links them.
        std::vector<int32_t> first(tiled.names.size(), -1);
        for (int32_t p = n - 1; p >= 0; --p) {
            LineRecord& line = lines[static_cast<size_t>(p)];
            if (line.name1 >= 0) {
                line.next1 = first[static_cast<size_t>(line.name1)];
                first[static_cast<size_t>(line.name1)] = p;
            }
            if (line.name2 >= 0 && line.name2 != line.name1) {
                line.next2 = first[static_cast<size_t>(line.name2)];
                first[static_cast<size_t>(line.name2)] = p;
            }
        }
        std::vector<AddressBlockRecord> blocks = tiled.blocks;
        for (AddressBlockRecord& block : blocks) {
            if (block.owner >= 0) block.owner = newIndex[static_cast<size_t>(block.owner)];
        }
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(blocks.data());
        benchmark::DoNotOptimize(first.data());
    }
    Report(state, n);
}

void SortAndIndex(benchmark::State& state) {
    platform::SetSeam(&Seam());
    const std::string pristine = Pristine(Segments(state), Shared(state));
    const std::string work = (BenchFolder() / "work").string();
    for (auto _ : state) {
        state.PauseTiming();
        CopyMap(pristine, work);
        MapSet set;
        if (!OpenInto(set, work)) {
            state.SkipWithError("cannot open the map");
            break;
        }
        state.ResumeTiming();

        const int16_t sorted = set.Sort();
        const int16_t indexed = set.BuildIndex();
        set.CloseAll();  // writes the headers: part of the work

        if (!sorted || !indexed) {
            state.SkipWithError("sort or index failed");
            break;
        }
    }
    Report(state, Segments(state));
}

// Every line of the completed map through LineRectIterator over the map's bounds: in place
// (as a caller that only reads the lines takes them) or copied into the caller's buffer.
void WalkLines(benchmark::State& state, bool copied) {
    platform::SetSeam(&Seam());
    const std::string done = Completed(Segments(state), Shared(state));
    MapSet set;
    if (!OpenInto(set, done)) {
        state.SkipWithError("cannot open the map");
        return;
    }
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    set.Mp1().Header().GetBounds(x1, y1, x2, y2);
    int64_t walked = 0;
    for (auto _ : state) {
        int32_t i = -1;
        int64_t sum = 0;
        if (copied) {
            LineRecord line;
            for (LineRectIterator it(i, line, x1, y1, x2, y2, set); it.Next();) sum += line.x1;
        } else {
            LineRectIterator it(i, x1, y1, x2, y2, set);
            while (const LineRecord* line = it.NextInPlace()) sum += line->x1;
        }
        benchmark::DoNotOptimize(sum);
        walked = set.Mp1().Count();
    }
    set.CloseAll();
    Report(state, walked);
}

void LineWalk(benchmark::State& state) {
    WalkLines(state, false);
}

void LineWalkCopied(benchmark::State& state) {
    WalkLines(state, true);
}

void RawRead(benchmark::State& state) {
    platform::SetSeam(&Seam());
    const std::string mp1 = Completed(Segments(state), Shared(state)) + ".mp1";
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int fd = open(mp1.c_str(), O_RDONLY);
        int64_t sum = 0;
        for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t k = 0; k < got; k += 42) sum += buffer[static_cast<size_t>(k)];
        }
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
    Report(state, Segments(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t shared : {0, 1}) {
        for (int64_t segments : {100000, 1000000, 4000000}) b->Args({segments, shared});
    }
    b->ArgNames({"segments", "shared"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(CopyFiles)->Apply(Sizes);
BENCHMARK(InMemoryBase)->Apply(Sizes);
BENCHMARK(SortAndIndex)->Apply(Sizes);

// The walks of each map right before its raw read: the machine is shared, and a ratio of two
// times taken minutes apart would measure its load as much as the walk.
const bool kWalksRegistered = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> walks[] = {
        {"LineWalk", LineWalk}, {"LineWalkCopied", LineWalkCopied}, {"RawRead", RawRead}};
    for (int64_t shared : {0, 1}) {
        for (int64_t segments : {100000, 1000000, 4000000}) {
            for (const auto& [name, walk] : walks) {
                benchmark::RegisterBenchmark(name, walk)
                    ->Args({segments, shared})
                    ->ArgNames({"segments", "shared"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    return true;
}();

// The walks' speed as a part of the raw read's, for each map walked (goal: at least 0.5).
void PrintWalkRatios(const bench::TimeKeepingReporter& times) {
    bool header = false;
    for (int64_t shared : {0, 1}) {
        for (int64_t segments : {100000, 1000000, 4000000}) {
            const std::string args = "/segments:" + std::to_string(segments) +
                                     "/shared:" + std::to_string(shared) + "/real_time";
            const std::optional<double> raw = times.RealTime("RawRead" + args);
            const std::optional<double> walk = times.RealTime("LineWalk" + args);
            const std::optional<double> copied = times.RealTime("LineWalkCopied" + args);
            if (!raw || (!walk && !copied)) continue;
            if (!header) {
                std::printf(
                    "\nRaw read time / walk time (the walk's speed as a part of the raw "
                    "read's; goal: at least 0.5):\n");
                header = true;
            }
            std::printf("  segments %-8lld shared %lld", static_cast<long long>(segments),
                        static_cast<long long>(shared));
            if (walk) std::printf("  LineWalk %.2f", *raw / *walk);
            if (copied) std::printf("  LineWalkCopied %.2f", *raw / *copied);
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintWalkRatios(reporter);
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
