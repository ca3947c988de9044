/*
 * Builds the default line-file header, checks its magic and version, gets and sets its fixed-width
 * texts and keeps its bounding box. Each text setter keeps one character fewer than its field
 * holds (24 of 25, 9 of 10, 84 of 85). The box grows point by point through Tools::ExtendBounds
 * and is then pushed outwards where the point lies on an edge.
 */
#include "mapdata/mp1_header.h"

#include <cstring>

#include "mapdata/fixed_text.h"
#include "mapdata/map_part_version.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

Mp1Header::Mp1Header() {
    // Zeroing the packed struct first leaves the counts, bounds and every reserved byte at 0
    // before the defaults are set.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    SetMagic(MAGIC);
    SetVersion(MAP_PART_VERSION);
    mileScale = 5.0;
    parallel1 = 33.0;
    parallel2 = 45.0;
    originLat = 39.0;
    originLong = -95.0;
    sortSize = DEFAULT_SORT_SIZE;
    indexed = 1;
}

int16_t Mp1Header::IsValid() const {
    if (fixed_text::View(magic, sizeof(magic)) == MAGIC &&
        fixed_text::View(version, sizeof(version)) == MAP_PART_VERSION) {
        return 1;
    }
    ReportMessage(texts::kNotValidVx1File, 2);
    return 0;
}

std::string Mp1Header::GetMagic() const {
    return fixed_text::Get(magic, sizeof(magic));
}
void Mp1Header::SetMagic(std::string_view text) {
    fixed_text::Set(magic, sizeof(magic), text, 24);
}
std::string Mp1Header::GetVersion() const {
    return fixed_text::Get(version, sizeof(version));
}
void Mp1Header::SetVersion(std::string_view text) {
    fixed_text::Set(version, sizeof(version), text, 9);
}
std::string Mp1Header::GetTitle() const {
    return fixed_text::Get(title, sizeof(title));
}
void Mp1Header::SetTitle(std::string_view text) {
    fixed_text::Set(title, sizeof(title), text, 84);
}

void Mp1Header::GetBounds(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const {
    x1 = minX;
    y1 = minY;
    x2 = maxX;
    y2 = maxY;
}

void Mp1Header::SetBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    minX = x1;
    minY = y1;
    maxX = x2;
    maxY = y2;
}

void Mp1Header::ExtendBounds(int32_t x, int32_t y) {
    // Copies: the packed fields cannot be bound to references.
    int32_t x1 = minX, y1 = minY, x2 = maxX, y2 = maxY;
    Tools::ExtendBounds(x, y, x1, y1, x2, y2);
    // A min x of 0 is taken as an empty box, whose edges are not pushed.
    if (x1 != 0) {
        constexpr int32_t LOW = INT32_MIN + 2, HIGH = INT32_MAX - 2;  // no overflow at the ends
        if (x1 == x && x1 >= LOW) x1 -= 2;
        if (y1 == y && y1 >= LOW) y1 -= 2;
        // Example: box x 10..50 and point x 60 make maxX 60, on the point, so it becomes 62; minX
        // 10 stays.
        if (x2 == x && x2 <= HIGH) x2 += 2;
        if (y2 == y && y2 <= HIGH) y2 += 2;
    }
    SetBounds(x1, y1, x2, y2);
}
