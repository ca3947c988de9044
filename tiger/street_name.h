// The name fields of a TIGER street text in the map's forms (tiger/convert.h): highways in the
// one form that the default highway signs look for, every other name as the address parser
// gives it. A highway is known by its whole form, a route spelling and its number with a
// direction before and after ("N Co Rd 12", "Interstate 65", "State Rte 14 E"), not by its
// first word ("Interstate Dr" is a local street); other words before the route make a road of
// its own ("Private Co Rd 12", "Business State Hwy 14"), but for TIGER's own spellings of a
// county's roads ("Autauga County 7", "Alt Rte Route Cord 39").
#pragma once

#include <string>
#include <string_view>

namespace tiger {

// The name fields of a street text: `name` upper case (at most 29 characters), `prefix` and
// `suffix` (at most 2 characters), and the line type.
struct StreetName {
    std::string name;
    std::string prefix;
    std::string suffix;
    int lineType = 3;
    // An interstate (by its whole form), built without crossings at grade: a crossing with one
    // is an overpass.
    bool interstate = false;
};
StreetName NameOf(std::string_view street);

// Without control characters (NUL included) and double quotes, which the import text cannot
// hold inside a quoted field, and without blanks around it.
std::string CleanText(std::string_view text);

}  // namespace tiger
