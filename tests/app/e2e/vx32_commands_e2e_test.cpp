// The real VX32, offscreen, driven by command files renamed into its input file "Vx32.TXT":
// the searches, coordinate conversions and view commands on the map "OAK ST" with its points,
// and the route commands on a small town, each run's replies read back from the log
// "Vx32.LOG". Boxes and dialogs that the commands open are answered by the answer script.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/route/route_fixture.h"
#include "tests/route/town_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kProjectSize;
using testing_support::kSettingsSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the log file's path, picture slot 0 (window and client
// rectangle; slots of 68 bytes from 4352), the input file's path, the AutoSearch byte and the
// remote switch.
constexpr size_t kLogFileAt = 1024;
constexpr size_t kPathSize = 256;
constexpr size_t kInputFileAt = 23112;
constexpr size_t kAutoSearchAt = 23843;
constexpr size_t kRemoteOnAt = 23849;

// OAK ST with the points OAK PARK and DEPOT.
testing_support::MapContent OakMap() {
    testing_support::MapContent map = testing_support::OakStreetMap();
    map.names.push_back({.text = "OAK PARK", .kind = 1, .firstItem = 0});
    map.names.push_back({.text = "DEPOT", .kind = 1, .firstItem = 1});
    map.points = {{.x = 1000005000, .y = 1000050000, .name = 2, .typeCode = "PARK"},
                  {.x = 1000007000, .y = 1000050000, .name = 3, .typeCode = "SHOP"}};
    map.mp1.maxY = 1000050000;
    return map;
}

class Vx32Commands : public testing_support::Vx32Run {
  protected:
    // The project: the map in slot 0, slot 0's window 640,000 map units wide far from the
    // street on 640 x 480 pixels, the log and input file in the program folder, AutoSearch and
    // the remote switch on.
    void WriteProject(const std::string& map) {
        testing_support::ByteWriter w;
        w.Zeros(kLogFileAt).Text((Prog() / "Vx32.LOG").string(), kPathSize);
        w.Text(map, kPathSize).Zeros(11 * kPathSize);
        w.Zeros(32).I32(1100000000).I32(1100000000).I32(1100640000).I32(1100480000);
        w.I32(0).I32(0).I32(640).I32(480).U32(0);
        for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
        w.Zeros(kInputFileAt - w.Size()).Text((Prog() / "Vx32.TXT").string(), kPathSize);
        w.Zeros(kAutoSearchAt - w.Size()).U8(1);
        w.Zeros(kRemoteOnAt - w.Size()).U8(1);
        w.Zeros(kProjectSize - w.Size());
        ASSERT_EQ(w.Size(), kProjectSize);
        w.WriteTo((Prog() / "Default.PJ1").string());
    }

    // An empty symbol file in the program folder and the base name of the map `name` in the
    // test's folder "maps", for the test to write.
    std::string MapBase(const std::string& name) {
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        fs::create_directory(root_ / "maps");
        return (root_ / "maps" / name).string();
    }

    // Starts the program on OAK ST in two stretches with the same numbers and ZIP code.
    QProcess& StartOnTwoOakStretches() {
        const std::string map = MapBase("oak");
        testing_support::MapContent content = OakMap();
        testing_support::AddSecondOakStretch(content);
        testing_support::WriteMap(map, content);
        WriteProject(map);
        return StartUp();
    }

    // A new route from Yard at the town's origin to Shop 10,000 map units east and north of it,
    // calculated: the log of the commands.
    std::string CalculateYardToShop() {
        return RunCommands(
            "@ROUTE_CLEAR_ALL\n@ADD_TO_ROUTE\n1000000000 1000000000 Yard\n"
            "1000010000 1000010000 Shop\n@END\n@ROUTE_CALCULATE\n");
    }

    void ExpectNoStrayAnswer() {
        const std::string text = ReadFileText(TranscriptPath());
        EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
        EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    }
};

TEST_F(Vx32Commands, SearchesConversionsAndTheViewAnswerInTheLog) {
    const std::string map = MapBase("oak");
    testing_support::WriteMap(map, OakMap());
    WriteProject(map);
    // "Zoom to show search results?" after the address, the point and the highlighted point.
    Answer("press CANCEL\npress CANCEL\npress CANCEL\n");
    QProcess& program = StartUp();

    EXPECT_EQ(RunCommands("@GET_ZOOM\n"),
              "--> 1100000000 1100000000 1100640000 1100480000\r\n--> 3.200\r\n@END\r\n");

    EXPECT_EQ(RunCommands("@ADDRESS_XY\n123 Oak St\n12345-6789\n"
                          "@address_xy\n250 OAK ST\n12345\n"
                          "@ADDRESS_XY\n123 ELM ST\n12345\n"
                          "@POINT_2_XY\nDEP\n\n"
                          "@POINT_2_XY\nOAK\nPARK\n"
                          "@POINT_2_XY\nSCHOOL\n\n"),
              "123 Oak St\r\n12345\r\n--> 1000002796 1000001893\r\n@END\r\n"
              "250 OAK ST\r\n12345\r\n* Closest Known Address --> 198 OAK ST , 12345\r\n"
              "--> 1000009000 999998107\r\n@END\r\n"
              "123 ELM ST\r\n12345\r\n* Can't find name \"ELM \".\r\n@END\r\n"
              "--> DEPOT\r\n--> 1000007000 1000050000\r\n@END\r\n"
              "--> OAK PARK\r\n--> 1000005000 1000050000\r\n@END\r\n"
              "*\"SCHOOL\" not found.\r\n@END\r\n");

    // Each result is highlighted and shown: the zoom question is answered with Cancel.
    EXPECT_EQ(RunCommands("@ADDRESS\n123 OAK ST\n12345\n"
                          "@POINT_SEARCH_MENU\nDEPOT\n\n"
                          "@HIGHLIGHT_POINTS\n1000000500 1000000700 Depot\n@END\n"),
              "123 OAK ST\r\n12345\r\n--> 123 OAK ST , 12345\r\n--> 1000002796 1000001893\r\n"
              "@END\r\nDEPOT\r\n--> 1000007000 1000050000\r\n@END\r\n@END\r\n");
    const std::string text = ReadFileText(TranscriptPath());
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        at = text.find("dialog 167 Zoom to show search results?\n", at);
        ASSERT_NE(at, std::string::npos) << i << "\n" << text;
        ++at;
    }

    EXPECT_EQ(RunCommands("@LATLON_2_XY 39 -95\n@LATLON_2_XY 39:00:00 -95:00:00\n"
                          "@XY_2_LATLON 1000000000 1000000000\n"
                          "  @GET_ZOOM\n@ZOOM_IN 2\n@END\n"
                          "@LATLON_2_XY 91 10\n@GET_ZOOM\n"),
              "--> 1000000000 1000000000\r\n@END\r\n--> 1000000000 1000000000\r\n@END\r\n"
              "--> 38.99999988 -95.00000000\r\n--> 38:59:59.999560, -95:0:0.000000\r\n@END\r\n"
              "@END\r\n@END\r\n"
              "* Conversion Error\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

// An address on two stretches of OAK ST: both are replied, neither is chosen.
TEST_F(Vx32Commands, AnAddressOnTwoStreetsGivesBothSolutions) {
    QProcess& program = StartOnTwoOakStretches();

    EXPECT_EQ(RunCommands("@ADDRESS_XY\n123 OAK ST\n12345\n"),
              "123 OAK ST\r\n12345\r\n* Multiple solutions --> 123 OAK ST , 12345\r\n"
              "* Multiple solutions --> 123 OAK ST , 12345\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

// A peer's list of addresses in one command file: every address is answered as it would be
// alone, whatever came before it (a hit, a closest number, a miss, several solutions), each hit
// is shown in the status bar as it is found, and no work file of the searches is left behind.
TEST_F(Vx32Commands, AListOfAddressesIsAnsweredAddressByAddress) {
    QProcess& program = StartOnTwoOakStretches();

    struct Reply {
        std::string commands, log, status;
        size_t shown;  // hits shown in the status bar
    };
    const std::vector<Reply> replies = {
        {"@ADDRESS_XY\n123 Oak St\n12345\n",
         "123 Oak St\r\n12345\r\n* Multiple solutions --> 123 OAK ST , 12345\r\n"
         "* Multiple solutions --> 123 OAK ST , 12345\r\n@END\r\n",
         "123 OAK ST , 12345", 2},
        // The closest number: one item for the street, its nearest number on the later stretch.
        {"@ADDRESS_XY\n250 OAK ST\n12345\n",
         "250 OAK ST\r\n12345\r\n* Closest Known Address --> 198 OAK ST , 12345\r\n"
         "--> 1000029000 999998107\r\n@END\r\n",
         "198 OAK ST , 12345", 1},
        {"@ADDRESS_XY\n123 ELM ST\n12345\n",
         "123 ELM ST\r\n12345\r\n* Can't find name \"ELM \".\r\n@END\r\n", "", 0},
        {"@ADDRESS_XY\n150 OAK ST\n99999-1234\n",
         "150 OAK ST\r\n99999\r\n* Multiple solutions --> 150 OAK ST , 12345\r\n"
         "* Multiple solutions --> 150 OAK ST , 12345\r\n@END\r\n",
         "150 OAK ST , 12345", 2},
        {"@ADDRESS_XY\n125 OAK ST\n54321\n",
         "125 OAK ST\r\n54321\r\n* Multiple solutions --> 125 OAK ST , 12345\r\n"
         "* Multiple solutions --> 125 OAK ST , 12345\r\n@END\r\n",
         "125 OAK ST , 12345", 2}};
    std::string commands, log;
    size_t hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Reply& reply = replies[static_cast<size_t>((i * 7 + i / 5) % 5)];
        commands += reply.commands;
        log += reply.log;
        hits += reply.shown;
    }
    EXPECT_EQ(RunCommands(commands), log);

    // The report file and the highlight list are the program's temporary files at its start;
    // the searches' work file came after them and is gone.
    EXPECT_TRUE(fs::exists(Prog() / "VX000000.TMP"));
    EXPECT_TRUE(fs::exists(Prog() / "VX000001.TMP"));
    EXPECT_FALSE(fs::exists(Prog() / "VX000002.TMP"));
    const std::string transcript = ReadFileText(TranscriptPath());
    size_t shown = 0;
    for (const Reply& reply : replies) {
        if (reply.status.empty()) continue;
        const std::string line = "status 0 " + reply.status + "\n";
        for (size_t at = transcript.find(line); at != std::string::npos;
             at = transcript.find(line, at + 1)) {
            ++shown;
        }
    }
    EXPECT_EQ(shown, hits) << "each hit is shown as it is found";
    ExpectNoStrayAnswer();
    Terminate(program);
}

// A command file names a device, a pipe, a socket and a folder (the kinds of the shared table)
// as import files: each is refused with a line naming it (a read of the device would never end,
// and the pipe would keep the program from every further command file), and the command files
// after them are still taken.
TEST_F(Vx32Commands, ImportOfADeviceOrAPipeIsRefusedAndTheNextCommandFileIsTaken) {
    const std::string map = MapBase("oak");
    testing_support::WriteMap(map, OakMap());
    WriteProject(map);
    std::vector<std::string> named;
    for (const testing_support::SpecialKindCase& row : testing_support::SpecialKinds()) {
        named.push_back((root_ / row.name).string());
        ASSERT_TRUE(testing_support::MakeSpecialFile(row.kind, named.back())) << row.name;
    }
    QProcess& program = StartUp();
    const std::vector<uint8_t> points = ReadFileBytes(map + ".mp4");

    for (const std::string& name : named) {
        EXPECT_EQ(RunCommands("@IMPORT_POINTS\n" + name + "\n1\n"),
                  testing_support::NotRegularBox(name) +
                      "\r\n"
                      "--> 0 points located\r\n--> 0 lost points\r\n"
                      "--> 0 records written, 0 points located, 0 lost points\r\n@END\r\n");
    }
    EXPECT_EQ(RunCommands("@GET_ZOOM\n"),
              "--> 1100000000 1100000000 1100640000 1100480000\r\n--> 3.200\r\n@END\r\n");
    EXPECT_EQ(ReadFileBytes(map + ".mp4"), points) << "no point was added";
    ExpectNoStrayAnswer();
    Terminate(program);
}

// SIGTERM while a long import runs: the import stops after the record it reads, the command
// after it is not run, and the program ends as Exit does (its settings written, exit code 0).
TEST_F(Vx32Commands, SigtermDuringALongImportEndsTheProgramAsExitDoes) {
    const std::string map = MapBase("oak");
    testing_support::WriteMap(map, OakMap());
    WriteProject(map);
    // A million points named P, each at its X and Y (fields 2 and 3).
    constexpr long kRecords = 1000000;
    const std::string list = (root_ / "points.txt").string();
    {
        std::string text;
        text.reserve(static_cast<size_t>(kRecords) * 26);
        for (long i = 0; i < kRecords; ++i) text += "P,1000005000,1000050000\r\n";
        WriteFileText(list, text);
    }
    QProcess& program = StartUp();
    EXPECT_EQ(RunCommands("@SET_IMPORT_POINTS\n1 0 0\n0\n0 0 0 0\n0 0 2 3\n0 0 0\n0\n"),
              "@END\r\n");

    HandOverCommands("@IMPORT_POINTS\n" + list + "\n1\n@GET_ZOOM\n");
    // Each point's name shows in the status bar as it is imported.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 P"); })) << "the import did not start";
    Terminate(program);

    EXPECT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize) << "written at exit";
    EXPECT_FALSE(fs::exists(Prog() / "Vx32.TXT")) << "the command file ended as after its last";
    const std::string log = ReadFileText((Prog() / "Vx32.LOG").string());
    long records = -1;
    ASSERT_EQ(std::sscanf(log.c_str(),
                          "--> %*ld points located\r\n--> %*ld lost points\r\n"
                          "--> %ld records written",
                          &records),
              1)
        << log;
    EXPECT_GT(records, 0);
    EXPECT_LT(records, kRecords) << "the import ran to its end";
    EXPECT_TRUE(log.ends_with(" lost points\r\n@END\r\n")) << "@GET_ZOOM ran: " << log;
}

// The project's route as a damaged pair left it: its last path record names a stop that the
// stop file does not hold. The first use of the route at the start (its overlay) says so in one
// box; the report is of the path before that record; the files stay as they are.
TEST_F(Vx32Commands, APathRecordNamingAStopNotHeldIsCutWithOneBox) {
    const std::string map = MapBase("town");
    testing_support::WriteTown(
        map, {{.type = 3, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 0, .name = "MAIN ST"},
              {.type = 3, .x1 = 10000, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "ELM ST"}});
    WriteProject(map);
    using testing_support::TownPoint;
    using testing_support::TownStop;
    testing_support::WriteRouteFiles(
        (Prog() / "Default").string(),
        {TownPoint(0, 0, 3, 0, 0, "MAIN ST"), TownPoint(10000, 0, 3, 0, -1, "ELM ST"),
         TownPoint(10000, 10000, 3, 0, 2, "ELM ST")},
        {TownStop(0, 0, 1, "Yard"), TownStop(10000, 0, 1, "Shop")});
    const std::vector<uint8_t> route = ReadFileBytes((Prog() / "Default.RT1").string());
    Answer("press OK\n");
    QProcess& program = StartUp();
    const std::string box =
        "box OK [VX32] * Damaged route file: " + (Prog() / "Default.RT1").string() +
        ": path record 2 names stop 2, which " + (Prog() / "Default.RT2").string() +
        " does not hold; the path is cut before it.\n";

    // MAIN ST alone: 10,000 map units at 5 miles a million are 0.050 miles; at 30 mph that is
    // 0.05 / 30 = 0.00167 hours, 0.10 minutes; 0.05 / 30 mpg = 0.0017 gallons (0.0063 liters);
    // 0.05 x $0.25 = $0.0125. The log turns the tabs of the columns into blanks.
    const std::string report =
        "START: Yard\r\nTurn: Dir: Dist: Sp: Street:\r\nE 0.050 30 MAIN ST\r\n"
        "--- Travel Total: ---\r\nDistance: 0.050 mile(s).\r\n"
        "Time: 0 hr(s), 0.10 min. ( = 0.002 hrs)\r\n"
        "Fuel Usage: 0.00 gallons = 0.01 liter(s).\r\nCost: $0.01\r\n"
        "--------------------------\r\n\r\n@END\r\n@END\r\n";
    EXPECT_EQ(RunCommands("@GET_TRAVEL_REPORT 0\n"), report);
    EXPECT_EQ(RunCommands("@GET_TRAVEL_REPORT 0\n"), report);
    const std::string text = ReadFileText(TranscriptPath());
    const size_t first = text.find(box);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(box, first + 1), std::string::npos) << "said once: " << text;
    EXPECT_EQ(ReadFileBytes((Prog() / "Default.RT1").string()), route) << "the file is kept";
    ExpectNoStrayAnswer();
    Terminate(program);
}

// Grades in the real program: HILL RD runs straight from A to B at grade 10, VALLEY RD goes
// round through its top, flat up and at grade 2 down (all type 3, 30 mph). Travel times
// (factor x length x (1 + 0.05 x grade), factor 1/30): the hill 200,000 x 1.5 / 30 = 10,000, the
// valley 111,803.4 / 30 + 111,803.4 x 1.1 / 30 = 7,826.2, so the route goes round. Its report
// (5.0 miles a million units): 0.559 mile up, 0.559017 x 1.1 = 0.615 mile down, 1.174 in all,
// 2.35 minutes at 30 mph, 0.04 gallons at 30 mpg (0.15 liters), $0.29 at $0.25 a mile.
TEST_F(Vx32Commands, GradesLengthenTravelTimesAndDistances) {
    const std::string map = MapBase("hills");
    testing_support::WriteTown(
        map, {{.x1 = 0, .y1 = 0, .x2 = 200000, .y2 = 0, .name = "HILL RD", .grade = 10},
              {.x1 = 0, .y1 = 0, .x2 = 100000, .y2 = 50000, .name = "VALLEY RD"},
              {.x1 = 100000, .y1 = 50000, .x2 = 200000, .y2 = 0, .name = "VALLEY RD", .grade = 2}});
    WriteProject(map);
    QProcess& program = StartUp();
    EXPECT_EQ(RunCommands("@ADD_TO_ROUTE\n1000000000 1000000000 A\n1000200000 1000000000 B\n"
                          "@END\n@ROUTE_CALCULATE\n"
                          "@PUT_TRAVEL_REPORT_OPTIONS\n111111 0 0 1 0 0.25 30\n"
                          "@GET_TRAVEL_REPORT 0\n"),
              "@END\r\n@END\r\n@END\r\nSTART: A\r\n"
              "Go northeast, 0.559 mile(s) ( 30 mph) on VALLEY RD.\r\n"
              "Turn right, Go southeast, 0.615 mile(s) ( 30 mph) on VALLEY RD. Stop: B\r\n"
              "--- Travel Total: ---\r\nDistance: 1.174 mile(s).\r\n"
              "Time: 0 hr(s), 2.35 min. ( = 0.039 hrs)\r\n"
              "Fuel Usage: 0.04 gallons = 0.15 liter(s).\r\nCost: $0.29\r\n"
              "--------------------------\r\n\r\n@END\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

TEST_F(Vx32Commands, RouteCommandsWorkOnTheProjectsRouteFromTheStart) {
    const std::string map = MapBase("town");
    // MAIN ST east 10,000 map units, then ELM ST north.
    testing_support::WriteTown(
        map, {{.type = 3, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 0, .name = "MAIN ST"},
              {.type = 3, .x1 = 10000, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "ELM ST"}});
    WriteProject(map);
    // The project's route as a former run left it: the path along MAIN ST to the stop Shop.
    using testing_support::TownPoint;
    using testing_support::TownStop;
    testing_support::WriteRouteFiles(
        (Prog() / "Default").string(),
        {TownPoint(0, 0, 3, 0, 0, "MAIN ST"), TownPoint(10000, 0, 3, 0, 1, "MAIN ST")},
        {TownStop(0, 0, 1, "Yard"), TownStop(10000, 0, 1, "Shop")});
    QProcess& program = StartUp();

    // Right after start the report is of that route.
    const std::string report = RunCommands("@GET_TRAVEL_REPORT 0\n");
    EXPECT_NE(report.find("MAIN ST"), std::string::npos) << report;
    EXPECT_NE(report.find("Shop"), std::string::npos) << report;
    EXPECT_TRUE(report.ends_with("\r\n@END\r\n@END\r\n")) << report;

    EXPECT_EQ(RunCommands("@PUT_TRAVEL_REPORT_OPTIONS\n110111 0 1 1 0 0.40 25.5\n"
                          "@GET_TRAVEL_REPORT_OPTIONS\n"),
              "@END\r\n--> 110111 0 1 1 0 0.40 25.50\r\n@END\r\n");
    // The figures are kept in the .RT1 header: miles per gallon at 178, cost per mile at 186.
    const testing_support::ByteReader header(ReadFileBytes((Prog() / "Default.RT1").string()));
    EXPECT_EQ(header.F64(178), 25.5);
    EXPECT_EQ(header.F64(186), 0.40);

    EXPECT_EQ(RunCommands("@ROUTE_CLEAR_ALL\n"
                          "@ADD_TO_ROUTE\n1000000000 1000000000 Yard\n"
                          "1000010000 1000010000 Corner Shop\n@END\n"
                          "@GET_ROUTE_LIST\n@ROUTE_CALCULATE\n@GET_ROUTE_LIST\n"),
              "@END\r\n@END\r\nRoute List -->\r\n\"Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Corner Shop\", 1000010000, 1000010000, 0\r\n@END\r\n@END\r\n@END\r\n"
              "Route List -->\r\n\"Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Corner Shop\", 1000010000, 1000010000, 1\r\n@END\r\n@END\r\n");
    // The path runs along MAIN ST and up ELM ST to the stop.
    const std::vector<testing_support::PathRecordFields> path =
        testing_support::ReadPathRecords((Prog() / "Default").string());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().x, 1000010000);
    EXPECT_EQ(path.back().y, 1000010000);
    EXPECT_EQ(RunCommands("@ROUTE_CLEAR_PATH\n@GET_ROUTE_LIST\n"),
              "@END\r\nRoute List -->\r\n\"Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Corner Shop\", 1000010000, 1000010000, 0\r\n@END\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

// Two stops on the two ends of HILL RD, whose top is a dead end and whose foot EAST RD reaches:
// the path is one step along HILL RD, and the travel report names it with the street's time.
TEST_F(Vx32Commands, AStopOnALinesEndPointIsRoutedAlongTheStreet) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string map = (root_ / "maps" / "town").string();
    testing_support::WriteTown(
        map, {{.type = 3, .x1 = 0, .y1 = 0, .x2 = 0, .y2 = 10000, .name = "HILL RD"},
              {.type = 3, .x1 = 20000, .y1 = 0, .x2 = 0, .y2 = 0, .name = "EAST RD"}});
    WriteProject(map);
    QProcess& program = StartUp();

    EXPECT_EQ(RunCommands("@ROUTE_CLEAR_ALL\n"
                          "@ADD_TO_ROUTE\n1000000000 1000010000 Top\n"
                          "1000000000 1000000000 Foot\n@END\n"
                          "@ROUTE_CALCULATE\n"),
              "@END\r\n@END\r\n@END\r\n");
    using testing_support::TownPoint;
    EXPECT_EQ(testing_support::ReadPathRecords((Prog() / "Default").string()),
              (std::vector<testing_support::PathRecordFields>{
                  TownPoint(0, 10000, 3, 0, 0, "HILL RD"), TownPoint(0, 0, 3, 0, 1, "HILL RD")}));
    // 10,000 map units are 0.05 mile, 0.1 minute at the 30 mph of type 3.
    EXPECT_EQ(RunCommands("@GET_TRAVEL_REPORT 0\n"),
              "START: Top\r\nTurn: Dir: Dist: Sp: Street:\r\nS 0.050 30 HILL RD Foot\r\n"
              "--- Travel Total: ---\r\nDistance: 0.050 mile(s).\r\n"
              "Time: 0 hr(s), 0.10 min. ( = 0.002 hrs)\r\n"
              "Fuel Usage: 0.00 gallons = 0.01 liter(s).\r\nCost: $0.01\r\n"
              "--------------------------\r\n\r\n@END\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

// The town's map closed by the command file, written anew with CUT RD across the square (as a
// new import would), opened again in its slot: the next calculation takes the new street. The
// program keeps the map's lines between calculations; a map that changed is read again.
TEST_F(Vx32Commands, EachCalculationRoutesOverTheMapAsItStands) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string map = (root_ / "maps" / "town").string();
    std::vector<testing_support::Road> town = {
        {.type = 3, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 0, .name = "MAIN ST"},
        {.type = 3, .x1 = 10000, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "ELM ST"}};
    testing_support::WriteTown(map, town);
    WriteProject(map);
    QProcess& program = StartUp();
    using testing_support::TownPoint;

    EXPECT_EQ(CalculateYardToShop(), "@END\r\n@END\r\n@END\r\n");
    EXPECT_EQ(testing_support::ReadPathRecords((Prog() / "Default").string()),
              (std::vector<testing_support::PathRecordFields>{
                  TownPoint(0, 0, 3, 0, 0, "MAIN ST"), TownPoint(10000, 0, 3, 0, -1, "ELM ST"),
                  TownPoint(10000, 10000, 3, 0, 1, "ELM ST")}));

    EXPECT_EQ(RunCommands("@PUT_MAP_FILE_LIST 1\n"), "@END\r\n");
    town.push_back({.type = 0, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "CUT RD"});
    testing_support::WriteTown(map, town);
    EXPECT_EQ(
        RunCommands("@PUT_MAP_FILE_LIST 1 " + map + "\n@ROUTE_CLEAR_PATH\n@ROUTE_CALCULATE\n"),
        map + "\r\n@END\r\n@END\r\n@END\r\n");
    EXPECT_EQ(testing_support::ReadPathRecords((Prog() / "Default").string()),
              (std::vector<testing_support::PathRecordFields>{
                  TownPoint(0, 0, 0, 0, 0, "CUT RD"), TownPoint(10000, 10000, 0, 0, 1, "CUT RD")}));
    ExpectNoStrayAnswer();
    Terminate(program);
}

// A map update copied over the town's six files with cp while the program has the map open, as
// a map update is put in place: the next calculation takes CUT RD of the new map, and the route
// file and the travel report name it as the new name file does. (The program kept the headers it
// had read of the old files: the line count still took CUT RD, the old name count did not hold
// its name, and the street was named "()".)
TEST_F(Vx32Commands, AMapCopiedOverTheOpenMapIsRoutedAndNamedAsItNowStands) {
    const std::string map = MapBase("town");
    const std::string update = (root_ / "maps" / "update").string();
    // MAIN ST in four blocks, then ELM ST north: five lines, two names.
    std::vector<testing_support::Road> town;
    for (int32_t x = 0; x < 10000; x += 2500) {
        town.push_back({.type = 3, .x1 = x, .y1 = 0, .x2 = x + 2500, .y2 = 0, .name = "MAIN ST"});
    }
    town.push_back({.type = 3, .x1 = 10000, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "ELM ST"});
    testing_support::WriteTown(map, town);
    // Four lines with a name each; CUT RD is the fourth name.
    testing_support::WriteTown(
        update, {{.type = 3, .x1 = 10000, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "ELM ST"},
                 {.type = 3, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 0, .name = "MAIN ST"},
                 {.type = 3, .x1 = 0, .y1 = 20000, .x2 = 10000, .y2 = 20000, .name = "OAK ST"},
                 {.type = 0, .x1 = 0, .y1 = 0, .x2 = 10000, .y2 = 10000, .name = "CUT RD"}});
    WriteProject(map);
    QProcess& program = StartUp();
    using testing_support::TownPoint;
    EXPECT_EQ(CalculateYardToShop(), "@END\r\n@END\r\n@END\r\n");
    EXPECT_EQ(
        testing_support::ReadPathRecords((Prog() / "Default").string()),
        (std::vector<testing_support::PathRecordFields>{
            TownPoint(0, 0, 3, 0, 0, "MAIN ST"), TownPoint(2500, 0, 3, 0, -1, "MAIN ST"),
            TownPoint(5000, 0, 3, 0, -1, "MAIN ST"), TownPoint(7500, 0, 3, 0, -1, "MAIN ST"),
            TownPoint(10000, 0, 3, 0, -1, "ELM ST"), TownPoint(10000, 10000, 3, 0, 1, "ELM ST")}));

    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        EXPECT_EQ(QProcess::execute("cp", {QString::fromStdString(update + extension),
                                           QString::fromStdString(map + extension)}),
                  0)
            << extension;
    }
    // The report is shown from the report file (the second temporary file), closed first.
    const std::string log = RunCommands(
        "@ROUTE_CLEAR_PATH\n@ROUTE_CALCULATE\n"
        "@PUT_TRAVEL_REPORT_OPTIONS\n111111 0 0 1 0 0.25 30\n@GET_TRAVEL_REPORT 1\n");
    EXPECT_EQ(testing_support::ReadPathRecords((Prog() / "Default").string()),
              (std::vector<testing_support::PathRecordFields>{
                  TownPoint(0, 0, 0, 0, 0, "CUT RD"), TownPoint(10000, 10000, 0, 0, 1, "CUT RD")}));
    // 14,142 map units are 0.071 mile, 0.08 minute at the 55 mph of type 0.
    EXPECT_EQ(ReadFileText((Prog() / "VX000001.TMP").string()),
              "START: Yard\r\nGo northeast, 0.071 mile(s) ( 55 mph) on CUT RD. Stop: Shop\r\n"
              "---  Travel Total:  ---\r\nDistance: 0.071  mile(s).\r\n"
              "Time:     0 hr(s), 0.08 min. ( = 0.001 hrs)\r\n"
              "Fuel Usage: 0.00 gallons = 0.01 liter(s).\r\nCost:    $0.02\r\n"
              "--------------------------\r\n \r\n");
    EXPECT_EQ(log,
              "@END\r\n@END\r\n@END\r\nSTART: Yard\r\n"
              "Go northeast, 0.071 mile(s) ( 55 mph) on CUT RD. Stop: Shop\r\n"
              "--- Travel Total: ---\r\nDistance: 0.071 mile(s).\r\n"
              "Time: 0 hr(s), 0.08 min. ( = 0.001 hrs)\r\n"
              "Fuel Usage: 0.00 gallons = 0.01 liter(s).\r\nCost: $0.02\r\n"
              "--------------------------\r\n\r\n@END\r\n@END\r\n");
    ExpectNoStrayAnswer();
    Terminate(program);
}

}  // namespace
