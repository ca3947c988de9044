// The command interpreter without a map window: the argument reader, the loop's rules (which
// lines are commands, "@END" after each, the words that stop the file), and the commands that
// need no view, on the map "OAK ST" with its points and the route files of the project
// "Work.PJ1". Each case writes a command file, runs it and reads the log back.
#include "app/remote/command_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/route/travel_report_dlg.h"
#include "mapdata/map_set.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/app/oak_street_map.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// ---- The argument reader ----

struct ArgumentCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;  // what each call gives until it returns 0
};

class ReadArgumentLineTest : public testing::TestWithParam<ArgumentCase> {};

// The reader is called until it stops returning 1, and every line it gave must equal the case's
// list in order, none more.
TEST_P(ReadArgumentLineTest, GivesEachLineCleaned) {
    WriteFileText("args.txt", GetParam().input);
    FILE* stream = std::fopen("args.txt", "rb");
    ASSERT_NE(stream, nullptr);
    std::vector<std::string> read;
    char buffer[command_file::kLineBuffer];
    while (CommandFile::ReadArgumentLine(buffer, stream) == 1) read.emplace_back(buffer);
    EXPECT_EQ(buffer[0], '\0') << "the end leaves the buffer empty";
    std::fclose(stream);
    EXPECT_EQ(read, GetParam().lines);
}

// Cases: CR and LF act as blanks and trailing blanks go; leading, repeated and tab blanks collapse
// to one; a line of 82 characters comes back as 79 and then the remaining 3; "@END" is plain text
// to this reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadArgumentLineTest,
    testing::Values(
        ArgumentCase{"CrLfBecomeBlanks", "123 OAK ST\r\n12345\r\n", {"123 OAK ST", "12345"}},
        ArgumentCase{"LastLineWithoutBreak", "A\nB", {"A", "B"}},
        ArgumentCase{"LeadingAndRepeatedBlanksGo", "   10  20\t\tDepot  X\n", {"10 20 Depot X"}},
        ArgumentCase{"EmptyLineIsEmpty", "\n\nX\n", {"", "", "X"}},
        ArgumentCase{"AtCommandIsAnArgument", "@END\n", {"@END"}},
        ArgumentCase{"LongLineReadIn79Characters",
                     std::string(79, 'a') + "bcd\n",
                     {std::string(79, 'a'), "bcd"}},
        ArgumentCase{"EmptyFileGivesNothing", "", {}}),
    testing_support::CaseName());

TEST(ReadArgumentLine, AStreamThatCannotBeReadGivesNothing) {
    WriteFileText("args.txt", "123 OAK ST\n");
    FILE* stream = std::fopen("args.txt", "ab");  // write only: every read fails
    ASSERT_NE(stream, nullptr);
    char buffer[command_file::kLineBuffer] = "old";
    // A failed read returns 0 and overwrites "old" with an empty string, the same result as the
    // end of the file.
    EXPECT_EQ(CommandFile::ReadArgumentLine(buffer, stream), 0);
    EXPECT_STREQ(buffer, "");
    std::fclose(stream);
}

// FindWord returns the index in kWords of the whole word, "@" included, compared without case; a
// shortened word or one without "@" gives -1, and "@END" is no table word.
TEST(CommandWords, AreFoundWithoutRegardToCaseAndTheFirstEqualWins) {
    EXPECT_EQ(CommandFile::FindWord("@get_zoom"), 10);
    EXPECT_EQ(CommandFile::FindWord("@ADDRESS"), 0);
    EXPECT_EQ(CommandFile::FindWord("@Address_Search_Menu"), 2);
    EXPECT_EQ(CommandFile::FindWord("@AUTOPLACE"), 39);
    EXPECT_EQ(CommandFile::FindWord("@ADDRES"), -1);
    EXPECT_EQ(CommandFile::FindWord("GET_ZOOM"), -1);
    EXPECT_EQ(CommandFile::FindWord("@END"), -1);
    // Both address words run the same handler; every word is distinct.
    EXPECT_EQ(CommandFile::kWords[0].handler, CommandFile::kWords[2].handler);
    // Each word must find its own index, which fails if any word appeared twice, since the first
    // equal entry wins.
    for (size_t i = 0; i < CommandFile::kWords.size(); ++i) {
        EXPECT_EQ(CommandFile::FindWord(CommandFile::kWords[i].word), static_cast<int32_t>(i));
    }
}

// ---- Command files ----

// OAK ST (101..199 and 100..198, ZIP 12345) with the points OAK PARK, DEPOT NORTH and DEPOT
// SOUTH, and a second stretch of OAK ST further east with the same numbers, so that one
// address lies on both.
testing_support::MapContent TestMap(bool twoStretches) {
    testing_support::MapContent map = testing_support::OakStreetMap();
    if (twoStretches) testing_support::AddSecondOakStretch(map);
    // The new names follow the street names, so `first` is the index of OAK PARK in map.names.
    const int32_t first = static_cast<int32_t>(map.names.size());
    for (const char* name : {"OAK PARK", "DEPOT NORTH", "DEPOT SOUTH"}) {
        // i runs 0, 1, 2: each name's firstItem is its point's index, and x steps by 1000, giving
        // OAK PARK 1000005000, DEPOT NORTH 1000006000 and DEPOT SOUTH 1000007000.
        const int32_t i = static_cast<int32_t>(map.names.size()) - first;
        map.names.push_back({.text = name, .kind = 1, .firstItem = i});
        map.points.push_back({.x = 1000005000 + 1000 * i,
                              .y = 1000050000,
                              .name = first + i,
                              .typeCode = i == 0 ? "PARK" : "SHOP"});
    }
    map.mp1.maxY = 1000050000;
    return map;
}

class CommandFileRun : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        // Base SetUp first: it resets the globals and makes the QApplication that later steps rely
        // on.
        QtAppTest::SetUp();
        g_InCommand = 0;
        g_Project.Initialize();
        // AutoSearch on is what makes the "AddressNotFound" case retry without the street type.
        g_Project.autoSearch = 1;
        // The field is zeroed before the copy so no earlier bytes follow "Work.PJ1"; with this
        // path, route commands find a project and use "Work.RT1" beside it.
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::strcpy(g_Settings.projectPath, "Work.PJ1");
        g_Settings.units = Units{};
        g_Settings.addressOffset = 50.0;  // feet beside the street: 1893 map units
        // The log always goes to Vx32.LOG in the case's folder, and an old log is removed so the
        // first Run reads only its own lines.
        SetLogFileNameSource([] { return std::string("Vx32.LOG"); });
        fs::remove("Vx32.LOG");
    }
    void TearDown() override {
        // Maps are closed and the log source dropped before the base TearDown, which lets the
        // label files go and destroys the QApplication last.
        g_MapSet.CloseAll();
        SetLogFileNameSource(nullptr);
        g_InCommand = 0;
        QtAppTest::TearDown();
    }

    static void OpenMap(bool twoStretches = false) {
        // Writes the map files under the name "oak" and opens them into slot 0; with twoStretches
        // the second OAK ST stretch is included.
        testing_support::WriteMap("oak", TestMap(twoStretches));
        char name[256] = "oak";
        ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    }

    // Runs the command file and gives what it logged (the log then starts afresh).
    std::string Run(const std::string& commands) {
        WriteFileText("commands.txt", commands);
        FILE* stream = std::fopen("commands.txt", "rb");
        EXPECT_NE(stream, nullptr);
        // Without a stream the failure is recorded and an empty log returned instead of running on
        // null.
        if (stream == nullptr) return {};
        // end_ keeps how the file ended for cases that check it.
        end_ = CommandFile().Run(stream);
        std::fclose(stream);
        // g_InCommand back at 0 shows the interpreter left command mode even when a command
        // stopped the file.
        EXPECT_EQ(g_InCommand, 0) << "no command runs after the file";
        std::string log = ReadFileText("Vx32.LOG");
        // Removing the log makes several Run calls in one case each see only their own replies.
        fs::remove("Vx32.LOG");
        return log;
    }

    // Records every box text and gives the scripted answers from Answer in order.
    testing_support::RecordingSeam seam_;
    CommandFile::End end_ = CommandFile::End::Normal;
};

struct LogCase {
    const char* name;
    std::string commands;
    std::string log;
    std::vector<std::string> boxes = {};  // the boxes shown, in order
};

// Commands that need no map.
class CommandLoopTest : public CommandFileRun, public testing::WithParamInterface<LogCase> {};

TEST_P(CommandLoopTest, LogsTheReplies) {
    // Each case checks the whole log text, a normal end and the boxes shown in order.
    EXPECT_EQ(Run(GetParam().commands), GetParam().log);
    EXPECT_EQ(end_, CommandFile::End::Normal);
    EXPECT_EQ(seam_.TakeBoxTexts(), GetParam().boxes);
}

// A word counts only at the very start of a line; other lines are skipped; an unknown word still
// logs "@END"; a command missing its argument lines, or needing a map or view that is absent, ends
// the file, so a following "@CUSTOM_MENU_OK" never shows its box. @GET_ZOOM without a view logs
// only "@END" and the file goes on. The report options need seven words, the first with six switch
// digits. @CLEAR_LOG_FILE removes the log, so only its own "@END" remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLoopTest,
    testing::Values(
        LogCase{"CaseIgnored", "@custom_menu_ok Hello\n", "Ok\r\n@END\r\n", {"Hello"}},
        LogCase{"LeadingBlanksAreNoCommand", "  @CUSTOM_MENU_OK Hello\n", ""},
        LogCase{"UnknownWordLogsOnlyItsEnd", "@ZOOM_IN 2\n", "@END\r\n"},
        LogCase{"EndAloneLogsOneEnd", "@END\n", "@END\r\n"},
        LogCase{"OtherLinesSkipped",
                "comment\n\n12 34 x\n@CUSTOM_MENU_OK a\n",
                "Ok\r\n@END\r\n",
                {"a"}},
        LogCase{"AddressWithoutArgumentsEndsTheFile", "@ADDRESS\n", "@END\r\n"},
        LogCase{"AddressWithoutViewStops", "@ADDRESS\n123  Oak St\n12345\n@CUSTOM_MENU_OK a\n",
                "123 Oak St\r\n12345\r\n@END\r\n"},
        LogCase{"LatLongWithoutMapStops", "@LATLON_2_XY 39 -95\n@CUSTOM_MENU_OK a\n",
                "* Lat/Long coordinates not available.\r\n@END\r\n"},
        LogCase{"ZoomWithoutViewLogsNothing",
                "@get_zoom\n@CUSTOM_MENU_OK a\n",
                "@END\r\nOk\r\n@END\r\n",
                {"a"}},
        LogCase{"HighlightWithoutViewReadsNothing",
                "@HIGHLIGHT_POINTS\n1000000500 1000000700 Depot\n@END\n", "@END\r\n@END\r\n"},
        LogCase{"ReportOptionsTooFewWords", "@PUT_TRAVEL_REPORT_OPTIONS\n111111 1 0 1 1 0.25\n",
                "* data missing error\r\n@END\r\n"},
        LogCase{"ReportOptionsShortSwitches", "@PUT_TRAVEL_REPORT_OPTIONS\n11111 1 0 1 1 0.25 30\n",
                "* data format error\r\n@END\r\n"},
        LogCase{"ReportOptionsWithoutLine", "@PUT_TRAVEL_REPORT_OPTIONS\n", "@END\r\n"},
        LogCase{
            "ClearLogStartsANewLog", "@CUSTOM_MENU_OK a\n@CLEAR_LOG_FILE\n", "@END\r\n", {"a"}}),
    testing_support::CaseName());

TEST_F(CommandFileRun, BoxesShowTheRestOfTheLineAndTheAnswerIsLogged) {
    // The two scripted answers are given to the two yes/no boxes, which log them as "Yes" and
    // "No".
    seam_.Answer(platform::IDYES);
    seam_.Answer(platform::IDCANCEL);
    // A box shows the rest of the line with the leading blanks removed and the inner blanks kept,
    // unlike argument lines; an "@CUSTOM_MENU_OK" with nothing after it shows an empty box.
    EXPECT_EQ(Run("@CUSTOM_MENU_OK  Truck 7   is late\n@CUSTOM_MENU_YES_NO Send it?\n"
                  "@CUSTOM_MENU_YES_NO Again?\n@CUSTOM_MENU_OK\n"),
              "Ok\r\n@END\r\nYes\r\n@END\r\nNo\r\n@END\r\nOk\r\n@END\r\n");
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"Truck 7   is late", "Send it?", "Again?", ""}));
}

TEST_F(CommandFileRun, AReadErrorKeepsTheFileAndIsLogged) {
    WriteFileText("commands.txt", "@CUSTOM_MENU_OK a\n");
    // Opened write-only, so the very first read fails.
    FILE* stream = std::fopen("commands.txt", "ab");
    ASSERT_NE(stream, nullptr);
    // A read error ends the run with ReadError, logs only the keep message and runs no command.
    EXPECT_EQ(CommandFile().Run(stream), CommandFile::End::ReadError);
    std::fclose(stream);
    EXPECT_EQ(ReadFileText("Vx32.LOG"),
              "* Command file read error: the file is kept and read again.\r\n");
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

// Commands on the map.
class MapCommandTest : public CommandFileRun, public testing::WithParamInterface<LogCase> {};

TEST_P(MapCommandTest, LogsTheReplies) {
    // Cases whose names start with "Multiple" get the second stretch, so 123 OAK ST lies on both
    // stretches and is logged twice.
    OpenMap(std::string(GetParam().name).starts_with("Multiple"));
    EXPECT_EQ(Run(GetParam().commands), GetParam().log);
    EXPECT_TRUE(seam_.TakeBoxTexts().empty()) << "errors go to the log only";
}

// Odd numbers lie 1893 map units above the street at y 1000000000 (1000001893) and even numbers
// below it (999998107); a ZIP+4 is echoed as its first five digits; 250 is past 199 and 198, so
// the closest known address, 198, is placed; a point name matches as a prefix without regard to
// case, so "oak" finds OAK PARK and "DEPOT" finds both depots; a missing second argument line
// leaves only "@END"; latitude 39, longitude -95 maps to 1000000000 on both axes, whether given as
// decimal degrees or as degrees:minutes:seconds; a conversion error stops the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCommandTest,
    testing::Values(
        LogCase{"AddressFound", "@ADDRESS_XY\n123 Oak St\n12345-6789\n",
                "123 Oak St\r\n12345\r\n--> 1000002796 1000001893\r\n@END\r\n"},
        LogCase{"AddressClosest", "@ADDRESS_XY\n250 OAK ST\n\n",
                "250 OAK ST\r\n\r\n* Closest Known Address --> 198 OAK ST , 12345\r\n"
                "--> 1000009000 999998107\r\n@END\r\n"},
        LogCase{"AddressNotFound", "@ADDRESS_XY\n123 ELM ST\n12345\n",
                // AutoSearch drops the street type before it gives up.
                "123 ELM ST\r\n12345\r\n* Can't find name \"ELM \".\r\n@END\r\n"},
        LogCase{"MultipleAddresses", "@ADDRESS_XY\n123 OAK ST\n12345\n",
                "123 OAK ST\r\n12345\r\n* Multiple solutions --> 123 OAK ST , 12345\r\n"
                "* Multiple solutions --> 123 OAK ST , 12345\r\n@END\r\n"},
        LogCase{"PointFound", "@POINT_2_XY\noak\n\n",
                "--> OAK PARK\r\n--> 1000005000 1000050000\r\n@END\r\n"},
        LogCase{"PointsSeveral", "@POINT_2_XY\nDEPOT\n\n",
                "*Multiple solutions --> DEPOT NORTH\r\n*Multiple solutions --> DEPOT SOUTH\r\n"
                "@END\r\n"},
        LogCase{"PointNotFound", "@POINT_2_XY\nNOWHERE\n\n", "*\"NOWHERE\" not found.\r\n@END\r\n"},
        LogCase{"PointWithoutArguments", "@POINT_2_XY\nOAK\n", "@END\r\n"},
        LogCase{"OriginToMap", "@LATLON_2_XY 39 -95\n", "--> 1000000000 1000000000\r\n@END\r\n"},
        LogCase{"OriginInDegreesToMap", "@LATLON_2_XY 39:00:00 -95:0:0\n",
                "--> 1000000000 1000000000\r\n@END\r\n"},
        // The projection's degree constant is about 3 parts in 10^9 low: the origin's
        // latitude comes back 1.2e-7 degrees short.
        LogCase{"OriginToLatLong", "@XY_2_LATLON 1000000000 1000000000\n",
                "--> 38.99999988 -95.00000000\r\n--> 38:59:59.999560, -95:0:0.000000\r\n"
                "@END\r\n"},
        LogCase{"LatitudeOutOfRangeStops", "@LATLON_2_XY 91 10\n@GET_ZOOM\n",
                "* Conversion Error\r\n@END\r\n"},
        LogCase{"LongitudeMissingStops", "@LATLON_2_XY 39\n@CUSTOM_MENU_OK a\n",
                "* Conversion Error\r\n@END\r\n"},
        LogCase{"NotANumberStops", "@XY_2_LATLON 1000000000 10x\n@CUSTOM_MENU_OK a\n",
                "* Conversion Error\r\n@END\r\n"}),
    testing_support::CaseName());

// Looks at the folder whenever the search shows a hit or a box is shown, and passes both on to
// the test's seam.
class FolderProbe : public platform::ModalSeam {
  public:
    FolderProbe(platform::ModalSeam& inner, std::function<void(bool box)> look)
        : inner_(inner), look_(std::move(look)) {
        // Installs itself for its lifetime; declared after seam_ in the test, it is destroyed
        // first and puts seam_ back.
        platform::SetSeam(this);
    }
    ~FolderProbe() override { platform::SetSeam(&inner_); }
    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override {
        // The folder is looked at before the box is shown and answered.
        look_(true);
        return inner_.MessageBox(text, caption, style);
    }
    void SetStatusText(int pane, std::string_view text) override {
        // Status text is how the search shows a hit, so each hit is a probe point.
        look_(false);
        inner_.SetStatusText(pane, text);
    }

  private:
    platform::ModalSeam& inner_;
    std::function<void(bool)> look_;
};

// The temporary files ("VX*.TMP") in the folder.
std::vector<std::string> TemporaryFiles() {
    // Directory order is unspecified; callers only use the first name when one file exists, or
    // check for none.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("VX") && name.ends_with(".TMP")) names.push_back(name);
    }
    return names;
}

// A run of address commands searches with one pick list: its work file is made once, under the
// name a list of its own for each address would take, and deleted when another command comes
// and at the end of the file.
TEST_F(CommandFileRun, ARunOfAddressesKeepsOneWorkFileUntilAnotherCommand) {
    OpenMap();
    ASSERT_TRUE(TemporaryFiles().empty());
    // An open descriptor on the first hit's file keeps that file's inode, so its link count shows
    // whether the name was deleted.
    int held = -1;  // the work file as the first hit of a run found it
    std::vector<std::string> seen;
    FolderProbe probe(seam_, [&](bool box) {
        const std::vector<std::string> files = TemporaryFiles();
        if (box) {
            seen.push_back(files.empty() ? "box: none" : "box: " + files[0]);
            // At the box the run's work file must already be deleted: its link count is 0.
            if (held >= 0) {
                struct stat info {};
                EXPECT_EQ(fstat(held, &info), 0);
                EXPECT_EQ(info.st_nlink, 0u) << "the run's work file is gone before the box";
                close(held);
                held = -1;
            }
            return;
        }
        // During a run exactly one work file exists at every hit.
        ASSERT_EQ(files.size(), 1u);
        if (held < 0) {
            held = open(files[0].c_str(), O_RDONLY | O_CLOEXEC);
            seen.push_back("first hit: " + files[0]);
            return;
        }
        // The same file, never deleted in between: a file made again would be another one,
        // and the one held would have no name left.
        struct stat info {};
        struct stat named {};
        ASSERT_EQ(fstat(held, &info), 0);
        ASSERT_EQ(stat(files[0].c_str(), &named), 0);
        // Link count 1 and an unchanged inode prove that the file the first hit found was neither
        // deleted nor made again under the same name.
        EXPECT_EQ(info.st_nlink, 1u);
        EXPECT_EQ(info.st_ino, named.st_ino);
        seen.push_back("same file: " + files[0]);
    });
    // The first three addresses form one run; the box command ends it; the last address starts a
    // new run.
    EXPECT_EQ(Run("@ADDRESS_XY\n123 OAK ST\n12345\n"
                  "@ADDRESS_XY\n150 OAK ST\n\n"
                  "@ADDRESS_XY\n105 OAK ST\n12345\n"
                  "@CUSTOM_MENU_OK next\n"
                  "@ADDRESS_XY\n123 OAK ST\n\n"),
              "123 OAK ST\r\n12345\r\n--> 1000002796 1000001893\r\n@END\r\n"
              "150 OAK ST\r\n\r\n--> 1000005082 999998107\r\n@END\r\n"
              "105 OAK ST\r\n12345\r\n--> 1000001327 1000001893\r\n@END\r\n"
              "Ok\r\n@END\r\n"
              "123 OAK ST\r\n\r\n--> 1000002796 1000001893\r\n@END\r\n");
    // The last run's file is still held here; it was deleted when the file ended.
    if (held >= 0) close(held);
    // Each run takes number 0, the first free one, because the work file of the run before was
    // gone by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"first hit: VX000000.TMP", "same file: VX000000.TMP",
                                              "same file: VX000000.TMP", "box: none",
                                              "first hit: VX000000.TMP"}));
    EXPECT_TRUE(TemporaryFiles().empty()) << "the end of the file deletes the work file";
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"next"});
}

TEST_F(CommandFileRun, RouteStopsAreAddedListedSortedAndCleared) {
    // Stop lines are read until "@END"; the stop at x 0 is not listed; blanks in names collapse
    // ("Start  Yard" becomes "Start Yard"); only the first stop carries the flag 1.
    EXPECT_EQ(Run("@ADD_TO_ROUTE\n1000000000 1000000000 Start  Yard\n1000090000 1000000000 Far\n"
                  "0 1000000000 Nowhere\n1000010000 1000000000 Near\n@END\n@GET_ROUTE_LIST\n"),
              "@END\r\nRoute List -->\r\n\"Start Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Far\", 1000090000, 1000000000, 0\r\n\"Near\", 1000010000, 1000000000, 0\r\n"
              "@END\r\n@END\r\n");
    // The route lasts between Run calls; keeping the last stop fixed with three stops leaves the
    // order as it was.
    EXPECT_EQ(Run("@ROUTE_AUTOSORT 0\n@GET_ROUTE_LIST\n"),
              "--> Autosort -preserve last stop\r\n@END\r\nRoute List -->\r\n"
              "\"Start Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Far\", 1000090000, 1000000000, 0\r\n\"Near\", 1000010000, 1000000000, 0\r\n"
              "@END\r\n@END\r\n");
    // Sorting all stops puts Near (10000 units east of Start Yard) before Far (90000), with the
    // start kept first.
    EXPECT_EQ(Run("@ROUTE_AUTOSORT\n@GET_ROUTE_LIST\n"),
              "--> Autosort ALL stops\r\n@END\r\nRoute List -->\r\n"
              "\"Start Yard\", 1000000000, 1000000000, 1\r\n"
              "\"Near\", 1000010000, 1000000000, 0\r\n\"Far\", 1000090000, 1000000000, 0\r\n"
              "@END\r\n@END\r\n");
    EXPECT_EQ(Run("@ROUTE_CLEAR_ALL\n@GET_ROUTE_LIST\n"),
              "@END\r\nRoute List -->\r\n@END\r\n@END\r\n");
}

TEST_F(CommandFileRun, RouteCommandsWithoutAProjectStopTheFile) {
    std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
    // With no project path the first route command logs the message and stops the file, so no box
    // is shown.
    EXPECT_EQ(Run("@GET_ROUTE_LIST\n@CUSTOM_MENU_OK a\n"),
              "* You must load or create a project file (see FILES menu).\r\n@END\r\n");
}

TEST_F(CommandFileRun, SearchAreaGoesIntoTheRouteHeader) {
    EXPECT_EQ(Run("@SET_ROUTE_SEARCH_AREA 1\n"), "--> Search method LARGE\r\n@END\r\n");
    // The .RT1 header: the large-search-area byte at 202.
    EXPECT_EQ(ReadFileBytes("Work.RT1").at(202), 1);
    // Without an argument the byte goes back to 0 and the method to NORMAL.
    EXPECT_EQ(Run("@SET_ROUTE_SEARCH_AREA\n"), "--> Search method NORMAL\r\n@END\r\n");
    EXPECT_EQ(ReadFileBytes("Work.RT1").at(202), 0);
}

TEST_F(CommandFileRun, ReportOptionsAreWrittenAndReadBackWithTheRouteFigures) {
    const TravelReport saved{};
    // The reply reads back the seven values, with the miles per gallon printed to two decimals.
    EXPECT_EQ(Run("@PUT_TRAVEL_REPORT_OPTIONS\n101010 1 0 1 0 0.25 30\n"
                  "@GET_TRAVEL_REPORT_OPTIONS\n"),
              "@END\r\n--> 101010 1 0 1 0 0.25 30.00\r\n@END\r\n");
    // The figures are in the .RT1 header (miles per gallon at 178, cost per mile at 186).
    const testing_support::ByteReader header(ReadFileBytes("Work.RT1"));
    EXPECT_EQ(header.F64(178), 30.0);
    EXPECT_EQ(header.F64(186), 0.25);
    // g_TravelReport is global and QtAppTest's SetUp does not reset it, so the fields the options
    // line changed are put back to their defaults for later cases.
    g_TravelReport.turn = saved.turn;
    g_TravelReport.direction = saved.direction;
    g_TravelReport.speed = saved.speed;
    g_TravelReport.street = saved.street;
    g_TravelReport.distance = saved.distance;
    g_TravelReport.stopName = saved.stopName;
    g_TravelReport.subtotals = saved.subtotals;
    g_TravelReport.offRoad = saved.offRoad;
    g_TravelReport.detailed = saved.detailed;
    g_TravelReport.columns = saved.columns;
}

}  // namespace
