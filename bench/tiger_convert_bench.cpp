// The TIGER converter (tiger::Convert) against a plain reference in the same run: the CSV read
// line by line and each line split into its fields (what any reader of the file does), on the
// demo county and on the county four times over (four copies side by side, 0.6 degrees of
// longitude apart, so no copy meets another), and on inputs that no county gives: one range
// 25,000 and 100,000 times, and 25,000 and 100,000 short lines in a box of 2 km (the converter
// refuses the larger box as over its bound, after as much work as its budget allows). At the
// end each run's time over its reference's, and the growth from n to 4n:
//   cmake --build build -j4 --target tiger_convert_bench && ./build/bench/tiger_convert_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "tests/tiger/inputs.h"
#include "tiger/convert.h"

namespace {

std::string DemoCsv() {
    std::ifstream in(VX_DEMO_CSV, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo's ranges with every longitude moved by `east` degrees.
std::string Moved(const std::string& csv, double east) {
    std::string out;
    std::istringstream lines(csv);
    std::string line;
    char number[32];
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find("LINESTRING(");
        if (at == std::string::npos || line.back() != ')') continue;
        out += line.substr(0, at + 11);
        std::istringstream pairs(line.substr(at + 11, line.size() - at - 12));
        std::string pair;
        bool first = true;
        while (std::getline(pairs, pair, ',')) {
            const size_t blank = pair.find(' ');
            std::snprintf(number, sizeof number, "%.6f", std::atof(pair.c_str()) + east);
            out += (first ? "" : ",") + std::string(number) + pair.substr(blank);
            first = false;
        }
        out += ")\n";
    }
    return out;
}

const std::string& County(int copies) {
    static const std::string one = DemoCsv();
    static const std::string four = one + Moved(one, 0.6) + Moved(one, 1.2) + Moved(one, 1.8);
    return copies == 1 ? one : four;
}

const std::string& Input(const std::string& kind, int n) {
    static std::map<std::string, std::string> made;
    const std::string key = kind + std::to_string(n);
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(key, kind == "county" ? County(n)
                               : kind == "same" ? testing_support::SameTigerRange(n)
                                                : testing_support::ShortTigerLinesInABox(n))
                 .first;
    }
    return it->second;
}

// The reference: the lines and their ';' fields, counted.
void Split(benchmark::State& state, const std::string& csv) {
    for (auto _ : state) {
        size_t fields = 0;
        std::string_view rest(csv);
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            for (size_t at = line.find(';'); at != std::string_view::npos;
                 at = line.find(';', at + 1)) {
                ++fields;
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        benchmark::DoNotOptimize(fields);
    }
}

void Convert(benchmark::State& state, const std::string& csv) {
    tiger::ConvertCounts counts;
    for (auto _ : state) {
        std::string out;
        counts = tiger::Convert(csv, out);
        benchmark::DoNotOptimize(out);
    }
    state.counters["segments"] = counts.segments;
    state.counters["refused"] = counts.overBound ? 1 : 0;
    state.counters["work"] = static_cast<double>(counts.network.work);
}

void BM_SplitCounty(benchmark::State& s) {
    Split(s, Input("county", static_cast<int>(s.range(0))));
}
void BM_ConvertCounty(benchmark::State& s) {
    Convert(s, Input("county", static_cast<int>(s.range(0))));
}
void BM_SplitSameRange(benchmark::State& s) {
    Split(s, Input("same", static_cast<int>(s.range(0))));
}
void BM_ConvertSameRange(benchmark::State& s) {
    Convert(s, Input("same", static_cast<int>(s.range(0))));
}
void BM_SplitShortLines(benchmark::State& s) {
    Split(s, Input("box", static_cast<int>(s.range(0))));
}
void BM_ConvertShortLines(benchmark::State& s) {
    Convert(s, Input("box", static_cast<int>(s.range(0))));
}

BENCHMARK(BM_SplitCounty)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertCounty)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitSameRange)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertSameRange)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitShortLines)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertShortLines)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct {
        const char* what;
        const char* run;
        const char* reference;
        int small, large;
    } rows[] = {
        {"county", "BM_ConvertCounty", "BM_SplitCounty", 1, 4},
        {"same range", "BM_ConvertSameRange", "BM_SplitSameRange", 25000, 100000},
        {"short lines in a box", "BM_ConvertShortLines", "BM_SplitShortLines", 25000, 100000}};
    std::printf("\n%-22s %14s %14s %10s\n", "input", "n: x split", "4n: x split", "4n / n");
    for (const auto& row : rows) {
        auto time = [&](const char* name, int n) {
            const std::string key = std::string(name) + "/" + std::to_string(n);
            return reporter.RealTime(key).value_or(
                reporter.RealTime(key + "/iterations:1").value_or(NAN));
        };
        const double small = time(row.run, row.small), large = time(row.run, row.large);
        std::printf("%-22s %14.1f %14.1f %10.2f\n", row.what,
                    small / time(row.reference, row.small), large / time(row.reference, row.large),
                    large / small);
    }
    benchmark::Shutdown();
    return 0;
}
