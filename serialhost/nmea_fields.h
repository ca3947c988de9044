// The comma-separated fields of one NMEA sentence.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The fields of a sentence, from the sentence name ("$GPGGA") to the last field before '*'
// (or before the end of the line when there is no '*'). Views into `sentence`.
std::vector<std::string_view> SplitFields(std::string_view sentence);

// A field that is a plain non-negative decimal number ("4807.038", "005.5"); nothing for an
// empty field or any other text.
std::optional<double> DecimalField(std::string_view field);
