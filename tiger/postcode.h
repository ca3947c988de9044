// The postcode field of a TIGER range (tiger/convert.h): a ZIP of five digits, or a ZIP+4
// ("36067-1234", or its nine digits run together) that gives its ZIP and its add-on, which the
// import text keeps (fields 24 and 25 of mapdata/line_import.h).
#pragma once

#include <string>
#include <string_view>

namespace tiger {

struct Postcode {
    std::string zip;    // five digits, or empty
    std::string plus4;  // four digits, or empty
};

// The field's ZIP and add-on, blanks around it passed over. False when the field is neither
// empty nor one of those forms ("3606", a ZIP whose leading zero a spreadsheet dropped, "36O67",
// "ABCDE"): `out` is then empty, as for an empty field.
bool ReadPostcode(std::string_view field, Postcode& out);

}  // namespace tiger
