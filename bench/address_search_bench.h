// What the two parts of the address search benchmark share (address_search_bench.cpp: the
// tiled million-segment map; address_search_rates.cpp: the demo and a map ten times its size,
// through the command file, directly and through an in-memory reference): the benchmark's
// folder (its current folder, where pick lists and the log keep their files), the demo map
// built once, point maps of lost points, and the Autoplace runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class MapSet;

namespace bench {

// The benchmark's temporary folder, removed at the end.
std::filesystem::path AddressBenchFolder();
// The base path of the demo map "Demo" in that folder, built by vxmap on the first call; empty
// when the build failed.
std::string DemoMapBase();

// An address as a peer or an Autoplace list gives it: the address line ("number name") and the
// ZIP line.
struct Place {
    std::string street;
    std::string zip;
};

// The point map at `base` (made when missing: one lost point "P<i>" per place, its address
// line 1 and ZIP line 4 of the information text, through the point import), opened into slot 0
// of `set`, and the map at `streets` into slot 1.
bool OpenPointMap(MapSet& set, const std::string& base, const std::vector<Place>& places,
                  const std::string& streets);

// Waits until the map's files were last changed three seconds ago: the address search takes a
// map's lines into memory only from files left unchanged for two seconds
// (StreetNameIndex::kSettleNs), and walks them in the files before.
void WaitUntilSettled(const std::string& base);

// One search over the open maps, for a street no map holds: the first search on a map takes its
// names and lines into memory (BM_FirstSearch measures that), so the benchmarks of a rate run
// it before their timing.
void WarmUp(MapSet& set, int32_t addressOffset);

// Runs Autoplace over the points of slot 0 with "Retest All Points" in every iteration, after
// WarmUp; the counters "points/s" (points taken up), "found" (the share placed) and "peak MB"
// (the process's peak resident memory over the runs).
void RunAutoplace(benchmark::State& state, MapSet& set, int32_t addressOffset);

// The process's peak resident memory (VmHWM) in MB, and its reset (Linux 4.0 on).
double PeakMegabytes();
void ResetPeak();

// Prints the geocoding rates of this run side by side, with their ratios and the result checks
// (address_search_rates.cpp); nothing when those benchmarks did not run.
void PrintGeocodingSummary();
// Parses the part's own arguments (--write_golden=FOLDER) and removes them from argv.
void TakeGeocodingArguments(int& argc, char** argv);

}  // namespace bench
