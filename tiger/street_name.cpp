#include "tiger/street_name.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mapdata/address_record.h"
#include "mapdata/upper_case.h"
#include "tiger/csv_line.h"

namespace tiger {

namespace {

constexpr size_t kNameLimit = 29;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The four kinds of route a highway name gives, each with its map form and line type.
enum class Route { kInterstate, kUsHighway, kStateRoute, kCountyRoad };

// A highway: its line type (0 for an interstate or US highway, 1 for a state or county route),
// its name in the form that the default highway signs look for ("I- 65", "US HWY 82", "STATE
// HWY 14", "CO-7"), the direction before it (field 16) and after its number (field 17, also
// kept in the name), canonical or empty; line type -1 for no highway.
struct Highway {
    int lineType = -1;
    bool interstate = false;
    std::string name;
    std::string prefix;
    std::string suffix;
};

// The words of an upper-case text; "COUNTY125" and "I-65" (words that TIGER and GIS users run
// together) are two each, "U.S." is "US".
std::vector<std::string> Words(const std::string& upper) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < upper.size()) {
        const size_t end = std::min(upper.find(' ', start), upper.size());
        std::string word = upper.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        for (const std::string_view head : {"COUNTY", "I-"}) {
            if (word.size() > head.size() && word.starts_with(head) &&
                IsDigits(word.substr(head.size(), 1))) {
                words.emplace_back(head);
                word = word.substr(head.size());
                break;
            }
        }
        if (word == "U.S.") word = "US";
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

// A direction word in its canonical form ("WEST" is "W"), or empty.
std::string Direction(const std::string& word) {
    char direction[16] = {};
    if (word.size() >= sizeof direction) return "";
    std::memcpy(direction, word.data(), word.size());
    return AddressRecord::NormalizeDirection(direction) ? std::string(direction) : "";
}

// The spellings of each route before its number, in TIGER's names and as GIS users type them,
// longest first where one begins another. "<county> County 7" is the county's road 7.
struct RouteSpelling {
    std::vector<std::string_view> words;
    Route route;
};
const RouteSpelling kRouteSpellings[] = {
    {{"INTERSTATE", "HIGHWAY"}, Route::kInterstate},
    {{"INTERSTATE", "HWY"}, Route::kInterstate},
    {{"INTERSTATE", "ROUTE"}, Route::kInterstate},
    {{"INTERSTATE", "RTE"}, Route::kInterstate},
    {{"INTERSTATE"}, Route::kInterstate},
    {{"I-"}, Route::kInterstate},
    {{"I"}, Route::kInterstate},
    {{"US", "HIGHWAY"}, Route::kUsHighway},
    {{"US", "HWY"}, Route::kUsHighway},
    {{"US", "ROUTE"}, Route::kUsHighway},
    {{"US", "RTE"}, Route::kUsHighway},
    {{"US"}, Route::kUsHighway},
    {{"COUNTY", "HIGHWAY"}, Route::kCountyRoad},
    {{"COUNTY", "ROAD"}, Route::kCountyRoad},
    {{"COUNTY", "HWY"}, Route::kCountyRoad},
    {{"COUNTY", "RTE"}, Route::kCountyRoad},
    {{"COUNTY", "RD"}, Route::kCountyRoad},
    {{"CO", "ROAD"}, Route::kCountyRoad},
    {{"CO", "HWY"}, Route::kCountyRoad},
    {{"CO", "RD"}, Route::kCountyRoad},
    {{"CORD"}, Route::kCountyRoad},
    {{"COUNTY"}, Route::kCountyRoad},
    {{"STATE", "HIGHWAY"}, Route::kStateRoute},
    {{"STATE", "ROUTE"}, Route::kStateRoute},
    {{"STATE", "ROAD"}, Route::kStateRoute},
    {{"STATE", "HWY"}, Route::kStateRoute},
    {{"STATE", "RTE"}, Route::kStateRoute},
    {{"STATE", "RD"}, Route::kStateRoute},
};

// The words TIGER puts before an alternate name of a route ("Alt Rte Route Cord 39" is county
// road 39).
const std::string_view kAlternateRoute[] = {"ALT", "RTE", "ROUTE"};

// Whether the words from `begin` to `at` may stand before the route spelling `r` with the road
// still the route itself: none, TIGER's alternate-route words, or a county's name before the
// bare "County", which needs one ("Autauga County 7"; an old road's "Old County 5" is its own,
// "County 5" no route). Any other words
// ("Private Co Rd 12", "Business State Hwy 14", "Old County Rd 5") name a road of their own.
bool SameRoad(const std::vector<std::string>& words, size_t begin, size_t at,
              const RouteSpelling& r) {
    const bool bareCounty = r.words.size() == 1 && r.words[0] == "COUNTY";
    if (at == begin) return !bareCounty;
    if (at - begin == std::size(kAlternateRoute) &&
        std::equal(words.begin() + static_cast<ptrdiff_t>(begin),
                   words.begin() + static_cast<ptrdiff_t>(at), std::begin(kAlternateRoute))) {
        return true;
    }
    return bareCounty && words[begin] != "OLD";
}

// A highway by its whole form: a direction, a route spelling (with the words that may stand
// before it), its number, and a direction; any other name is no highway ("Interstate Dr").
Highway HighwayOf(const std::string& upper) {
    Highway h;
    const std::vector<std::string> words = Words(upper);
    if (words.size() < 2) return h;
    const std::string before = Direction(words[0]);
    const size_t begin = before.empty() ? 0 : 1;
    for (size_t at = begin; at < words.size(); ++at) {
        for (const RouteSpelling& r : kRouteSpellings) {
            const size_t numberAt = at + r.words.size();
            if (numberAt >= words.size() || numberAt + 2 < words.size() ||
                !std::equal(r.words.begin(), r.words.end(),
                            words.begin() + static_cast<ptrdiff_t>(at)) ||
                !IsRouteNumber(words[numberAt])) {
                continue;
            }
            const std::string after =
                numberAt + 1 < words.size() ? Direction(words[numberAt + 1]) : "";
            if ((numberAt + 1 < words.size() && after.empty()) || !SameRoad(words, begin, at, r)) {
                return h;
            }
            static constexpr std::string_view kForms[] = {"I- ", "US HWY ", "STATE HWY ", "CO-"};
            h.lineType = r.route == Route::kInterstate || r.route == Route::kUsHighway ? 0 : 1;
            h.interstate = r.route == Route::kInterstate;
            h.name = std::string(kForms[static_cast<size_t>(r.route)]) + words[numberAt];
            if (!after.empty()) h.name += " " + after;
            h.prefix = before;
            h.suffix = after;
            return h;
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

StreetName NameOf(std::string_view street) {
    StreetName n;
    // CleanText leaves no NUL, so UpperCase sees the whole text.
    std::string upper = CleanText(street);
    UpperCase(upper.data());
    const Highway highway = HighwayOf(upper);
    if (highway.lineType >= 0) {
        n.name = Cut(highway.name, kNameLimit);
        n.prefix = highway.prefix;
        n.suffix = highway.suffix;
        n.lineType = highway.lineType;
        n.interstate = highway.interstate;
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
