// libFuzzer target of completing a map: any bytes as the six part files, sorted and indexed once
// in memory and once through the files; the two must agree byte for byte, however the headers
// lie.
#include "tests/fuzz/map_complete_fuzz.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Reports a failed check under this target's name through FuzzCheck, which aborts the run.
void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "map_complete_fuzz", what);
}

// Reads a whole file as bytes. A file that cannot be opened yields an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the map in slot 0 of a fresh set under the given in-memory limit, then sorts and indexes
// it. Each step is recorded as 1 = true. BuildIndex runs even when Sort fails. The limit is put
// back to the default only after CloseAll, so the next call and other code start from the default.
testing_support::CompletedMap Complete(const char* base, int64_t memoryLimit) {
    testing_support::CompletedMap result;
    SetInMemoryMapLimit(memoryLimit);
    MapSet maps;
    // OpenMap takes a writable buffer, so the base name is copied into one. snprintf truncates
    // anything past 255 characters.
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", base);
    if (maps.OpenMap(0, name) && maps.SelectMap(0)) {
        result.opened = true;
        result.sorted = maps.Sort() == 1;
        result.indexed = maps.BuildIndex() == 1;
    }
    maps.CloseAll();
    SetInMemoryMapLimit(DEFAULT_IN_MEMORY_MAP_LIMIT);
    return result;
}

}  // namespace

namespace testing_support {

// Both maps get identical files from the same input. The files of "fuzz-files" are read before any
// completion, so their sizes can be compared afterwards.
CompletedMap CompleteMapOnce(const uint8_t* data, size_t size) {
    WriteMapFiles(data, size, "fuzz-memory", "map_complete_fuzz");
    WriteMapFiles(data, size, "fuzz-files", "map_complete_fuzz");
    std::string before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = Bytes(std::string("fuzz-files") + kMapPartExtensions[i]);

    const CompletedMap inMemory = Complete("fuzz-memory", DEFAULT_IN_MEMORY_MAP_LIMIT);
    // A limit of 0 makes this run work through the files rather than in memory.
    const CompletedMap throughFiles = Complete("fuzz-files", 0);
    Check(inMemory.opened == throughFiles.opened, "opened one way only");
    Check(inMemory.sorted == throughFiles.sorted, "sorted one way only");
    Check(inMemory.indexed == throughFiles.indexed, "indexed one way only");
    for (int i = 0; i < 6; ++i) {
        const std::string memory = Bytes(std::string("fuzz-memory") + kMapPartExtensions[i]);
        const std::string files = Bytes(std::string("fuzz-files") + kMapPartExtensions[i]);
        Check(memory == files, "the two ways left different bytes");
        // Completing may leave a part file the same size or smaller, never larger than the input
        // wrote it.
        Check(files.size() <= before[i].size(), "a part file grew");
    }
    // The in-memory result is returned, and the checks above have already made it equal to the
    // through-the-files result.
    return inMemory;
}

}  // namespace testing_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::CompleteMapOnce(data, size);
    return 0;
}
