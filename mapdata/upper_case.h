// Upper case as the "C" locale has it: only the ASCII letters a-z change; every other byte,
// the Windows-1252 letters above 127 included, stays as it is.
#pragma once

inline void UpperCase(char* s) {
    for (; *s != '\0'; ++s) {
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
    }
}
