/*
 * Clear zeroes every byte before allFields, then sets allFields to 1.
 */
#include "app/project/point_import_settings.h"

#include <cstring>

void PointImportSettings::Clear() {
    std::memset(this, 0, offsetof(PointImportSettings, allFields));
    allFields = 1;
}
