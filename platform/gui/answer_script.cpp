/*
 * Reads a script file whole and splits it into lines. Each non-blank line that is not a comment
 * becomes a step or a rejected line, according to its lower-cased first word, and keeps its number
 * and text for the transcript. Callers then take the steps front to back. It also turns button
 * words and numbers to and from ids.
 */
#include "platform/gui/answer_script.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "platform/modal_seam.h"
#include "platform/stdio_file.h"

namespace platform::gui {
namespace {

// A lower-cased first word outside this list sends the line to rejected_.
constexpr std::string_view kVerbs[] = {"press", "set",   "read",   "choose", "command",
                                       "wait",  "file",  "color",  "font",   "print",
                                       "esc",   "mouse", "dialog", "view"};

// Counting '\r' as blank lets Trim strip CRLF line ends.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int AnswerScript::Load(const std::string& path) {
    steps_.clear();
    rejected_.clear();
    StdioPtr file(OpenStdio(path, "rb"));
    if (!file) return 0;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    // An empty file still returns 1, leaving no steps.
    Parse(text);
    return 1;
}

void AnswerScript::Parse(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline gets npos; substr then takes the rest, and the emptied
        // text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so lineNumber matches the file's own line
        // numbers.
        ++number;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        size_t verbEnd = 0;
        while (verbEnd < line.size() && !IsBlank(line[verbEnd])) ++verbEnd;
        ScriptStep step;
        step.verb = std::string(line.substr(0, verbEnd));
        for (char& c : step.verb)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        step.rest = std::string(Trim(line.substr(verbEnd)));
        step.lineNumber = number;
        step.line = std::string(line);
        bool known = false;
        for (std::string_view verb : kVerbs) known = known || step.verb == verb;
        if (known) {
            steps_.push_back(std::move(step));
        } else {
            rejected_.push_back(std::move(step));
        }
    }
}

ScriptStep AnswerScript::Take() {
    // Requires a step; callers check Empty, Peek or NextIs first.
    ScriptStep step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

int ParseNumber(std::string_view text, long long& value) {
    std::string_view s = Trim(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // Hexadecimal only after "0x"; a leading 0 is still decimal ("010" is 10, "08" is 8).
    int base = 10;
    // The size > 2 check needs a digit after the prefix, so a bare "0x" stays decimal and fails
    // because "x" is left unread.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Rejects a second sign, as in "--5", "-+5" or "0x-5".
    if (s.empty() || s.front() == '-' || s.front() == '+') return 0;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (error != std::errc() || end != s.data() + s.size()) return 0;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // A negative number may reach one past the maximum: "-9223372036854775808" has magnitude 2^63,
    // and 0 - magnitude wraps to the lowest long long.
    if (magnitude > kMax + (negative ? 1 : 0)) return 0;
    value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return 1;
}

int ParseButton(std::string_view word) {
    // Upper-casing does not harm numbers: "0x1f" becomes "0X1F", which ParseNumber still reads as
    // 31.
    const std::string w = Upper(Trim(word));
    if (w == "OK") return IDOK;
    if (w == "CANCEL") return IDCANCEL;
    if (w == "YES") return IDYES;
    if (w == "NO") return IDNO;
    long long value = 0;
    // Anything outside 0..0xFFFF falls through to -1, so "70000" and "-1" both give -1.
    if (ParseNumber(w, value) && value >= 0 && value <= 0xFFFF) return static_cast<int>(value);
    return -1;
}

std::string ButtonWord(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "CANCEL";
        case IDYES:
            return "YES";
        case IDNO:
            return "NO";
        default:
            // Other ids are written in decimal, which ParseButton reads back to the same id.
            return std::to_string(id);
    }
}

}  // namespace platform::gui
