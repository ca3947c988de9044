/*
 * Resets and queries the import field numbers.
 */
#include "project/point_import_settings.h"

#include <cstring>
#include <initializer_list>

void PointImportSettings::Clear() {
    // Zeroes bytes 0 to 29, the fifteen field numbers; reserved, byte 31, keeps its value.
    std::memset(this, 0, offsetof(PointImportSettings, allFields));
    allFields = 1;
}

int16_t PointImportSettings::IsInfoField(int32_t n) const {
    for (const int16_t field : {addressField, cityField, stateField, zipField, comment1Field,
                                comment2Field, comment3Field}) {
        if (field == n) return 1;
    }
    return 0;
}
