// libFuzzer target of the travel route files: any bytes as a path file and a stop file, opened,
// read, calculated and edited.
#include "tests/fuzz/route_files_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "route/autoroute.h"
#include "route/travel_report.h"
#include "route/travel_route.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/route/town_fixture.h"

namespace {

// Tags each failed condition with this target's name for FuzzCheck.
void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "route_files_fuzz", what);
}

void WriteBytes(const char* path, const uint8_t* data, size_t size) {
    testing_support::WriteFuzzInput(path, data, size, "route_files_fuzz");
}

// Counts only whole records after a header. A file that cannot be sized, or is shorter than its
// header, gives 0. For example, 256 + 3 * 42 + 20 bytes gives (402 - 256) / 42 = 3, and the cut
// fourth record is not counted.
int64_t Records(const char* path, int64_t header, int64_t record) {
    std::error_code error;
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path, error));
    return error || size < header ? 0 : (size - header) / record;
}

// The sizes follow the layouts in the corpus test: a 256-byte path header with 42-byte steps, and
// a 64-byte stop header with 40-byte stops. A header count of 40000 over two whole stop records
// must read as at most 2.
void CheckCounts(TravelRoute& route) {
    Check(route.Path().Count() >= 0 && route.Path().Count() <= Records("fuzz.RT1", 256, 42),
          "a path count past the records of the file");
    Check(route.Stops().Count() >= 0 && route.Stops().Count() <= Records("fuzz.RT2", 64, 40),
          "a stop count past the records of the file");
}

// Takes the report's lines and checks each: no NUL inside, within the widest line the fields
// can make.
class CheckedReport : public TravelReport {
  public:
    // Each line counts as written; the checks hold every line to 255 characters with no NUL.
    int16_t WriteLine(std::string_view text) override {
        Check(text.find('\0') == std::string_view::npos, "a NUL inside a report line");
        Check(text.size() < 256, "a report line past its buffer");
        ++lines;
        return 1;
    }
    // Counts the lines Build hands over, so that a report missing its fixed lines shows.
    int32_t lines = 0;
};

}  // namespace

namespace testing_support {

int32_t RunRouteFilesOnce(const uint8_t* data, size_t size) {
    // The first two bytes give the path file's length, low byte first: 0x10, 0x01 gives 272 bytes.
    // An input under two bytes goes whole to the stop file and leaves the path file empty.
    size_t pathBytes = size >= 2 ? static_cast<size_t>(data[0] | (data[1] << 8)) : 0;
    const uint8_t* rest = size >= 2 ? data + 2 : data;
    const size_t restSize = size >= 2 ? size - 2 : size;
    // Clamps the claimed length so that the stop file gets nothing, rather than bytes past the
    // input.
    if (pathBytes > restSize) pathBytes = restSize;
    WriteBytes("fuzz.RT1", rest, pathBytes);
    WriteBytes("fuzz.RT2", rest + pathBytes, restSize - pathBytes);
    // The town is written again on every run, so the calculation below always has the same three
    // lines to route over, whatever the input.
    WriteTown("fuzztown", {{.type = 0, .x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0, .name = "A ST"},
                           {.type = 3, .x1 = 1000, .y1 = 0, .x2 = 1000, .y2 = 1000, .name = "B"},
                           {.type = 3,
                            .x1 = 0,
                            .y1 = 0,
                            .x2 = 1000,
                            .y2 = 1000,
                            .name = "C",
                            .traffic = 1,
                            .level2 = 1}});

    TravelRoute route;
    // Opens for writing as well, since the edits below write both files. A failed open returns -1
    // before anything is read, as for an empty input or a foreign header.
    if (!route.OpenFiles("fuzz.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                         platform::FILE_SHARE_READ)) {
        return -1;
    }
    CheckCounts(route);
    // The count is taken at open and returned at the end, so later edits do not change the result.
    const int32_t stops = route.Stops().Count();
    PathStep step;
    for (int32_t i = 0; i < route.Path().Count(); ++i) {
        Check(route.GetPathStep(i, step) == 1, "a counted path step does not read");
        Check(std::strlen(step.stopName) < sizeof(step.stopName), "a stop name past its field");
        Check(std::strlen(step.streetName) < sizeof(step.streetName), "a street past its field");
    }
    // Builds the report twice, with columns, detailed and offRoad all 0 and then all 1.
    for (uint8_t layout = 0; layout <= 1; ++layout) {
        CheckedReport report;
        report.route = &route;
        report.columns = layout;
        report.detailed = layout;
        report.offRoad = layout;
        report.subtotals = 1;
        report.Build();
        Check(report.lines >= 8, "a report without its start, totals and closing line");
    }
    int32_t x = 0;
    int32_t y = 0;
    uint8_t reached = 0;
    char name[30];
    // Reads each stop counted at open into a 30-byte buffer, whose text must end inside it.
    for (int32_t i = 0; i < stops; ++i) {
        Check(route.Stops().GetStop(static_cast<int16_t>(i), x, y, reached, name) == 1,
              "a counted stop does not read");
        Check(std::strlen(name) < sizeof(name), "a stop name past its field");
    }

    {
        // The map set and the autoroute end with this block, before the counts are checked again
        // and the route is edited.
        MapSet set;
        char town[256] = "fuzztown";
        // OpenMap takes a writable 256-byte name buffer.
        Check(set.OpenMap(0, town) == 1, "the town does not open");
        Autoroute autoroute(1000);
        autoroute.Init(route, set);
        autoroute.CalculateAllLegs();
    }
    // The calculation may rewrite the path, so the counts must still fit the file records
    // afterwards.
    CheckCounts(route);

    // The edits run whatever the count: with no stops, DeleteStop(0) and MoveStop(0, -1) meet an
    // empty stop file.
    route.AutosortStops(1);
    route.DeleteStop(0);
    RouteStopRecord stop;
    stop.x = testing_support::kTownX + 10;
    stop.y = testing_support::kTownY + 10;
    route.InsertStop(0, stop);
    route.MoveStop(0, static_cast<int16_t>(route.Stops().Count() - 1));
    route.ClearPathFrom(1);
    route.AddStop("FUZZ", MapPoint{testing_support::kTownX, testing_support::kTownY});
    route.Close();
    // Returns the count at open; for a header claiming 40000 stops over two whole records this is
    // 2.
    return stops;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The result is dropped; libFuzzer takes 0 from every input.
    testing_support::RunRouteFilesOnce(data, size);
    return 0;
}
