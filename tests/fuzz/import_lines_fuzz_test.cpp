// The fuzz entry of the street and line import run over a corpus of hostile inputs, so that
// the compilers without libFuzzer run it too: every input must leave a consistent map (the
// entry aborts otherwise) with the count and the errors given here.
#include "tests/fuzz/import_lines_fuzz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace std::string_literals;

// A whole record of 25 fields in the X,Y form.
const std::string kRecord =
    "\"OAK ROAD\",0,0,\"\",0,-1,3,0,0,0,3,101,199,100,198,N,,\"12345\",\"12346\","
    "1000000100,1000000200,1000000300,1000000400,\"6789\",\"1111\"\r\n";
const std::string kHuge = "99999999999999999999999";

using testing_support::Repeat;

// The errors that stop an import at a record, as the boxes give them: the map is then put back.
const std::string kAsBefore = "\nThe map is as it was before the import.";
std::string Cut(int line, int fields) {
    return "* Line " + std::to_string(line) + " of the import file: the record ends after " +
           std::to_string(fields) + " of its 25 fields. The import stops there." + kAsBefore;
}
std::string NoDegrees(int line, const std::string& text) {
    return "* Line " + std::to_string(line) + " of the import file: field 20 \"" + text +
           "\" is no latitude or longitude. The import stops there." + kAsBefore;
}
std::string OffTheMap(int line, const std::string& latitude, const std::string& longitude) {
    return "* Line " + std::to_string(line) + " of the import file: latitude \"" + latitude +
           "\", longitude \"" + longitude +
           "\" cannot be converted to the map. The import stops there." + kAsBefore;
}
// The map units of kRecord's end 1 read as degrees: no position of the map.
const std::string kRecordOffTheMap = OffTheMap(1, "1000000100", "1000000200");

struct HostileCase {
    const char* name;
    std::string input;
    int32_t xyCount;                         // segments the X,Y form leaves in the map
    int32_t latLongCount;                    // and in the latitude/longitude form
    std::vector<std::string> errors;         // of each run in the X,Y form
    std::vector<std::string> latLongErrors;  // of each run in the latitude/longitude form
};

class ImportLinesFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(ImportLinesFuzzCorpus, LeavesAConsistentMap) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    EXPECT_EQ(testing_support::ImportLinesOnce(data, c.input.size(), 0), c.xyCount);
    EXPECT_EQ(testing_support::ImportLinesOnce(data, c.input.size(), 1), c.latLongCount);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
    // Each form twice: on its own, then through the fuzz entry.
    std::vector<std::string> errors;
    for (int run = 0; run < 2; ++run) {
        errors.insert(errors.end(), c.errors.begin(), c.errors.end());
        errors.insert(errors.end(), c.latLongErrors.begin(), c.latLongErrors.end());
    }
    EXPECT_EQ(seam.TakeBoxTexts(), errors);
}

INSTANTIATE_TEST_SUITE_P(
    ImportLines, ImportLinesFuzzCorpus,
    testing::Values(
        HostileCase{"Empty", "", 0, 0, {}, {}},
        HostileCase{"WholeRecord", kRecord, 1, 0, {}, {kRecordOffTheMap}},
        HostileCase{"TruncatedInsideAQuote", "\"OAK RO", 0, 0, {Cut(1, 0)}, {Cut(1, 0)}},
        HostileCase{"TruncatedRecord", kRecord.substr(0, 120), 0, 0, {Cut(1, 24)}, {Cut(1, 24)}},
        HostileCase{"WholeRecordThenTruncated",
                    kRecord + kRecord.substr(0, 60),
                    0,
                    0,
                    {Cut(2, 18)},
                    {kRecordOffTheMap}},
        HostileCase{"HugeNumbersInEveryField",
                    "\"A\"," + Repeat(kHuge + ",", 5) + Repeat(kHuge + ",", 19) + kHuge + "\r\n",
                    0,
                    0,
                    {"* Line 1 of the import file: name kind \"" + kHuge +
                     "\" is not 0 to 3. The import stops there." + kAsBefore},
                    {"* Line 1 of the import file: name kind \"" + kHuge +
                     "\" is not 0 to 3. The import stops there." + kAsBefore}},
        HostileCase{"HugeHouseNumbersAndCoordinates",
                    "\"A\",0,0,\"\",0,0,3," + Repeat(kHuge + ",", 8) + ",,\"\",\"\"," +
                        Repeat(kHuge + ",", 4) + "\"\",\"\"\r\n" + "\"B\",0,0,\"\",0,0,3," +
                        Repeat(kHuge + ",", 8) +
                        ",,\"\",\"\",1000000100,1000000200,1000000300,1000000400,\"\",\"\"\r\n",
                    1,
                    0,
                    {},
                    {OffTheMap(1, kHuge, kHuge)}},
        HostileCase{"NulBytes",
                    "\"OAK\0ROAD\",0\0,0,\"\0\",0,-1,3\0009,0,0,0,3,101,199,100,198,N\0,,"
                    "\"123\0\",\"\","
                    "1000000100,1000000200\0,1000000300,1000000400,\"\0\",\"\"\r\n"s,
                    1,
                    0,
                    {},
                    {kRecordOffTheMap}},
        // 400 records of empty fields and one empty field at the end, which is no record.
        HostileCase{"TenThousandCommas", std::string(10000, ','), 0, 0, {}, {NoDegrees(1, "")}},
        HostileCase{"OneUnclosedQuoteBeforeTenThousandCommas",
                    "\"" + std::string(10000, ','),
                    0,
                    0,
                    {Cut(1, 0)},
                    {Cut(1, 0)}},
        HostileCase{"LongFieldWithoutEnd", std::string(5000, 'A'), 0, 0, {Cut(1, 1)}, {Cut(1, 1)}},
        HostileCase{"LongFields",
                    Repeat("\"" + std::string(300, 'Z') + "\",", 24) + "\"x\"\r\n",
                    0,
                    0,
                    {},
                    {NoDegrees(1, std::string(100, 'Z'))}},
        HostileCase{"CarriageReturnsOnly", std::string(1000, '\r'), 0, 0, {}, {NoDegrees(1, "")}},
        HostileCase{"NotANumber",
                    "\"A\",0,0,\"\",0,0,3,0,0,0,3,0,0,0,0,,,\"\",\"\",nan,inf,-inf,nan,\"\","
                    "\"\"\r\n",
                    0,
                    0,
                    {},
                    {OffTheMap(1, "nan", "inf")}},
        HostileCase{"HighBytesInNames",
                    "\"\xC4\xD6\xDC\xFF\x80\",0,0,\"\xE9t\xE9\",0,0,3,0,0,0,3,0,0,0,0,,,\"\xA0\","
                    "\"\",1000000100,1000000200,1000000300,1000000400,\"\xFF\xFF\",\"\"\r\n",
                    1,
                    0,
                    {},
                    {kRecordOffTheMap}},
        // The DOS end-of-file mark: one after the last record ends the file, any other is text.
        HostileCase{"EndOfFileMarkOnly", "\x1a", 0, 0, {}, {}},
        HostileCase{"EndOfFileMarkAfterTheLastRecord",
                    kRecord + " \r\n\x1a\r\n",
                    1,
                    0,
                    {},
                    {kRecordOffTheMap}},
        // The last mark ends the file, the one before it is a character of the last field.
        HostileCase{"TwoEndOfFileMarksAfterTheLastField",
                    kRecord.substr(0, kRecord.size() - 2) + "\x1a\x1a",
                    1,
                    0,
                    {},
                    {kRecordOffTheMap}},
        HostileCase{
            "EndOfFileMarksOnly", std::string(1000, '\x1a'), 0, 0, {Cut(1, 1)}, {Cut(1, 1)}},
        HostileCase{"EndOfFileMarkInEveryField",
                    Repeat("\x1a,", 24) + "\x1a\r\n",
                    0,
                    0,
                    {},
                    {NoDegrees(1, "\x1a")}},
        HostileCase{"DegreesOutOfEveryRange",
                    "\"A\",0,0,\"\",0,0,3,0,0,0,3,0,0,0,0,,,\"\",\"\",1e308:1e308:1e308,-1e308,"
                    "90,360,\"\",\"\"\r\n",
                    0,
                    0,
                    {},
                    {OffTheMap(1, "1e308:1e308:1e308", "-1e308")}}),
    testing_support::CaseName());

}  // namespace
