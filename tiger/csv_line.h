// One line of the TIGER converter's CSV input (tiger/convert.h): its fields as RFC 4180 reads
// them, and the columns and separator that a header line names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tiger {

// Where the fields of a range are in a line, by index, how many fields a line has and what
// separates them.
struct Columns {
    size_t count = 8;
    size_t from = 0;
    size_t to = 1;
    size_t interpolation = 2;
    size_t street = 3;
    size_t postcode = 6;
    size_t geometry = 7;
    char separator = ';';
};

// The separators a header may use, the first one preferred when two name as many columns.
inline constexpr char kSeparators[] = {';', ',', '\t'};

// Splits a line (without its line end) into its fields as RFC 4180 writes them: a field that
// starts with a double quote (blanks before it allowed) runs to the quote that closes it and
// may hold the separator, "" inside standing for one quote; blanks may follow the closing
// quote. A quote inside a field that does not start with one is a character of it. More than
// `limit` fields are not split further (the line has too many). False when a quoted field is
// not closed on its line (a line end inside quotes is not read: the record ends with its line)
// or text follows its closing quote.
bool SplitFields(std::string_view line, char separator, size_t limit,
                 std::vector<std::string>& fields);

// The text without blanks (spaces, tabs) around it, nor a CR at its end.
std::string_view Trim(std::string_view text);

// True when the line is a header: two or more of its fields name columns (a range's fields are
// numbers, odd/even/all, texts and well-known text), split by the separator of kSeparators
// that finds the most names. Its columns and separator then, or the first column that a range
// needs and it does not name.
bool ReadHeader(std::string_view line, Columns& columns, std::string& missing);

}  // namespace tiger
