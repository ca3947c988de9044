// libFuzzer target of the map information counts: any bytes as the six part files of a map; the
// counts must stay within what the files hold, however their headers lie.
#include "tests/fuzz/map_features_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mapdata/map_feature_counts.h"
#include "mapdata/map_set.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Base name of the six part files. RecordsHeld reads them back under this name with each extension
// added.
constexpr const char* kBase = "fuzz-map";

// Reports a failed check under this target's name through FuzzCheck, which aborts.
void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "map_features_fuzz", what);
}

// Records a part file holds after its header.
int64_t RecordsHeld(const char* extension, size_t header, size_t record) {
    // The error_code overload does not throw. A missing file, or one shorter than its header,
    // counts as holding no records.
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::string(kBase) + extension, ec);
    if (ec || size < header) return 0;
    // A trailing partial record does not count. For example, a .mp1 of 512 + 42 + 20 bytes holds
    // (62) / 42 = 1 record.
    return static_cast<int64_t>((size - header) / record);
}

// Bounds a header count by the records held, with negatives becoming 0. For example, a count of
// 2000000000 with 3 held gives 3, and −7 gives 0.
int64_t Clamp(int64_t count, int64_t held) {
    return count < 0 ? 0 : (count < held ? count : held);
}

}  // namespace

namespace testing_support {

// Returns the default result, with opened false and zero counts, when the map cannot be opened or
// selected. Otherwise it sums the counts and checks each sum against both the header count and the
// file size.
CountedMap CountMapOnce(const uint8_t* data, size_t size) {
    WriteMapFiles(data, size, kBase, "map_features_fuzz");
    CountedMap result;
    MapSet maps;
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", kBase);
    if (!maps.OpenMap(0, name) || !maps.SelectMap(0)) return result;
    result.opened = true;
    const MapFeatureCounts counts = CountMapFeatures(maps);
    for (int type = 0; type < MapFeatureCounts::kLineTypes; ++type) {
        // Per line type, the lines having blocks are a subset of the lines of that type.
        Check(counts.withBlocks[type] <= counts.lines[type], "more lines with blocks than lines");
        result.lines += counts.lines[type];
    }
    // Deleted lines are added on top of the live lines of every type, because the bound below
    // covers all the records.
    result.lines += counts.deletedLines;
    // Only deleted and lost points are counted here, not live points.
    result.points = counts.deletedPoints + counts.lostPoints;
    result.names = counts.emptyNames;
    for (int64_t n : counts.namesByKind) result.names += n;
    // Header and record sizes per part: .mp1 is 512/42, .mp4 is 64/28 and .mp3 is 128/56.
    Check(result.lines <= Clamp(maps.Mp1().Count(), RecordsHeld(".mp1", 512, 42)),
          "more lines counted than held");
    Check(result.points <= Clamp(maps.Mp4().Count(), RecordsHeld(".mp4", 64, 28)),
          "more points counted than held");
    Check(result.names <= Clamp(maps.Mp3().Count(), RecordsHeld(".mp3", 128, 56)),
          "more names counted than held");
    maps.CloseAll();
    return result;
}

}  // namespace testing_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::CountMapOnce(data, size);
    return 0;
}
