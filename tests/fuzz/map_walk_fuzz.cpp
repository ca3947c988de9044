// libFuzzer target of opening a map and walking it: any bytes as the six part files, opened in
// two slots and walked by every iterator; a header's count past the records held must never
// lengthen a walk.
#include "tests/fuzz/map_walk_fuzz.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "map_walk_fuzz", what);
}

// Records the part file holds after its header: (bytes - header) / record, 0 when shorter.
int64_t Held(const char* extension, int64_t header, int64_t record) {
    std::error_code error;
    const auto bytes = static_cast<int64_t>(
        std::filesystem::file_size(std::string("fuzz-walk") + extension, error));
    if (error || bytes < header) return 0;
    return (bytes - header) / record;
}

}  // namespace

namespace testing_support {

WalkedMap WalkMapOnce(const uint8_t* data, size_t size) {
    WriteMapFiles(data, size, "fuzz-walk", "map_walk_fuzz");
    const int64_t lines = Held(".mp1", 512, 42);
    const int64_t blocks = Held(".mp2", 64, 36);
    const int64_t names = Held(".mp3", 128, 56);
    const int64_t points = Held(".mp4", 64, 28);

    WalkedMap walked;
    MapSet set;
    char name[256] = "fuzz-walk";
    if (!set.OpenMap(0, name)) return walked;
    char again[256] = "fuzz-walk";
    if (!set.OpenMap(1, again)) return walked;
    walked.opened = true;

    // Each walk stops one past its bound, so that a runaway walk fails here instead of running
    // for the header's count.
    int32_t i = -1;
    LineRecord line;
    // The copying walk and the walk in place must give the same lines, byte for byte.
    std::vector<std::pair<int16_t, int32_t>> copied;
    std::vector<LineRecord> copiedLines;
    for (LineRectIterator it(i, line, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, set);
         walked.lines <= 2 * lines && it.Next();) {
        ++walked.lines;
        copied.emplace_back(set.CurrentSlot(), i);
        copiedLines.push_back(line);
    }
    Check(walked.lines <= 2 * lines, "more lines walked than the files hold");
    size_t inPlace = 0;
    LineRectIterator inPlaceWalk(i, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, set);
    for (const LineRecord* at = nullptr;
         inPlace <= copied.size() && (at = inPlaceWalk.NextInPlace());) {
        Check(inPlace < copied.size() && copied[inPlace] == std::make_pair(set.CurrentSlot(), i) &&
                  std::memcmp(at, &copiedLines[inPlace], sizeof(LineRecord)) == 0,
              "the walk in place gives another line than the copying walk");
        ++inPlace;
    }
    Check(inPlace == copied.size(), "the walk in place ends before the copying walk");
    PointRecord point;
    for (PointRectIterator it(i, point, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, set);
         walked.points <= 2 * points && it.Next();) {
        ++walked.points;
    }
    Check(walked.points <= 2 * points, "more points walked than the files hold");

    NameRecord nameRecord;
    std::vector<std::pair<int16_t, int32_t>> lineNames;
    NameIterator nameWalk;
    nameWalk.Start(i, nameRecord, set);
    while (walked.names <= 2 * names && nameWalk.Next()) {
        ++walked.names;
        if (nameRecord.kind != NameRecord::KIND_POINT) lineNames.emplace_back(set.CurrentSlot(), i);
    }
    Check(walked.names <= 2 * names, "more names walked than the files hold");
    BoundaryNameIterator boundaryWalk;
    boundaryWalk.Start(i, nameRecord, set);
    while (walked.boundaries <= 2 * names && boundaryWalk.Next()) ++walked.boundaries;
    Check(walked.boundaries <= 2 * names, "more boundary names walked than the files hold");

    for (const auto& [slot, n] : lineNames) {
        if (!set.SelectMap(slot)) continue;
        Check(set.Mp1().Count() <= lines, "a line count past the records held");
        Check(set.Mp3().Count() <= names, "a name count past the records held");
        NameLineIterator lineWalk(n, line, set, INT32_MIN, INT32_MAX);
        int64_t found = 0;
        while (found <= lines && lineWalk.Next() >= 0) ++found;
        Check(found <= lines, "more lines of a name than the file holds");
        walked.nameLines += found;
    }
    for (int16_t slot = 0; slot < 2; ++slot) {
        if (!set.SelectMap(slot)) continue;
        AddressBlockRecord block;
        Zip4Record zip4;
        int64_t found = 0;
        for (int32_t b = -1; found <= blocks && set.NextAddressBlock(b, block);) {
            ++found;
            set.ReadAddressBlock(b, block, zip4);
        }
        Check(found <= blocks, "more address blocks than the file holds");
        walked.blocks += found;
    }
    set.CloseAll();
    return walked;
}

}  // namespace testing_support

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::WalkMapOnce(data, size);
    return 0;
}
