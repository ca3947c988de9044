// The name fields of a TIGER street text in the map's forms (tiger/convert.h): highways in the
// one form that the default highway signs look for, every other name as the address parser
// gives it.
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
};
StreetName NameOf(std::string_view street);

// Without control characters (NUL included) and double quotes, which the import text cannot
// hold inside a quoted field, and without blanks around it.
std::string CleanText(std::string_view text);

// Interstates are built without crossings at grade: a crossing with one is an overpass.
bool IsLimitedAccess(std::string_view street);

}  // namespace tiger
