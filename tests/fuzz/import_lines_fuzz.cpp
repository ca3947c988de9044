// libFuzzer target of the street and line import: any bytes as an import file, read in both
// coordinate forms into a new map, which must stay consistent.
#include "tests/fuzz/import_lines_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapdata/line_import.h"
#include "mapdata/map_set.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kImportFile = "fuzz-import.txt";
constexpr const char* kMap = "fuzz-map";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "import_lines_fuzz", what);
}

void WriteBytes(const char* path, const uint8_t* data, size_t size) {
    testing_support::WriteFuzzInput(path, data, size, "import_lines_fuzz");
}

// The records the import left behind refer only to records that exist.
void CheckMap(MapSet& set, int32_t count) {
    Check(set.Mp1().Count() == count, "the count is not the number of lines");
    Check(set.Mp2().Count() == set.Mp6().Count(), "address blocks and ZIP+4 records differ");
    const int32_t names = set.Mp3().Count();
    const int32_t blocks = set.Mp2().Count();
    LineRecord line;
    for (int32_t i = 0; i < count; ++i) {
        Check(set.Mp1().Read(i, line) == 1, "a line cannot be read");
        Check(line.type >= 0 && line.type <= 31, "a line type outside 0..31");
        Check(line.x1 != 0 && line.y1 != 0 && line.x2 != 0 && line.y2 != 0, "a line at 0");
        Check(line.x1 != line.x2 || line.y1 != line.y2, "a line of zero length");
        Check(line.name1 >= -1 && line.name1 < names, "name 1 outside the name file");
        Check(line.name2 >= -1 && line.name2 < names, "name 2 outside the name file");
        Check(line.addressBlock >= -1 && line.addressBlock < blocks, "a block outside .MP2");
    }
    NameRecord name;
    for (int32_t i = 0; i < names; ++i) {
        Check(set.Mp3().Read(i, name) == 1, "a name cannot be read");
        Check(name.kind <= 3, "a name kind outside 0..3");
    }
}

// The bytes of the map's six part files.
std::vector<std::string> MapBytes() {
    std::vector<std::string> files;
    for (const char* extension : testing_support::kMapPartExtensions) {
        std::ifstream in(std::string(kMap) + extension, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Whether a copy that the import makes of a part file is still in the folder.
bool CopyLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename().string().find(".before-import") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace testing_support {

int32_t ImportLinesOnce(const uint8_t* data, size_t size, int16_t latLong) {
    WriteBytes(kImportFile, data, size);
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        std::remove((std::string(kMap) + extension).c_str());
    }
    {
        MapFile map;
        char name[256] = "fuzz-map";
        Check(map.Create(name) == 1, "cannot create the map");
    }
    MapSet set;
    char name[256] = "fuzz-map";
    Check(set.OpenMap(0, name) == 1 && set.SelectMap(0) == 1, "cannot open the map");
    const std::vector<std::string> before = MapBytes();
    const LineImportResult imported = ImportLines(kImportFile, latLong, set);
    CheckMap(set, imported.count);
    set.Close();
    Check(!CopyLeft(), "a copy of a part file was left");
    // All or nothing: an import that stopped leaves every byte of the map as it was.
    Check(imported.complete || MapBytes() == before, "an import that stopped changed the map");
    return imported.count;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ImportLinesOnce(data, size, 0);
    testing_support::ImportLinesOnce(data, size, 1);
    return 0;
}
