/*
 * Writes the fixed default bytes of the spare records, zeroing each whole record first so that no
 * byte keeps stray contents.
 */
#include "styles/spare_records.h"

#include <cstring>

namespace {

// Zeroing first also sets the leading u16 field, which the helper never names, and both colours
// take the same value.
void Set(SpareBlock16& block, uint16_t a, uint16_t b, uint16_t c, uint32_t color) {
    std::memset(&block, 0, sizeof(block));
    block.a = a;
    block.b = b;
    block.c = c;
    block.color1 = color;
    block.color2 = color;
}

}  // namespace

void SpareBlock16::InitA(const ColorTable& colors) {
    Set(*this, 60, 100, 100, colors[0]);
}

void SpareBlock16::InitB(const ColorTable& colors) {
    Set(*this, 5, 100, 300, colors[0]);
}

void SpareEntry::Init() {
    std::memset(this, 0, sizeof(*this));
    color1 = kNoColor;
    color2 = kNoColor;
    index = -1;
    flag = 1;
}
