// The street and line import on maps written by the fixture writer: where it stops, what it
// counts and the errors it gives for a record it refuses.
#include "mapdata/line_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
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

struct ImportCase {
    const char* name;
    std::string text;
    int16_t latLong;
    int32_t count;  // the result, and the lines the map holds afterwards
    std::vector<std::string> errors;
};

class ImportLinesCases : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportLinesCases, AddsCountsAndStopsAsExpected) {
    const ImportCase& c = GetParam();
    testing_support::WriteEmptyMapSet("m");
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
    EXPECT_EQ(set.Mp1().Count(), c.count);
    set.Close();
    EXPECT_EQ(seam.TakeBoxTexts(), c.errors);
    const std::vector<uint8_t> mp1 = testing_support::ReadFileBytes("m.mp1");
    EXPECT_EQ(mp1.size(), 512u + 42u * static_cast<size_t>(c.count));
}

INSTANTIATE_TEST_SUITE_P(
    ImportLines, ImportLinesCases,
    testing::Values(
        ImportCase{"TwoWholeRecords",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds),
                   0,
                   2,
                   {}},
        ImportCase{"LineTypeFortyStopsKeepingTheRecordsBefore",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 40, 0, kOtherEnds) +
                       Record("ASH ST", 3, 0, kOtherEnds),
                   0,
                   1,
                   {"* Line 2 of the import file: line type \"40\" is not 0 to 31. The import "
                    "stops there."}},
        ImportCase{"NegativeLineTypeStopsAtTheFirstRecord",
                   Record("OAK ROAD", -1, 0, kEnds),
                   0,
                   0,
                   {"* Line 1 of the import file: line type \"-1\" is not 0 to 31. The import "
                    "stops there."}},
        ImportCase{"HugeLineTypeIsNotTakenModulo",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("OAK ROAD", 3, 0, kOtherEnds) +
                       "\"X\",0,0,\"\",0,-1,4294967299,0,0,0,3,0,0,0,0,,,\"\",\"\"," + kEnds +
                       ",\"\",\"\"\r\n",
                   0,
                   2,
                   {"* Line 3 of the import file: line type \"4294967299\" is not 0 to 31. The "
                    "import stops there."}},
        ImportCase{"NameKindFourStops",
                   Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 4, kOtherEnds),
                   0,
                   1,
                   {"* Line 2 of the import file: name kind \"4\" is not 0 to 3. The import "
                    "stops there."}},
        ImportCase{"SecondNameKindBelowZeroStops",
                   "\"OAK ROAD\",0,0,\"HWY 7\",-1,0,3,0,0,0,3,0,0,0,0,,,\"\",\"\"," + kEnds +
                       ",\"\",\"\"\r\n",
                   0,
                   0,
                   {"* Line 1 of the import file: name kind \"-1\" is not 0 to 3. The import "
                    "stops there."}},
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
                   1,
                   {"* Line 2 of the import file: the record ends after 13 of its 25 fields. "
                    "The import stops there."}},
        ImportCase{"CutQuotedFieldIsACutRecord",
                   Record("OAK ROAD", 3, 0, kEnds) + "\"ELM",
                   0,
                   1,
                   {"* Line 2 of the import file: the record ends after 0 of its 25 fields. "
                    "The import stops there."}},
        ImportCase{
            "BlankLinesAfterTheLastRecordEndTheFile",
            Record("OAK ROAD", 3, 0, kEnds) + Record("ELM ST", 3, 0, kOtherEnds) + "\r\n\n\r\n",
            0,
            2,
            {}},
        ImportCase{"LatLongStopsAtACoordinateThatIsNoDegrees",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39,-95,north,-95") +
                       Record("ASH ST", 3, 0, "39,-95,39.2,-95"),
                   1,
                   1,
                   {"* Line 2 of the import file: field 22 \"north\" is no latitude or "
                    "longitude. The import stops there."}},
        ImportCase{
            "LatLongStopsAtAPositionOffTheMap",
            Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") + Record("ELM ST", 3, 0, "39,-95,-80,-95"),
            1,
            1,
            {"* Line 2 of the import file: latitude \"-80\", longitude \"-95\" cannot be "
             "converted to the map. The import stops there."}},
        // A range of the converter at the south pole among good streets: the streets before it
        // stay, it and the rest are not taken, and the error names it.
        ImportCase{"LatLongStopsAtTheSouthPole",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39.1,-95,39.2,-95") +
                       Record("POLE ST", 3, 0, "-90,-95,-90,-95.1") +
                       Record("ASH ST", 3, 0, "39.2,-95,39.3,-95"),
                   1,
                   2,
                   {"* Line 3 of the import file: latitude \"-90\", longitude \"-95\" cannot be "
                    "converted to the map. The import stops there."}},
        ImportCase{"LatLongStopsAtALongitudeThatLostItsSign",
                   Record("OAK ROAD", 3, 0, "39,-95,39.1,-95") +
                       Record("ELM ST", 3, 0, "39.1,-95,39.2,95") +
                       Record("ASH ST", 3, 0, "39.2,-95,39.3,-95"),
                   1,
                   1,
                   {"* Line 2 of the import file: latitude \"39.2\", longitude \"95\" cannot be "
                    "converted to the map. The import stops there."}}),
    testing_support::CaseName());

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

}  // namespace
