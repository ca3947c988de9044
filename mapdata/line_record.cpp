#include "mapdata/line_record.h"

#include <cstring>

void LineRecord::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    flags = TRAFFIC_TWO_WAY << TRAFFIC_SHIFT;
    name1 = next1 = name2 = next2 = addressBlock = -1;
}

int16_t LineRecord::HasName(int32_t name) const {
    return (name1 == name || name2 == name) ? 1 : 0;
}

void LineRecord::SetNextForName(int32_t name, int32_t next) {
    if (name1 == name) {
        next1 = next;
    } else if (name2 == name) {
        next2 = next;
    }
}
