#include "tiger/street_name.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mapdata/address_record.h"
#include "tiger/csv_line.h"

namespace tiger {

namespace {

constexpr size_t kNameLimit = 29;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool StartsWith(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsInterstate(const std::string& upper) {
    return StartsWith(upper, "I-") || StartsWith(upper, "INTERSTATE ");
}

// A highway: its line type (0 for an interstate or US highway, 1 for a state or county route),
// its name in the form that the default highway signs look for ("State Hwy" and "CO-" begin
// the names of state and county routes) and the direction after its number (canonical, or
// empty); line type -1 for no highway.
struct Highway {
    int lineType = -1;
    std::string name;
    std::string suffix;
};

// The words of an upper-case text; "COUNTY125" (a word that TIGER runs together) is two.
std::vector<std::string> Words(const std::string& upper) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < upper.size()) {
        const size_t end = std::min(upper.find(' ', start), upper.size());
        std::string word = upper.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (word.size() > 6 && StartsWith(word, "COUNTY") && IsDigits(word.substr(6))) {
            words.push_back("COUNTY");
            word = word.substr(6);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// A route's number: digits, and letters after them ("7", "21A").
bool IsRouteNumber(const std::string& word) {
    return !word.empty() && word[0] >= '0' && word[0] <= '9' &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// The spellings of a county road and a state route before their number, in TIGER's names,
// longest first where one begins another. "<county> County 7" is the county's road 7.
struct RouteSpelling {
    std::vector<std::string_view> words;
    bool county;
};
const RouteSpelling kRouteSpellings[] = {
    {{"COUNTY", "HIGHWAY"}, true},
    {{"COUNTY", "ROAD"}, true},
    {{"COUNTY", "HWY"}, true},
    {{"COUNTY", "RTE"}, true},
    {{"COUNTY", "RD"}, true},
    {{"CO", "ROAD"}, true},
    {{"CO", "HWY"}, true},
    {{"CO", "RD"}, true},
    {{"CORD"}, true},
    {{"COUNTY"}, true},
    {{"STATE", "HIGHWAY"}, false},
    {{"STATE", "ROUTE"}, false},
    {{"STATE", "ROAD"}, false},
    {{"STATE", "HWY"}, false},
    {{"STATE", "RTE"}, false},
    {{"STATE", "RD"}, false},
};

Highway HighwayOf(const std::string& upper) {
    Highway h;
    const std::vector<std::string> words = Words(upper);
    size_t numberAt = 0;
    if (StartsWith(upper, "US HWY ") || IsInterstate(upper)) {
        h = {0, upper, ""};
    } else if (!words.empty() && words[0] != "OLD") {
        // A county road or state route named in any of its spellings, anywhere in the text
        // ("Alt Rte Route County Road 59"), but an old road's ("Old County Rd 5") own name.
        for (size_t at = 0; at < words.size() && h.lineType < 0; ++at) {
            for (const RouteSpelling& r : kRouteSpellings) {
                const size_t n = r.words.size();
                // The bare "COUNTY" follows the county's name.
                if ((n == 1 && r.words[0] == "COUNTY" && at == 0) || at + n >= words.size() ||
                    !std::equal(r.words.begin(), r.words.end(), words.begin() + at) ||
                    !IsRouteNumber(words[at + n])) {
                    continue;
                }
                numberAt = at + n;
                h.lineType = 1;
                h.name = r.county ? "CO-" : "STATE HWY ";
                for (size_t k = numberAt; k < words.size(); ++k) {
                    h.name += (k == numberAt ? "" : " ") + words[k];
                }
                break;
            }
        }
    }
    if (h.lineType < 0) return h;
    // A direction after the number ("CO-40 W") in its canonical form, also the suffix.
    const size_t last = h.name.rfind(' ');
    if (last != std::string::npos && (h.lineType == 0 || words.size() > numberAt + 1)) {
        char direction[16] = {};
        const std::string word = h.name.substr(last + 1);
        if (word.size() < sizeof direction) {
            std::memcpy(direction, word.data(), word.size());
            if (AddressRecord::NormalizeDirection(direction)) {
                h.suffix = direction;
                h.name = h.name.substr(0, last + 1) + h.suffix;
            }
        }
    }
    return h;
}

std::string Cut(std::string text, size_t limit) {
    if (text.size() > limit) text.resize(limit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string CleanText(std::string_view text) {
    std::string clean;
    for (const char c : Trim(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"') continue;
        clean += c;
    }
    return clean;
}

bool IsLimitedAccess(std::string_view street) {
    return IsInterstate(Upper(CleanText(street)));
}

StreetName NameOf(std::string_view street) {
    StreetName n;
    const std::string upper = Upper(CleanText(street));
    const Highway highway = HighwayOf(upper);
    if (highway.lineType >= 0) {
        n.name = Cut(highway.name, kNameLimit);
        n.suffix = highway.suffix;
        n.lineType = highway.lineType;
        return n;
    }
    // A house number in front, so that a street whose name starts with a number keeps it.
    const std::string text = "1 " + upper.substr(0, 90);
    AddressRecord a;
    a.Parse(text.c_str());
    std::string name = a.name;
    if (a.type[0] != '\0') name += name.empty() ? a.type : std::string(" ") + a.type;
    if (name.empty()) {
        n.name = Cut(upper, kNameLimit);
        return n;
    }
    n.name = Cut(name, kNameLimit);
    n.prefix = Cut(a.prefix, 2);
    n.suffix = Cut(a.suffix, 2);
    // Field 16 and 17 are unquoted: nothing but letters.
    for (std::string* d : {&n.prefix, &n.suffix}) {
        if (!std::all_of(d->begin(), d->end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            d->clear();
        }
    }
    return n;
}

}  // namespace tiger
