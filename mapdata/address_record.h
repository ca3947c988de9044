// One street address split into its parts: house number, direction prefix, street name, street
// type, direction suffix and zip code. The parser turns free text (typed by the user, read from
// an Autoplace list or received in a remote command) into this form, with direction and street
// type words normalised by the two tables of address_tables.h. The map files' address matching
// and every search use it, so it lives here beside the map data.
//
// Layout (104 bytes, packed, little-endian); texts NUL-terminated, upper case after parsing:
//   0  i32      number   house number, 0 = none
//   4  char[10] prefix   canonical direction before the name ("N", "SW" ...), or empty
//  14  char[50] name     street name words, single blanks between words
//  64  char[15] type     canonical street type ("ST", "AV" ...), or empty
//  79  char[10] suffix   canonical direction after the name, or empty
//  89  char[15] zip      zip code text; the parser never sets it, callers copy it in
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct AddressRecord {
    int32_t number;
    char prefix[10];
    char name[50];
    char type[15];
    char suffix[10];
    char zip[15];

    // Every byte zero: number 0, all texts empty.
    void Clear();
    // Clears the record and fills it from an address text. Only the first 99 characters count;
    // the text ends at its first "," or "#" (a city or a unit after them is ignored).
    void Parse(const char* text);
    // The address as one line in `out` (100 characters, longer lines are cut), with single
    // blanks where fields are empty. withZip 1 first removes the blanks from this record's own
    // zip and then appends ", " and the zip.
    void Format(char* out, int16_t withZip);

    // Upper-cases `word` in place; when it is a text of DirectionTable, replaces it with the
    // group's canonical direction and gives 1, else 0.
    static int16_t NormalizeDirection(char* word);
    // Upper-cases `word` in place; when it is a spelling of StreetTypeTable, writes the group's
    // canonical type into `canonical` (15 characters) and gives 1, else 0 (`canonical` is then
    // not to be used).
    static int16_t NormalizeStreetType(char* word, char* canonical);
    // 1 when the first word of `text` (the whole text when it has one word or none), with its
    // blanks collapsed, is made only of the digits 0-9; an empty word counts.
    static int16_t FirstWordIsNumber(const char* text);
};
#pragma pack(pop)
static_assert(sizeof(AddressRecord) == 104);
static_assert(offsetof(AddressRecord, number) == 0);
static_assert(offsetof(AddressRecord, prefix) == 4);
static_assert(offsetof(AddressRecord, name) == 14);
static_assert(offsetof(AddressRecord, type) == 64);
static_assert(offsetof(AddressRecord, suffix) == 79);
static_assert(offsetof(AddressRecord, zip) == 89);
