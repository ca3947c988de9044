// Geocoding speed on a map of 1,000,000 segments at constant density: the demo county's streets
// (Autauga County, built from resources/demo/ with vxmap as scripts/build-demo.sh does it)
// tiled side by side in a square grid until the map holds a million segments, then sorted and
// indexed (MapSet::Sort, MapSet::BuildIndex). Each tile is a county of its own: its street and
// boundary names carry the tile's tag ("T17 SPRING ST"), its ZIP names and address blocks are
// copies of the demo's.
//
// Three kinds of addresses, 500 of each, drawn from the tiled map's own blocks (AutoSearch on):
//   Exact         a number inside a block's range, with the street's ZIP code: one exact pass;
//   Closest       two above the street's highest range end: the exact pass, then the
//                 closest-number pass;
//   MissName      a street name no map holds, with a type: the exact pass four times (as asked,
//                 the type dropped, beginning of name, cut to four characters), then not found.
// ExactOneList runs the exact addresses through one AddressSearch, to tell the share of the
// pick list's work file that each search makes and deletes. These and Autoplace run one search
// over their maps before the timing (the first search on a map takes its names and lines into
// memory); FirstSearch measures that first search on the tiled map.
// Autoplace/N places N lost points of a point map (1,000 and 10,000, imported from a generated
// file: "number street" and the ZIP code of N more blocks of the tiled map as address lines 1
// and 4), every point searched again in each run ("Retest All Points"), with the tiled map in
// slot 1; AutoplaceBaseline/N runs the same N addresses through plain AddressSearch::Search
// calls in a loop. The counter "points/s" is the rate of points taken up; "peak MB" the process's
// peak resident memory over the runs (reset before them), which stays flat in N.
// Each runs with the tiled map alone (slot 0) and with ten more maps open (slots 1 to 10: hard
// links to the same files, so each hit is listed eleven times, as a street in eleven maps
// would be). The counter "addresses/s" is the rate of whole AddressSearch::Search calls.
//
// The maps are built once, when the first of these benchmarks runs (about a minute, mostly the
// sort and index), into a temporary folder that is removed at the end. Status texts go to a
// seam that drops them.
//
// The second part of this benchmark, the same addresses on the demo map and on one ten times
// its size through the command file, directly and through an in-memory reference, is in
// address_search_rates.cpp; this file holds what both parts share (address_search_bench.h) and
// the program's start.
#include "bench/address_search_bench.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/tiled_map.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "project/point_import_settings.h"
#include "project/program_folders.h"
#include "report/report_file.h"
#include "search/address_search.h"
#include "search/autoplacer.h"
#include "search/point_importer.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kTargetSegments = 1000000;
constexpr int32_t kOffset = 1893;  // 50 feet at the default scale, in map units
constexpr int kSamples = 500;
const char* const kParts[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

fs::path BenchFolder() {
    return bench::AddressBenchFolder();
}

// The addresses of the three kinds, taken from the tiled map's live lines.
struct Samples {
    std::vector<AddressRecord> exact, closest, missName;
    // Address and ZIP lines of further blocks, for the lost points of Autoplace.
    std::vector<bench::Place> places;
};

constexpr int kPlaces = 10000;

Samples DrawSamples() {
    Samples samples;
    MapSet set;
    if (!bench::OpenInto(set, 0, (BenchFolder() / "Tiled").string()) || !set.SelectMap(0)) {
        return samples;
    }
    // The highest range end of each street name, for the closest-number addresses.
    std::map<int32_t, int32_t> highest;
    const int32_t lines = set.Mp1().Count();
    std::vector<int32_t> numbered;
    for (int32_t i = 0; i < lines; ++i) {
        LineRecord line;
        AddressBlockRecord block;
        Zip4Record zip4;
        if (!set.Mp1().ReadCached(i, line) || line.IsDeleted() || line.name1 < 0 ||
            line.addressBlock < 0 || !set.ReadAddressBlock(line.addressBlock, block, zip4)) {
            continue;
        }
        if (!block.HasNumbers()) continue;
        int32_t& top = highest[line.name1];
        top = std::max({top, block.leftFrom, block.leftTo, block.rightFrom, block.rightTo});
        numbered.push_back(i);
    }
    std::mt19937 random(2026);
    std::shuffle(numbered.begin(), numbered.end(), random);
    auto address = [&](const LineRecord& line, int32_t number, int32_t zipLink) {
        NameRecord name;
        set.Mp3().Read(line.name1, name);
        AddressRecord a;
        a.Parse(("1 " + std::string(name.Text())).c_str());
        a.number = number;
        NameRecord zip;
        if (zipLink >= 0 && set.Mp3().Read(zipLink, zip)) {
            Tools::CopyN(a.zip, std::string(zip.Text()).c_str(), sizeof a.zip);
        }
        return a;
    };
    for (int32_t i : numbered) {
        if (static_cast<int>(samples.exact.size()) == kSamples) {
            if (static_cast<int>(samples.places.size()) == kPlaces) break;
            LineRecord line;
            AddressBlockRecord block;
            Zip4Record zip4;
            set.Mp1().ReadCached(i, line);
            set.ReadAddressBlock(line.addressBlock, block, zip4);
            const bool right = block.rightFrom != 0 || block.rightTo != 0;
            NameRecord name;
            NameRecord zip;
            set.Mp3().Read(line.name1, name);
            const int32_t zipLink = right ? block.rightZip : block.leftZip;
            std::string zipText;
            if (zipLink >= 0 && set.Mp3().Read(zipLink, zip)) zipText = zip.Text();
            samples.places.push_back({std::to_string(right ? block.rightFrom : block.leftFrom) +
                                          " " + std::string(name.Text()),
                                      zipText});
            continue;
        }
        LineRecord line;
        AddressBlockRecord block;
        Zip4Record zip4;
        set.Mp1().ReadCached(i, line);
        set.ReadAddressBlock(line.addressBlock, block, zip4);
        const bool right = block.rightFrom != 0 || block.rightTo != 0;
        const int32_t number = right ? block.rightFrom : block.leftFrom;
        samples.exact.push_back(address(line, number, right ? block.rightZip : block.leftZip));
        AddressRecord beyond = address(line, highest[line.name1] + 2, -1);
        samples.closest.push_back(beyond);
        AddressRecord missing;
        missing.Parse(("123 QQZX" + std::to_string(i) + " NOWHERE AVE").c_str());
        samples.missName.push_back(missing);
    }
    set.CloseAll();
    return samples;
}

struct Scene {
    Samples samples;
    bool ready = false;
};

Scene& TheScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        bench::DemoRecords demo;
        const std::string demoBase = bench::DemoMapBase();
        if (demoBase.empty() || !bench::ReadDemo(demoBase, demo)) return s;
        const int32_t tiles = (kTargetSegments + static_cast<int32_t>(demo.lines.size()) - 1) /
                              static_cast<int32_t>(demo.lines.size());
        if (!bench::WriteTiledMap(demo, tiles, (BenchFolder() / "Tiled").string())) return s;
        for (int n = 1; n <= 10; ++n) {
            for (const char* part : kParts) {
                const fs::path from = BenchFolder() / (std::string("Tiled") + part);
                if (!fs::exists(from)) continue;
                fs::create_hard_link(from, BenchFolder() / ("Tiled" + std::to_string(n) + part));
            }
        }
        s->samples = DrawSamples();
        bench::WaitUntilSettled((BenchFolder() / "Tiled").string());
        s->ready = !s->samples.exact.empty();
        return s;
    }();
    return *scene;
}

void Search(benchmark::State& state, std::vector<AddressRecord> Samples::*kind, int extraMaps,
            bool wantFound, bool oneList = false) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the tiled map could not be built");
        return;
    }
    MapSet set;
    for (int16_t slot = 0; slot <= extraMaps; ++slot) {
        const std::string base = slot == 0 ? "Tiled" : "Tiled" + std::to_string(slot);
        if (!bench::OpenInto(set, slot, (BenchFolder() / base).string())) {
            state.SkipWithError("cannot open the map");
            return;
        }
    }
    g_AutoSearch = 1;
    const std::vector<AddressRecord>& addresses = scene.samples.*kind;
    size_t next = 0;
    int64_t found = 0, items = 0;
    AddressSearch kept(set, kOffset);
    bench::WarmUp(set, kOffset);
    for (auto _ : state) {
        AddressRecord address = addresses[next];
        next = (next + 1) % addresses.size();
        // As the callers do it: a search with its own pick list (a temporary work file made
        // and deleted) per address; or, to show that file's share, one list for all.
        std::optional<AddressSearch> own;
        AddressSearch& search = oneList ? kept : own.emplace(set, kOffset);
        MatchFlags flags;
        const int16_t hit = search.Search(address, flags);
        found += hit;
        items += search.Count();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["addresses/s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
    state.counters["found"] = runs > 0 ? double(found) / runs : 0.0;
    state.counters["items"] = runs > 0 ? double(items) / runs : 0.0;
    if (wantFound ? found == 0 : found != 0) state.SkipWithError("unexpected outcome");
}

void BM_Exact(benchmark::State& state) {
    Search(state, &Samples::exact, static_cast<int>(state.range(0)), true);
}
void BM_Closest(benchmark::State& state) {
    Search(state, &Samples::closest, static_cast<int>(state.range(0)), true);
}
void BM_MissName(benchmark::State& state) {
    Search(state, &Samples::missName, static_cast<int>(state.range(0)), false);
}
void BM_ExactOneList(benchmark::State& state) {
    Search(state, &Samples::exact, static_cast<int>(state.range(0)), true, true);
}

// A point map of `count` lost points with their address and ZIP lines, in slot 0, and the tiled
// map in slot 1.
bool OpenPointMap(MapSet& set, int count) {
    const std::vector<bench::Place>& places = TheScene().samples.places;
    return bench::OpenPointMap(set, (BenchFolder() / ("Points" + std::to_string(count))).string(),
                               std::vector<bench::Place>(places.begin(), places.begin() + count),
                               (BenchFolder() / "Tiled").string());
}

void BM_Autoplace(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (!TheScene().ready || static_cast<int>(TheScene().samples.places.size()) < count) {
        state.SkipWithError("the tiled map could not be built");
        return;
    }
    MapSet set;
    if (!OpenPointMap(set, count)) {
        state.SkipWithError("cannot make the point map");
        return;
    }
    bench::RunAutoplace(state, set, kOffset);
}

void BM_AutoplaceBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene& scene = TheScene();
    if (!scene.ready || static_cast<int>(scene.samples.places.size()) < count) {
        state.SkipWithError("the tiled map could not be built");
        return;
    }
    MapSet set;
    if (!OpenPointMap(set, count)) {
        state.SkipWithError("cannot make the point map");
        return;
    }
    bench::WarmUp(set, kOffset);
    g_AutoSearch = 1;
    AddressSearch search(set, kOffset);
    int64_t searched = 0, found = 0;
    bench::ResetPeak();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const bench::Place& place = scene.samples.places[static_cast<size_t>(i)];
            AddressRecord address;
            address.Parse(place.street.c_str());
            Tools::CopyN(address.zip, place.zip.c_str(), sizeof address.zip - 1);
            MatchFlags flags;
            found += search.Search(address, flags);
            ++searched;
        }
    }
    state.counters["points/s"] = benchmark::Counter(double(searched), benchmark::Counter::kIsRate);
    state.counters["found"] = searched > 0 ? double(found) / double(searched) : 0.0;
    state.counters["peak MB"] = bench::PeakMegabytes();
}

// The first search on the tiled map, which takes its names and lines into memory: each run
// opens it into slot 0 under the other of two names (hard links to the same files), so that the
// search finds no index of it, and searches one exact address. "peak MB" is the process's peak
// resident memory over the runs.
void BM_FirstSearch(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the tiled map could not be built");
        return;
    }
    g_AutoSearch = 1;
    int run = 0;
    int64_t found = 0;
    bench::ResetPeak();
    for (auto _ : state) {
        state.PauseTiming();
        MapSet set;
        const std::string base = run++ % 2 == 0 ? "Tiled" : "Tiled1";
        if (!bench::OpenInto(set, 0, (BenchFolder() / base).string())) {
            state.SkipWithError("cannot open the map");
            return;
        }
        AddressSearch search(set, kOffset);
        AddressRecord address = scene.samples.exact[0];
        state.ResumeTiming();
        MatchFlags flags;
        found += search.Search(address, flags);
    }
    state.counters["found"] = double(found) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["peak MB"] = bench::PeakMegabytes();
}

BENCHMARK(BM_Exact)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Closest)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MissName)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExactOneList)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Autoplace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoplaceBaseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace bench {

std::filesystem::path AddressBenchFolder() {
    static const fs::path folder = MakeBenchFolder("address_search_bench");
    return folder;
}

std::string DemoMapBase() {
    static const bool built = BuildDemoMap(AddressBenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV);
    return built ? (AddressBenchFolder() / "Demo").string() : std::string();
}

bool OpenPointMap(MapSet& set, const std::string& base, const std::vector<Place>& places,
                  const std::string& streets) {
    const std::string importPath = base + ".txt";
    if (!fs::exists(base + ".mp1")) {
        FILE* file = std::fopen(importPath.c_str(), "wb");
        if (!file) return false;
        for (size_t i = 0; i < places.size(); ++i) {
            std::fprintf(file, "P%zu,%s,%s\r\n", i, places[i].street.c_str(),
                         places[i].zip.c_str());
        }
        std::fclose(file);
        MapFile map;
        char name[256];
        std::snprintf(name, sizeof name, "%s", base.c_str());
        if (!map.Create(name)) return false;
        map.Close();
        if (!OpenInto(set, 0, base) || !set.SelectMap(0)) return false;
        PointImportSettings settings{};
        settings.Clear();
        settings.allFields = 0;
        settings.nameField1 = 1;
        settings.addressField = 2;
        settings.zipField = 3;
        PointImporter importer;
        int32_t lost = 0;
        const int32_t imported = importer.ImportFile(importPath, settings, set, lost, "user");
        set.CloseAll();
        if (imported != static_cast<int32_t>(places.size())) return false;
    }
    return OpenInto(set, 0, base) && OpenInto(set, 1, streets);
}

void WaitUntilSettled(const std::string& base) {
    for (const char* part : {".mp1", ".mp2", ".mp3"}) {
        struct stat info {};
        if (::stat((base + part).c_str(), &info) != 0) continue;
        const auto settled = std::chrono::system_clock::time_point(std::chrono::seconds(
                                 std::max(info.st_mtim.tv_sec, info.st_ctim.tv_sec))) +
                             std::chrono::seconds(4);
        if (settled > std::chrono::system_clock::now()) std::this_thread::sleep_until(settled);
    }
}

void WarmUp(MapSet& set, int32_t addressOffset) {
    const uint8_t autoSearch = g_AutoSearch;
    g_AutoSearch = 0;
    AddressSearch search(set, addressOffset);
    AddressRecord address;
    address.Parse("1 QQZX NOWHERE");
    MatchFlags flags;
    search.Search(address, flags);
    g_AutoSearch = autoSearch;
}

void RunAutoplace(benchmark::State& state, MapSet& set, int32_t addressOffset) {
    WarmUp(set, addressOffset);
    ReportFile report;
    report.Open();
    Autoplacer placer(1, addressOffset, report);
    uint8_t cancel = 0;
    int64_t searched = 0, found = 0;
    ResetPeak();
    for (auto _ : state) {
        set.SelectMap(0);
        placer.Init();
        placer.Run(set, &cancel, 1, nullptr);
        searched += placer.searched;
        found += placer.found;
    }
    state.counters["points/s"] = benchmark::Counter(double(searched), benchmark::Counter::kIsRate);
    state.counters["found"] = searched > 0 ? double(found) / double(searched) : 0.0;
    state.counters["peak MB"] = PeakMegabytes();
    if (found == 0) state.SkipWithError("nothing was placed");
}

double PeakMegabytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    std::fclose(status);
    return static_cast<double>(kb) / 1024.0;
}

void ResetPeak() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

}  // namespace bench

int main(int argc, char** argv) {
    bench::QuietSeam seam;
    platform::SetSeam(&seam);
    // The benchmark's folder is the start and program folder: pick lists keep their work
    // files there, and the command file's input file and log are there.
    fs::current_path(BenchFolder());
    InitStartDir();
    InitProgramDir();
    benchmark::Initialize(&argc, argv);
    bench::TakeGeocodingArguments(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintGeocodingSummary();
    platform::SetSeam(nullptr);
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
