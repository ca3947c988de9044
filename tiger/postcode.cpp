/*
 * Splits a trimmed postcode field into a five-digit ZIP and an optional four-digit add-on,
 * accepting only all-digit parts.
 */
#include "tiger/postcode.h"

#include <algorithm>

#include "tiger/csv_line.h"

namespace tiger {

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ReadPostcode(std::string_view field, Postcode& out) {
    // Cleared first, so every false return leaves `out` empty.
    out = {};
    const std::string_view text = Trim(field);
    if (text.empty()) return true;
    std::string_view plus4;
    // "36067-1234" gives add-on "1234" from index 6; nine characters give the last four.
    if (text.size() == 10 && text[5] == '-') {
        plus4 = text.substr(6);
    } else if (text.size() == 9) {
        plus4 = text.substr(5);
    } else if (text.size() != 5) {
        return false;
    }
    const std::string_view zip = text.substr(0, 5);
    if (!AllDigits(zip) || !AllDigits(plus4)) return false;
    out.zip = zip;
    out.plus4 = plus4;
    return true;
}

}  // namespace tiger
