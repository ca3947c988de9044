// The street and line import on maps written by the fixture writer: where it stops, what it
// counts and the errors it gives for a record it refuses.
#include "mapdata/line_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mapdata/import_copies.h"
#include "mapdata/map_set.h"
#include "platform/native_file.h"
#include "platform/stop_request.h"
#include "tests/mapdata/site_map.h"
#include "tests/mapdata/unfinished_import.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/import_copies_left.h"
#include "tests/support/map_fixture.h"
#include "tests/support/map_part_bytes.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

// One record of 25 fields in the X,Y form, with the line type, name 1's kind and the ends
// given; CR LF at the end.
std::string Record(const std::string& name, int type, int kind, const std::string& ends) {
    return "\"" + name + "\"," + std::to_string(kind) + ",0,\"\",0,-1," + std::to_string(type) +
           ",0,0,0,3,0,0,0,0,,,\"\",\"\"," + ends + ",\"\",\"\"\r\n";
}

const std::string kEnds = "1000000100,1000000200,1000000300,1000000400";
const std::string kOtherEnds = "1000000300,1000000400,1000000500,1000000450";

constexpr int32_t O = 1000000000;

using testing_support::ExpectPartsAsBefore;
using testing_support::ImportCopiesIn;
using testing_support::kMapParts;
using testing_support::PartBytes;

const std::string kAsBefore = "\nThe map is as it was before the import.";

struct ImportCase {
    const char* name;
    std::string text;
    int16_t latLong;
    int32_t count;                    // the result, and the lines the import added to the map
    std::vector<std::string> errors;  // none: the import is whole
};

class ImportLinesCases : public testing::TestWithParam<ImportCase> {};

// A whole import adds its lines; one that stops at a record leaves all six part files of the map
// byte for byte as they were, and no copy behind.
TEST_P(ImportLinesCases, AddsWholeOrLeavesTheMapAsItWas) {
    const ImportCase& c = GetParam();
    testing_support::WriteMap("m", testing_support::SiteMap());
    const std::vector<std::vector<uint8_t>> before = PartBytes("m");
    testing_support::WriteFileText("in.txt", c.text);
    testing_support::RecordingSeam seam;
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.OpenMap(0, name), 1);
    ASSERT_EQ(set.SelectMap(0), 1);
    const LineImportResult imported = ImportLines("in.txt", c.latLong, set);
    EXPECT_EQ(imported.count, c.count);
    // A record it could not take has its error: the import is then not whole.
    EXPECT_EQ(imported.complete, c.errors.empty());
    // The map set holds what the files hold: the map put back is the current map again.
    EXPECT_EQ(set.CurrentSlot(), 0);
    EXPECT_EQ(set.Mp1().Count(), 2 + c.count);
    set.Close();
    EXPECT_EQ(seam.TakeBoxTexts(), c.errors);
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
    if (c.errors.empty()) {
        const std::vector<uint8_t> mp1 = testing_support::ReadFileBytes("m.mp1");
        EXPECT_EQ(mp1.size(), 512u + 42u * static_cast<size_t>(2 + c.count));
        return;
    }
    ExpectPartsAsBefore("m", before);
}

INSTANTIATE_TEST_SUITE_P(
    ImportLines, ImportLinesCases,
    testing::Values(
        ImportCase{"TwoWholeRecords",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds),
                   0,
                   2,
                   {}},
        ImportCase{"LineTypeFortyStopsAndPutsTheMapBack",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 40, 0, kOtherEnds) +
                       Record("ASH ST", 3, 0, kOtherEnds),
                   0,
                   0,
                   {"* Line 2 of the import file: line type \"40\" is not 0 to 31. The import "
                    "stops there." +
                    kAsBefore}},
        ImportCase{"NegativeLineTypeStopsAtTheFirstRecord",
                   Record("OAK ROAD", -1, 0, kEnds),
                   0,
                   0,
                   {"* Line 1 of the import file: line type \"-1\" is not 0 to 31. The import "
                    "stops there." +
                    kAsBefore}},
        ImportCase{"HugeLineTypeIsNotTakenModulo",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("OAK ROAD", 3, 0, kOtherEnds) +
                       "\"X\",0,0,\"\",0,-1,4294967299,0,0,0,3,0,0,0,0,,,\"\",\"\"," + kEnds +
                       ",\"\",\"\"\r\n",
                   0,
                   0,
                   {"* Line 3 of the import file: line type \"4294967299\" is not 0 to 31. The "
                    "import stops there." +
                    kAsBefore}},
        ImportCase{"NameKindFourStops",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 4, kOtherEnds),
                   0,
                   0,
                   {"* Line 2 of the import file: name kind \"4\" is not 0 to 3. The import "
                    "stops there." +
                    kAsBefore}},
        ImportCase{"SecondNameKindBelowZeroStops",
                   "\"OAK ROAD\",0,0,\"HWY 7\",-1,0,3,0,0,0,3,0,0,0,0,,,\"\",\"\"," + kEnds +
                       ",\"\",\"\"\r\n",
                   0,
                   0,
                   {"* Line 1 of the import file: name kind \"-1\" is not 0 to 3. The import "
                    "stops there." +
                    kAsBefore}},
        ImportCase{"ZeroLengthAndUnplacedSegmentsAreNotCounted",
                   Record("OAK ROAD", 3, 0, kEnds) +
                       Record("PINE ST", 3, 0, "1000000700,1000000700,1000000700,1000000700") +
                       Record("PINE ST", 3, 0, "0,1000000700,1000000800,1000000700") +
                       Record("ELM ST", 3, 0, kOtherEnds),
                   0,
                   2,
                   {}},
        ImportCase{"CoordinatesBeyondTheMapRangeAreNoPosition",
                   Record("OAK ROAD", 3, 0, "1e300,1000000200,1000000300,1000000400") +
                       Record("ELM ST", 3, 0, kOtherEnds),
                   0,
                   1,
                   {}},
        ImportCase{"CutRecordIsNotAddedAndSaysWhere",
                   Record("OAK ROAD", 3, 0, kEnds) + "\"ELM ST\",0,0,\"\",0,-1,3,0,0,0,3,0,0",
                   0,
                   0,
                   {"* Line 2 of the import file: the record ends after 13 of its 25 fields. "
                    "The import stops there." +
                    kAsBefore}},
        ImportCase{"CutQuotedFieldIsACutRecord",
                   Record("OAK ROAD", 3, 0, kEnds) + "\"ELM",
                   0,
                   0,
                   {"* Line 2 of the import file: the record ends after 0 of its 25 fields. "
                    "The import stops there." +
                    kAsBefore}},
        ImportCase{
            "BlankLinesAfterTheLastRecordEndTheFile",
            Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) + "\r\n\n\r\n",
            0,
            2,
            {}},
        // Blanks, empty lines and one DOS end-of-file mark (Ctrl-Z) after the last record are
        // the end of the file, as an editor of that system leaves it.
        ImportCase{"BlanksAfterTheLastRecordEndTheFile",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) +
                       "   \r\n\t \r\n  ",
                   0,
                   2,
                   {}},
        ImportCase{"ACtrlZAfterTheLastRecordEndsTheFile",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) + "\x1a",
                   0,
                   2,
                   {}},
        ImportCase{"ACtrlZAmongBlankLinesEndsTheFile",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) +
                       " \r\n\r\n\x1a\r\n ",
                   0,
                   2,
                   {}},
        // Anything else after the last record is the start of one that the end cuts short.
        ImportCase{
            "TwoCtrlZAfterTheLastRecordAreACutRecord",
            Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) + "\x1a\r\n\x1a",
            0,
            0,
            {"* Line 3 of the import file: the record ends after 2 of its 25 fields. "
             "The import stops there." +
             kAsBefore}},
        ImportCase{"TextAfterACtrlZIsACutRecord",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) +
                       "\x1a\r\n\"ASH ST\"",
                   0,
                   0,
                   {"* Line 3 of the import file: the record ends after 2 of its 25 fields. "
                    "The import stops there." +
                    kAsBefore}},
        ImportCase{"BlanksBeyondWhatAFieldKeepsAreACutRecord",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) +
                       std::string(100, ' ') + "\"ASH ST\"\r\n",
                   0,
                   0,
                   {"* Line 3 of the import file: the record ends after 1 of its 25 fields. "
                    "The import stops there." +
                    kAsBefore}},
        ImportCase{"BlankFieldsAfterTheLastRecordAreACutRecord",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) + " , \r\n",
                   0,
                   0,
                   {"* Line 3 of the import file: the record ends after 2 of its 25 fields. "
                    "The import stops there." +
                    kAsBefore}},
        ImportCase{"LatLongStopsAtACoordinateThatIsNoDegrees",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39,-95,north,-95") +
                       Record("ASH ST", 3, 0, "39,-95,39.2,-95"),
                   1,
                   0,
                   {"* Line 2 of the import file: field 22 \"north\" is no latitude or "
                    "longitude. The import stops there." +
                    kAsBefore}},
        ImportCase{
            "LatLongStopsAtAPositionOffTheMap",
            Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") + Record("ELM ST", 3, 0, "39,-95,-80,-95"),
            1,
            0,
            {"* Line 2 of the import file: latitude \"-80\", longitude \"-95\" cannot be "
             "converted to the map. The import stops there." +
             kAsBefore}},
        // A range of the converter at the south pole among good streets: the error names it and
        // the streets before it are taken out of the map again.
        ImportCase{"LatLongStopsAtTheSouthPole",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39.1,-95,39.2,-95") +
                       Record("POLE ST", 3, 0, "-90,-95,-90,-95.1") +
                       Record("ASH ST", 3, 0, "39.2,-95,39.3,-95"),
                   1,
                   0,
                   {"* Line 3 of the import file: latitude \"-90\", longitude \"-95\" cannot be "
                    "converted to the map. The import stops there." +
                    kAsBefore}},
        // Longitude and latitude swapped: a point the map's projection does not hold.
        ImportCase{"LatLongStopsAtSwappedLatitudeAndLongitude",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39.1,-95,-86.4,32.5") +
                       Record("ASH ST", 3, 0, "39.2,-95,39.3,-95"),
                   1,
                   0,
                   {"* Line 2 of the import file: latitude \"-86.4\", longitude \"32.5\" cannot "
                    "be converted to the map. The import stops there." +
                    kAsBefore}},
        ImportCase{"LatLongStopsAtALongitudeThatLostItsSign",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39.1,-95,39.2,95") +
                       Record("ASH ST", 3, 0, "39.2,-95,39.3,-95"),
                   1,
                   0,
                   {"* Line 2 of the import file: latitude \"39.2\", longitude \"95\" cannot be "
                    "converted to the map. The import stops there." +
                    kAsBefore}}),
    testing_support::CaseName());

// The map "name" of SiteMap after importing `text` into it whole.
std::vector<std::vector<uint8_t>> ImportedMap(const std::string& base, const std::string& text) {
    testing_support::WriteMap(base, testing_support::SiteMap());
    testing_support::WriteFileText(base + ".txt", text);
    testing_support::RecordingSeam seam;
    MapSet set;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base.c_str());
    EXPECT_EQ(set.OpenMap(0, name), 1);
    EXPECT_EQ(set.SelectMap(0), 1);
    const LineImportResult imported = ImportLines(base + ".txt", 0, set);
    EXPECT_TRUE(imported.complete) << base;
    EXPECT_EQ(imported.count, 2) << base;
    set.Close();
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{}) << base;
    return PartBytes(base);
}

// A Ctrl-Z right after the last field of the last record (a last line without its line end)
// ends the file as well: it is not kept in that field (the ZIP+4 add-on of the right side).
TEST(ImportLinesEnd, ACtrlZRightAfterTheLastFieldIsNotPartOfIt) {
    // ELM ST has house numbers, so its ZIP+4 add-ons are written (.MP6).
    const std::string records = Record("OAK ROAD", 3, 0, kEnds) +
                                "\"ELM ST\",0,0,\"\",0,-1,3,0,0,0,3,101,199,100,198,,,\"12345\","
                                "\"12346\"," +
                                kOtherEnds + ",\"6789\",\"\"\r\n";
    const std::string withoutLineEnd = records.substr(0, records.size() - 2);
    EXPECT_EQ(ImportedMap("marked", withoutLineEnd + "\x1a"), ImportedMap("plain", records));
}

// The empty map "m", opened and current, to import into.
class ImportIntoEmptyMap : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteEmptyMapSet("m");
        char name[256] = "m";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        ASSERT_EQ(set_.SelectMap(0), 1);
    }

    testing_support::RecordingSeam seam_;
    MapSet set_;
};

TEST_F(ImportIntoEmptyMap, AFileThatCannotBeOpenedImportsNothingWithoutAMessage) {
    const LineImportResult imported = ImportLines("missing.txt", 0, set_);
    EXPECT_EQ(imported.count, 0);
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(set_.Mp1().Count(), 0);
    set_.Close();
    EXPECT_TRUE(seam_.TakeBoxTexts().empty());
}

// A device, a pipe, a socket or a folder named as the import file: one box naming it, nothing
// read (the character device would give zeros for ever) and nothing added.
class ImportLinesSpecialTest
    : public ImportIntoEmptyMap,
      public testing::WithParamInterface<testing_support::SpecialKindCase> {};

TEST_P(ImportLinesSpecialTest, IsNotReadAndSaysSo) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "named.txt"));
    const LineImportResult imported = ImportLines("named.txt", 0, set_);
    EXPECT_EQ(imported.count, 0);
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(set_.Mp1().Count(), 0);
    set_.Close();
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("named.txt")});
    EXPECT_EQ(testing_support::ReadFileBytes("m.mp1").size(), 512u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportLinesSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

// The map of SiteMap, opened and current, with its part files' bytes as written.
class ImportIntoAMap : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteMap("m", testing_support::SiteMap());
        before_ = PartBytes("m");
        char name[256] = "m";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        ASSERT_EQ(set_.SelectMap(0), 1);
    }

    std::vector<std::vector<uint8_t>> before_;
    MapSet set_;
};

// "OAK ROAD" records, none with address data: each adds one line of 42 bytes to .MP1 and
// nothing to the other files.
std::string OakRecords(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int32_t x = O + 100 * (i + 1);
        text += Record("OAK ROAD", 3, 0,
                       std::to_string(x) + ",1000000200," + std::to_string(x + 50) + ",1000000300");
    }
    return text;
}

// Copies of an import that did not finish (the .MP1 copy with them) that come after the map was
// opened (opening it puts such a map back): the import puts the map back from them as an opener
// does, says so once, and goes on from the map as it was before that import.
TEST_F(ImportIntoAMap, CopiesOfAnImportThatDidNotFinishPutTheMapBackBeforeIt) {
    testing_support::RecordingSeam seam;
    testing_support::NoticeRecorder notices;
    for (const size_t i : {0, 1, 2, 5}) {
        testing_support::WriteFileBytes(std::string("m") + kMapParts[i] + ".before-import",
                                        before_[i]);
    }
    // What the import that did not finish had written.
    testing_support::AppendFileText("m.mp1", std::string(42 * 3, '\x7f'));
    testing_support::AppendFileText("m.mp3", std::string(64, '\x7f'));
    testing_support::WriteFileText("in.txt", OakRecords(2));
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    EXPECT_EQ(imported.count, 2);
    EXPECT_TRUE(imported.complete);
    set_.Close();
    EXPECT_EQ(notices.Take(),
              std::vector<std::string>{"m: An import into this map did not finish; the map is as "
                                       "it was before that import."});
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
    const std::vector<std::vector<uint8_t>> after = PartBytes("m");
    EXPECT_EQ(after[0].size(), 512u + 42u * 4u) << "the lines before and the two imported";
    EXPECT_EQ(after[2].size(), before_[2].size()) << "the names before, OAK ROAD reused";
}

// Such copies of which one does not go back (a folder stands in its place): the map is half
// imported, so it is not opened and leaves its slot, nothing is imported, and the import says so
// once, naming the copies to rename.
TEST_F(ImportIntoAMap, CopiesOfAnImportThatDidNotFinishThatDoNotGoBackAreSaidOnce) {
    testing_support::RecordingSeam seam;
    testing_support::NoticeRecorder notices;
    for (const size_t i : {0, 1, 5}) {
        testing_support::WriteFileBytes(std::string("m") + kMapParts[i] + ".before-import",
                                        before_[i]);
    }
    std::filesystem::create_directory("m.mp3.before-import");
    testing_support::AppendFileText("m.mp1", std::string(42 * 3, '\x7f'));
    testing_support::WriteFileText("in.txt", OakRecords(2));
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    EXPECT_EQ(imported.count, 0);
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(set_.CurrentSlot(), -1);
    EXPECT_EQ(set_.Names().IsUsed(0), 0);
    EXPECT_EQ(notices.Take(), std::vector<std::string>{testing_support::kMp3CopyNotPutBack});
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(ImportCopiesIn(),
              (std::vector<std::string>{"m.mp1.before-import", "m.mp3.before-import"}));
}

// Copies without the .MP1 one are left by a removal or a copying that a crash cut short: the map
// is whole, they are of no use, and the import removes them and goes on.
TEST_F(ImportIntoAMap, CopiesWithoutTheLinesCopyAreRemovedAndTheImportGoesOn) {
    testing_support::RecordingSeam seam;
    testing_support::WriteFileText("m.mp3.before-import", "stale names");
    testing_support::WriteFileText("m.mp6.before-import", "stale add-ons");
    testing_support::WriteFileText("m.mp2.before-import.new", "VEXMOOR MP2 cut sho");
    testing_support::WriteFileText("in.txt", OakRecords(2));
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    EXPECT_EQ(imported.count, 2);
    EXPECT_TRUE(imported.complete);
    set_.Close();
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
    EXPECT_EQ(testing_support::ReadFileBytes("m.mp1").size(), 512u + 42u * 4u);
}

// A copy that cannot be made (here a folder stands where its file is written; a full disk or a
// folder without room fails the same way): the import does not start and no copy is left.
TEST_F(ImportIntoAMap, ACopyThatCannotBeMadeKeepsTheImportFromStarting) {
    testing_support::RecordingSeam seam;
    ASSERT_TRUE(std::filesystem::create_directory("m.mp3.before-import.new"));
    testing_support::WriteFileText("in.txt", OakRecords(2));
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    EXPECT_EQ(imported.count, 0);
    EXPECT_FALSE(imported.complete);
    set_.Close();
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{
                  "* The copy \"m.mp3.before-import\" of the map's file could not be made (a full "
                  "disk, or a folder that cannot be written): the import does not start." +
                  kAsBefore});
    ExpectPartsAsBefore("m", before_);
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{"m.mp3.before-import.new"});
}

TEST_F(ImportIntoAMap, AStopRequestPutsTheMapBackWithoutABox) {
    testing_support::RecordingSeam seam;
    testing_support::WriteFileText("in.txt", OakRecords(2));
    platform::RequestStop();
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    platform::ClearStopRequest();
    EXPECT_EQ(imported.count, 0);
    EXPECT_FALSE(imported.complete);
    set_.Close();
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    ExpectPartsAsBefore("m", before_);
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
}

// Imports `records` OAK ROAD records into `set` while another thread runs `act` once .MP1 has
// grown by a hundred lines; `acted` tells whether it came before the import ended.
constexpr int kManyRecords = 100000;
LineImportResult ImportActingOnceGrown(MapSet& set, const std::function<void()>& act, bool& acted) {
    testing_support::WriteFileText("in.txt", OakRecords(kManyRecords));
    const uintmax_t start = std::filesystem::file_size("m.mp1");
    std::atomic<bool> done{false};
    std::atomic<bool> ran{false};
    std::thread watcher([&] {
        while (!done) {
            std::error_code ec;
            const uintmax_t size = std::filesystem::file_size("m.mp1", ec);
            if (!ec && size >= start + 42 * 100) {
                act();
                ran = true;
                return;
            }
            std::this_thread::yield();
        }
    });
    const LineImportResult imported = ImportLines("in.txt", 0, set);
    done = true;
    watcher.join();
    acted = ran;
    return imported;
}

// A stop requested from another thread once the import has written (.MP1 has grown by a hundred
// lines): the import ends at the next record and the six part files are byte for byte as before.
TEST_F(ImportIntoAMap, AStopRequestedOnceTheMapHasGrownPutsItBack) {
    testing_support::RecordingSeam seam;
    bool requested = false;
    const LineImportResult imported = ImportActingOnceGrown(set_, platform::RequestStop, requested);
    platform::ClearStopRequest();
    ASSERT_TRUE(requested) << "the import of " << kManyRecords
                           << " records ended before the request";
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(imported.count, 0);
    EXPECT_EQ(set_.Mp1().Count(), 2);
    set_.Close();
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    ExpectPartsAsBefore("m", before_);
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
}

// A whole import whose .MP1 copy cannot be removed (a folder has taken its place) is not on the
// disk for good: it is not complete, and it is put back as one that stopped (here the folder
// does not go back either, and the error names it, with what the import had added).
TEST_F(ImportIntoAMap, AWholeImportWhoseCopyCannotBeRemovedIsNotComplete) {
    testing_support::RecordingSeam seam;
    bool replaced = false;
    const LineImportResult imported = ImportActingOnceGrown(
        set_,
        [] {
            std::filesystem::remove("m.mp1.before-import");
            std::filesystem::create_directories("m.mp1.before-import/held");
        },
        replaced);
    ASSERT_TRUE(replaced) << "the import of " << kManyRecords << " records ended first";
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(imported.count, kManyRecords);
    set_.Close();
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{
                  "* The import's records could not be put on the disk for good (the map's files "
                  "could not be synced, or the copy of its .MP1 file from before the import could "
                  "not be removed).\nThe map could not be put back whole as it was before the "
                  "import, which had added 100000 segments from the lines before line 100001 of "
                  "the import file. To have the map as before the import, rename "
                  "\"m.mp1.before-import\" to \"m.mp1\"."});
    const std::vector<std::vector<uint8_t>> after = PartBytes("m");
    for (const size_t i : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(after[i], before_[i]) << "m" << kMapParts[i] << " is not as before";
    }
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{"m.mp1.before-import"});
}

// The files may grow to this many bytes while it lives (a disk that fills up). Writes past it fail
// with EFBIG instead of ending the process with SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// An import of six OAK ROAD records into the map on a disk that takes three more lines: the
// write of the fourth fails (the disk is full) and stops it there.
class ImportOntoAFullDisk : public ImportIntoAMap {
  protected:
    LineImportResult Import() {
        testing_support::WriteFileText("in.txt", OakRecords(6));
        // .MP1's header, its two lines and three more.
        FileSizeLimit full(512 + 42 * (2 + 3));
        return ImportLines("in.txt", 0, set_);
    }

    // The import added nothing, said why it stopped, and the map is byte for byte as before it,
    // with no copy left.
    void ExpectPutBack(const LineImportResult& imported, testing_support::RecordingSeam& seam) {
        EXPECT_EQ(imported.count, 0);
        EXPECT_FALSE(imported.complete);
        EXPECT_EQ(set_.Mp1().Count(), 2);
        set_.Close();
        EXPECT_EQ(seam.TakeBoxTexts(),
                  (std::vector<std::string>{"* Can't write file: m.mp1",
                                            "* Line 4 of the import file: the map could not be "
                                            "written. The import stops there." +
                                                kAsBefore}));
        ExpectPartsAsBefore("m", before_);
        EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
    }
};

// A write of the import that fails stops it there, and the map is put back.
TEST_F(ImportOntoAFullDisk, AWriteThatFailsStopsTheImportAndPutsTheMapBack) {
    testing_support::RecordingSeam seam;
    ExpectPutBack(Import(), seam);
}

// Takes the boxes as RecordingSeam does, and runs `onBox` on the first one.
class HookedSeam : public testing_support::RecordingSeam {
  public:
    explicit HookedSeam(std::function<void()> onBox) : onBox_(std::move(onBox)) {}
    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override {
        if (onBox_) std::exchange(onBox_, nullptr)();
        return RecordingSeam::MessageBox(text, caption, style);
    }

  private:
    std::function<void()> onBox_;
};

// While an import of this program writes the map, its copies are that import's: a map set of
// the program that opens the map meanwhile (a redraw during the import's box selects the maps
// again) does not put it back under the import, which then puts it back itself when it stops.
TEST_F(ImportOntoAFullDisk, AnOpenerDuringTheImportLeavesItsCopiesAlone) {
    size_t copiesDuring = 0;
    int16_t opened = -1;
    HookedSeam seam([&] {
        // The import's set lets go of the map, as selecting another map does.
        set_.Close();
        MapFile other;
        char name[256] = "m";
        opened = other.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ);
        copiesDuring = ImportCopiesIn().size();
    });
    testing_support::NoticeRecorder notices;
    const LineImportResult imported = Import();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(copiesDuring, 4u) << "the copies were taken from under the import";
    EXPECT_TRUE(notices.Take().empty());
    ExpectPutBack(imported, seam);
}

// When a copy cannot be put back, the error says what the import had added and which copies to
// rename to have the map as before; the copies that went back are back, and the .MP1 copy stays
// with the one left, to say that they are to be renamed back.
TEST_F(ImportOntoAFullDisk, ACopyThatCannotBePutBackIsNamedWithWhatTheImportAdded) {
    // At the failed write, a folder takes the place of the names' copy: a folder is never
    // renamed over a file.
    HookedSeam seam([] {
        std::filesystem::remove("m.mp3.before-import");
        std::filesystem::create_directory("m.mp3.before-import");
    });
    testing_support::NoticeRecorder notices;
    const LineImportResult imported = Import();
    EXPECT_EQ(imported.count, 3);
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(set_.Names().IsUsed(0), 0) << "the half-imported map is not opened again";
    set_.Close();
    EXPECT_TRUE(notices.Take().empty()) << "said once, in the import's own error";
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{
                  "* Can't write file: m.mp1",
                  "* Line 4 of the import file: the map could not be written. The import stops "
                  "there.\nThe map could not be put back whole as it was before the import, "
                  "which had added 3 segments from the lines before line 4 of the import file. "
                  "To have the map as before the import, rename \"m.mp3.before-import\" to "
                  "\"m.mp3\", rename \"m.mp1.before-import\" to \"m.mp1\"."}));
    const std::vector<std::vector<uint8_t>> after = PartBytes("m");
    for (const size_t i : {1, 3, 4, 5}) {
        EXPECT_EQ(after[i], before_[i]) << "m" << kMapParts[i] << " is not as before";
    }
    EXPECT_NE(after[2], before_[2]) << "OAK ROAD's box, widened by the import, stays in m.mp3";
    EXPECT_EQ(after[0].size(), 512u + 42u * 5u) << "the lines stay while a copy is left";
    EXPECT_EQ(testing_support::ReadFileBytes("m.mp1.before-import"), before_[0]);
}

// A part file that has lost its write bit by the time the import stops is not changed, not even
// put back: the error names every copy to rename.
TEST_F(ImportOntoAFullDisk, APartFileMadeReadOnlyIsNotPutBackAndEveryCopyIsNamed) {
    HookedSeam seam([] { ASSERT_EQ(chmod("m.mp3", 0444), 0); });
    const LineImportResult imported = Import();
    EXPECT_EQ(imported.count, 3);
    EXPECT_FALSE(imported.complete);
    EXPECT_EQ(set_.Names().IsUsed(0), 0) << "the half-imported map is not opened again";
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{
                  "* Can't write file: m.mp1",
                  "* Line 4 of the import file: the map could not be written. The import stops "
                  "there.\nThe map could not be put back whole as it was before the import, "
                  "which had added 3 segments from the lines before line 4 of the import file. "
                  "To have the map as before the import, rename \"m.mp2.before-import\" to "
                  "\"m.mp2\", rename \"m.mp6.before-import\" to \"m.mp6\", rename "
                  "\"m.mp3.before-import\" to \"m.mp3\", rename \"m.mp1.before-import\" to "
                  "\"m.mp1\"."}));
    EXPECT_EQ(ImportCopiesIn().size(), 4u);
}

// A map opened without a slot is put back as well, and the set then holds its headers as the
// files hold them.
TEST(ImportIntoAMapWithoutASlot, IsPutBackWithItsHeadersReadAgain) {
    testing_support::WriteMap("m", testing_support::SiteMap());
    const std::vector<std::vector<uint8_t>> before = PartBytes("m");
    testing_support::RecordingSeam seam;
    MapSet set;
    char name[256] = "m";
    ASSERT_EQ(set.Open(name, platform::GENERIC_READ | platform::GENERIC_WRITE, 0, true), 1);
    testing_support::WriteFileText("in.txt", OakRecords(3) + Record("ELM ST", 40, 0, kEnds));
    const LineImportResult imported = ImportLines("in.txt", 0, set);
    EXPECT_EQ(imported.count, 0);
    EXPECT_EQ(set.Mp1().Count(), 2);
    EXPECT_EQ(set.Mp3().Count(), 3);
    set.Close();
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{"* Line 4 of the import file: line type \"40\" is not 0 "
                                       "to 31. The import stops there." +
                                       kAsBefore});
    ExpectPartsAsBefore("m", before);
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
}

// A whole import leaves no copy, and its lines are in the files.
TEST_F(ImportIntoAMap, AWholeImportLeavesNoCopy) {
    testing_support::RecordingSeam seam;
    testing_support::WriteFileText("in.txt", OakRecords(3));
    const LineImportResult imported = ImportLines("in.txt", 0, set_);
    EXPECT_EQ(imported.count, 3);
    EXPECT_TRUE(imported.complete);
    set_.Close();
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
    EXPECT_EQ(ImportCopiesIn(), std::vector<std::string>{});
    EXPECT_EQ(testing_support::ReadFileBytes("m.mp1").size(), 512u + 42u * 5u);
}

}  // namespace
