// String functions of Tools: in-place edits of NUL-terminated 8-bit strings.
#include <cctype>
#include <cstring>
#include <string>

#include "mapdata/tools.h"
#include "mapdata/upper_case.h"

namespace {

bool IsSpace(char c) {
    // The cast keeps bytes from 0x80 up non-negative, as the classification functions require.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
// Map text is Windows-1252: its bytes from 0x80 up are letters and signs, except the
// no-break space 0xA0. The "C" locale's graphic class knows only ASCII and would trim
// "CAF\xC9" to "CAF".
bool IsGraph(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return u != 0xA0;
    return std::isgraph(u) != 0;
}

}  // namespace

void Tools::Store(char* dst, std::string_view text) {
    std::memcpy(dst, text.data(), text.size());
    dst[text.size()] = '\0';
}

char* Tools::CopyN(char* dst, const char* src, int32_t n) {
    if (n <= 0) return dst;
    std::strncpy(dst, src, static_cast<size_t>(n - 1));
    dst[n - 1] = '\0';
    return dst;
}

void Tools::ReplaceChar(char* s, char from, char to) {
    for (; *s != '\0'; ++s) {
        if (*s != from) continue;
        *s = to;
        if (to == '\0') return;
    }
}

int16_t Tools::CountChar(const char* s, char c) {
    int16_t count = 0;
    for (; *s != '\0'; ++s) {
        if (*s == c) ++count;
    }
    return count;
}

void Tools::GetWord(const char* line, char* out, int16_t n, int16_t toEnd) {
    const char* p = line;
    while (*p != '\0' && IsSpace(*p)) ++p;
    // Each round skips one word and the white space after it; n <= 1 skips none, so n = 0 gives
    // word 1.
    for (int i = 1; i < n; ++i) {
        while (*p != '\0' && !IsSpace(*p)) ++p;
        while (*p != '\0' && IsSpace(*p)) ++p;
    }
    const char* end = p;
    if (toEnd != 0) {
        // The rest of the line is kept as it is, trailing white space included: word 2 of "a b  c
        // " with toEnd gives "b  c ".
        end = p + std::strlen(p);
    } else {
        while (*end != '\0' && !IsSpace(*end)) ++end;
    }
    Store(out, std::string(p, end));
}

void Tools::PadRight(char* s, int16_t length) {
    size_t len = std::strlen(s);
    while (static_cast<int32_t>(len) < length) s[len++] = ' ';
    s[len] = '\0';
}

void Tools::RemoveSpaces(char* s) {
    char* to = s;
    for (const char* from = s; *from != '\0'; ++from) {
        if (!IsSpace(*from)) *to++ = *from;
    }
    *to = '\0';
}

void Tools::TrimLeft(char* s) {
    size_t skip = 0;
    while (s[skip] != '\0' && !IsGraph(s[skip])) ++skip;
    // The ranges overlap, so memmove is needed, and the + 1 carries the NUL along.
    if (skip > 0) std::memmove(s, s + skip, std::strlen(s + skip) + 1);
}

void Tools::TrimRight(char* s) {
    size_t len = std::strlen(s);
    while (len > 0 && !IsGraph(s[len - 1])) s[--len] = '\0';
}

void Tools::CollapseBlanks(char* s) {
    const char* from = s;
    while (*from != '\0' && IsSpace(*from)) ++from;
    char* to = s;
    bool inRun = false;
    for (; *from != '\0'; ++from) {
        if (IsSpace(*from)) {
            if (inRun) continue;
            inRun = true;
            *to++ = *from == '\t' ? ' ' : *from;
        } else {
            inRun = false;
            *to++ = *from;
        }
    }
    // Runs are already cut to one character, so at most one trailing white-space character can
    // remain.
    if (to > s && IsSpace(to[-1])) --to;
    *to = '\0';
}

void Tools::RemoveChar(char* s, char c) {
    char* to = s;
    for (const char* from = s; *from != '\0'; ++from) {
        if (*from != c) *to++ = *from;
    }
    *to = '\0';
}

int16_t Tools::CountWords(const char* text) {
    std::string copy(text);
    for (char& c : copy) {
        // Tabs become blanks so that the loop below has to test only for blanks; other white space
        // between words counts as word text.
        if (c == '\t') c = ' ';
    }
    // The trims work on the buffer in place, and the loop reads only up to the new NUL, so the
    // string's stale size does not matter.
    TrimLeft(copy.data());
    TrimRight(copy.data());
    int16_t words = 0;
    bool inWord = false;
    for (const char* p = copy.c_str(); *p != '\0'; ++p) {
        if (*p == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

void Tools::ReplaceVowels(char* s, char c) {
    for (; *s != '\0'; ++s) {
        if (std::strchr("AEIOUaeiou", *s) != nullptr) *s = c;
    }
}

char* Tools::InsertChar(char c, char* s, int16_t n) {
    const size_t len = std::strlen(s);
    // n equal to the length is rejected, so this never appends: "ABC" with n = 1 and 'X' gives
    // "AXBC".
    if (n < 0 || static_cast<size_t>(n) >= len) return s;
    std::memmove(s + n + 1, s + n, len - static_cast<size_t>(n) + 1);
    s[n] = c;
    return s;
}

char* Tools::DeleteCharAt(char* s, int16_t n) {
    const size_t len = std::strlen(s);
    if (n < 0 || static_cast<size_t>(n) >= len) return s;
    // The len - n bytes moved are the characters after n plus the NUL.
    std::memmove(s + n, s + n + 1, len - static_cast<size_t>(n));
    return s;
}

int16_t Tools::FindPrefix(int16_t n, char** table, char* text, char* out) {
    // Both the caller's text and the table entries stay upper-cased after the call.
    UpperCase(text);
    const size_t len = std::strlen(text);
    for (int16_t i = 1; i < n; ++i) {
        UpperCase(table[i]);
        // Only the text's length is compared, so "MAI" matches "MAIN ST", and an empty text
        // matches entry 1 whenever n > 1.
        if (std::strncmp(table[i], text, len) == 0) {
            Store(out, table[i]);
            return 1;
        }
    }
    out[0] = '\0';
    return 0;
}
