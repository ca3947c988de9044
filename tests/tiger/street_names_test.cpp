// Highway names by their whole form: a route spelling and its number is a highway in the one
// form the map's signs look for, whatever words it begins with; a local street whose name only
// begins like a route ("Interstate Dr") is a local street, crossed at grade.
#include <gtest/gtest.h>

#include <string>

#include "tests/mapdata/import_text_records.h"
#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

struct HighwayNameCase {
    const char* name;
    const char* street;
    const char* text;
    const char* prefix;
    const char* suffix;
    int lineType;
};

class TigerHighwayNameTest : public testing::TestWithParam<HighwayNameCase> {};

TEST_P(TigerHighwayNameTest, IsAHighwayByItsWholeForm) {
    const HighwayNameCase& c = GetParam();
    const tiger::StreetName n = tiger::NameOf(c.street);
    EXPECT_EQ(n.name, c.text);
    EXPECT_EQ(n.prefix, c.prefix);
    EXPECT_EQ(n.suffix, c.suffix);
    EXPECT_EQ(n.lineType, c.lineType);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TigerHighwayNameTest,
    testing::Values(
        // Local streets named after the highway they lead to.
        HighwayNameCase{"interstate_drive", "Interstate Dr", "INTERSTATE DR", "", "", 3},
        HighwayNameCase{"interstate_boulevard", "Interstate Blvd", "INTERSTATE BLVD", "", "", 3},
        HighwayNameCase{"interstate_commerce_drive", "Interstate Commerce Dr",
                        "INTERSTATE COMMERCE DR", "", "", 3},
        HighwayNameCase{"us_highway_street", "US Highway St", "US HIGHWAY ST", "", "", 3},
        // Every spelling of an interstate or US highway in the one form.
        HighwayNameCase{"interstate_tiger", "I- 65", "I- 65", "", "", 0},
        HighwayNameCase{"interstate_run_together", "I-65", "I- 65", "", "", 0},
        HighwayNameCase{"interstate_spelled_out", "Interstate 65", "I- 65", "", "", 0},
        HighwayNameCase{"interstate_highway", "Interstate Highway 65 N", "I- 65 N", "", "N", 0},
        HighwayNameCase{"us_highway_tiger", "US Hwy 82", "US HWY 82", "", "", 0},
        HighwayNameCase{"us_highway_spelled_out", "US Highway 82", "US HWY 82", "", "", 0},
        HighwayNameCase{"us_highway_dotted", "U.S. Highway 31", "US HWY 31", "", "", 0},
        HighwayNameCase{"us_route", "US Route 82 West", "US HWY 82 W", "", "W", 0},
        // A direction before the route is its prefix, as "E Main St" keeps its E.
        HighwayNameCase{"north_county_road", "N Co Rd 12", "CO-12", "N", "", 1},
        HighwayNameCase{"south_county_road", "S County Road 12", "CO-12", "S", "", 1},
        HighwayNameCase{"east_state_route", "East State Rte 14", "STATE HWY 14", "E", "", 1},
        // Other words before the route name a road of its own.
        HighwayNameCase{"private_county_road", "Private Co Rd 12", "PRIVATE CO RD 12", "", "", 3},
        HighwayNameCase{"business_state_route", "Business State Hwy 14", "BUSINESS STATE HWY 14",
                        "", "", 3},
        HighwayNameCase{"old_county_road", "Old County Rd 5", "OLD COUNTY RD 5", "", "", 3},
        HighwayNameCase{"county_road_extension", "Co Rd 12 Ext", "CO RD 12 EXT", "", "", 3},
        // TIGER's own spellings of the county's roads stay the county roads.
        HighwayNameCase{"county_name_then_county", "Autauga County 7", "CO-7", "", "", 1},
        HighwayNameCase{"county_name_run_together", "Autauga County125", "CO-125", "", "", 1},
        HighwayNameCase{"alternate_route_county_road", "Alt Rte Route County Road 59", "CO-59", "",
                        "", 1},
        HighwayNameCase{"alternate_route_cord", "Alt Rte Route Cord 39", "CO-39", "", "", 1},
        HighwayNameCase{"old_county_then_number", "Old County 5", "OLD COUNTY 5", "", "", 3}),
    testing_support::CaseName());

struct CrossingNameCase {
    const char* name;
    const char* street;  // the street running west to east, crossed by Oak St
    int crossings;       // crossings split
    int overpasses;      // crossings left alone
};

class TigerCrossingNameTest : public testing::TestWithParam<CrossingNameCase> {};

// Only an interstate passes over the streets it crosses; a local street of a highway-like name
// meets them at grade.
TEST_P(TigerCrossingNameTest, OnlyAnInterstatePassesOver) {
    const CrossingNameCase& c = GetParam();
    const std::string csv = std::string("101;199;all;") + c.street +
                            ";X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n"
                            "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.41 32.49,-86.41 32.51)\n";
    std::string out;
    const tiger::ConvertCounts counts = tiger::Convert(csv, out);
    EXPECT_EQ(counts.network.crossings, c.crossings);
    EXPECT_EQ(counts.network.overpasses, c.overpasses);
    EXPECT_EQ(testing_support::ImportRecords(out).size(), c.crossings ? 4u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Network, TigerCrossingNameTest,
    testing::Values(CrossingNameCase{"interstate_drive", "Interstate Dr", 1, 0},
                    CrossingNameCase{"interstate_boulevard", "Interstate Blvd", 1, 0},
                    CrossingNameCase{"interstate_commerce_drive", "Interstate Commerce Dr", 1, 0},
                    CrossingNameCase{"interstate_spelled_out", "Interstate 65", 0, 1},
                    CrossingNameCase{"interstate_run_together", "I-65", 0, 1}),
    testing_support::CaseName());

}  // namespace
