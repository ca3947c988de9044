/*
 * Clears point records and reads or writes their 8-byte display type code.
 */
#include "mapdata/point_record.h"

#include <cstring>

#include "mapdata/fixed_text.h"

void PointRecord::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // -1 means no name, which the zero fill alone would not give.
    name = -1;
    infoEntry = -1;
}

std::string PointRecord::GetTypeCode() const {
    return fixed_text::Get(typeCode, sizeof(typeCode));
}

void PointRecord::SetTypeCode(std::string_view code) {
    fixed_text::Set(typeCode, sizeof(typeCode), code, sizeof(typeCode));
}
