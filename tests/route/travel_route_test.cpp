// The travel route's files and stop operations, on route files written byte by byte.
#include "route/travel_route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapdata/line_record.h"
#include "mapdata/tools.h"
#include "platform/native_file.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/route/route_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ByteReader;
using testing_support::PathRecordFields;
using testing_support::StopRecordFields;

// Access for the files opened by Open below, which edit both the path and the stop records in
// place.
constexpr uint32_t kReadWrite = platform::GENERIC_READ | platform::GENERIC_WRITE;

// Each test gets a fresh, default-built project record to pass to OpenProjectRoute.
std::unique_ptr<ProjectRecord> NewProject() {
    return std::make_unique<ProjectRecord>();
}

// CreateFiles returns 1 and writes a path file of one 256-byte header and a stop file of one
// 64-byte header, with no records in either. The record count sits at byte 68 of the path header
// and at byte 38 of the stop header, and both start at 0.
TEST(RouteFiles, NewPairHasTheDefaultHeaders) {
    TravelRoute route;
    ASSERT_EQ(route.CreateFiles("TOWN.RT1"), 1);
    // The files are closed before their bytes are read back, so the route no longer holds them.
    route.Close();

    const ByteReader path(testing_support::ReadFileBytes("TOWN.RT1"));
    ASSERT_EQ(path.Size(), 256U);
    EXPECT_EQ(path.Text(0, 30), "VEXMOOR TRAVEL ROUTE1");
    EXPECT_TRUE(path.AllZero(30, 30));
    EXPECT_EQ(path.Text(60, 8), "V1.0");
    EXPECT_EQ(path.I32(68), 0);
    EXPECT_EQ(path.F64(72), 5.0);
    // Types 0 to 5 get these speeds. Types 6 to 31 stay at 0, which IsRoutable treats as not
    // routed.
    const std::vector<uint16_t> speeds = {55, 50, 45, 30, 20, 20};
    // There are 32 type speeds of two bytes each, at bytes 80 to 143. The U16 at 144 then holds
    // 10, the value that GetSpeed(-1) returns after SetDefaultSpeeds.
    for (size_t t = 0; t < 32; ++t) {
        EXPECT_EQ(path.U16(80 + 2 * t), t < 6 ? speeds[t] : 0) << "type " << t;
    }
    EXPECT_EQ(path.U16(144), 10);
    EXPECT_TRUE(path.AllZero(146, 32));
    EXPECT_EQ(path.F64(178), 30.0);
    EXPECT_EQ(path.F64(186), 0.25);
    EXPECT_EQ(path.F64(194), 0.0);
    EXPECT_EQ(path.U8(202), 0);
    EXPECT_TRUE(path.AllZero(203, 53));

    const ByteReader stops(testing_support::ReadFileBytes("TOWN.RT2"));
    ASSERT_EQ(stops.Size(), 64U);
    EXPECT_EQ(stops.Text(0, 30), "VEXMOOR TRAVEL ROUTE2");
    EXPECT_EQ(stops.Text(30, 8), "V1.0");
    EXPECT_EQ(stops.I32(38), 0);
    EXPECT_TRUE(stops.AllZero(42, 22));
}

// Holds a case name, the project path passed in, and the path and stop file names expected beside
// it.
struct ProjectNameCase {
    std::string name;
    std::string project;
    std::string pathFile;
    std::string stopFile;
};

class ProjectRouteNameTest : public testing::TestWithParam<ProjectNameCase> {};

// When a project has no route files yet, OpenProjectRoute creates the pair, stores the path file's
// name in routeFile, and shows "Creating new file..." as its first status.
TEST_P(ProjectRouteNameTest, RouteFilesLieBesideTheProject) {
    const ProjectNameCase& c = GetParam();
    testing_support::RecordingSeam seam;
    auto project = NewProject();
    TravelRoute route;
    EXPECT_EQ(route.OpenProjectRoute(c.project, *project), 1);
    EXPECT_EQ(std::string(project->routeFile), c.pathFile);
    EXPECT_EQ(seam.Status(0), "Creating new file...");
    EXPECT_TRUE(std::filesystem::exists(c.pathFile));
    EXPECT_TRUE(std::filesystem::exists(c.stopFile));
    // Opened again, the existing pair is taken as it is.
    route.Stops().AppendStop(5, 6, 1, "HOME");
    // The stop appended above is still counted, so the second call opened the pair without
    // recreating it.
    EXPECT_EQ(route.OpenProjectRoute(c.project, *project), 1);
    EXPECT_EQ(route.Stops().Count(), 1);
}

// A ".PJ1" extension, in either case, is replaced by ".RT1" while the base keeps its own case, so
// "town.pj1" gives "town.RT1". Any other extension is kept, and ".RT1" is appended to the whole
// name, so "town.prj" gives "town.prj.RT1".
INSTANTIATE_TEST_SUITE_P(
    TravelRoute, ProjectRouteNameTest,
    testing::Values(ProjectNameCase{"ProjectExtension", "TOWN.PJ1", "TOWN.RT1", "TOWN.RT2"},
                    ProjectNameCase{"ProjectExtensionInLowerCase", "town.pj1", "town.RT1",
                                    "town.RT2"},
                    ProjectNameCase{"OtherExtension", "town.prj", "town.prj.RT1", "town.prj.RT2"}),
    testing_support::CaseName());

// An empty project name returns 0 and shows exactly one box asking for a project.
TEST(TravelRoute, NoProjectAsksForOne) {
    testing_support::RecordingSeam seam;
    auto project = NewProject();
    TravelRoute route;
    EXPECT_EQ(route.OpenProjectRoute("", *project), 0);
    EXPECT_EQ(
        seam.TakeBoxTexts(),
        std::vector<std::string>{"* You must load or create a project file (see FILES menu)."});
}

// The route file's name is kept in the project's field of 256 characters (with its NUL).
TEST(TravelRoute, ProjectPathTooLongForTheRouteNameIsRefused) {
    testing_support::RecordingSeam seam;
    auto project = NewProject();
    std::string folder;
    // 50 copies of "dddd/" make 250 characters. The name "x.RT1" adds 5, reaching the 255 that fit
    // beside the NUL.
    for (int i = 0; i < 50; ++i) folder += "dddd/";  // 250 characters
    std::filesystem::create_directories(folder);
    // g_Settings is global, so it is reset here and again at the end, keeping this test apart from
    // the others.
    g_Settings = SettingsRecord{};
    const std::string fits = folder + "x.PJ1";  // "x.RT1": 255 characters
    TravelRoute route;
    EXPECT_EQ(route.OpenProjectRoute(fits, *project), 1);
    EXPECT_EQ(std::string(project->routeFile), folder + "x.RT1");

    const std::string tooLong = folder + "xy.PJ1";  // "xy.RT1": 256 characters
    // Pointing the settings' project path at the first project makes the refusal below save its
    // project record into that file, which is then read back.
    fits.copy(g_Settings.projectPath, sizeof(g_Settings.projectPath) - 1);
    EXPECT_EQ(route.OpenProjectRoute(tooLong, *project), 0);
    EXPECT_EQ(project->routeFile[0], '\0');
    EXPECT_FALSE(std::filesystem::exists(folder + "xy.RT1"));
    // The project was saved with the emptied name.
    const ByteReader saved(testing_support::ReadFileBytes(fits));
    // The saved file is exactly one ProjectRecord, and its first byte is zero.
    ASSERT_EQ(saved.Size(), sizeof(ProjectRecord));
    EXPECT_EQ(saved.U8(0), 0);
    g_Settings = SettingsRecord{};
}

// The stop file's header here is well formed but says "V2.0". Opening it returns 0 and clears
// routeFile, and no box is shown, unlike the device and folder cases below.
TEST(TravelRoute, RouteFilesOfAnotherFormatAreRefusedSilently) {
    testing_support::RecordingSeam seam;
    testing_support::WriteRouteFiles("TOWN", {}, {});
    // The header totals 30 + 8 + 26 = 64 bytes, the size of a stop header. This rewritten stop
    // file replaces the valid one just written.
    testing_support::ByteWriter()
        .Text("VEXMOOR TRAVEL ROUTE2", 30)
        .Text("V2.0", 8)
        .Zeros(26)
        .WriteTo("TOWN.RT2");
    auto project = NewProject();
    TravelRoute route;
    EXPECT_EQ(route.OpenProjectRoute("TOWN.PJ1", *project), 0);
    EXPECT_EQ(project->routeFile[0], '\0');
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

// A route file that is a device, a pipe, a socket or a folder: one box naming it, the route
// refused as one that cannot be opened, nothing read or written (a pipe would keep the header
// read waiting for ever).
class RouteFileSpecialTest : public testing::TestWithParam<testing_support::SpecialKindCase> {};

TEST_P(RouteFileSpecialTest, RefusesTheRouteAndSaysSo) {
    // Each file of the pair is made special in turn, while the other stays a valid route file.
    for (const std::string special : {"TOWN.RT1", "TOWN.RT2"}) {
        testing_support::RecordingSeam seam;
        // remove_all is used because the previous round may have left a folder at either name.
        std::filesystem::remove_all("TOWN.RT1");
        std::filesystem::remove_all("TOWN.RT2");
        testing_support::WriteRouteFiles("TOWN", {}, {});
        // The regular file is removed so that MakeSpecialFile can create the special kind under
        // the same name.
        std::filesystem::remove(special);
        ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, special));
        auto project = NewProject();
        TravelRoute route;
        EXPECT_EQ(route.OpenProjectRoute("TOWN.PJ1", *project), 0) << special;
        EXPECT_EQ(project->routeFile[0], '\0');
        EXPECT_EQ(seam.TakeBoxTexts(),
                  std::vector<std::string>{testing_support::NotRegularBox(special)});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RouteFileSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

// Holds a line type, the line's second x, and the expected IsRoutable result.
struct RoutableCase {
    std::string name;
    int8_t type;
    int32_t x2;
    int16_t routable;
};

class RoutableTest : public testing::TestWithParam<RoutableCase> {};

// Default speeds: types 0 to 5 and the off-street type -1 are routed, 6 to 31 (speed 0) not.
TEST_P(RoutableTest, TakesLinesOfLengthWhoseTypeHasASpeed) {
    const RoutableCase& c = GetParam();
    RoutePathHeader header;
    header.SetDefaults();
    LineRecord line;
    line.type = c.type;
    // The line runs from (100, 100) to (x2, 100). An x2 of 200 gives a length of 100, and an x2 of
    // 100 gives a line of length 0, which is never routed.
    line.x1 = line.y1 = line.y2 = 100;
    line.x2 = c.x2;
    EXPECT_EQ(header.IsRoutable(line), c.routable);
}

// Type -1 reads the off-street speed, 10 by default, so it is routed. Types -2 and 32 get no
// speed, so they are not routed.
INSTANTIATE_TEST_SUITE_P(RoutePathHeader, RoutableTest,
                         testing::Values(RoutableCase{"Highway", 0, 200, 1},
                                         RoutableCase{"TypeFive", 5, 200, 1},
                                         RoutableCase{"TypeSixHasNoSpeed", 6, 200, 0},
                                         RoutableCase{"OffStreet", -1, 200, 1},
                                         RoutableCase{"BelowOffStreet", -2, 200, 0},
                                         RoutableCase{"AboveTheTypes", 32, 200, 0},
                                         RoutableCase{"ZeroLength", 0, 100, 0}),
                         testing_support::CaseName());

// SetSpeed for type 40 is ignored and GetSpeed(40) gives 0. Any negative type, such as -7, reads
// the one off-street speed, so -1 and -7 both give 4.
TEST(RoutePathHeader, SpeedsByTypeAndOffStreet) {
    RoutePathHeader header;
    header.SetDefaults();
    header.SetSpeed(6, 25);
    header.SetSpeed(-1, 4);
    header.SetSpeed(40, 99);
    EXPECT_EQ(header.GetSpeed(6), 25);
    EXPECT_EQ(header.GetSpeed(-1), 4);
    EXPECT_EQ(header.GetSpeed(-7), 4);
    EXPECT_EQ(header.GetSpeed(40), 0);
    // SetDefaultSpeeds puts back the defaults: type 6 returns to 0 and off-street returns to 10.
    header.SetDefaultSpeeds();
    EXPECT_EQ(header.GetSpeed(6), 0);
    EXPECT_EQ(header.GetSpeed(-1), 10);
}

// A path of two legs: stop 0 at record 0, stop 1 at record 2, stop 2 at record 4.
std::vector<PathRecordFields> TwoLegPath() {
    // Each record gives x, y, type, a fourth value, the stop it names (-1 for none) and a street.
    // Record 2 has type 255 and no street, and it names stop 1 where the two legs meet.
    return {{10, 10, 3, 0, 0, "A ST"},
            {20, 10, 3, 0, -1, "A ST"},
            {30, 10, 255, 0, 1, ""},
            {30, 20, 4, 2, -1, "B ST"},
            {30, 30, 4, 2, 2, "B ST"}};
}

// Each stop gives x, y, a reached flag and a name. THREE is not reached, because no path record
// names stop 3.
std::vector<StopRecordFields> FourStops() {
    return {{10, 10, 1, "START"}, {30, 10, 1, "ONE"}, {30, 30, 1, "TWO"}, {50, 50, 0, "THREE"}};
}

// Opens the pair through the path file's name, expects 1, and returns the route so that calls can
// be chained.
TravelRoute& Open(TravelRoute& route) {
    EXPECT_EQ(route.OpenFiles("R.RT1", kReadWrite, platform::FILE_SHARE_READ), 1);
    return route;
}

// On an empty path, GetRecord returns 0 and resets the record to its defaults, replacing the x of
// 7 with 0, the type with 255 and the stop with -1. On the five-record path, index 99 is clamped
// to the last record, index 4, and returns 1.
TEST(RoutePathFile, GetRecordClampsAndClears) {
    testing_support::WriteRouteFiles("R", {}, {});
    TravelRoute route;
    RoutePathRecord record;
    record.x = 7;
    EXPECT_EQ(Open(route).Path().GetRecord(0, record), 0);
    EXPECT_EQ(record.x, 0);
    EXPECT_EQ(record.type, 255);
    EXPECT_EQ(record.stop, -1);
    route.Close();

    testing_support::WriteRouteFiles("R", TwoLegPath(), FourStops());
    EXPECT_EQ(Open(route).Path().GetRecord(99, record), 1);
    EXPECT_EQ(record.x, 30);
    EXPECT_EQ(record.y, 30);
    EXPECT_EQ(record.stop, 2);
}

// The point (30, 30) equals the last record, so AppendPoint returns 0 and writes nothing. Changing
// y to 40 appends a sixth record, which keeps the default type 255 and stop -1.
TEST(RoutePathFile, AppendPointSkipsARepeatedPoint) {
    testing_support::WriteRouteFiles("R", TwoLegPath(), FourStops());
    TravelRoute route;
    RoutePathRecord record;
    record.x = 30;
    record.y = 30;
    EXPECT_EQ(Open(route).Path().AppendPoint(record), 0);
    record.y = 40;
    EXPECT_EQ(route.Path().AppendPoint(record), 1);
    route.Close();
    const auto path = testing_support::ReadPathRecords("R");
    ASSERT_EQ(path.size(), 6U);
    EXPECT_EQ(path[5], (PathRecordFields{30, 40, 255, 0, -1, ""}));
}

// Step 1 runs from record 1 (20, 10) to record 2 (30, 10). Its type and street come from record 1,
// and its stop name from the stop that record 2 names, stop 1, "ONE".
TEST(TravelRoute, PathStepsJoinTwoRecordsAndNameTheStopReached) {
    testing_support::WriteRouteFiles("R", TwoLegPath(), FourStops());
    TravelRoute route;
    PathStep step;
    ASSERT_EQ(Open(route).GetPathStep(1, step), 1);
    EXPECT_EQ(step.x1, 20);
    EXPECT_EQ(step.x2, 30);
    EXPECT_EQ(step.y2, 10);
    EXPECT_EQ(step.type, 3);
    EXPECT_EQ(std::string(step.streetName), "A ST");
    EXPECT_EQ(std::string(step.stopName), "ONE");
    // The last record's index: a step of length 0 at the last point.
    ASSERT_EQ(route.GetPathStep(4, step), 1);
    EXPECT_EQ(step.x1, 30);
    EXPECT_EQ(step.y1, 30);
    EXPECT_EQ(step.x2, 30);
    EXPECT_EQ(step.y2, 30);
    EXPECT_EQ(step.grade, 2);
    EXPECT_EQ(std::string(step.stopName), "TWO");
}

// Path records that name a stop the stop file does not hold (a damaged pair): the path is cut
// before the first of them when the files are opened, with one box naming both files, so that
// every counted step reads. The files stay as they are, and a second opening says nothing.
struct MissingStopCase {
    std::string name;
    std::vector<PathRecordFields> path;
    std::vector<StopRecordFields> stops;
    int32_t count;    // the path's count once opened
    std::string box;  // "" for none
};

// Prints only the case name, because the vectors would make failure output unreadable.
void PrintTo(const MissingStopCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingStopTest : public testing::TestWithParam<MissingStopCase> {};

TEST_P(MissingStopTest, CutsThePathBeforeItWithOneMessage) {
    const MissingStopCase& c = GetParam();
    testing_support::RecordingSeam seam;
    testing_support::WriteRouteFiles("R", c.path, c.stops);
    // The path file's bytes are kept from before the opening, to show at the end that the cut
    // never touched the file.
    const auto bytes = testing_support::ReadFileBytes("R.RT1");
    {
        TravelRoute route;
        ASSERT_EQ(Open(route).Path().Count(), c.count);
        PathStep step;
        // Every step below the reduced count must read. This holds only because the cut falls
        // before the first record that names a missing stop.
        for (int32_t i = 0; i < route.Path().Count(); ++i) {
            EXPECT_EQ(route.GetPathStep(i, step), 1) << "step " << i;
        }
    }
    EXPECT_EQ(seam.TakeBoxTexts(),
              c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    // A second opening of the unchanged files gives the same count, but no new box.
    TravelRoute again;
    EXPECT_EQ(Open(again).Path().Count(), c.count);
    again.Close();
    EXPECT_TRUE(seam.TakeBoxTexts().empty()) << "said once";
    EXPECT_EQ(testing_support::ReadFileBytes("R.RT1"), bytes);
}

// NoStopAtAll: record 1 names stop 0 with no stops held, so only record 0 is left.
// StopPastTheLast: with two stops, record 3's stop 4 is missing, so records 0 to 2 remain and the
// count is 3. Record 4 names the held stop 1, but it is dropped all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingStopTest,
    testing::Values(
        MissingStopCase{"NoStopAtAll",
                        {{10, 10, 3, 0, -1, "A ST"}, {20, 10, 3, 0, 0, "A ST"}},
                        {},
                        1,
                        "* Damaged route file: R.RT1: path record 1 names stop 0, which R.RT2 does "
                        "not hold; the path is cut before it."},
        MissingStopCase{"StopPastTheLast",
                        {{10, 10, 3, 0, 0, "A ST"},
                         {20, 10, 3, 0, -1, "A ST"},
                         {30, 10, 3, 0, 1, "A ST"},
                         {30, 20, 3, 0, 4, "B ST"},
                         {30, 30, 3, 0, 1, "B ST"}},
                        {{10, 10, 1, "START"}, {30, 10, 1, "ONE"}},
                        3,
                        "* Damaged route file: R.RT1: path record 3 names stop 4, which R.RT2 does "
                        "not hold; the path is cut before it."},
        MissingStopCase{"EveryStopHeld", TwoLegPath(), FourStops(), 5, ""}),
    testing_support::CaseName());

// The edit runs on the opened route. pathRecords is how many of TwoLegPath's leading records must
// remain unchanged, and stops is the whole expected stop file.
struct StopEditCase {
    std::string name;
    std::function<void(TravelRoute&)> edit;
    size_t pathRecords;
    std::vector<StopRecordFields> stops;
};

class StopEditTest : public testing::TestWithParam<StopEditCase> {};

TEST_P(StopEditTest, CutsThePathAndMarksLaterStopsUnreached) {
    const StopEditCase& c = GetParam();
    testing_support::WriteRouteFiles("R", TwoLegPath(), FourStops());
    {
        TravelRoute route;
        c.edit(Open(route));
    }
    const auto path = testing_support::ReadPathRecords("R");
    ASSERT_EQ(path.size(), c.pathRecords);
    for (size_t i = 0; i < path.size(); ++i) EXPECT_EQ(path[i], TwoLegPath()[i]) << i;
    EXPECT_EQ(testing_support::ReadStopRecords("R"), c.stops);
}

// A stop at (90, 90) named "NEW". Its reached flag is left as built, and the expectations below
// read it as 0.
RouteStopRecord NewStop() {
    RouteStopRecord stop;
    stop.x = 90;
    stop.y = 90;
    Tools::CopyN(stop.name, "NEW", sizeof(stop.name));
    return stop;
}

// ClearPathFrom(1) keeps records 0 and 1 and cuts at record 2, which names stop 1. Stop 1 stays
// reached, while later stops become unreached. Deleting or inserting at index 0 empties the path.
// Inserting at the count (4) keeps the path, but index 5 is refused. Inserting at 1 or moving a
// stop to 1 empties the path and marks every stop after the start unreached. AutosortStops(2)
// keeps this order here, yet it still empties the path and clears the later marks.
INSTANTIATE_TEST_SUITE_P(
    TravelRoute, StopEditTest,
    testing::Values(
        StopEditCase{
            "ClearFromStopOne",
            [](TravelRoute& r) { r.ClearPathFrom(1); },
            2,
            {{10, 10, 1, "START"}, {30, 10, 1, "ONE"}, {30, 30, 0, "TWO"}, {50, 50, 0, "THREE"}}},
        StopEditCase{
            "ClearFromStopZeroEmptiesThePath",
            [](TravelRoute& r) { r.ClearPathFrom(0); },
            0,
            {{10, 10, 1, "START"}, {30, 10, 0, "ONE"}, {30, 30, 0, "TWO"}, {50, 50, 0, "THREE"}}},
        StopEditCase{"ClearFromPastTheLastStopDoesNothing",
                     [](TravelRoute& r) { r.ClearPathFrom(4); }, 5, FourStops()},
        StopEditCase{"DeleteStopTwo",
                     [](TravelRoute& r) { EXPECT_EQ(r.DeleteStop(2), 1); },
                     2,
                     {{10, 10, 1, "START"}, {30, 10, 1, "ONE"}, {50, 50, 0, "THREE"}}},
        // Without the start the path's stop indexes would name the wrong stops.
        StopEditCase{"DeleteTheStartEmptiesThePath",
                     [](TravelRoute& r) { EXPECT_EQ(r.DeleteStop(0), 1); },
                     0,
                     {{30, 10, 1, "ONE"}, {30, 30, 0, "TWO"}, {50, 50, 0, "THREE"}}},
        StopEditCase{"DeletePastTheLastIsRefused",
                     [](TravelRoute& r) { EXPECT_EQ(r.DeleteStop(4), 0); }, 5, FourStops()},
        StopEditCase{"InsertAtOne",
                     [](TravelRoute& r) { EXPECT_EQ(r.InsertStop(1, NewStop()), 1); },
                     0,
                     {{10, 10, 1, "START"},
                      {90, 90, 0, "NEW"},
                      {30, 10, 0, "ONE"},
                      {30, 30, 0, "TWO"},
                      {50, 50, 0, "THREE"}}},
        StopEditCase{"InsertANewStartEmptiesThePath",
                     [](TravelRoute& r) { EXPECT_EQ(r.InsertStop(0, NewStop()), 1); },
                     0,
                     {{90, 90, 0, "NEW"},
                      {10, 10, 0, "START"},
                      {30, 10, 0, "ONE"},
                      {30, 30, 0, "TWO"},
                      {50, 50, 0, "THREE"}}},
        StopEditCase{"InsertAtTheEnd",
                     [](TravelRoute& r) { EXPECT_EQ(r.InsertStop(4, NewStop()), 1); },
                     5,
                     {{10, 10, 1, "START"},
                      {30, 10, 1, "ONE"},
                      {30, 30, 1, "TWO"},
                      {50, 50, 0, "THREE"},
                      {90, 90, 0, "NEW"}}},
        StopEditCase{"InsertPastTheEndIsRefused",
                     [](TravelRoute& r) { EXPECT_EQ(r.InsertStop(5, NewStop()), 0); }, 5,
                     FourStops()},
        StopEditCase{
            "MoveStopThreeToOne",
            [](TravelRoute& r) { r.MoveStop(3, 1); },
            0,
            {{10, 10, 1, "START"}, {50, 50, 0, "THREE"}, {30, 10, 0, "ONE"}, {30, 30, 0, "TWO"}}},
        StopEditCase{"SwapAStopWithItself",
                     [](TravelRoute& r) { EXPECT_EQ(r.Stops().SwapStops(2, 2), 1); }, 5,
                     FourStops()},
        StopEditCase{"SwapWithTheCountIsRefused",
                     [](TravelRoute& r) { EXPECT_EQ(r.Stops().SwapStops(0, 4), 0); }, 5,
                     FourStops()},
        StopEditCase{
            "AutosortKeepingTheLast",
            [](TravelRoute& r) { EXPECT_EQ(r.AutosortStops(2), 1); },
            0,
            {{10, 10, 1, "START"}, {30, 10, 0, "ONE"}, {30, 30, 0, "TWO"}, {50, 50, 0, "THREE"}}}),
    testing_support::CaseName());

// No path record names stop 2: the path stays, the stops after it are marked all the same.
TEST(TravelRoute, ClearFromAStopThePathDoesNotNameStillMarksLaterStops) {
    // Three records are kept, and they name only stops 0 and 1.
    std::vector<PathRecordFields> path = TwoLegPath();
    path.resize(3);
    std::vector<StopRecordFields> stops = FourStops();
    // THREE is marked reached so the test can show that ClearPathFrom(2) clears it even though no
    // record is cut.
    stops[3].reached = 1;
    testing_support::WriteRouteFiles("R", path, stops);
    {
        TravelRoute route;
        Open(route).ClearPathFrom(2);
    }
    EXPECT_EQ(testing_support::ReadPathRecords("R"), path);
    stops[3].reached = 0;
    EXPECT_EQ(testing_support::ReadStopRecords("R"), stops);
}

// From S (100, 100), Q is about 54 away and R about 61, so Q comes next. From Q, R is about 57
// away, while E is about 351 and P about 375. With AutosortStops(2), R, the last input stop, stays
// last, so E follows Q. With AutosortStops(1), R follows Q instead.
TEST(TravelRoute, AutosortOrdersByNearestNeighbour) {
    // From S the nearest is Q; from Q, R unless R is kept last.
    const std::vector<StopRecordFields> stops = {{100, 100, 1, "S"},
                                                 {500, 100, 0, "E"},
                                                 {400, 400, 0, "P"},
                                                 {150, 120, 0, "Q"},
                                                 {110, 160, 0, "R"}};
    testing_support::WriteRouteFiles("R", {}, stops);
    {
        TravelRoute route;
        EXPECT_EQ(Open(route).AutosortStops(1), 1);
    }
    std::vector<std::string> order;
    for (const auto& s : testing_support::ReadStopRecords("R")) order.push_back(s.name);
    EXPECT_EQ(order, (std::vector<std::string>{"S", "Q", "R", "P", "E"}));

    testing_support::WriteRouteFiles("R", {}, stops);
    {
        TravelRoute route;
        EXPECT_EQ(Open(route).AutosortStops(2), 1);
    }
    order.clear();
    for (const auto& s : testing_support::ReadStopRecords("R")) order.push_back(s.name);
    EXPECT_EQ(order, (std::vector<std::string>{"S", "Q", "E", "P", "R"}));
}

// The first stop added is marked reached and later ones are not. A 40-character name is stored cut
// to 29 characters. AddStop refuses a point with x 0, and this PutStop call is refused too, so the
// file holds only the two stops.
TEST(TravelRoute, AddedStopsStartReachedThenUnreachedAndNamesAreCut) {
    testing_support::WriteRouteFiles("R", {}, {});
    {
        TravelRoute route;
        EXPECT_EQ(Open(route).AddStop("HOME", MapPoint{1000, 2000}), 1);
        EXPECT_EQ(route.AddStop("0123456789012345678901234567890123456789", MapPoint{3000, 4000}),
                  1);
        EXPECT_EQ(route.AddStop("NOWHERE", MapPoint{0, 4000}), 0);
        EXPECT_EQ(route.Stops().PutStop(2, 5000, 0, 0, "NOWHERE"), 0);
    }
    EXPECT_EQ(testing_support::ReadStopRecords("R"),
              (std::vector<StopRecordFields>{{1000, 2000, 1, "HOME"},
                                             {3000, 4000, 0, "01234567890123456789012345678"}}));
}

}  // namespace
