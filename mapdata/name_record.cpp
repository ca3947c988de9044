#include "mapdata/name_record.h"

#include <cstring>

#include "mapdata/fixed_text.h"

namespace {

// Map text is Windows-1252; case is folded on ASCII letters only, as in the "C" locale.
int Fold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? u - 'a' + 'A' : u;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int d = Fold(a[i]) - Fold(b[i]);
        if (d != 0) return d;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int16_t EqualTexts(std::string_view a, std::string_view b) {
    const char firstA = a.empty() ? '\0' : a[0];
    const char firstB = b.empty() ? '\0' : b[0];
    return (firstA == firstB && CompareNoCase(a, b) == 0) ? 1 : 0;
}

}  // namespace

void NameRecord::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    reserved = 0xFF;
    nextBoundary = -1;
    firstItem = -1;
}

std::string_view NameRecord::Text() const {
    return fixed_text::View(text, sizeof(text));
}

void NameRecord::SetText(std::string_view name) {
    fixed_text::Set(text, sizeof(text), name, sizeof(text) - 1);
}

int16_t NameRecord::Equals(const NameRecord& other) const {
    return EqualTexts(Text(), other.Text());
}

int16_t NameRecord::EqualsText(std::string_view name) const {
    return EqualTexts(Text(), fixed_text::View(name.data(), name.size()));
}

int32_t NameRecord::Compare(const NameRecord& other) const {
    return CompareNoCase(Text(), other.Text());
}
