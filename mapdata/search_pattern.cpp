/*
 * Set turns a user pattern into upper-case text and flags. Matches tests names against it. For a
 * spelling-insensitive pattern, Matches strips the vowels of the name on every call and those of
 * the stored text once.
 */
#include "mapdata/search_pattern.h"

#include <cstring>
#include <initializer_list>

#include "mapdata/tools.h"
#include "mapdata/upper_case.h"

namespace {

void RemoveVowels(char* s) {
    for (char vowel : {'A', 'E', 'I', 'O', 'U'}) Tools::RemoveChar(s, vowel);
}

}  // namespace

void SearchPattern::Init() {
    std::memset(this, 0, sizeof *this);
    vowelsPending = 1;
}

void SearchPattern::Set(const char* pattern) {
    Tools::CopyN(text, pattern, sizeof text);
    Tools::TrimLeft(text);

    if (text[0] == '*') middleOfWord = 1;
    // Example: "AB*C" has one '*' after the first character, so it becomes the partial pattern
    // "ABC".
    if (text[0] != '\0' && Tools::CountChar(text + 1, '*') == 1) partial = 1;
    Tools::RemoveChar(text, '*');

    if (text[0] == '&') spellingInsensitive = 1;
    Tools::RemoveChar(text, '&');

    vowelsPending = 1;
    UpperCase(text);
    Tools::TrimLeft(text);
}

int16_t SearchPattern::Matches(const char* name) {
    char work[100];
    Tools::CopyN(work, name, sizeof work);
    UpperCase(work);
    Tools::TrimLeft(work);

    if (spellingInsensitive) {
        RemoveVowels(work);
        if (vowelsPending) {
            RemoveVowels(text);
            vowelsPending = 0;
        }
    }

    if (middleOfWord) {
        return text[0] == '\0' || std::strstr(work, text) != nullptr ? 1 : 0;
    }

    const size_t patternLength = std::strlen(text);
    const size_t nameLength = std::strlen(work);
    const size_t longer = patternLength > nameLength ? patternLength : nameLength;
    for (size_t i = 0; i < longer; ++i) {
        // Example: text "MAP", name "MAPLE": at i = 3 the pattern is used up, so a partial pattern
        // matches and a whole-name one does not.
        if (i >= patternLength) return partial ? 1 : 0;
        if (i >= nameLength) return 0;
        if (text[i] != '?' && text[i] != work[i]) return 0;
    }
    return 1;
}
