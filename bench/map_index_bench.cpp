// Sort plus index build of a map that a street import has just filled: every segment in the
// unsorted tail, no name indexed yet. Each street's segments lie near its own centre, and the
// map's extent grows with the segment count, as a larger region's would. The map is written
// once per size; each iteration copies it afresh (untimed) and times MapSet::Sort followed by
// MapSet::BuildIndex (and, apart, the sort alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/native_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t ORIGIN = 1000000000;
const char* const PARTS[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("map_index_bench");
    return folder;
}

// Writes "pristine-N" with N segments through the part files, as the import would leave it.
std::string MakeMap(int32_t lineCount) {
    const std::string base = (BenchFolder() / ("pristine-" + std::to_string(lineCount))).string();
    if (fs::exists(base + ".mp1")) return base;
    MapFile map;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    if (!map.Create(name) || !map.Open(name, platform::GENERIC_READ | platform::GENERIC_WRITE, 0))
        std::abort();

    std::mt19937 random(2026);
    auto draw = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    const int32_t streets = lineCount / 8;
    const int32_t boundaries = lineCount / 100;
    const int32_t half = lineCount * 100;
    std::vector<NameRecord> names(static_cast<size_t>(streets + boundaries));
    std::vector<std::pair<int32_t, int32_t>> centre;
    for (int32_t i = 0; i < streets + boundaries; ++i) {
        NameRecord& n = names[static_cast<size_t>(i)];
        n.SetText((i < streets ? "STREET " : "BOUNDARY ") + std::to_string(i));
        n.kind = i < streets ? NameRecord::KIND_STREET : NameRecord::KIND_BOUNDARY;
        centre.emplace_back(ORIGIN + draw(-half, half), ORIGIN + draw(-half, half));
    }
    NameRecord zip;
    zip.SetText("12345");
    zip.kind = NameRecord::KIND_ZIP;
    const int32_t zipIndex = streets + boundaries;

    for (int32_t i = 0; i < lineCount; ++i) {
        const int32_t nm = i < streets + boundaries ? i : draw(0, streets + boundaries - 1);
        const int32_t spread = nm < streets ? 20000 : 100000;
        LineRecord line;
        line.type = static_cast<int8_t>(draw(0, 31));
        line.x1 = centre[static_cast<size_t>(nm)].first + draw(-spread, spread);
        line.y1 = centre[static_cast<size_t>(nm)].second + draw(-spread, spread);
        line.x2 = line.x1 + draw(1, 5000);
        line.y2 = line.y1 + draw(-5000, 5000);
        line.name1 = nm;
        NameRecord& n = names[static_cast<size_t>(nm)];
        int32_t x1 = n.minX, y1 = n.minY, x2 = n.maxX, y2 = n.maxY;
        Tools::ExtendBounds(line.x1, line.y1, x1, y1, x2, y2);
        Tools::ExtendBounds(line.x2, line.y2, x1, y1, x2, y2);
        n.minX = x1, n.minY = y1, n.maxX = x2, n.maxY = y2;
        if (i % 2 == 0) {
            AddressBlockRecord block;
            block.owner = i;
            block.leftFrom = 101, block.leftTo = 199, block.rightFrom = 100, block.rightTo = 198;
            block.leftZip = block.rightZip = zipIndex;
            line.addressBlock = map.AppendAddressBlock(block, Zip4Record());
        }
        if (!map.Mp1().Append(line)) std::abort();
    }
    for (const NameRecord& n : names) map.Mp3().Add(n, 0);
    map.Mp3().Add(zip, 0);
    map.Close();
    return base;
}

// Copies the pristine map to "work" and makes it current in the set (untimed).
bool OpenFreshCopy(benchmark::State& state, MapSet& set, const std::string& pristine) {
    const std::string work = (BenchFolder() / "work").string();
    for (const char* part : PARTS) {
        fs::copy_file(pristine + part, work + part, fs::copy_options::overwrite_existing);
    }
    char name[256];
    std::snprintf(name, sizeof name, "%s", work.c_str());
    if (set.OpenMap(0, name) && set.SelectMap(0)) return true;
    state.SkipWithError("cannot open the map");
    return false;
}

void Report(benchmark::State& state, int32_t lineCount) {
    state.counters["segments"] = lineCount;
    state.counters["segments/s"] = benchmark::Counter(
        static_cast<double>(lineCount), benchmark::Counter::kIsIterationInvariantRate);
}

void SortAndIndex(benchmark::State& state) {
    const int32_t lineCount = static_cast<int32_t>(state.range(0));
    const std::string pristine = MakeMap(lineCount);
    for (auto _ : state) {
        state.PauseTiming();
        MapSet set;
        if (!OpenFreshCopy(state, set, pristine)) break;
        state.ResumeTiming();

        const int16_t sorted = set.Sort();
        const int16_t indexed = set.BuildIndex();
        set.CloseAll();  // writes the headers: part of the work

        if (!sorted || !indexed) {
            state.SkipWithError("sort or index failed");
            break;
        }
    }
    Report(state, lineCount);
}

// The sort alone, to tell its share from the index build's.
void SortOnly(benchmark::State& state) {
    const int32_t lineCount = static_cast<int32_t>(state.range(0));
    const std::string pristine = MakeMap(lineCount);
    for (auto _ : state) {
        state.PauseTiming();
        MapSet set;
        if (!OpenFreshCopy(state, set, pristine)) break;
        state.ResumeTiming();

        const int16_t sorted = set.Sort();
        set.CloseAll();

        if (!sorted) {
            state.SkipWithError("sort failed");
            break;
        }
    }
    Report(state, lineCount);
}

BENCHMARK(SortAndIndex)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SortOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
