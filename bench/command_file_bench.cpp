// A remote program's geocoding through the command interpreter: 1,000 "@ADDRESS_XY" commands
// in one command file against the demo map (Autauga County, built from resources/demo/ with
// vxmap as scripts/build-demo.sh does it), end to end: the file written, run by CommandFile,
// the log read back and its replies counted. The baseline runs the same 1,000 addresses
// through plain AddressSearch::Search calls in the same run, so the difference is what the
// command file, its argument lines and the log lines cost. The addresses are the first house
// number of 1,000 numbered blocks drawn at random (fixed seed) with their ZIP codes, so each
// is found. The counter "addresses/s" is the rate of searches (wall time: the command file
// reads and writes files); "found" counts the addresses answered by one point.
//
// The map is built once at the start into a temporary folder that is removed at the end.
// Status texts and boxes go to a seam that drops them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/remote/command_file.h"
#include "bench/bench_support.h"
#include "mapdata/address_record.h"
#include "mapdata/map_set.h"
#include "mapdata/match_flags.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_item.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "search/address_search.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAddresses = 1000;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("command_file_bench");
    return folder;
}

class QuietSeam : public platform::ModalSeam {
  public:
    int MessageBox(std::string_view, std::string_view, uint32_t) override { return platform::IDOK; }
    void SetStatusText(int, std::string_view) override {}
};

struct Address {
    std::string street;  // "number name"
    std::string zip;
};

// The first house number of `count` numbered blocks of the current map, with the block's ZIP.
std::vector<Address> DrawAddresses(MapSet& set, int count) {
    std::vector<int32_t> numbered;
    for (int32_t i = 0; i < set.Mp1().Count(); ++i) {
        LineRecord line;
        AddressBlockRecord block;
        Zip4Record zip4;
        if (!set.Mp1().ReadCached(i, line) || line.IsDeleted() || line.name1 < 0 ||
            line.addressBlock < 0 || !set.ReadAddressBlock(line.addressBlock, block, zip4) ||
            !block.HasNumbers()) {
            continue;
        }
        numbered.push_back(i);
    }
    std::mt19937 random(2026);
    std::shuffle(numbered.begin(), numbered.end(), random);
    std::vector<Address> addresses;
    for (int32_t i : numbered) {
        if (static_cast<int>(addresses.size()) == count) break;
        LineRecord line;
        AddressBlockRecord block;
        Zip4Record zip4;
        NameRecord name;
        NameRecord zip;
        set.Mp1().ReadCached(i, line);
        set.ReadAddressBlock(line.addressBlock, block, zip4);
        set.Mp3().Read(line.name1, name);
        const bool right = block.rightFrom != 0 || block.rightTo != 0;
        const int32_t zipLink = right ? block.rightZip : block.leftZip;
        std::string zipText;
        if (zipLink >= 0 && set.Mp3().Read(zipLink, zip)) zipText = zip.Text();
        addresses.push_back({std::to_string(right ? block.rightFrom : block.leftFrom) + " " +
                                 std::string(name.Text()),
                             zipText});
    }
    return addresses;
}

struct Scene {
    bool ready = false;
    std::vector<Address> addresses;
    std::string commands;  // the command file of all addresses
};

Scene& TheScene() {
    static Scene scene = [] {
        Scene s;
        static QuietSeam seam;
        platform::SetSeam(&seam);
        if (!bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV)) return s;
        fs::current_path(BenchFolder());
        InitProgramDir();
        g_Project.Initialize();
        g_Project.autoSearch = 1;
        g_Settings.units = Units{};
        g_Settings.addressOffset = 50.0;
        SetLogFileNameSource([] { return std::string("Vx32.LOG"); });
        char name[256] = "Demo";
        if (g_MapSet.OpenMap(0, name) != 1 || g_MapSet.SelectMap(0) != 1) return s;
        s.addresses = DrawAddresses(g_MapSet, kAddresses);
        for (const Address& a : s.addresses) {
            s.commands += "@ADDRESS_XY\r\n" + a.street + "\r\n" + a.zip + "\r\n";
        }
        s.ready = static_cast<int>(s.addresses.size()) == kAddresses;
        return s;
    }();
    return scene;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void CommandFileSearches(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the demo map could not be built");
        return;
    }
    size_t found = 0;
    for (auto _ : state) {
        fs::remove("Vx32.LOG");
        {
            std::ofstream out("Vx32.TXT", std::ios::binary);
            out << scene.commands;
        }
        FILE* stream = std::fopen("Vx32.TXT", "rb");
        CommandFile().Run(stream);
        std::fclose(stream);
        std::ifstream in("Vx32.LOG", std::ios::binary);
        const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // One result ends with its point ("--> x y"); several with "* Multiple solutions".
        found = Count(log, "\r\n--> ");
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["addresses/s"] = benchmark::Counter(
        static_cast<double>(kAddresses) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void DirectSearches(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the demo map could not be built");
        return;
    }
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Address& a : scene.addresses) {
            AddressSearch search(
                g_MapSet, AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units));
            AddressRecord record;
            record.Clear();
            record.Parse(a.street.c_str());
            Tools::CopyN(record.zip, a.zip.c_str(), sizeof record.zip);
            g_AutoSearch = 1;
            MatchFlags flags;
            if (search.Search(record, flags) == 0) continue;
            PickListItem item{};
            if (search.Count() == 1 && search.ReadItem(0, &item) != 0) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["addresses/s"] = benchmark::Counter(
        static_cast<double>(kAddresses) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

BENCHMARK(CommandFileSearches)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DirectSearches)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_MapSet.CloseAll();
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(BenchFolder(), ec);
    return 0;
}
