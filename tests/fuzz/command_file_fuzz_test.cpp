// The fuzz entry of the command interpreter run over a corpus of hostile command files, so
// that the compilers without libFuzzer run it too: every input must leave whole log lines and
// close its last command (the entry aborts otherwise), with the logs given here.
#include "tests/fuzz/command_file_fuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

using testing_support::Repeat;

struct HostileCase {
    const char* name;
    std::string input;
    std::string log;
};

class CommandFileFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(CommandFileFuzzCorpus, LogsWholeLinesAndClosesEachCommand) {
    const HostileCase& c = GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    EXPECT_EQ(testing_support::RunCommandFileOnce(data, c.input.size()), c.log);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
}

const std::string kRouteMissing = "* You must load or create a project file (see FILES menu).\r\n";

// An empty map made and put into slot 1, for the imports after it.
const std::string kMapInSlotOne = "@CREATE_NEW_MAP_FILE m\n@PUT_MAP_FILE_LIST 1 m\n";

std::string ImportOf(const std::string& name) {
    return "@IMPORT_POINTS\n" + name + "\n1\n";
}

std::string NotRegular(const std::string& name) {
    return "* \"" + name +
           "\" is not a regular file (a device, a pipe, a socket or a folder): not read.\r\n";
}

// The replies of an import that read nothing.
std::string ImportRefused(const std::string& name) {
    return NotRegular(name) +
           "--> 0 points located\r\n--> 0 lost points\r\n"
           "--> 0 records written, 0 points located, 0 lost points\r\n@END\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Run, CommandFileFuzzCorpus,
    testing::Values(
        HostileCase{"Empty", "", ""}, HostileCase{"AtAlone", "@", "@END\r\n"},
        HostileCase{"NoCommands", "hello\n  @GET_ZOOM\n\x01@\n", ""},
        HostileCase{"NulBytes", "@CUSTOM_MENU_OK a\0b\n@\0\n"s, "Ok\r\n@END\r\n@END\r\n"},
        HostileCase{"CarriageReturnsInside", "@CUSTOM_MENU_OK a\rb\r\n", "Ok\r\n@END\r\n"},
        // The 80th character of a long line begins the next line the loop reads.
        HostileCase{"CommandInsideALongLine", std::string(79, 'x') + "@CUSTOM_MENU_OK\n",
                    "Ok\r\n@END\r\n"},
        // Only its first 79 characters begin with "@".
        HostileCase{"LongCommandWord", "@" + std::string(10000, 'A') + "\n", "@END\r\n"},
        HostileCase{"ArgumentsRunOut", "@POINT_2_XY\n", "@END\r\n"},
        HostileCase{"PointLinesWithoutEnd",
                    "@ADD_TO_ROUTE\n99999999999 -5 " + std::string(200, 'n') + "\n",
                    kRouteMissing + "@END\r\n"},
        HostileCase{"HugeAndBrokenNumbers", "@XY_2_LATLON 99999999999 -99999999999\n",
                    "* Lat/Long coordinates not available.\r\n@END\r\n"},
        HostileCase{"ReportOptionsOfHighBytes",
                    "@PUT_TRAVEL_REPORT_OPTIONS\n\xff\xfe\xfd\xfc\xfb\xfa 1 1 1 1 1e400 nan\n",
                    kRouteMissing + "@END\r\n"},
        HostileCase{"ManyCommands", Repeat("@GET_TRAVEL_REPORT_OPTIONS\n@ZZZ\n", 300),
                    Repeat(kRouteMissing + "@END\r\n@END\r\n", 300)},
        HostileCase{"StopOnFirstRouteCommand", "@GET_ROUTE_LIST\n@CUSTOM_MENU_OK\n",
                    kRouteMissing + "@END\r\n"},
        // Files that are no regular files, named where a command reads a file: each refused
        // with one line, never read (a read of /dev/zero or of a pipe would never end).
        HostileCase{"ImportOfDevicesPipesSocketsAndFolders",
                    kMapInSlotOne + ImportOf("/dev/zero") + ImportOf("/dev/null") +
                        ImportOf("special/CharDevice") + ImportOf("special/Fifo") +
                        ImportOf("special/Socket") + ImportOf("special/Folder"),
                    "@END\r\nm\r\n@END\r\n" + ImportRefused("/dev/zero") +
                        ImportRefused("/dev/null") + ImportRefused("special/CharDevice") +
                        ImportRefused("special/Fifo") + ImportRefused("special/Socket") +
                        ImportRefused("special/Folder")},
        // The map's first part is a pipe: the slot stays empty.
        HostileCase{"MapOfAPipe", "@PUT_MAP_FILE_LIST 2 special/pipe\n@GET_MAP_FILE_LIST\n",
                    NotRegular("special/pipe.mp1") + "special/pipe\r\n@END\r\n" +
                        Repeat("\r\n", 12) + "@END\r\n"}),
    testing_support::CaseName());

}  // namespace
