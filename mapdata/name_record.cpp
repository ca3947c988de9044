/*
 * Clears, sets and reads a name's fixed text, and compares and matches names without regard to
 * ASCII case. Equality also wants the first characters equal exactly. Street matching first tests
 * a prefix of the upper-cased stored text, then parses "1 " + name as an address so that the
 * street type is split off before name and type are compared.
 */
#include "mapdata/name_record.h"

#include <cstring>

#include "mapdata/address_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/upper_case.h"

namespace {

// Map text is Windows-1252; case is folded on ASCII letters only, as in the "C" locale.
std::string Upper(std::string_view text) {
    // The copy gives UpperCase a writable buffer ending in a NUL, which a view need not have.
    std::string copy(text);
    UpperCase(copy.data());
    return copy;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    return Upper(a).compare(Upper(b));
}

int16_t EqualTexts(std::string_view a, std::string_view b) {
    const char firstA = a.empty() ? '\0' : a[0];
    const char firstB = b.empty() ? '\0' : b[0];
    // Example: "main" and "MAIN" give 0, since 'm' and 'M' differ, though the texts are equal
    // without regard to case.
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

int16_t NameRecord::MatchStreet(const AddressRecord& query, AddressRecord& result,
                                int16_t exact) const {
    const std::string stored = Upper(Text());
    const std::string_view wanted = fixed_text::View(query.name, sizeof(query.name));
    const std::string wantedUpper = Upper(wanted);
    // The first character is compared against the query as given, not upper-cased.
    if (stored.empty() || wanted.empty() || stored[0] != wanted[0] ||
        !stored.starts_with(wantedUpper)) {
        return 0;
    }
    // Parsed as an address, the stored name loses its street type to the type field.
    AddressRecord parsed;
    parsed.Parse(("1 " + stored).c_str());
    const std::string parsedName = Upper(fixed_text::View(parsed.name, sizeof(parsed.name)));
    // Example: when "1 MAIN ST" parses to name MAIN and type ST, query MAIN matches with exact 1,
    // but a query type AVE gives 0.
    if (exact ? parsedName != wantedUpper : !parsedName.starts_with(wantedUpper)) return 0;
    const std::string_view wantedType = fixed_text::View(query.type, sizeof(query.type));
    if (!wantedType.empty() &&
        CompareNoCase(fixed_text::View(parsed.type, sizeof(parsed.type)), wantedType) != 0) {
        return 0;
    }
    // Only name and type go into result; its other fields are left as they were.
    std::memcpy(result.name, parsed.name, sizeof(result.name));
    std::memcpy(result.type, parsed.type, sizeof(result.type));
    return 1;
}
