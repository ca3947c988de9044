// Geocoding rates on the demo map (built from resources/demo/ as scripts/build-demo.sh builds
// it, whatever its lines are) and on a map ten times its size (the demo tiled ten times, each
// tile's street names tagged, bench/tiled_map.h), the same seeded 1,000 addresses three ways in
// one run:
//   CommandFile  as a peer geocodes: one command file of "@ADDRESS_XY" commands written under
//                another name and renamed into the input file "Vx32.TXT", read by the input
//                file poll (RemoteInterface::PollInputFile) and run by the command interpreter
//                (CommandFile), the log "Vx32.LOG" read back and its replies taken apart;
//   Direct       AddressSearch::Search called for each address, one AddressSearch for all of
//                them as Autoplace has it, the address and ZIP taken as the command takes them;
//   Reference    an in-memory reference: a hash map from street name and ZIP code to that
//                street's number ranges of each parity sorted by their low end, searched by
//                bisection (built before the timing from the map's own records).
// The counter "addresses/s" is each rate (wall time: the command file reads and writes files).
// Before the timing the maps are left until their files were last changed three seconds ago:
// the search takes a map's lines into memory only from files that have settled.
//
// The addresses are drawn from the map's numbered address blocks (fixed seed), twenty kinds in
// turn so that every outcome occurs: a number inside a block's range with the block's ZIP code
// (13 of 20), without a ZIP code (2), with a ZIP code no block has (1), two above the street's
// highest number (1), a street no map holds (1), only the first word of the street name (1), and
// another street type (1).
//
// The results are checked after the timing and each check that fails marks the benchmark with
// an error: the command file's replies and the direct search's must be the same for every
// address; both must equal the replies of the search as it was before it was made faster,
// kept in bench/address_search_golden/ (one file per map, with a fingerprint of the map's part
// files: a golden file made on another demo map is not compared, and the summary says so; once
// the demo map changes, the golden files have to be made anew by a search known to be right);
// and where the reference finds exactly one range for an address with its ZIP code and the
// search answers with one point, both give the same point. `--write_golden=FOLDER` writes this
// run's replies as golden files into FOLDER.
//
// DemoAutoplace/10000 places 10,000 lost points of a point map (the same kinds of addresses,
// 10,000 of them) on the demo map with Autoplace.
//
// At the end the rates are printed side by side with their ratios and the checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/remote/command_file.h"
#include "bench/address_search_bench.h"
#include "bench/tiled_map.h"
#include "mapdata/address_record.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/match_flags.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_item.h"
#include "platform/format_text.h"
#include "platform/messages.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "remote/command_file_runner.h"
#include "search/address_search.h"
#include "texts/user_texts.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAddresses = 1000;
constexpr int kAutoplacePoints = 10000;
constexpr uint32_t kSeed = 2026;
constexpr int kTenfold = 10;
const char* const kPathNames[] = {"command file", "direct", "reference"};
enum Path { kCommandFile, kDirect, kReference, kPaths };

// The replies of one address after its two argument lines, as the log holds them.
using Outcome = std::vector<std::string>;

// ---- The addresses ----

enum class Kind { Exact, NoZip, WrongZip, Beyond, UnknownStreet, FirstWord, OtherType };

Kind KindOf(size_t i) {
    switch (i % 20) {
        case 13:
        case 14:
            return Kind::NoZip;
        case 15:
            return Kind::WrongZip;
        case 16:
            return Kind::Beyond;
        case 17:
            return Kind::UnknownStreet;
        case 18:
            return Kind::FirstWord;
        case 19:
            return Kind::OtherType;
        default:
            return Kind::Exact;
    }
}

std::string NameText(MapSet& set, int32_t link) {
    NameRecord name;
    if (link < 0 || link >= set.Mp3().Count() || !set.Mp3().Read(link, name)) return {};
    return std::string(name.Text());
}

// The first word of a street name, after the tag of its tile when it has one ("T3 SPRING").
std::string FirstWord(const std::string& street) {
    size_t end = street.find(' ');
    const bool tagged = street.size() > 1 && street[0] == 'T' &&
                        std::isdigit(static_cast<unsigned char>(street[1])) &&
                        end != std::string::npos;
    if (tagged) end = street.find(' ', end + 1);
    return street.substr(0, end);
}

// `count` addresses of the current map's numbered blocks, the kinds in turn.
std::vector<bench::Place> DrawAddresses(MapSet& set, int count) {
    struct Numbered {
        int32_t line;
        AddressBlockRecord block;
    };
    std::vector<Numbered> numbered;
    std::map<int32_t, int32_t> highest;  // street name -> its highest house number
    for (int32_t i = 0; i < set.Mp1().Count(); ++i) {
        LineRecord line;
        AddressBlockRecord block;
        Zip4Record zip4;
        if (!set.Mp1().ReadCached(i, line) || line.IsDeleted() || line.name1 < 0 ||
            line.addressBlock < 0 || !set.ReadAddressBlock(line.addressBlock, block, zip4) ||
            !block.HasNumbers()) {
            continue;
        }
        NameRecord name;
        if (!set.Mp3().Read(line.name1, name) || name.kind != NameRecord::KIND_STREET ||
            name.Text().empty()) {
            continue;
        }
        int32_t& top = highest[line.name1];
        top = std::max({top, block.leftFrom, block.leftTo, block.rightFrom, block.rightTo});
        numbered.push_back({i, block});
    }
    std::vector<bench::Place> places;
    if (numbered.empty()) return places;
    std::mt19937 random(kSeed);
    std::shuffle(numbered.begin(), numbered.end(), random);
    for (size_t i = 0; static_cast<int>(places.size()) < count; ++i) {
        const Numbered& at = numbered[i % numbered.size()];
        LineRecord line;
        set.Mp1().ReadCached(at.line, line);
        const AddressBlockRecord& block = at.block;
        const bool right = block.rightFrom != 0 || block.rightTo != 0;
        const int32_t from = right ? block.rightFrom : block.leftFrom;
        const int32_t to = right ? block.rightTo : block.leftTo;
        const int32_t steps = std::abs(to - from) / 2;
        const int32_t number =
            from + (to < from ? -2 : 2) * static_cast<int32_t>(random() % uint32_t(steps + 1));
        const std::string street = NameText(set, line.name1);
        const std::string zip = NameText(set, right ? block.rightZip : block.leftZip);
        bench::Place place{std::to_string(number) + " " + street, zip};
        switch (KindOf(i)) {
            case Kind::Exact:
                break;
            case Kind::NoZip:
                place.zip.clear();
                break;
            case Kind::WrongZip:
                place.zip = "00000";
                break;
            case Kind::Beyond:
                place.street = std::to_string(highest[line.name1] + 2) + " " + street;
                break;
            case Kind::UnknownStreet:
                place.street =
                    std::to_string(number) + " QQZX" + std::to_string(i) + " NOWHERE AVE";
                break;
            case Kind::FirstWord:
                place.street = std::to_string(number) + " " + FirstWord(street);
                break;
            case Kind::OtherType: {
                AddressRecord parsed;
                parsed.Parse(place.street.c_str());
                const bool isStreet = std::strcmp(parsed.type, "ST") == 0;
                Tools::CopyN(parsed.type, isStreet ? "AV" : "ST", sizeof parsed.type);
                std::memset(parsed.zip, 0, sizeof parsed.zip);
                char text[100];
                parsed.Format(text, 0);
                place.street = text;
                break;
            }
        }
        places.push_back(place);
    }
    return places;
}

// ---- The in-memory reference ----

class Reference {
  public:
    struct Answer {
        int hits = 0;
        int32_t x = 0, y = 0;  // the address point of the only hit
    };

    Reference(MapSet& set, int32_t addressOffset) : offset_(addressOffset) {
        for (int32_t i = 0; i < set.Mp1().Count(); ++i) {
            LineRecord line;
            AddressBlockRecord block;
            Zip4Record zip4;
            if (!set.Mp1().ReadCached(i, line) || line.IsDeleted() || line.addressBlock < 0 ||
                !set.ReadAddressBlock(line.addressBlock, block, zip4)) {
                continue;
            }
            for (const int32_t link : {line.name1, line.name2}) {
                const std::string street = NameText(set, link);
                if (street.empty()) continue;
                Add(street, NameText(set, block.leftZip), block.leftFrom, block.leftTo, line,
                    block);
                Add(street, NameText(set, block.rightZip), block.rightFrom, block.rightTo, line,
                    block);
            }
        }
        for (auto& [key, ranges] : streets_) {
            std::sort(ranges.begin(), ranges.end(),
                      [](const Range& a, const Range& b) { return a.low < b.low; });
            int32_t reach = INT32_MIN;
            for (Range& range : ranges) reach = range.reach = std::max(reach, range.high);
        }
    }

    Answer Find(const bench::Place& place) const {
        Answer answer;
        const size_t blank = place.street.find(' ');
        if (blank == std::string::npos) return answer;
        const int32_t number = std::atoi(place.street.c_str());
        std::string key = place.street.substr(blank + 1);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        key += '\n';
        key += place.zip;
        key += (number & 1) ? '1' : '0';
        const auto found = streets_.find(key);
        if (found == streets_.end()) return answer;
        const std::vector<Range>& ranges = found->second;
        // The last range that starts at or below the number, then back while a range may
        // still reach it.
        auto it = std::upper_bound(ranges.begin(), ranges.end(), number,
                                   [](int32_t n, const Range& range) { return n < range.low; });
        while (it != ranges.begin()) {
            --it;
            if (it->reach < number) break;
            if (it->high < number) continue;
            if (++answer.hits == 1) {
                int16_t side = 0;
                it->block.SideOfNumber(number, side);
                int32_t x = 0, y = 0;
                MapSet::PointForNumber(number, x, y, it->line, it->block);
                AddressBlockRecord::OffsetFromLine(double(offset_) * side, x, y, it->line.x1,
                                                   it->line.y1, it->line.x2, it->line.y2, answer.x,
                                                   answer.y);
            }
        }
        return answer;
    }

  private:
    struct Range {
        int32_t low, high;
        int32_t reach;  // the highest high of this range and the ones before it
        LineRecord line;
        AddressBlockRecord block;
    };

    void Add(const std::string& street, const std::string& zip, int32_t from, int32_t to,
             const LineRecord& line, const AddressBlockRecord& block) {
        if (from == 0 && to == 0) return;
        std::string key = street + '\n' + zip + ((from & 1) ? '1' : '0');
        streets_[key].push_back({std::min(from, to), std::max(from, to), 0, line, block});
    }

    int32_t offset_;
    std::unordered_map<std::string, std::vector<Range>> streets_;
};

// ---- The maps and the run's results ----

struct MapScene {
    std::string name;  // "demo", "tenfold"
    std::string base;
    std::vector<bench::Place> addresses;
    std::string commands;  // the command file of all addresses
    uint64_t fingerprint = 0;
    std::unique_ptr<Reference> reference;
    std::array<std::vector<Outcome>, kPaths> outcomes;
    std::vector<Reference::Answer> answers;
    std::array<double, kPaths> rates{};
};

struct Scenes {
    bool ready = false;
    std::array<MapScene, 2> maps;
};

std::string g_GoldenOut;  // --write_golden=FOLDER

int32_t AddressOffset() {
    return AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units);
}

// FNV-1a over the bytes of the map's line, block, name and ZIP+4 files.
uint64_t Fingerprint(const std::string& base) {
    uint64_t hash = 1469598103934665603ull;
    for (const char* part : {".mp1", ".mp2", ".mp3", ".mp6"}) {
        std::ifstream in(base + part, std::ios::binary);
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            for (std::streamsize k = 0; k < in.gcount(); ++k) {
                hash ^= static_cast<unsigned char>(buffer[k]);
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

// g_MapSet holds only the map at `base`, in slot 0, selected.
bool OpenOnly(const std::string& base) {
    g_MapSet.CloseAll();
    return bench::OpenInto(g_MapSet, 0, base) && g_MapSet.SelectMap(0) == 1;
}

Scenes& TheScenes() {
    static Scenes scenes = [] {
        Scenes s;
        // The program's set-up as the map program makes it for a command file.
        g_Project.Initialize();
        g_Project.autoSearch = 1;
        g_Project.remoteOn = 1;
        g_Settings.units = Units{};
        g_Settings.addressOffset = 50.0;
        SetLogFileNameSource(
            [] { return fixed_text::Get(g_Project.logFile, sizeof g_Project.logFile); });
        SetCommandFileRunner(
            [](FILE* stream) { return CommandFile().Run(stream) == CommandFile::End::Normal; });

        const std::string demo = bench::DemoMapBase();
        bench::DemoRecords records;
        if (demo.empty() || !bench::ReadDemo(demo, records)) return s;
        const std::string tenfold = (bench::AddressBenchFolder() / "Tenfold").string();
        if (!bench::WriteTiledMap(records, kTenfold, tenfold)) return s;
        s.maps[0].name = "demo";
        s.maps[0].base = demo;
        s.maps[1].name = "tenfold";
        s.maps[1].base = tenfold;
        for (MapScene& map : s.maps) {
            if (!OpenOnly(map.base)) return s;
            map.addresses = DrawAddresses(g_MapSet, kAddresses);
            if (static_cast<int>(map.addresses.size()) != kAddresses) return s;
            for (const bench::Place& a : map.addresses) {
                map.commands += "@ADDRESS_XY\r\n" + a.street + "\r\n" + a.zip + "\r\n";
            }
            map.fingerprint = Fingerprint(map.base);
            map.reference = std::make_unique<Reference>(g_MapSet, AddressOffset());
        }
        g_MapSet.CloseAll();
        for (const MapScene& map : s.maps) bench::WaitUntilSettled(map.base);
        s.ready = true;
        return s;
    }();
    return scenes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos;
         at = end + 2, end = text.find("\r\n", at)) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The replies of each command of a log, without its two argument lines and its "@END".
std::vector<Outcome> OutcomesOfLog(const std::string& log) {
    std::vector<Outcome> outcomes;
    Outcome current;
    for (std::string& line : Lines(log)) {
        if (line == texts::kCommandEnd) {
            if (current.size() >= 2) current.erase(current.begin(), current.begin() + 2);
            outcomes.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(std::move(line));
        }
    }
    return outcomes;
}

// Wall time of one timed iteration.
class Stopwatch {
  public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// The rate of the path on the map (kept for the summary) and its counter.
void Finish(benchmark::State& state, MapScene& map, Path path, double seconds) {
    const double addresses =
        static_cast<double>(kAddresses) * static_cast<double>(state.iterations());
    map.rates[path] = seconds > 0 ? addresses / seconds : 0.0;
    state.counters["addresses/s"] = benchmark::Counter(addresses, benchmark::Counter::kIsRate);
}

MapScene* SceneFor(benchmark::State& state, bool open) {
    Scenes& scenes = TheScenes();
    if (!scenes.ready) {
        state.SkipWithError("the maps could not be built");
        return nullptr;
    }
    MapScene& map = scenes.maps[static_cast<size_t>(state.range(0))];
    if (open && !OpenOnly(map.base)) {
        state.SkipWithError("cannot open the map");
        return nullptr;
    }
    return &map;
}

// ---- The checks and the summary ----

std::string GoldenPath(const std::string& folder, const MapScene& map) {
    return (fs::path(folder) / (map.name + ".txt")).string();
}

std::string GoldenLine(const bench::Place& place, const Outcome& outcome) {
    std::string line = place.street + '\t' + place.zip;
    for (const std::string& reply : outcome) line += '\t' + reply;
    return line;
}

std::string FingerprintLine(uint64_t fingerprint) {
    char text[40];
    std::snprintf(text, sizeof text, "map %016llx", static_cast<unsigned long long>(fingerprint));
    return text;
}

void WriteGolden(const MapScene& map) {
    std::ofstream out(GoldenPath(g_GoldenOut, map), std::ios::binary);
    out << FingerprintLine(map.fingerprint) << '\n';
    for (size_t i = 0; i < map.addresses.size(); ++i) {
        out << GoldenLine(map.addresses[i], map.outcomes[kCommandFile][i]) << '\n';
    }
}

struct GoldenCheck {
    bool compared = false;  // the golden file is there and was made on this map
    size_t same = 0;
    std::string text;  // for the summary
};

// The path's replies against the golden file of the map.
GoldenCheck CompareGolden(const MapScene& map, Path path) {
    GoldenCheck check;
    std::ifstream in(GoldenPath(VX_GOLDEN_DIR, map), std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) {
        check.text = "no golden file";
        return check;
    }
    if (line != FingerprintLine(map.fingerprint)) {
        check.text = "the golden file was made on another map (" + line + "): not compared";
        return check;
    }
    check.compared = true;
    const std::vector<Outcome>& outcomes = map.outcomes[path];
    std::string firstDiffering;
    for (size_t i = 0; i < map.addresses.size(); ++i) {
        const std::string want = std::getline(in, line) ? line : std::string();
        const std::string got =
            GoldenLine(map.addresses[i], i < outcomes.size() ? outcomes[i] : Outcome{});
        if (want == got) {
            ++check.same;
        } else if (firstDiffering.empty()) {
            firstDiffering = "; the first that differs: \"" + want + "\", now \"" + got + "\"";
        }
    }
    check.text = std::to_string(check.same) + " of " + std::to_string(map.addresses.size()) +
                 " as before" + firstDiffering;
    return check;
}

struct ReferenceCheck {
    int compared = 0, same = 0;
};

// Addresses with their ZIP code, one range in the reference and one point from the search.
ReferenceCheck CompareReference(const MapScene& map) {
    ReferenceCheck check;
    for (size_t i = 0; i < map.addresses.size(); ++i) {
        const Outcome& outcome = map.outcomes[kCommandFile][i];
        if (KindOf(i) != Kind::Exact || map.addresses[i].zip.empty() || map.answers[i].hits != 1 ||
            outcome.size() != 1 || outcome[0].rfind("--> ", 0) != 0) {
            continue;
        }
        ++check.compared;
        const std::string want =
            platform::FormatText(texts::kCommandXyFormat, static_cast<long>(map.answers[i].x),
                                 static_cast<long>(map.answers[i].y));
        if (outcome[0] == want) ++check.same;
    }
    return check;
}

// Marks the benchmark when the path's replies differ from the golden file of its map.
void CheckAgainstGolden(benchmark::State& state, const MapScene& map, Path path) {
    const GoldenCheck check = CompareGolden(map, path);
    if (check.compared && check.same != map.addresses.size()) {
        state.SkipWithError("the replies differ from the search as it was");
    }
}

void BM_GeocodeCommandFile(benchmark::State& state) {
    MapScene* map = SceneFor(state, true);
    if (map == nullptr) return;
    const std::string input =
        fixed_text::Get(g_Project.remote.InputFile, sizeof g_Project.remote.InputFile);
    const std::string log = fixed_text::Get(g_Project.logFile, sizeof g_Project.logFile);
    std::string replies;
    double seconds = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        fs::remove(log);
        {
            std::ofstream out("Vx32.new", std::ios::binary);
            out << map->commands;
        }
        fs::rename("Vx32.new", input);
        g_Project.remote.PollInputFile(g_Project, g_MapSet);
        std::ifstream in(log, std::ios::binary);
        replies.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        seconds += watch.Seconds();
    }
    map->outcomes[kCommandFile] = OutcomesOfLog(replies);
    Finish(state, *map, kCommandFile, seconds);
    if (fs::exists(input)) state.SkipWithError("the poll left the command file");
    CheckAgainstGolden(state, *map, kCommandFile);
}

// The replies that "@ADDRESS_XY" gives for the search's result.
Outcome Replies(AddressSearch& search, int16_t hit, AddressRecord& record,
                const MatchFlags& flags) {
    Outcome outcome;
    auto reply = [&outcome](const std::string& text) { outcome.push_back(NormalizeLogText(text)); };
    if (hit == 0 || search.Count() == 0) {
        reply(AddressSearch::DescribeResult(record, flags));
    } else if (search.Count() > 1) {
        for (int32_t i = 0; i < search.Count(); ++i) {
            reply(texts::CommandMultipleAddress(search.GetItemText(i)));
        }
    } else {
        PickListItem item{};
        if (search.ReadItem(0, &item) != 0) {
            if (search.exactMatch == 0) {
                reply(texts::CommandClosestAddress(
                    std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset))));
            }
            reply(platform::FormatText(texts::kCommandXyFormat, static_cast<long>(item.x),
                                       static_cast<long>(item.y)));
        }
    }
    return outcome;
}

void BM_GeocodeDirect(benchmark::State& state) {
    MapScene* map = SceneFor(state, true);
    if (map == nullptr) return;
    std::vector<Outcome> outcomes;
    double seconds = 0;
    AddressSearch search(g_MapSet, AddressOffset());
    for (auto _ : state) {
        const Stopwatch watch;
        outcomes.clear();
        for (const bench::Place& place : map->addresses) {
            AddressRecord record;
            record.Clear();
            record.Parse(place.street.c_str());
            char zip[100];
            Tools::CopyN(zip, place.zip.c_str(), sizeof zip);
            zip[std::strcspn(zip, "-")] = '\0';
            Tools::CollapseBlanks(zip);
            Tools::CopyN(record.zip, zip, sizeof record.zip);
            g_AutoSearch = g_Project.autoSearch;
            MatchFlags flags;
            const int16_t hit = search.Search(record, flags);
            outcomes.push_back(Replies(search, hit, record, flags));
        }
        seconds += watch.Seconds();
    }
    map->outcomes[kDirect] = std::move(outcomes);
    Finish(state, *map, kDirect, seconds);
    CheckAgainstGolden(state, *map, kDirect);
    const std::vector<Outcome>& commands = map->outcomes[kCommandFile];
    if (!commands.empty() && commands != map->outcomes[kDirect]) {
        state.SkipWithError("the direct search answers otherwise than the command file");
    }
}

void BM_GeocodeReference(benchmark::State& state) {
    MapScene* map = SceneFor(state, false);
    if (map == nullptr) return;
    std::vector<Reference::Answer> answers(map->addresses.size());
    double seconds = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        for (size_t i = 0; i < map->addresses.size(); ++i) {
            answers[i] = map->reference->Find(map->addresses[i]);
        }
        benchmark::DoNotOptimize(answers.data());
        seconds += watch.Seconds();
    }
    map->answers = std::move(answers);
    Finish(state, *map, kReference, seconds);
    const ReferenceCheck check = CompareReference(*map);
    if (check.same != check.compared) {
        state.SkipWithError("the reference gives other points than the command file");
    }
}

void BM_DemoAutoplace(benchmark::State& state) {
    const std::string demo = bench::DemoMapBase();
    if (demo.empty()) {
        state.SkipWithError("the demo map could not be built");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<bench::Place> places;
    {
        MapSet set;
        if (!bench::OpenInto(set, 0, demo) || !set.SelectMap(0)) {
            state.SkipWithError("cannot open the demo map");
            return;
        }
        places = DrawAddresses(set, count);
    }
    MapSet set;
    const std::string points =
        (bench::AddressBenchFolder() / ("DemoPoints" + std::to_string(count))).string();
    if (!bench::OpenPointMap(set, points, places, demo)) {
        state.SkipWithError("cannot make the point map");
        return;
    }
    bench::WaitUntilSettled(demo);
    bench::RunAutoplace(state, set, AddressSearch::AddressOffset(50.0, Units{}));
}

BENCHMARK(BM_GeocodeCommandFile)
    ->ArgName("tenfold")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GeocodeDirect)
    ->ArgName("tenfold")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GeocodeReference)
    ->ArgName("tenfold")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DemoAutoplace)->Arg(kAutoplacePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace bench {

void TakeGeocodingArguments(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--write_golden=", 0) == 0) {
            g_GoldenOut = argument.substr(std::strlen("--write_golden="));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

void PrintGeocodingSummary() {
    Scenes& scenes = TheScenes();
    bool any = false;
    for (const MapScene& map : scenes.maps) {
        for (double rate : map.rates) any = any || rate > 0;
    }
    if (!scenes.ready || !any) return;
    std::printf("\nGeocoding, %d addresses (addresses/s)   %12s %12s   tenfold/demo\n", kAddresses,
                scenes.maps[0].name.c_str(), scenes.maps[1].name.c_str());
    for (int p = 0; p < kPaths; ++p) {
        const double demo = scenes.maps[0].rates[static_cast<size_t>(p)];
        const double tenfold = scenes.maps[1].rates[static_cast<size_t>(p)];
        std::printf("  %-36s %12.0f %12.0f   %.2f\n", kPathNames[p], demo, tenfold,
                    demo > 0 ? tenfold / demo : 0.0);
    }
    for (int p = 0; p < kReference; ++p) {
        std::printf("  %-36s", (std::string(kPathNames[p]) + " / reference").c_str());
        for (const MapScene& map : scenes.maps) {
            const double reference = map.rates[kReference];
            std::printf(" %12.4f",
                        reference > 0 ? map.rates[static_cast<size_t>(p)] / reference : 0.0);
        }
        std::printf("\n");
    }
    const double demoCommands = scenes.maps[0].rates[kCommandFile];
    const double demoDirect = scenes.maps[0].rates[kDirect];
    std::printf("  %-36s %12.2f\n", "command file / direct (demo)",
                demoDirect > 0 ? demoCommands / demoDirect : 0.0);
    for (const MapScene& map : scenes.maps) {
        if (map.outcomes[kCommandFile].size() != map.addresses.size()) continue;
        std::printf("Results on the %s map:\n", map.name.c_str());
        if (map.outcomes[kDirect].size() == map.addresses.size()) {
            size_t same = 0;
            for (size_t i = 0; i < map.addresses.size(); ++i) {
                same += map.outcomes[kDirect][i] == map.outcomes[kCommandFile][i] ? 1 : 0;
            }
            std::printf("  command file = direct: %zu of %zu\n", same, map.addresses.size());
        }
        std::printf("  command file against the search as it was: %s\n",
                    CompareGolden(map, kCommandFile).text.c_str());
        if (map.answers.size() == map.addresses.size()) {
            const ReferenceCheck check = CompareReference(map);
            std::printf("  reference gives the same point: %d of %d\n", check.same, check.compared);
        }
        if (!g_GoldenOut.empty()) {
            WriteGolden(map);
            std::printf("  written: %s\n", GoldenPath(g_GoldenOut, map).c_str());
        }
    }
}

}  // namespace bench
