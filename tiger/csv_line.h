// One line of the TIGER converter's CSV input (tiger/convert.h): its fields, and the columns
// that a header line names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tiger {

// Where the fields of a range are in a line, by index, and how many fields a line has.
struct Columns {
    size_t count = 8;
    size_t from = 0;
    size_t to = 1;
    size_t interpolation = 2;
    size_t street = 3;
    size_t postcode = 6;
    size_t geometry = 7;
};

// The fields of a line; more than `limit` are not split further (the line has too many).
std::vector<std::string_view> Split(std::string_view line, char separator, size_t limit);

// The text without blanks (spaces, tabs) around it, nor a CR at its end.
std::string_view Trim(std::string_view text);

// The field without blanks around it and, when it is enclosed in double quotes, without them
// ("" inside stands for one).
std::string Unquoted(std::string_view field);

// True when the line is a header: two or more of its fields name columns (a range's fields are
// numbers, odd/even/all, texts and well-known text). Its columns then, or the first column
// that a range needs and it does not name.
bool ReadHeader(std::string_view line, Columns& columns, std::string& missing);

}  // namespace tiger
