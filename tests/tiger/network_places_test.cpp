// The converter on the ranges of three places of the demo county where streets meet
// (tests/tiger/places/): the streets meet at one point, and no line shorter than a few metres
// joins two others.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

using testing_support::End1;
using testing_support::End2;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VX_TIGER_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PlaceCase {
    const char* name;
    const char* file;
    const char* point;  // where the streets meet, "lat,lon"
    std::set<std::string> streets;
};

class TigerPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(TigerPlaceTest, StreetsMeetAtOnePointWithoutShortLinks) {
    const PlaceCase& c = GetParam();
    const std::string csv = ReadFixture(c.file);
    ASSERT_FALSE(csv.empty()) << c.file;
    std::string out;
    tiger::Convert(csv, out);
    const auto records = testing_support::ImportRecords(out);
    const auto uses = testing_support::EndUses(records);
    std::set<std::string> meeting;
    for (const auto& r : records) {
        SCOPED_TRACE(r[0] + " " + End1(r) + " " + End2(r));
        const double metres = testing_support::RecordMetres(r);
        EXPECT_GT(metres, 0.0);
        // A line between two points that other lines use is no shorter than the tolerance.
        if (uses.at(End1(r)) > 1 && uses.at(End2(r)) > 1) {
            EXPECT_GE(metres, tiger::kShortLinkMetres);
        }
        if (End1(r) == c.point || End2(r) == c.point) meeting.insert(r[0]);
    }
    EXPECT_EQ(meeting, c.streets);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TigerPlaceTest,
    testing::Values(
        // Wilberforce Ave ends at Martin Luther King Dr, which has a range 1.8 m long there.
        PlaceCase{"t_at_a_short_range",
                  "wilberforce_at_martin_luther_king.csv",
                  "32.481956,-86.469513",
                  {"MARTIN LUTHER KING DR", "WILBERFORCE AV"}},
        // County roads 19 and 38 end at road 40, whose two halves meet there.
        PlaceCase{"t_of_three_roads",
                  "county_roads_19_38_at_40.csv",
                  "32.524429,-86.702677",
                  {"CO-19", "CO-38", "CO-40"}},
        // Glen Meadow Ct and Wynford St end at Little Farm Rd from either side.
        PlaceCase{"crossing",
                  "little_farm_crossing.csv",
                  "32.467199,-86.417504",
                  {"GLEN MEADOW CT", "LITTLE FARM RD", "WYNFORD ST"}}),
    testing_support::CaseName());

}  // namespace
