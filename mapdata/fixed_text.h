// Text fields of the on-disk records: fixed-size char arrays, zero-padded, NUL-terminated
// unless exactly full.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace fixed_text {

// The text of a field (up to its first NUL or its full width).
inline std::string_view View(const char* field, size_t width) {
    return std::string_view(field, strnlen(field, width));
}

inline std::string Get(const char* field, size_t width) {
    return std::string(View(field, width));
}

// Zero-fills the field and copies at most `keep` characters of the text into it.
inline void Set(char* field, size_t width, std::string_view text, size_t keep) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size() < keep ? text.size() : keep);
}

}  // namespace fixed_text
