// File-name and ZIP functions of Tools.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "mapdata/tools.h"
#include "platform/path_resolver.h"

namespace {

// A copy of the text without its white space.
std::string WithoutSpaces(const char* text) {
    // RemoveSpaces shortens the text inside the string's own buffer, so the string's size still
    // counts the bytes left after the new NUL.
    std::string out(text);
    Tools::RemoveSpaces(out.data());
    // Trimming to the NUL makes size() match the text, e.g. " 1 2 " gives "12" of size 2.
    out.resize(std::strlen(out.c_str()));
    return out;
}

}  // namespace

int16_t Tools::FileExists(const char* path) {
    return platform::PathExists(path) ? 1 : 0;
}

int16_t Tools::MakeTempFileName(const char* folder, char* name) {
    constexpr size_t kNameSize = 256;
    std::string prefix(folder);
    // An empty folder gets no separator, so the candidates are names in the current folder.
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    name[0] = '\0';
    for (int n = 0; n < 100; ++n) {
        char number[16];
        const std::string candidate = prefix + TempFileName(n, number);
        // Every candidate has the same length, because n from 0 to 99 always prints as six digits,
        // so the first one that is too long ends the search.
        if (candidate.size() >= kNameSize) return 0;
        if (!platform::PathExists(candidate)) {
            Store(name, candidate);
            return 1;
        }
    }
    return 0;
}

char* Tools::TempFileName(int32_t n, char* name) {
    std::snprintf(name, 16, "VX%.6d.TMP", static_cast<int>(n));
    return name;
}

void Tools::StripExtension(char* path, const char* ext) {
    char* dot = std::strrchr(path, '.');
    if (dot == nullptr) return;
    if (ext[0] == '\0' || platform::EqualsNoCase(dot, ext)) *dot = '\0';
}

void Tools::StripMapExtension(char* path) {
    // Each call looks only at the last dot, so "X.MP1.MP2" loses ".MP2" and keeps ".MP1", which
    // was tested before ".MP2" was cut.
    for (const char* ext : {".MP1", ".MP2", ".MP3", ".MP4", ".MP5", ".MP6"}) {
        StripExtension(path, ext);
    }
}

char* Tools::JoinZip(char* dst, const char* zip, const char* zip4) {
    const std::string addOn = WithoutSpaces(zip4);
    std::string joined(zip);
    if (!addOn.empty()) {
        joined += '-';
        joined += addOn;
        // The second pass removes white space that is still inside zip itself.
        joined = WithoutSpaces(joined.c_str());
    }
    Store(dst, joined);
    return dst;
}

void Tools::SplitZip(const char* text, char* zip, char* zip4) {
    std::string whole = WithoutSpaces(text);
    std::string addOn;
    // "12345-6789" splits into "12345" and "6789"; "1-2-3" has two dashes and stays whole as the
    // ZIP.
    if (std::count(whole.begin(), whole.end(), '-') == 1) {
        const size_t dash = whole.find('-');
        addOn = whole.substr(dash + 1);
        whole.resize(dash);
    }
    Store(zip, whole);
    Store(zip4, addOn);
}
