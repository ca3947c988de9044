// One name pattern typed by the user, and the test of stored names against it. Markers in the
// typed text: a leading "*" lets the pattern stand anywhere in a name; one "*" after the first
// character lets it match only the beginning of a name; a leading "&" ignores the vowels on
// both sides; "?" stands for any one character in a whole-name or partial test.
//
// Layout (104 bytes, packed):
//   0    char[100] text                 the pattern, upper case, markers removed
//   100  u8        partial              1: need match only the beginning of a name
//   101  u8        middleOfWord         1: may stand anywhere in a name
//   102  u8        spellingInsensitive  1: vowels are ignored on both sides
//   103  u8        vowelsPending        1: the vowels of text are still to be removed
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SearchPattern {
    char text[100];
    uint8_t partial;
    uint8_t middleOfWord;
    uint8_t spellingInsensitive;
    uint8_t vowelsPending;

    // Empty text, every flag clear, vowelsPending 1.
    void Init();
    // Prepares the pattern from a user text. Flags are only turned on here: a pattern that is
    // used again is Init'ed first.
    void Set(const char* pattern);
    // 1 when the stored name matches. A spelling-insensitive pattern loses its vowels at its
    // first test.
    int16_t Matches(const char* name);

    void SetPartial(uint8_t flag) { partial = flag; }
    void SetMiddleOfWord(uint8_t flag) { middleOfWord = flag; }
    void SetSpellingInsensitive(uint8_t flag) { spellingInsensitive = flag; }
    uint8_t IsPartial() const { return partial; }
    uint8_t IsMiddleOfWord() const { return middleOfWord; }
    uint8_t IsSpellingInsensitive() const { return spellingInsensitive; }
};
#pragma pack(pop)
static_assert(sizeof(SearchPattern) == 104);
static_assert(offsetof(SearchPattern, text) == 0);
static_assert(offsetof(SearchPattern, partial) == 100);
static_assert(offsetof(SearchPattern, middleOfWord) == 101);
static_assert(offsetof(SearchPattern, spellingInsensitive) == 102);
static_assert(offsetof(SearchPattern, vowelsPending) == 103);
