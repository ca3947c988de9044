/*
 * Folds Windows-1252 capitals to small letters and compares two texts byte by byte on the folded
 * values, the shorter of two equal beginnings first.
 */
#include "platform/windows1252_order.h"

#include <algorithm>

namespace platform {

unsigned char FoldCase1252(unsigned char c) {
    // A-Z and 0xC0-0xDE (less 0xD7) lie 0x20 below their small letters; 0x8A, 0x8C and 0x8E lie
    // 0x10 below theirs.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
        case 0x8A:  // S caron
        case 0x8C:  // OE
        case 0x8E:  // Z caron
            return c + 0x10;
        case 0x9F:  // Y diaeresis
            return 0xFF;
        default:
            return c;
    }
}

int CompareNoCase1252(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        const int fa = FoldCase1252(static_cast<unsigned char>(a[k]));
        const int fb = FoldCase1252(static_cast<unsigned char>(b[k]));
        if (fa != fb) return fa - fb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace platform
