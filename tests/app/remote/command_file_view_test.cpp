// The map list, import, new map and Autoplace commands of the command file run as handlers on
// maps written by the map fixtures, without a window: the lines they log, the map set and the
// project they leave. Without a map window every view command does nothing and logs nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/remote/command_file.h"
#include "mapdata/map_set.h"
#include "platform/messages.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using Lines = std::vector<std::string>;

// Offset in Work.PJ1 where the tests read the map name of slot 0. Slot n is read at kMapListAt + n
// * kMapNameSize, so slot 2 starts at 1280 + 512 = 1792, and all twelve slots span 12 * 256 = 3072
// bytes.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
// Offset in Work.PJ1 of the point import settings. The tests read fifteen int16 fields here at
// 2-byte steps, then a single byte at +30 for the sixth argument line.
constexpr size_t kPointImportAt = 23028;

class CommandFileViewTest : public testing::Test {
  protected:
    // The start and program folders are set up before any map is touched. The map set and project
    // are then reset so that nothing carries over from an earlier test. The project path is zeroed
    // before the 8 bytes of "Work.PJ1" are copied because memcpy writes no terminator. Saving at
    // once means Project() always has a file to read, even when a handler never saves.
    void SetUp() override {
        InitStartDir();
        InitProgramDir();
        SetMapAccessMode(0);
        g_MapSet.CloseAll();
        g_Project.Initialize();
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::memcpy(g_Settings.projectPath, "Work.PJ1", 8);
        g_Project.Save();
        // Sends every line a handler logs to Work.LOG, which Run reads back.
        SetLogFileNameSource([] { return std::string("Work.LOG"); });
    }
    void TearDown() override {
        // Puts the globals back (no command flagged, default log name, no open maps) so a later
        // test starts from the state SetUp expects.
        g_InCommand = 0;
        SetLogFileNameSource(nullptr);
        g_MapSet.CloseAll();
    }

    // Runs one handler as the loop does (g_InCommand set), with `arguments` as the lines of
    // the file after the command line; the lines it logged.
    Lines Run(CommandFile::Handler handler, const std::string& line,
              const std::string& arguments = "") {
        // Removes the previous log so the lines returned come only from this handler call.
        fs::remove("Work.LOG");
        // The temporary stream plays the rest of the command file after the command line.
        // Rewinding makes the handler read the arguments from their first byte.
        FILE* stream = std::tmpfile();
        std::fputs(arguments.c_str(), stream);
        std::rewind(stream);
        g_InCommand = 1;
        CommandFile file;
        // The handler is called through a member pointer on a fresh CommandFile. Every case in
        // this file expects 1, including the ones that log an error.
        EXPECT_EQ((file.*handler)(line.c_str(), stream), 1) << line;
        g_InCommand = 0;
        std::fclose(stream);
        Lines lines;
        const std::string text = ReadFileText("Work.LOG");
        // Takes only lines that end in CRLF, and a trailing fragment without one is dropped. For
        // example "a\r\nb" gives {"a"}.
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find("\r\n", start);
            if (end == std::string::npos) break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // Reads the saved file afresh on each call, so the checks see what reached disk rather than
    // the in-memory project.
    ByteReader Project() const { return ByteReader(ReadFileBytes("Work.PJ1")); }

    testing_support::RecordingSeam seam_;
};

// ---- "@PUT_MAP_FILE_LIST" ----

struct PutMapCase {
    std::string name;
    std::string line;
    Lines log;
    std::string slot0;  // what slot 0 ("pts" before) and slot 2 (empty before) then hold
    std::string slot2;
};

class PutMapFileList : public CommandFileViewTest,
                       public testing::WithParamInterface<PutMapCase> {};

// "pts" is open in slot 0 and "oak" is written but not opened. Saving here puts "pts" into slot 0
// of the list on disk before the command runs. The command's slot number counts from 1: "3"
// addresses slot index 2 and "1" addresses slot 0.
TEST_P(PutMapFileList, SetsOrEmptiesOneSlotAndSavesTheProject) {
    const PutMapCase& c = GetParam();
    testing_support::WriteEmptyMapSet("pts");
    testing_support::WriteMap("oak", testing_support::OakStreetMap());
    char pts[256] = "pts";
    ASSERT_EQ(g_MapSet.OpenMap(0, pts), 1);
    g_Project.Save();

    EXPECT_EQ(Run(&CommandFile::OnPutMapFileList, c.line), c.log);
    EXPECT_STREQ(g_MapSet.Names().Name(0), c.slot0.c_str());
    EXPECT_STREQ(g_MapSet.Names().Name(2), c.slot2.c_str());
    const ByteReader project = Project();
    // The name on disk must equal the one in memory, which shows the handler saved the project
    // after changing the slot.
    EXPECT_EQ(project.Text(kMapListAt, kMapNameSize), c.slot0);
    EXPECT_EQ(project.Text(kMapListAt + 2 * kMapNameSize, kMapNameSize), c.slot2);
}

// Only numbers 1 to 12 are acted on, and 0, 13 or a word leave the list alone and log nothing. The
// logged line echoes the name as given, while the slot keeps it without extension or trailing
// blanks. A map that fails to open is still logged but leaves its slot empty. A missing number
// logs the data missing line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PutMapFileList,
    testing::Values(
        PutMapCase{"SlotThree", "@PUT_MAP_FILE_LIST 3 oak", {"oak"}, "pts", "oak"},
        PutMapCase{"ExtensionAndTrailingBlanks",
                   "@PUT_MAP_FILE_LIST 3 oak.mp1  \t ",
                   {"oak.mp1"},
                   "pts",
                   "oak"},
        PutMapCase{"ReplacesTheMapOfASlot", "@PUT_MAP_FILE_LIST 1 oak", {"oak"}, "oak", ""},
        PutMapCase{"NoMapEmptiesTheSlot", "@PUT_MAP_FILE_LIST 1", {}, "", ""},
        PutMapCase{"AMapThatDoesNotOpenLeavesItEmpty",
                   "@PUT_MAP_FILE_LIST 1 missing",
                   {"missing"},
                   "",
                   ""},
        PutMapCase{"NoNumber", "@PUT_MAP_FILE_LIST", {"* data missing error"}, "pts", ""},
        PutMapCase{"SlotZero", "@PUT_MAP_FILE_LIST 0 oak", {}, "pts", ""},
        PutMapCase{"SlotThirteen", "@PUT_MAP_FILE_LIST 13 oak", {}, "pts", ""},
        PutMapCase{"NotANumber", "@PUT_MAP_FILE_LIST three oak", {}, "pts", ""}),
    testing_support::CaseName());

// Slot 4 and the GPS slot both hold maps. The list command logs one line per slot, twelve in all,
// with an empty line for each unused slot, and the GPS map comes out as the twelfth line.
TEST_F(CommandFileViewTest, TheMapListIsListedAndClearedWholeGpsMapIncluded) {
    testing_support::WriteEmptyMapSet("pts");
    testing_support::WriteEmptyMapSet("gps");
    char pts[256] = "pts";
    char gps[256] = "gps";
    ASSERT_EQ(g_MapSet.OpenMap(4, pts), 1);
    ASSERT_EQ(g_MapSet.OpenMap(MapSet::GPS_SLOT, gps), 1);

    Lines expected(12, "");
    expected[4] = "pts";
    expected[11] = "gps";
    EXPECT_EQ(Run(&CommandFile::OnGetMapFileList, "@GET_MAP_FILE_LIST"), expected);

    // Clearing logs nothing. It leaves no current slot (-1), frees all twelve slots and zeroes the
    // whole list area of the saved project.
    EXPECT_EQ(Run(&CommandFile::OnClearMapFileList, "@CLEAR_MAP_FILE_LIST"), Lines{});
    EXPECT_EQ(g_MapSet.CurrentSlot(), -1);
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot)
        EXPECT_EQ(g_MapSet.Names().IsUsed(slot), 0);
    EXPECT_TRUE(Project().AllZero(kMapListAt, 12 * kMapNameSize));
}

// ---- "@SET_IMPORT_POINTS" ----

struct ImportSettingsCase {
    std::string name;
    std::string arguments;
    Lines log;
    bool applied;
};

class SetImportPoints : public CommandFileViewTest,
                        public testing::WithParamInterface<ImportSettingsCase> {};

TEST_P(SetImportPoints, TakesTheSixLinesOnlyWhenEachHasItsWords) {
    const ImportSettingsCase& c = GetParam();
    // Setting only the first field to 9 before saving gives a known "not applied" state: 9
    // followed by 28 zero bytes.
    g_Project.pointImport.Clear();
    g_Project.pointImport.nameField1 = 9;
    g_Project.Save();

    EXPECT_EQ(Run(&CommandFile::OnSetImportPoints, "@SET_IMPORT_POINTS", c.arguments), c.log);
    const ByteReader project = Project();
    if (c.applied) {
        // The six argument lines give 1 2 3 / 4 / 5 6 7 8 / 11 12 13 14 / 15 16 17 / flag. The
        // fourth line's pairs come out swapped, so 13 and 14 are stored at indices 8 and 9, ahead
        // of 11 and 12 at indices 10 and 11.
        const std::vector<int16_t> fields = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 11, 12, 15, 16, 17};
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(project.I16(kPointImportAt + 2 * i), fields[i]) << i;
        }
        // The sixth line becomes the byte at +30, and both "1" and "1x" store 1.
        EXPECT_EQ(project.U8(kPointImportAt + 30), 1);
    } else {
        EXPECT_EQ(project.I16(kPointImportAt), 9);
        EXPECT_TRUE(project.AllZero(kPointImportAt + 2, 28));
    }
}

// Extra words, leading blanks and CRLF endings are all accepted. A line with too few words logs
// the data missing line and changes nothing. A file that ends before the sixth line changes
// nothing and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetImportPoints,
    testing::Values(
        ImportSettingsCase{"Complete", "1 2 3\n4\n5 6 7 8\n11 12 13 14\n15 16 17\n1\n", {}, true},
        ImportSettingsCase{"ExtraWordsAndBlanks",
                           "  1   2 3 99\r\n4\r\n5 6 7 8 9\r\n11 12 13 14\r\n15 16 17\r\n1x\r\n",
                           {},
                           true},
        ImportSettingsCase{"FirstLineShort",
                           "1 2\n4\n5 6 7 8\n11 12 13 14\n15 16 17\n1\n",
                           {"* data missing error"},
                           false},
        ImportSettingsCase{"FourthLineShort",
                           "1 2 3\n4\n5 6 7 8\n11 12 13\n15 16 17\n1\n",
                           {"* data missing error"},
                           false},
        ImportSettingsCase{"FlagLineEmpty",
                           "1 2 3\n4\n5 6 7 8\n11 12 13 14\n15 16 17\n\n",
                           {"* data missing error"},
                           false},
        ImportSettingsCase{"FileEndsEarly", "1 2 3\n4\n5 6 7 8\n", {}, false},
        ImportSettingsCase{"NoLines", "", {}, false}),
    testing_support::CaseName());

// ---- "@IMPORT_POINTS", "@CREATE_NEW_MAP_FILE", "@AUTOPLACE" ----

TEST_F(CommandFileViewTest, ImportWritesThePointsAndLogsItsThreeCounts) {
    // The three records are name, x, y. "Lost,," has no coordinates, so it counts as lost but is
    // still written. The arguments are a file name line and then a map index line. "2" reaches
    // slot index 1, where pts is open, while "1" names the empty slot 0 and "13" lies past the
    // twelve slots.
    testing_support::WriteEmptyMapSet("pts");
    char pts[256] = "pts";
    ASSERT_EQ(g_MapSet.OpenMap(1, pts), 1);
    testing_support::WriteFileText("in.txt",
                                   "Mill,1000000100,1000000200\r\nLost,,\r\nWell,5,6\r\n");
    g_Project.pointImport.Clear();
    g_Project.pointImport.nameField1 = 1;
    g_Project.pointImport.xField = 2;
    g_Project.pointImport.yField = 3;
    g_Project.pointImport.allFields = 0;

    EXPECT_EQ(Run(&CommandFile::OnImportPoints, "@IMPORT_POINTS", "in.txt\n2\n"),
              (Lines{"--> 2 points located", "--> 1 lost points",
                     "--> 3 records written, 2 points located, 1 lost points"}));
    EXPECT_EQ(Run(&CommandFile::OnImportPoints, "@IMPORT_POINTS", "in.txt\n1\n"),
              Lines{"* File index is not valid."});
    EXPECT_EQ(Run(&CommandFile::OnImportPoints, "@IMPORT_POINTS", "in.txt\n13\n"),
              Lines{"* File index is not valid."});
    EXPECT_EQ(Run(&CommandFile::OnImportPoints, "@IMPORT_POINTS", "\n2\n"),
              Lines{"* You must enter an import file name."});
    // Without the index line the handler logs nothing and imports nothing.
    EXPECT_EQ(Run(&CommandFile::OnImportPoints, "@IMPORT_POINTS", "in.txt\n"), Lines{});
    g_MapSet.CloseAll();
    // Closing the set writes pts.mp4 out. Its int32 at byte 50 counts all three records, the lost
    // one included.
    EXPECT_EQ(ByteReader(ReadFileBytes("pts.mp4")).I32(50), 3);
}

// Each of the six parts of "town" must match, byte for byte, what the map fixture writes for an
// empty set.
TEST_F(CommandFileViewTest, ANewMapSetIsMadeOnlyUnderANameNotInUse) {
    EXPECT_EQ(Run(&CommandFile::OnCreateNewMapFile, "@CREATE_NEW_MAP_FILE town"), Lines{});
    testing_support::WriteEmptyMapSet("ref");
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        EXPECT_EQ(ReadFileBytes(std::string("town") + extension),
                  ReadFileBytes(std::string("ref") + extension))
            << extension;
    }
    testing_support::WriteMap("oak", testing_support::OakStreetMap());
    const std::vector<uint8_t> oak = ReadFileBytes("oak.mp1");
    // An existing "oak" is neither overwritten nor reported.
    EXPECT_EQ(Run(&CommandFile::OnCreateNewMapFile, "@CREATE_NEW_MAP_FILE oak"), Lines{});
    EXPECT_EQ(ReadFileBytes("oak.mp1"), oak);
    // No name: no nameless part files.
    EXPECT_EQ(Run(&CommandFile::OnCreateNewMapFile, "@CREATE_NEW_MAP_FILE"), Lines{});
    EXPECT_FALSE(fs::exists(".mp1"));
}

TEST_F(CommandFileViewTest, AutoplaceOnASlotThatCannotBeSelectedTouchesNoOtherMap) {
    // The report file is opened so that any Autoplace pass that ran would leave lines in it.
    ASSERT_EQ(g_ReportFile.Open(), 1);
    testing_support::MapContent map;
    map.names = {{.text = "Lost", .kind = 1, .firstItem = 0}};
    map.points = {{.x = 0, .y = 0, .name = 0, .typeCode = "PARK"}};
    map.mp5 = std::string(testing_support::MP5_BANNER) + "*---\r\n123 Oak St\r\n\r\n\r\n12345\r\n";
    testing_support::WriteMap("pts", map);
    testing_support::WriteMap("oak", testing_support::OakStreetMap());
    char pts[256] = "pts";
    char oak[256] = "oak";
    ASSERT_EQ(g_MapSet.OpenMap(0, pts), 1);
    ASSERT_EQ(g_MapSet.OpenMap(1, oak), 1);
    // Slot 0 is selected and holds a point, so a pass that fell back to the current map would show
    // up in the report's line count.
    ASSERT_EQ(g_MapSet.SelectMap(0), 1);

    // Slot index 4, numbered "5", holds no map and is refused before anything runs.
    EXPECT_EQ(Run(&CommandFile::OnAutoplace, "@AUTOPLACE 5"), Lines{"* File index is not valid."});
    EXPECT_EQ(Run(&CommandFile::OnAutoplace, "@AUTOPLACE"), Lines{"* data missing error"});
    EXPECT_EQ(g_ReportFile.LineCount(), 0u) << "no pass ran";
}

// ---- The view commands without a map window ----

struct NoViewCase {
    std::string name;
    CommandFile::Handler handler;
    std::string line;
};

class WithoutAView : public CommandFileViewTest, public testing::WithParamInterface<NoViewCase> {};

// The fixture creates no map window. Run still checks that each handler returns 1, and the absent
// pic.bmp shows that the save-to-file command wrote nothing.
TEST_P(WithoutAView, DoesNothingAndLogsNothing) {
    const NoViewCase& c = GetParam();
    EXPECT_EQ(Run(c.handler, c.line), Lines{});
    EXPECT_FALSE(fs::exists("pic.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutAView,
    testing::Values(
        NoViewCase{"Print", &CommandFile::OnPrintMap, "@PRINT_MAP 1"},
        NoViewCase{"Copy", &CommandFile::OnCopyImageToClipboard, "@COPY_IMAGE_TO_CLIPBOARD"},
        NoViewCase{"ClearHighlight", &CommandFile::OnClearHighlight, "@CLEAR_HIGHLIGHT"},
        NoViewCase{"Scroll", &CommandFile::OnScrollMap, "@SCROLL_MAP UP"},
        NoViewCase{"Draw", &CommandFile::OnDrawMap, "@DRAW_MAP 1"},
        NoViewCase{"Zoom", &CommandFile::OnZoom, "@ZOOM 1 2 3 4"},
        NoViewCase{"SavePicture", &CommandFile::OnSaveScreenImage, "@SAVE_SCREEN_IMAGE 2 x"},
        NoViewCase{"RestorePicture", &CommandFile::OnRestoreScreenImage, "@RESTORE_SCREEN_IMAGE 2"},
        NoViewCase{"PictureFile", &CommandFile::OnSaveScreenImageToFile,
                   "@SAVE_SCREEN_IMAGE_TO_FILE pic.bmp"}),
    testing_support::CaseName());

}  // namespace
