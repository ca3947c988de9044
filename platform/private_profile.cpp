/*
 * Reads and writes INI-style profile files. Each call reads the whole file into lines and finds
 * the section by case-insensitive name. It then finds the key the same way in the lines up to the
 * next header. A change rewrites the whole file through a temporary that then replaces the
 * profile. Nothing is kept between calls, so each call sees the file as it is on disk. The first
 * matching section and the first matching key in it win. A relative profile name lives in a folder
 * chosen from the environment.
 */
#include "platform/private_profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/decimal_int.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"

namespace platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The lines of a profile without their CR LF or LF; a missing file has none.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    StdioPtr f(OpenStdio(path, "rb"));
    if (!f) return lines;
    std::string content;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f.get())) > 0) content.append(buffer, n);
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        // A last line without a newline still counts, and a final newline adds no empty line,
        // because the loop stops at the end of the content.
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        // Only a CR directly before the LF is removed; a CR elsewhere stays in the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const size_t close = line.find(']');
    // Without "]" the rest of the line is the name ("[Maps" names "Maps"); text after "]" is
    // ignored.
    if (close != std::string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

KeyLine SplitKeyLine(std::string_view line) {
    const size_t eq = line.find('=');
    // A line with no '=' is all key with an empty value, so lookups and key lists still see it.
    if (eq == std::string_view::npos) return {Trim(line), {}};
    std::string_view value = Trim(line.substr(eq + 1));
    // Quotes come off only when the same quote opens and closes the trimmed value: "'a'" gives a,
    // while "'a" and a lone quote stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return {Trim(line.substr(0, eq)), value};
}

// Lines [begin, end) of the body of `section`, or nothing when the file has no such section.
struct Range {
    // The "[name]" line itself, kept so that deleting a section also removes its header.
    size_t header;
    size_t begin;
    size_t end;
};

std::optional<Range> FindSection(const std::vector<std::string>& lines, std::string_view section) {
    const std::string_view wanted = Trim(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !EqualsNoCase(*name, wanted)) continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        // The body runs to the next header or the end of the file, so blank lines before the next
        // section belong to this one.
        return Range{i, i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, const Range& range,
                              std::string_view key) {
    const std::string_view wanted = Trim(key);
    for (size_t i = range.begin; i < range.end; ++i) {
        // Blank lines are skipped, so asking for an empty key does not find a blank line.
        if (Trim(lines[i]).empty()) continue;
        if (EqualsNoCase(SplitKeyLine(lines[i]).key, wanted)) return i;
    }
    return std::nullopt;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Replaces the file as a whole with `lines`, each ending in CR LF.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    // A read-only profile is left alone and the write fails; a missing one is not read-only,
    // because IsReadOnly needs stat to succeed, so it can be created.
    if (IsReadOnly(path)) return false;
    // Without WINDIR the folder is a per-user config folder that may not exist yet; errors are
    // ignored here and surface when the file is opened.
    if (!std::getenv("WINDIR") || !*std::getenv("WINDIR")) {
        std::error_code ec;
        std::filesystem::create_directories(WindowsFolder(), ec);
    }
    std::string content;
    for (const auto& line : lines) {
        content += line;
        content += "\r\n";
    }
    // Writing to "<path>.~new" first means a failed write leaves the old profile as it was.
    const std::string temporary = path + ".~new";
    {
        NativeFile f;
        if (!f.Open(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS)) return false;
        if (!f.Write(content.data(), static_cast<int64_t>(content.size()))) {
            f.Close();
            RemoveFile(temporary);
            return false;
        }
    }
    // ReplaceFile refuses a pipe or socket at the profile path; the temporary is then removed so
    // no stray file remains.
    if (!ReplaceFile(temporary, path)) {
        RemoveFile(temporary);
        return false;
    }
    return true;
}

}  // namespace

std::string WindowsFolder() {
    const char* windir = std::getenv("WINDIR");
    // WINDIR comes first, then a fixed subfolder of XDG_CONFIG_HOME, then of HOME's .config, and
    // of the working directory when HOME is unset or empty.
    if (windir && *windir) return windir;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::string(config) + "/vx32";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/vx32";
}

std::string ProfilePath(std::string_view file) {
    // An empty name gives the folder itself.
    if (file.empty()) return WindowsFolder();
    // A leading '/' or '\' or a drive-letter colon marks a name used as given.
    if (file.front() == '/' || file.front() == '\\' || (file.size() >= 2 && file[1] == ':'))
        return std::string(file);
    return WindowsFolder() + "/" + std::string(file);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, size_t size, std::string_view file) {
    // size counts a terminating NUL: size 1 gives "", size 5 keeps at most 4 characters, and 0
    // returns "" without reading the file.
    if (size == 0) return {};
    std::string value;
    const auto lines = ReadLines(ProfilePath(file));
    const auto range = FindSection(lines, section);
    std::optional<size_t> at;
    if (range) at = FindKey(lines, *range, key);
    if (at) {
        value = SplitKeyLine(lines[*at]).value;
    } else {
        while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
        value = def;
    }
    if (value.size() > size - 1) value.resize(size - 1);
    return value;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             std::string_view file) {
    // 256 allows 255 characters, ample for a number; a missing key or empty value yields def.
    const std::string text = GetPrivateProfileString(section, key, "", 256, file);
    if (text.empty()) return def;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t end = 0;
    // value_or(def) covers text that ReadLeadingInt32 does not accept as a number.
    return ReadLeadingInt32(std::string_view(text).substr(i), end).value_or(def);
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, size_t size,
                                               std::string_view file) {
    std::vector<std::string> keys;
    const auto lines = ReadLines(ProfilePath(file));
    const auto range = FindSection(lines, section);
    if (!range) return keys;
    // size is the byte budget of a NUL-separated list: each name costs its length plus one. With
    // size 10, "abc" (used 5) and "de" (used 8) fit, while "xyz" would need 12 and ends the list,
    // even if later names are shorter.
    size_t used = 1;  // the NUL that ends the list
    for (size_t i = range->begin; i < range->end; ++i) {
        if (Trim(lines[i]).empty()) continue;
        const std::string_view name = SplitKeyLine(lines[i]).key;
        if (used + name.size() + 1 > size) break;
        used += name.size() + 1;
        keys.emplace_back(name);
    }
    return keys;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file) {
    // A CR or LF would split the entry into extra lines once rewritten, so such input fails
    // without touching the file.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    const std::string path = ProfilePath(file);
    auto lines = ReadLines(path);
    const std::string line = std::string(Trim(key)) + "=" + std::string(value);
    const auto range = FindSection(lines, section);
    if (!range) {
        // A new section goes at the end, after one blank line unless the file already ends in one.
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(Trim(section)) + "]");
        lines.push_back(line);
        return WriteLines(path, lines);
    }
    if (auto at = FindKey(lines, *range, key)) {
        // Only the first matching line changes, and it keeps its stored key spelling and case.
        lines[*at] = std::string(SplitKeyLine(lines[*at]).key) + "=" + std::string(value);
    } else {
        // After the last line of the section that is not blank, so that a blank line before
        // the next section stays where it is.
        size_t insert = range->end;
        while (insert > range->begin && Trim(lines[insert - 1]).empty()) --insert;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), line);
    }
    return WriteLines(path, lines);
}

bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                             std::string_view file) {
    const std::string path = ProfilePath(file);
    auto lines = ReadLines(path);
    const auto range = FindSection(lines, section);
    // A missing section or key already meets the goal, so true is returned without writing.
    if (!range) return true;
    const auto at = FindKey(lines, *range, key);
    if (!at) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    return WriteLines(path, lines);
}

bool DeletePrivateProfileSection(std::string_view section, std::string_view file) {
    const std::string path = ProfilePath(file);
    auto lines = ReadLines(path);
    const auto range = FindSection(lines, section);
    if (!range) return true;
    // The section is removed from its header up to the next header, so its trailing blank lines go
    // too.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return WriteLines(path, lines);
}

}  // namespace platform
