// Street names in the map's forms: a name as the address parser gives it, a highway by its whole
// form (a route spelling and its number, a direction before it kept) in the one form the map's
// signs look for; a local street whose name only begins like a route ("Interstate Dr") is a
// local street (its crossings: convert_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tiger/convert.h"

namespace {

struct NameCase {
    const char* name;
    const char* street;
    const char* text;
    const char* prefix;
    const char* suffix;
    int lineType;
};

class TigerNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(TigerNameTest, GivesTheParsedNameAndLineType) {
    const NameCase& c = GetParam();
    const tiger::StreetName n = tiger::NameOf(c.street);
    EXPECT_EQ(n.name, c.text);
    EXPECT_EQ(n.prefix, c.prefix);
    EXPECT_EQ(n.suffix, c.suffix);
    EXPECT_EQ(n.lineType, c.lineType);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TigerNameTest,
    testing::Values(
        NameCase{"street_and_type", "Spring St", "SPRING ST", "", "", 3},
        NameCase{"direction_prefix", "E Main St", "MAIN ST", "E", "", 3},
        NameCase{"direction_suffix", "Court St N", "COURT ST", "", "N", 3},
        NameCase{"us_highway_whole", "US Hwy 82", "US HWY 82", "", "", 0},
        NameCase{"interstate", "I-65", "I- 65", "", "", 0},
        // State and county routes in the forms that the default signs look for.
        // A direction after the number stays in the name and is the suffix too,
        // so that "CO-68 W" is found apart from "CO-68".
        NameCase{"state_route", "State Rte 14 E", "STATE HWY 14 E", "", "E", 1},
        NameCase{"state_highway", "State Hwy 14", "STATE HWY 14", "", "", 1},
        NameCase{"state_route_spelled_out", "State Route 14", "STATE HWY 14", "", "", 1},
        NameCase{"state_highway_spelled_out", "State Highway 14 West", "STATE HWY 14 W", "", "W",
                 1},
        NameCase{"county_road", "Autauga County 40", "CO-40", "", "", 1},
        NameCase{"county_road_with_direction", "Autauga County 68 W", "CO-68 W", "", "W", 1},
        // Every spelling of a county road that TIGER uses is the one form.
        NameCase{"co_rd", "Co Rd 7", "CO-7", "", "", 1},
        NameCase{"co_rd_with_direction", "Co Rd 40 W", "CO-40 W", "", "W", 1},
        NameCase{"county_rd", "County Rd 7", "CO-7", "", "", 1},
        NameCase{"county_road_spelled_out", "County Road 7", "CO-7", "", "", 1},
        NameCase{"county_run_together", "Autauga County125", "CO-125", "", "", 1},
        NameCase{"another_county", "Chilton County 446", "CO-446", "", "", 1},
        NameCase{"alternate_route_of_a_county_road", "Alt Rte Route County Road 59", "CO-59", "",
                 "", 1},
        NameCase{"cord", "Alt Rte Route Cord 39", "CO-39", "", "", 1},
        NameCase{"county_as_a_name", "Old County Rd", "OLD COUNTY RD", "", "", 3},
        NameCase{"old_county_road", "Old County Rd 5", "OLD COUNTY RD 5", "", "", 3},
        NameCase{"county_line", "County Line Rd", "COUNTY LINE RD", "", "", 3},
        NameCase{"county_alone", "County 5", "COUNTY 5", "", "", 3},
        NameCase{"name_starting_with_a_number", "1st Ave", "1ST AV", "", "", 3},
        NameCase{"long_name_cut_to_29", "Abcdefghij Klmnopqrst Uvwxyzabcd Efghij Rd",
                 "ABCDEFGHIJ KLMNOPQRST UVWXYZA", "", "", 3},
        // Highways by their whole form: a route spelling and its number, a direction before it
        // kept; a street whose name only begins like a route is a local street.
        // Local streets named after the highway they lead to.
        NameCase{"interstate_drive", "Interstate Dr", "INTERSTATE DR", "", "", 3},
        NameCase{"interstate_boulevard", "Interstate Blvd", "INTERSTATE BLVD", "", "", 3},
        NameCase{"interstate_commerce_drive", "Interstate Commerce Dr", "INTERSTATE COMMERCE DR",
                 "", "", 3},
        NameCase{"us_highway_street", "US Highway St", "US HIGHWAY ST", "", "", 3},
        // Every spelling of an interstate or US highway in the one form.
        NameCase{"interstate_tiger", "I- 65", "I- 65", "", "", 0},
        NameCase{"interstate_spelled_out", "Interstate 65", "I- 65", "", "", 0},
        NameCase{"interstate_highway", "Interstate Highway 65 N", "I- 65 N", "", "N", 0},
        NameCase{"us_highway_spelled_out", "US Highway 82", "US HWY 82", "", "", 0},
        NameCase{"us_highway_dotted", "U.S. Highway 31", "US HWY 31", "", "", 0},
        NameCase{"us_route", "US Route 82 West", "US HWY 82 W", "", "W", 0},
        // A direction before the route is its prefix, as "E Main St" keeps its E.
        NameCase{"north_county_road", "N Co Rd 12", "CO-12", "N", "", 1},
        NameCase{"south_county_road", "S County Road 12", "CO-12", "S", "", 1},
        NameCase{"east_state_route", "East State Rte 14", "STATE HWY 14", "E", "", 1},
        // Other words before the route name a road of its own.
        NameCase{"private_county_road", "Private Co Rd 12", "PRIVATE CO RD 12", "", "", 3},
        NameCase{"business_state_route", "Business State Hwy 14", "BUSINESS STATE HWY 14", "", "",
                 3},
        NameCase{"county_road_extension", "Co Rd 12 Ext", "CO RD 12 EXT", "", "", 3},
        // TIGER's own spellings of the county's roads stay the county roads.
        NameCase{"county_name_then_county", "Autauga County 7", "CO-7", "", "", 1},
        NameCase{"old_county_then_number", "Old County 5", "OLD COUNTY 5", "", "", 3}),
    testing_support::CaseName());

}  // namespace
