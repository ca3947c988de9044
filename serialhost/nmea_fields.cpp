/*
 * Splits a sentence into comma fields and reads a field as a plain decimal number, the two steps
 * the GGA and VTG readers use together.
 */
#include "serialhost/nmea_fields.h"

#include <charconv>
#include <cmath>

std::vector<std::string_view> SplitFields(std::string_view sentence) {
    // Cutting at the first '*', CR or LF keeps the checksum out of the last field: "$GPVTG,1,T*4A"
    // gives "$GPVTG", "1", "T".
    const size_t end = sentence.find_first_of("*\r\n");
    if (end != std::string_view::npos) sentence = sentence.substr(0, end);
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = sentence.find(',', start);
        // An empty input or a trailing comma still adds a final empty field, so n commas give n+1
        // fields.
        if (comma == std::string_view::npos) {
            fields.push_back(sentence.substr(start));
            return fields;
        }
        fields.push_back(sentence.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<double> DecimalField(std::string_view field) {
    if (field.empty()) return std::nullopt;
    // The character check refuses '-', exponents, "inf" and "nan", all of which from_chars
    // accepts.
    for (char c : field) {
        if ((c < '0' || c > '9') && c != '.') return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test refuses text such as "1.2.3", whose characters pass but which parses only up to
    // "1.2".
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
