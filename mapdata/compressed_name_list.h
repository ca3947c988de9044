// An in-memory summary of a map's name file (.MP3), one 8-byte entry per name record in record
// order, so that the street import finds an existing name by comparing short keys and reads
// the .MP3 file only to confirm a candidate.
//
// Entry layout (8 bytes):
//   0 u8 length of the name text (strlen modulo 256)
//   1 char[6] key: the first 6 characters of the compressed text, zero-padded
//   7 u8 name kind (0 street, 1 point, 2 boundary, 3 ZIP code; FREE_SLOT for an empty record)
//
// Compressed text: every vowel (A E I O U, either case) and every character below 32 or from
// 128 up becomes a blank, all white space is removed, and the rest is upper-cased.
//
// Entry i describes .MP3 record i: a list for a map that already holds names is first seeded
// with every record (AddMapNames), and afterwards each new name is added to the list and to the
// end of the .MP3 file together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mapdata/vx_array.h"

class Mp3File;

#pragma pack(push, 1)
struct CompressedNameEntry {
    uint8_t length;
    char key[6];
    uint8_t kind;
};
#pragma pack(pop)

static_assert(sizeof(CompressedNameEntry) == 8);
static_assert(offsetof(CompressedNameEntry, length) == 0);
static_assert(offsetof(CompressedNameEntry, key) == 1);
static_assert(offsetof(CompressedNameEntry, kind) == 7);

class CompressedNameList {
  public:
    static constexpr int32_t CAPACITY = 60000;
    // Kind byte of the entry of an empty name slot: no lookup matches it.
    static constexpr uint8_t FREE_SLOT = 0xFF;

    // The list mirrors this name file (the map set's .MP3 object, whichever map it is bound
    // to). The array holds CAPACITY entries, fewer when memory is short.
    explicit CompressedNameList(Mp3File& names);
    CompressedNameList(const CompressedNameList&) = delete;
    CompressedNameList& operator=(const CompressedNameList&) = delete;

    // Fills length and key from the name; the kind byte is left as it is.
    static void MakeEntry(std::string_view name, CompressedNameEntry& entry);
    // Appends the entry of (name, kind). A full list shows "Compressed name list -out of
    // memory." as an error and gives 0.
    int16_t Add(std::string_view name, uint8_t kind);
    // Appends one entry for every record of the name file, in record order; an empty slot gets
    // an entry that never matches, so that entry i stays record i. 0 when the list filled up
    // or a record could not be read.
    int16_t AddMapNames();
    // Index of the name with this kind in the list and in the name file, newest first; -1
    // when absent (an empty name is never found). A candidate whose length and key match is
    // confirmed by reading its record (first character exact, the rest without regard to case).
    int32_t Find(std::string_view name, int16_t kind) const;

    int32_t Count() const { return entries_.Count(); }
    int16_t Get(int32_t i, CompressedNameEntry& entry) const { return entries_.Get(i, &entry); }

  private:
    Mp3File& names_;
    VX_ARRAY entries_;
};
