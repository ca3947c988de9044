/*
 * Reads and writes the two four-character ZIP+4 add-on fields through fixed_text, capping each at
 * its field size, and zeroes the whole packed record at once.
 */
#include "mapdata/zip4_record.h"

#include <cstring>

#include "mapdata/fixed_text.h"

void Zip4Record::Clear() {
    // One memset covers both fields because the record is trivially copyable and exactly 8 bytes
    // with no padding, as the header's static_asserts require.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

std::string Zip4Record::GetLeft() const {
    return fixed_text::Get(left, sizeof(left));
}
void Zip4Record::SetLeft(std::string_view code) {
    fixed_text::Set(left, sizeof(left), code, sizeof(left));
}
std::string Zip4Record::GetRight() const {
    return fixed_text::Get(right, sizeof(right));
}
void Zip4Record::SetRight(std::string_view code) {
    fixed_text::Set(right, sizeof(right), code, sizeof(right));
}
