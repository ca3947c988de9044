// libFuzzer target of the input file poll: any bytes as the input file, read in each display
// mode into a new GPS map, which must stay consistent.
#include "tests/fuzz/position_list_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "position_list_fuzz", what);
}

void WriteBytes(const char* path, const uint8_t* data, size_t size) {
    testing_support::WriteFuzzInput(path, data, size, "position_list_fuzz");
}

// Point i must name record i, and name i must be a point name whose firstItem is i, so points and
// names pair one to one both ways. The result is 0 when the GPS slot cannot be selected.
int32_t CheckGpsMap(MapSet& set) {
    if (!set.SelectMap(MapSet::GPS_SLOT)) return 0;
    const int32_t points = set.Mp4().Count();
    // The counts must match before the loop, since each point reads the name at its own index.
    Check(set.Mp3().Count() == points, "a point without a name of its own");
    const Mp1Header& box = set.Mp1().Header();
    PointRecord point;
    NameRecord name;
    for (int32_t i = 0; i < points; ++i) {
        Check(set.Mp4().Read(i, point) == 1, "a point cannot be read");
        Check(point.x > 0 && point.y > 0, "a point without a position");
        Check(point.x >= box.minX && point.x <= box.maxX && point.y >= box.minY &&
                  point.y <= box.maxY,
              "a point outside the map's box");
        Check(point.name == i, "a point that is not its name's");
        Check(set.Mp3().Read(point.name, name) == 1, "a name cannot be read");
        Check(name.kind == NameRecord::KIND_POINT, "a name that is not a point name");
        Check(name.firstItem == i, "a name that is not its point's");
        Check(!name.Text().empty() && name.Text().size() <= 29, "a name of a wrong length");
        Check(!point.GetTypeCode().empty(), "a point without a display type code");
    }
    return points;
}

}  // namespace

namespace testing_support {

// Every call closes all maps, deletes the GPS folder and resets the project. Without this, the GPS
// map built in one display mode would carry into the next.
int32_t PollInputFileOnce(const uint8_t* data, size_t size, int32_t displayMode) {
    InitProgramDir();
    g_MapSet.CloseAll();
    std::filesystem::remove_all("GPS");
    g_Project.Initialize();
    g_Project.remote.DisplayMode = displayMode;
    WriteBytes("Vx32.TXT", data, size);
    const uint8_t read = g_Project.remote.PollInputFile(g_Project, g_MapSet);
    const bool kept = std::filesystem::exists("Vx32.TXT");
    // Any nonzero poll result must come with the input file deleted.
    Check(read == 0 || !kept, "a list that was read is still there");
    // An empty input must be left on disk untouched.
    Check(size > 0 || kept, "an empty file was deleted");
    const int32_t points = CheckGpsMap(g_MapSet);
    // Points may appear only when the poll result is 1.
    Check(read == 1 || points == 0, "points from a file that was no list");
    // Modes 0 and 1 keep at most one point, while mode 2 may keep one for every line read.
    if (displayMode != 2) Check(points <= 1, "more than one point in a single mode");
    // Closing again leaves no map open for the next mode or input.
    g_MapSet.CloseAll();
    return points;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input runs through all three display modes, each from a fresh state.
    for (int32_t mode : {0, 1, 2}) testing_support::PollInputFileOnce(data, size, mode);
    return 0;
}
