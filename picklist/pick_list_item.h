// The item of every pick list: a text and a map position, 70 bytes, packed. The list shows the
// text; the position serves the distance sort. Many lists keep two small values of their own in
// the tail of the text field, after a text of at most 49 characters: a signed 32-bit record
// number in bytes 56..59 and an unsigned 16-bit slot in bytes 60..61.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct PickListItem {
    static constexpr int kTextSize = 62;
    static constexpr int kRecordOffset = 56;  // i32 in the text field's tail
    static constexpr int kSlotOffset = 60;    // u16 in the text field's tail

    char text[kTextSize];  // NUL-terminated
    int32_t x;             // map units
    int32_t y;             // map units

    int32_t TailRecord() const {
        int32_t value;
        std::memcpy(&value, text + kRecordOffset, sizeof value);
        return value;
    }
    void SetTailRecord(int32_t value) { std::memcpy(text + kRecordOffset, &value, sizeof value); }
    uint16_t TailSlot() const {
        uint16_t value;
        std::memcpy(&value, text + kSlotOffset, sizeof value);
        return value;
    }
    void SetTailSlot(uint16_t value) { std::memcpy(text + kSlotOffset, &value, sizeof value); }
};
#pragma pack(pop)

static_assert(sizeof(PickListItem) == 70);
static_assert(offsetof(PickListItem, text) == 0);
static_assert(offsetof(PickListItem, x) == 62);
static_assert(offsetof(PickListItem, y) == 66);
