// The demo map's build, as scripts/run.sh makes it, on an excerpt of the TIGER file: vxmap
// tiger, create, import --latlong, sort and index, run as programs; then the map they leave.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mapdata/line_record.h"
#include "mapdata/map_file.h"
#include "mapdata/name_record.h"
#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/tool_run.h"

namespace {

using testing_support::ReadFileText;
using testing_support::RunTool;
using testing_support::ToolRun;
using testing_support::WriteFileText;

// Lines 1-4, 100-101, 1440-1441 and 1680 of resources/demo/autauga-01001.csv: a street of one
// range along nine vertices, of which six lie within 8 m of the straight line between the ones
// kept (2 segments), three odd and even pairs (one segment each) and a highway range of one
// side (1 segment). The streets lie apart: no end meets another.
const char kExcerpt[] =
    "from;to;interpolation;street;city;state;postcode;geometry\n"
    "1047;1075;all;Spring St;Autauga;AL;36067;LINESTRING(-86.466995 32.428956,-86.466923 "
    "32.428933,-86.466861 32.428877,-86.46681 32.428853,-86.466763 32.428832,-86.466712 "
    "32.428847,-86.466651 32.428865,-86.466432 32.428973,-86.466404 32.428984)\n"
    "199;101;odd;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418881 32.490945,-86.420629 "
    "32.490954)\n"
    "198;100;even;Glenbrooke Ln;Autauga;AL;36066;LINESTRING(-86.418882 32.49078,-86.42063 "
    "32.490789)\n"
    "1900;2298;even;E Main St;Autauga;AL;36066;LINESTRING(-86.417989 32.460398,-86.417879 "
    "32.460388)\n"
    "2301;2599;odd;E Main St;Autauga;AL;36066;LINESTRING(-86.417967 32.460561,-86.417857 "
    "32.460551)\n"
    "433;403;odd;US Hwy 82;Autauga;AL;36067;LINESTRING(-86.484579 32.444946,-86.484286 "
    "32.444686)\n"
    "432;402;even;US Hwy 82;Autauga;AL;36067;LINESTRING(-86.484439 32.44506,-86.484146 "
    "32.4448)\n"
    "3359;3399;all;US Hwy 82;Autauga;AL;36006;LINESTRING(-86.739043 32.628394,-86.73911 "
    "32.628454)\n";

class DemoMapBuild : public testing::Test {
  protected:
    void SetUp() override {
        WriteFileText("excerpt.csv", kExcerpt);
        const std::vector<std::vector<std::string>> steps = {
            {"tiger", "excerpt.csv", "demo.txt"},
            {"create", "Demo"},
            {"import", "--latlong", "Demo", "demo.txt"},
            {"sort", "Demo"},
            {"index", "Demo"},
        };
        for (const auto& step : steps) {
            const ToolRun run = RunTool(VXMAP_PATH, step);
            ASSERT_EQ(run.status, 0) << step[0] << ": " << run.err;
            ASSERT_EQ(run.err, "") << step[0];
            if (step[0] == "tiger") {
                EXPECT_EQ(run.out,
                          "converted 8 ranges (0 lines passed over, 0 given twice, 3 odd/even "
                          "pairs) into 6 segments\n"
                          "network: 0 ends joined at 0 shared end points, 0 T junctions, 0 "
                          "crossings split, 0 overpasses, 0 gap lines between parts (0 m), 0 gap "
                          "lines in place of detours (0 m), 0 short links joined (0 numbered "
                          "lines kept apart), 6 vertices left out\n");
            }
        }
        char name[256] = "Demo";
        ASSERT_EQ(map_.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ), 1);
        NameRecord n;
        for (int32_t i = 0; i < map_.Mp3().Count(); ++i) {
            ASSERT_EQ(map_.Mp3().Read(i, n), 1);
            names_[i] = {std::string(n.text, strnlen(n.text, sizeof n.text)), n.kind};
        }
    }

    MapFile map_;
    std::map<int32_t, std::pair<std::string, int>> names_;  // record -> text and kind
};

TEST_F(DemoMapBuild, HoldsOneSegmentPerVertexPairAndIsIndexed) {
    EXPECT_EQ(map_.Mp1().Count(), 6);
    EXPECT_EQ(map_.Mp1().Header().sortedCount, 6);
    EXPECT_EQ(map_.Mp1().Header().indexed, 1);
}

TEST_F(DemoMapBuild, HasTheStreetNamesAsTheParserGivesThemAndTheZips) {
    std::set<std::string> streets, zips;
    for (const auto& [record, name] : names_) {
        if (name.second == NameRecord::KIND_STREET) streets.insert(name.first);
        if (name.second == NameRecord::KIND_ZIP) zips.insert(name.first);
    }
    EXPECT_EQ(streets,
              (std::set<std::string>{"SPRING ST", "GLENBROOKE LANE", "MAIN ST", "US HWY 82"}));
    EXPECT_EQ(zips, (std::set<std::string>{"36006", "36066", "36067"}));
}

TEST_F(DemoMapBuild, PutsTheHighwayOnTheLineTypeWithSigns) {
    std::map<std::string, std::set<int>> typesByName;
    LineRecord line;
    for (int32_t i = 0; i < map_.Mp1().Count(); ++i) {
        ASSERT_EQ(map_.Mp1().Read(i, line), 1);
        const int32_t name1 = line.name1;  // a copy: the record is packed
        ASSERT_TRUE(names_.count(name1)) << "line " << i;
        typesByName[names_[name1].first].insert(line.type);
    }
    // Line type 0 ("highway1") has the highway-sign switch set in the default styles.
    EXPECT_EQ(typesByName["US HWY 82"], std::set<int>{0});
    EXPECT_EQ(typesByName["SPRING ST"], std::set<int>{3});
    EXPECT_EQ(typesByName["MAIN ST"], std::set<int>{3});
}

}  // namespace
