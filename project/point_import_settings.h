// The field numbers of a point import, kept in the project. Field numbers are 1-based positions
// of the fields of an import line; 0 means not used.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PointImportSettings {
    int16_t nameField1;      // 0
    int16_t nameField2;      // 2
    int16_t nameField3;      // 4
    int16_t typeField;       // 6
    int16_t addressField;    // 8: information line 1
    int16_t cityField;       // 10: line 2
    int16_t stateField;      // 12: line 3
    int16_t zipField;        // 14: line 4
    int16_t xField;          // 16: map units
    int16_t yField;          // 18
    int16_t latitudeField;   // 20
    int16_t longitudeField;  // 22
    int16_t comment1Field;   // 24: line 5
    int16_t comment2Field;   // 26: line 6
    int16_t comment3Field;   // 28: line 7
    uint8_t allFields;       // 30: 1 include all fields found, 0 only the selected ones
    uint8_t reserved;        // 31

    // Every field number 0, byte 30 = 1.
    void Clear();
    // 1 when field n is one of the seven information fields (Address .. Comment 3), else 0.
    int16_t IsInfoField(int32_t n) const;
};
#pragma pack(pop)

static_assert(sizeof(PointImportSettings) == 32);
static_assert(offsetof(PointImportSettings, comment3Field) == 28);
static_assert(offsetof(PointImportSettings, allFields) == 30);
