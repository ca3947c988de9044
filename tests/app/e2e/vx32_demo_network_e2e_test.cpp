// The demo county as a street network, end to end: scripts/build-demo.sh builds the map, its
// .MP1 is read back as one connected network, and the real VX32, driven by command files in its
// input file, finds seeded random addresses of the TIGER ranges and routes between them, writes
// a travel report across Prattville that names the streets it turns onto, and, driven by its
// answer script, lists the cross streets of Memorial Drive and zooms to the crossing chosen.
// As a dispatcher reads it: 50 seeded routes across the county turn only where streets meet
// (no travel report step under 16 m that leaves its street and comes back), every sampled
// number of the TIGER ranges of every number ("all") is found exactly on its street and ZIP,
// the numbers of the county roads that TIGER spells "Co Rd 7" are found exactly as the map
// names every county road, "CO-7", on their own road, and a seeded sample of county road
// numbers in every spelling, those that two spellings hold included, is found once.
//
// VX_DEMO_ROUTES sets the number of address pairs routed (default 10; the closing figures of a
// change are taken with 200, by hand: VX_DEMO_ROUTES=200 ... --gtest_filter='*Routes*').
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/e2e/vx32_demo.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::ReplyPosition;
using testing_support::Vx32Demo;
using testing_support::WriteFileText;

// Picture slot 0's window in the project file (.PJ1): slots of 68 bytes from 4352, the window
// 32 bytes in.
constexpr size_t kSlot0WindowAt = 4352 + 32;

// Metres per map unit at the default 5.0 miles per 1,000,000 map units.
constexpr double kMetresPerUnit = 5.0 * 1609.344 / 1e6;

// The map's part files as the documented layouts give them: .MP1 lines of 42 bytes after a
// 512-byte header, .MP2 address blocks of 36 bytes after 64, .MP3 names of 56 bytes after 128.
struct MapLine {
    int type;
    int32_t x1, y1, x2, y2;
    int32_t name;
    int32_t block;
};
struct AddressBlock {
    int32_t leftFrom, leftTo, rightFrom, rightTo;
    int32_t leftZip, rightZip;
    std::string prefix, suffix;
};
struct DemoMap {
    std::vector<MapLine> lines;
    std::vector<AddressBlock> blocks;
    std::vector<std::string> names;
    std::vector<size_t> piece;  // each line's piece of the network, by its first line
    size_t largest = 0;         // the piece of the most lines
    size_t largestLines = 0;
};

DemoMap ReadDemoMap(const fs::path& folder) {
    DemoMap m;
    const ByteReader mp1(ReadFileBytes((folder / "Demo.mp1").string()));
    for (size_t at = 512; at + 42 <= mp1.Size(); at += 42) {
        m.lines.push_back({static_cast<int8_t>(mp1.U8(at)), mp1.I32(at + 6), mp1.I32(at + 10),
                           mp1.I32(at + 14), mp1.I32(at + 18), mp1.I32(at + 22), mp1.I32(at + 38)});
    }
    const ByteReader mp2(ReadFileBytes((folder / "Demo.mp2").string()));
    for (size_t at = 64; at + 36 <= mp2.Size(); at += 36) {
        m.blocks.push_back({mp2.I32(at + 6), mp2.I32(at + 10), mp2.I32(at + 14), mp2.I32(at + 18),
                            mp2.I32(at + 22), mp2.I32(at + 26), mp2.Text(at + 30, 3),
                            mp2.Text(at + 33, 3)});
    }
    const ByteReader mp3(ReadFileBytes((folder / "Demo.mp3").string()));
    for (size_t at = 128; at + 56 <= mp3.Size(); at += 56) m.names.push_back(mp3.Text(at, 30));

    // Lines meet where an end point of one is an end point of another (at level 0: the demo has
    // no other level).
    std::vector<size_t> parent(m.lines.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](size_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    std::map<std::pair<int32_t, int32_t>, size_t> lineAt;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        for (const auto& end :
             {std::pair{m.lines[i].x1, m.lines[i].y1}, std::pair{m.lines[i].x2, m.lines[i].y2}}) {
            const auto [it, added] = lineAt.emplace(end, i);
            if (!added) parent[find(i)] = find(it->second);
        }
    }
    std::map<size_t, size_t> size;
    m.piece.resize(m.lines.size());
    for (size_t i = 0; i < m.lines.size(); ++i) {
        m.piece[i] = find(i);
        if (++size[m.piece[i]] > m.largestLines) {
            m.largestLines = size[m.piece[i]];
            m.largest = m.piece[i];
        }
    }
    return m;
}

std::string NameOf(const DemoMap& m, int32_t record) {
    return record >= 0 && static_cast<size_t>(record) < m.names.size()
               ? m.names[static_cast<size_t>(record)]
               : std::string();
}

// An address of a range of the map: its text, its ZIP and its street.
struct Address {
    std::string text;
    std::string zip;
    std::string street;
};

// One side of a line of the largest piece with house numbers.
struct NumberedSide {
    size_t line;
    int32_t from, to, zip;
};

std::vector<NumberedSide> NumberedSides(const DemoMap& m) {
    std::vector<NumberedSide> sides;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        const MapLine& l = m.lines[i];
        if (m.piece[i] != m.largest || l.block < 0 || l.name < 0) continue;
        const AddressBlock& b = m.blocks[static_cast<size_t>(l.block)];
        if (b.leftFrom != 0 || b.leftTo != 0) sides.push_back({i, b.leftFrom, b.leftTo, b.leftZip});
        if (b.rightFrom != 0 || b.rightTo != 0) {
            sides.push_back({i, b.rightFrom, b.rightTo, b.rightZip});
        }
    }
    return sides;
}

// A number of the side's range (of its parity when both ends share one) as an address.
Address RandomAddress(const DemoMap& m, const std::vector<NumberedSide>& sides,
                      std::mt19937& random) {
    const NumberedSide& s = sides[random() % sides.size()];
    const int32_t low = std::min(s.from, s.to);
    const int32_t high = std::max(s.from, s.to);
    const int32_t step = (s.from - s.to) % 2 == 0 ? 2 : 1;
    const int32_t number = low + step * static_cast<int32_t>(random() % ((high - low) / step + 1));
    const MapLine& l = m.lines[s.line];
    const AddressBlock& b = m.blocks[static_cast<size_t>(l.block)];
    std::string text = std::to_string(number);
    const std::string name = NameOf(m, l.name);
    // A highway's name ends with its direction, which is its suffix too ("CO-40 W").
    const std::string suffix = name.ends_with(" " + b.suffix) ? "" : b.suffix;
    for (const std::string& part : {b.prefix, name, suffix}) {
        if (!part.empty()) text += " " + part;
    }
    return {text, NameOf(m, s.zip), NameOf(m, l.name)};
}

// The project's route path (.RT1): u32 count at 68, 42-byte records from 256 with x, y and
// the line type (u8 at 8; 255 for a step off the streets).
struct PathPoint {
    int32_t x, y;
    int type;
};
std::vector<PathPoint> ReadPath(const fs::path& file) {
    const ByteReader rt1(ReadFileBytes(file.string()));
    std::vector<PathPoint> path;
    if (rt1.Size() < 256) return path;
    const uint32_t count = rt1.U32(68);
    for (size_t i = 0; i < count && 256 + 42 * (i + 1) <= rt1.Size(); ++i) {
        const size_t at = 256 + 42 * i;
        path.push_back({rt1.I32(at), rt1.I32(at + 4), rt1.U8(at + 8)});
    }
    return path;
}

class Vx32DemoNetwork : public Vx32Demo {
  protected:
    // The positions of two addresses; false when either is not found once.
    bool Find(const Address& a, const Address& b, int32_t (&xy)[4]) {
        const std::string log = RunCommands("@ADDRESS_XY\n" + a.text + "\n" + a.zip +
                                            "\n@ADDRESS_XY\n" + b.text + "\n" + b.zip + "\n");
        const size_t split = log.find("@END");
        if (split == std::string::npos) return false;
        return ReplyPosition(log.substr(0, split), xy[0], xy[1]) &&
               ReplyPosition(log.substr(split + 4), xy[2], xy[3]);
    }

    // Routes from the first position to the second, with the normal search area and, when it
    // finds no path, the large one; the log of the last calculation, empty on success.
    std::string Route(const int32_t (&xy)[4]) {
        const std::string stop =
            "\"B\", " + std::to_string(xy[2]) + ", " + std::to_string(xy[3]) + ", 1\r\n";
        std::string log = RunCommands(
            "@ROUTE_CLEAR_ALL\n@SET_ROUTE_SEARCH_AREA 0\n@ADD_TO_ROUTE\n" + std::to_string(xy[0]) +
            " " + std::to_string(xy[1]) + " A\n" + std::to_string(xy[2]) + " " +
            std::to_string(xy[3]) + " B\n@END\n@ROUTE_CALCULATE\n@GET_ROUTE_LIST\n");
        if (log.find(stop) != std::string::npos) return "";
        log = RunCommands(
            "@SET_ROUTE_SEARCH_AREA 1\n@ROUTE_CLEAR_PATH\n@ROUTE_CALCULATE\n@GET_ROUTE_LIST\n");
        return log.find(stop) != std::string::npos ? "" : log;
    }
};

TEST_F(Vx32DemoNetwork, SeededRandomAddressesOfTheLargestPieceAreRouted) {
    ASSERT_TRUE(BuildDemo());
    const DemoMap map = ReadDemoMap(Prog());
    ASSERT_FALSE(map.lines.empty());
    // The largest connected piece of the network holds at least 90 % of the lines.
    EXPECT_GE(10 * map.largestLines, 9 * map.lines.size())
        << map.largestLines << " of " << map.lines.size() << " lines";
    const std::vector<NumberedSide> sides = NumberedSides(map);
    ASSERT_FALSE(sides.empty());

    EnableCommandFiles();
    QProcess& program = StartUp();
    const char* wanted = std::getenv("VX_DEMO_ROUTES");
    const int pairs = wanted ? std::max(1, std::atoi(wanted)) : 10;
    std::mt19937 random(43);
    int routed = 0, unfound = 0;
    std::vector<std::string> failures;
    for (int done = 0; done < pairs;) {
        const Address a = RandomAddress(map, sides, random);
        const Address b = RandomAddress(map, sides, random);
        if (a.street == b.street) continue;
        int32_t xy[4];
        if (!Find(a, b, xy)) {
            // A number that two ranges of a highway share, or none: no route to try.
            ASSERT_LT(++unfound, 5 * pairs) << "the addresses are not found";
            continue;
        }
        ++done;
        const std::string pair = a.text + " " + a.zip + " -> " + b.text + " " + b.zip;
        const std::string failed = Route(xy);
        if (!failed.empty()) {
            failures.push_back(pair + ": " + failed);
            continue;
        }
        ++routed;
        // The path: off the streets only from the first stop to its street and from the last
        // street to the second stop.
        const std::vector<PathPoint> path = ReadPath(Prog() / "Default.RT1");
        ASSERT_GE(path.size(), 2u) << pair;
        for (size_t i = 1; i + 2 < path.size(); ++i) {
            if (path[i].type != 255) continue;
            const double metres =
                std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y) * kMetresPerUnit;
            EXPECT_LE(metres, 100.0) << pair << ": an off-street step at point " << i;
        }
    }
    std::printf("%d of %d address pairs routed (%d pairs drawn again: an address not found once)\n",
                routed, pairs, unfound);
    for (const std::string& f : failures) std::printf("not routed: %s\n", f.c_str());
    // At least 98 %: at most one failure in 50 pairs (one in a smaller sample).
    EXPECT_LE(failures.size(), static_cast<size_t>((2 * pairs + 99) / 100));

    // The travel report between two named addresses across Prattville names the streets that
    // it turns onto, from the first street to the last.
    const Address from{"151 Glenbrooke Ln", "36066", "GLENBROOKE LANE"};
    // 1521: a number that one range holds (1553 is also in the "all" range 1552-1598).
    const Address to{"1521 Kimberly Ln", "36066", "KIMBERLY LANE"};
    int32_t xy[4];
    ASSERT_TRUE(Find(from, to, xy));
    ASSERT_EQ(Route(xy), "");
    const std::string report = RunCommands("@GET_TRAVEL_REPORT 0\n");
    std::istringstream lines(report);
    std::string line;
    std::vector<std::string> steps;
    bool inSteps = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("Turn:")) {
            inSteps = true;
        } else if (line.starts_with("STOP:")) {
            inSteps = false;
        } else if (inSteps) {
            steps.push_back(line);
        }
    }
    ASSERT_GE(steps.size(), 3u) << report;
    EXPECT_TRUE(steps.front().ends_with(" GLENBROOKE LANE")) << report;
    EXPECT_TRUE(steps.back().ends_with(" KIMBERLY LANE")) << report;
    std::set<std::string> streets;
    for (size_t i = 1; i < steps.size(); ++i) {
        // "<turn> <direction> <miles> <speed> <street>": a turn left or right, or on ahead.
        std::istringstream words(steps[i]);
        std::string turn, direction, miles, speed, street, word;
        words >> turn >> direction >> miles >> speed;
        while (words >> word) street += (street.empty() ? "" : " ") + word;
        EXPECT_TRUE(turn == "L" || turn == "R" || turn == "SL" || turn == "SR" || turn == "-")
            << steps[i];
        EXPECT_FALSE(street.empty()) << steps[i];
        streets.insert(street);
    }
    EXPECT_GE(streets.size(), 3u) << report;
    Terminate(program);
}

// The replies of a command file's commands, in order (each ends with "@END").
std::vector<std::string> Replies(const std::string& log) {
    std::vector<std::string> replies;
    size_t start = 0;
    for (size_t at = log.find("@END"); at != std::string::npos; at = log.find("@END", start)) {
        replies.push_back(log.substr(start, at - start));
        start = at + 4;
    }
    return replies;
}

// An address that one @ADDRESS_XY found exactly: a position and no line starting with "*"
// (a closest known address, or several).
bool FoundExactly(const std::string& reply) {
    return reply.find("\n--> ") != std::string::npos && reply.find("\n* ") == std::string::npos;
}

// One line of a travel report in columns ("<turn> <direction> <miles> <speed> <street>"; the
// first has no turn).
struct ReportStep {
    std::string turn;
    double metres = 0.0;
    std::string street;
};

std::vector<ReportStep> ReportSteps(const std::string& report) {
    static const std::set<std::string> directions = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    std::vector<ReportStep> steps;
    std::istringstream lines(report);
    std::string line;
    bool inSteps = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("Turn:")) {
            inSteps = true;
            continue;
        }
        if (line.starts_with("STOP:")) inSteps = false;
        if (!inSteps) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() < 4) continue;
        ReportStep step;
        size_t at = 0;
        if (!directions.count(w[0])) step.turn = w[at++];
        ++at;  // the direction
        step.metres = std::atof(w[at++].c_str()) * 1609.344;
        ++at;  // the speed
        for (; at < w.size(); ++at) step.street += (step.street.empty() ? "" : " ") + w[at];
        steps.push_back(step);
    }
    return steps;
}

// 50 seeded address pairs on different streets across the county, geocoded in one command file
// and routed in two halves (two cases, so that no one run of the test program takes long): the
// travel report turns only where streets meet. No step under 16 m leaves its street and comes back
// to it (a short line between two pieces of one street, where the ranges' ends came to rest apart);
// the closing figures are printed.
class Vx32DemoRoutes : public Vx32DemoNetwork {
  protected:
    // Routes the pairs first .. first + count - 1 of the 50.
    void RouteSeeded(size_t first, size_t count) {
        ASSERT_TRUE(BuildDemo());
        const DemoMap map = ReadDemoMap(Prog());
        const std::vector<NumberedSide> sides = NumberedSides(map);
        ASSERT_FALSE(sides.empty());
        EnableCommandFiles();
        QProcess& program = StartUp();

        constexpr int kRoutes = 50;
        std::mt19937 random(54);
        std::vector<std::pair<Address, Address>> pairs;
        while (pairs.size() < 2 * kRoutes) {
            const Address a = RandomAddress(map, sides, random);
            const Address b = RandomAddress(map, sides, random);
            if (a.street != b.street) pairs.emplace_back(a, b);
        }
        std::string commands;
        for (const auto& [a, b] : pairs) {
            commands += "@ADDRESS_XY\n" + a.text + "\n" + a.zip + "\n@ADDRESS_XY\n" + b.text +
                        "\n" + b.zip + "\n";
        }
        const std::vector<std::string> found = Replies(RunCommands(commands));
        ASSERT_EQ(found.size(), 2 * pairs.size());

        // The pairs whose addresses were both found, routed in command files of many routes each
        // (a file stops at a calculation that fails; that pair is tried again alone, with the
        // large search area when the normal one finds no path, and the next file starts after it).
        std::vector<std::pair<std::string, std::vector<int32_t>>> legs;  // the pair, its positions
        for (size_t i = 0; i < pairs.size() && legs.size() < first + count; ++i) {
            std::vector<int32_t> xy(4);
            if (ReplyPosition(found[2 * i], xy[0], xy[1]) &&
                ReplyPosition(found[2 * i + 1], xy[2], xy[3])) {
                legs.emplace_back(pairs[i].first.text + " -> " + pairs[i].second.text, xy);
            }
        }
        ASSERT_EQ(legs.size(), first + count) << "addresses found";
        legs.erase(legs.begin(), legs.begin() + static_cast<std::ptrdiff_t>(first));
        std::vector<std::string> reports(legs.size());
        for (size_t next = 0; next < legs.size();) {
            std::string batch;
            for (size_t i = next; i < legs.size(); ++i) {
                const std::vector<int32_t>& xy = legs[i].second;
                const std::string n = std::to_string(i);
                batch += "@ROUTE_CLEAR_ALL\n@SET_ROUTE_SEARCH_AREA 0\n@ADD_TO_ROUTE\n" +
                         std::to_string(xy[0]) + " " + std::to_string(xy[1]) + " A" + n + "\n" +
                         std::to_string(xy[2]) + " " + std::to_string(xy[3]) + " B" + n +
                         "\n@END\n@ROUTE_CALCULATE\n@GET_ROUTE_LIST\n@GET_TRAVEL_REPORT 0\n";
            }
            const std::string log = RunCommands(batch);
            for (; next < legs.size(); ++next) {
                const std::string n = std::to_string(next);
                const std::vector<int32_t>& xy = legs[next].second;
                const std::string stop = "\"B" + n + "\", " + std::to_string(xy[2]) + ", " +
                                         std::to_string(xy[3]) + ", 1\r\n";
                const size_t report = log.find("START: A" + n + "\r\n");
                if (log.find(stop) != std::string::npos && report != std::string::npos) {
                    reports[next] = log.substr(report, log.find("START: A", report + 1) - report);
                    continue;
                }
                int32_t at[4] = {xy[0], xy[1], xy[2], xy[3]};
                if (Route(at).empty()) reports[next] = RunCommands("@GET_TRAVEL_REPORT 0\n");
                ++next;
                break;
            }
        }

        const int routes = static_cast<int>(legs.size());
        int routed = 0, shortSteps = 0, rejoins = 0, shortRejoins = 0, uTurns = 0;
        for (size_t i = 0; i < legs.size(); ++i) {
            if (reports[i].empty()) {
                std::printf("not routed: %s\n", legs[i].first.c_str());
                continue;
            }
            ++routed;
            const std::vector<ReportStep> steps = ReportSteps(reports[i]);
            for (size_t k = 0; k < steps.size(); ++k) {
                shortSteps += steps[k].metres < 16.0;
                uTurns += steps[k].turn == "180";
                if (k == 0 || k + 1 == steps.size()) continue;
                if (steps[k - 1].street != steps[k + 1].street ||
                    steps[k].street == steps[k - 1].street || steps[k].metres >= 50.0) {
                    continue;
                }
                ++rejoins;
                if (steps[k].metres < 16.0) {
                    ++shortRejoins;
                    ADD_FAILURE() << legs[i].first << ": " << steps[k - 1].street << ", "
                                  << steps[k].metres << " m of " << steps[k].street << ", "
                                  << steps[k + 1].street;
                }
            }
        }
        std::printf(
            "%d of %d routes found; %d report steps under 16 m, %d leave a street for under "
            "50 m and come back (%d under 16 m), %d turns of 180\n",
            routed, routes, shortSteps, rejoins, shortRejoins, uTurns);
        // A leg's search area (an ellipse about its two stops) leaves out the way between some
        // stops whose parts of the network meet only outside it, about one pair in fifty on the
        // county (docs/demo-map.md); a broken network leaves out many more.
        EXPECT_GE(routed, routes - 2);
        EXPECT_EQ(shortRejoins, 0);
        Terminate(program);
    }
};

TEST_F(Vx32DemoRoutes, SeededRoutesOneToTwentyFiveTurnOnlyWhereStreetsMeet) {
    RouteSeeded(0, 25);
}

TEST_F(Vx32DemoRoutes, SeededRoutesTwentySixToFiftyTurnOnlyWhereStreetsMeet) {
    RouteSeeded(25, 25);
}

// The county road of a TIGER street text, in the form of the map and its signs ("CO-7",
// "CO-40 W"), for each spelling TIGER uses ("Co Rd 7", "Autauga County 7", "County Road 7",
// "Alt Rte Route Cord 39", "Autauga County125"); empty for another street.
std::string CountyRoad(const std::string& street) {
    static const std::regex spelling(
        "^(?:Co Rd|County Rd|County Road|[A-Za-z]+ County|Alt Rte Route County Road|Alt Rte "
        "Route Cord) ?([0-9]+)( [NSEW])?$");
    std::smatch m;
    if (!std::regex_match(street, m, spelling)) return "";
    return "CO-" + m[1].str() + m[2].str();
}

// TIGER's points of a LINESTRING as longitude, latitude pairs.
std::vector<std::pair<double, double>> TigerPoints(const std::string& geometry) {
    std::vector<std::pair<double, double>> points;
    const size_t open = geometry.find('(');
    std::istringstream pairs(geometry.substr(open + 1, geometry.rfind(')') - open - 1));
    for (std::string pair; std::getline(pairs, pair, ',');) {
        double lon = 0.0, lat = 0.0;
        if (std::sscanf(pair.c_str(), "%lf %lf", &lon, &lat) == 2) points.emplace_back(lon, lat);
    }
    return points;
}

// A TIGER range, read from the demo's CSV apart from the converter: its numbers, TIGER's street
// text, its ZIP, the county road as the map names it ("CO-40 W", empty for another street) and
// its line.
struct TigerRange {
    int32_t from, to;
    std::string interpolation, street, zip, road;
    std::vector<std::pair<double, double>> line;

    // A number of the range: of its parity, between its ends.
    bool Holds(int32_t n) const {
        const bool parity = interpolation == "all" || (n % 2 == 1) == (interpolation == "odd");
        return parity && n >= std::min(from, to) && n <= std::max(from, to);
    }
};

// Each range of the demo's CSV, once.
std::vector<TigerRange> DemoRanges() {
    std::vector<TigerRange> ranges;
    std::istringstream lines(
        ReadFileText(std::string(VX_SOURCE_DIR) + "/resources/demo/autauga-01001.csv"));
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ';');) f.push_back(field);
        if (f.size() != 8 || f[0] == "from" || !seen.insert(line).second) continue;
        ranges.push_back({std::atoi(f[0].c_str()), std::atoi(f[1].c_str()), f[2], f[3], f[6],
                          CountyRoad(f[3]), TigerPoints(f[7])});
    }
    return ranges;
}

// The word of a street text that an address search looks for: its first word that is no
// direction ("Taylor" of "N Taylor St").
std::string NameWord(const std::string& street) {
    static const std::set<std::string> directions = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    std::istringstream words(street);
    for (std::string word; words >> word;) {
        if (!directions.count(word)) return word;
    }
    return street;
}

// The ranges of every number ("all") of the streets found by their text (highways are named
// otherwise on the map, "CO-40"), and every range by the name word of its street and its ZIP.
std::vector<TigerRange> AllRanges(std::map<std::string, std::vector<TigerRange>>& byStreet) {
    std::vector<TigerRange> ranges;
    for (const TigerRange& r : DemoRanges()) {
        byStreet[NameWord(r.street) + ";" + r.zip].push_back(r);
        if (r.interpolation != "all") continue;
        if (r.street.find("County") != std::string::npos ||
            r.street.find("Hwy") != std::string::npos ||
            r.street.find("Rte") != std::string::npos || r.street.starts_with("I-")) {
            continue;
        }
        ranges.push_back(r);
    }
    return ranges;
}

// 200 seeded numbers of the "all" ranges, each held by that range alone (of the streets of its
// ZIP whose text has its name: the search lists both N Taylor St and Taylor St for "Taylor St"),
// half of them of the other parity than the range's first number: each is found exactly.
TEST_F(Vx32DemoNetwork, EveryNumberOfAnAllRangeIsFoundExactly) {
    ASSERT_TRUE(BuildDemo());
    std::map<std::string, std::vector<TigerRange>> byStreet;
    const std::vector<TigerRange> ranges = AllRanges(byStreet);
    ASSERT_GT(ranges.size(), 1000u);
    std::mt19937 random(108);
    std::vector<std::pair<std::string, std::string>> addresses;  // text, ZIP
    int otherParity = 0;
    while (addresses.size() < 200) {
        const TigerRange& r = ranges[random() % ranges.size()];
        const int32_t low = std::min(r.from, r.to), high = std::max(r.from, r.to);
        const int32_t n =
            low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
        const bool other = (n % 2) != (r.from % 2);
        if (other != (addresses.size() % 2 == 1)) continue;  // half of each parity
        const auto& held = byStreet[NameWord(r.street) + ";" + r.zip];
        if (std::count_if(held.begin(), held.end(),
                          [&](const TigerRange& h) { return h.Holds(n); }) != 1) {
            continue;
        }
        otherParity += other;
        // A county road that TIGER spells "Co Rd 2" is searched as the map names it, "CO-2".
        const std::string road = CountyRoad(r.street);
        addresses.emplace_back(std::to_string(n) + " " + (road.empty() ? r.street : road), r.zip);
    }
    EnableCommandFiles();
    QProcess& program = StartUp();
    std::string commands;
    for (const auto& [text, zip] : addresses)
        commands += "@ADDRESS_XY\n" + text + "\n" + zip + "\n";
    const std::vector<std::string> replies = Replies(RunCommands(commands));
    ASSERT_EQ(replies.size(), addresses.size());
    int exact = 0;
    for (size_t i = 0; i < replies.size(); ++i) {
        if (FoundExactly(replies[i])) {
            ++exact;
        } else {
            ADD_FAILURE() << addresses[i].first << " " << addresses[i].second << ":" << replies[i];
        }
    }
    std::printf("%d of %zu numbers of \"all\" ranges found exactly (%d of the other parity)\n",
                exact, addresses.size(), otherParity);
    Terminate(program);
}

// Metres from a point to a line of longitude, latitude pairs (a plane touching the point).
double MetresToLine(double lon, double lat, const std::vector<std::pair<double, double>>& line) {
    const double north = 6371008.8 * 3.14159265358979 / 180.0;
    const double east = north * std::cos(lat * 3.14159265358979 / 180.0);
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const double ax = (line[i].first - lon) * east, ay = (line[i].second - lat) * north;
        const double bx = (line[i + 1].first - lon) * east, by = (line[i + 1].second - lat) * north;
        const double dx = bx - ax, dy = by - ay;
        const double length = dx * dx + dy * dy;
        const double t = length > 0.0 ? std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
    }
    return best;
}

// The numbers of the county roads that TIGER spells "Co Rd 7" (the two ends and the middle of
// each such range, each held by that range alone of the ranges of its road and ZIP in any
// spelling) searched as the map and its signs name the road, "CO-7" and "CO-40 W": each is
// found exactly, within 150 m of TIGER's own line of the range (not on another county road
// kilometres away). The figures are printed.
TEST_F(Vx32DemoNetwork, CoRdNumbersAreFoundExactlyAsTheCountyRoadOfTheMap) {
    ASSERT_TRUE(BuildDemo());
    struct Sample {
        int32_t number;
        std::string road, zip, street;
        std::vector<std::pair<double, double>> line;
    };
    std::map<std::string, std::vector<TigerRange>> byRoad;  // "road;zip"
    std::vector<TigerRange> coRd;
    for (const TigerRange& r : DemoRanges()) {
        if (r.road.empty()) continue;
        byRoad[r.road + ";" + r.zip].push_back(r);
        if (r.street.starts_with("Co Rd ")) coRd.push_back(r);
    }
    ASSERT_GE(coRd.size(), 25u) << "the Co Rd ranges of the county";
    std::vector<Sample> samples;
    for (const TigerRange& r : coRd) {
        int32_t middle = (r.from + r.to) / 2;
        if (r.interpolation != "all" && (middle - r.from) % 2 != 0) ++middle;
        for (const int32_t n : std::set<int32_t>{r.from, middle, r.to}) {
            const auto& all = byRoad[r.road + ";" + r.zip];
            if (n <= 0 || std::count_if(all.begin(), all.end(),
                                        [&](const TigerRange& h) { return h.Holds(n); }) != 1) {
                continue;
            }
            samples.push_back({n, r.road, r.zip, r.street, r.line});
        }
    }
    // And the numbers a dispatcher met: on the map before, "2250 CO-2" answered CO-21 27.9 km
    // away, "1565 CO-40 W" a point of CO-40 2.3 km away, "533 CO-135" "Multiple solutions" on
    // CO-15 and CO-19, "1950 CO-7" a closest known address 1 km away.
    struct Met {
        int32_t number;
        std::string street, zip;
    };
    for (const Met& met : std::vector<Met>{{2250, "Co Rd 2", "36003"},
                                           {1565, "Co Rd 40 W", "36067"},
                                           {533, "Co Rd 135", "36003"},
                                           {1950, "Co Rd 7", "36758"}}) {
        const auto range = std::find_if(coRd.begin(), coRd.end(), [&](const TigerRange& r) {
            return r.street == met.street && r.zip == met.zip && r.Holds(met.number);
        });
        ASSERT_NE(range, coRd.end()) << met.number << " " << met.street;
        samples.push_back({met.number, range->road, range->zip, range->street, range->line});
    }
    ASSERT_GE(samples.size(), 50u);

    EnableCommandFiles();
    QProcess& program = StartUp();
    std::string commands;
    for (const Sample& s : samples) {
        commands += "@ADDRESS_XY\n" + std::to_string(s.number) + " " + s.road + "\n" + s.zip + "\n";
    }
    const std::vector<std::string> replies = Replies(RunCommands(commands));
    ASSERT_EQ(replies.size(), samples.size());
    Terminate(program);
    const std::string vxmap = std::string(std::getenv("VX_BUILD_DIR")) + "/mapdata/tool/vxmap";
    int exact = 0, near = 0;
    std::vector<double> metres;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const std::string address =
            std::to_string(s.number) + " " + s.road + " " + s.zip + " (TIGER: " + s.street + ")";
        int32_t x = 0, y = 0;
        if (!FoundExactly(replies[i]) || !ReplyPosition(replies[i], x, y)) {
            ADD_FAILURE() << address << ":" << replies[i];
            continue;
        }
        ++exact;
        QProcess tool;
        tool.start(QString::fromStdString(vxmap),
                   {"tolatlong", QString::fromStdString((Prog() / "Demo").string()),
                    QString::number(x), QString::number(y)});
        ASSERT_TRUE(tool.waitForFinished(60000));
        double lat = 0.0, lon = 0.0;
        ASSERT_EQ(std::sscanf(tool.readAllStandardOutput().constData(), "%lf %lf", &lat, &lon), 2);
        const double off = MetresToLine(lon, lat, s.line);
        metres.push_back(off);
        near += off <= 150.0;
        EXPECT_LE(off, 150.0) << address << ": found " << off << " m from TIGER's line";
    }
    std::sort(metres.begin(), metres.end());
    std::printf(
        "%d of %zu numbers of the \"Co Rd\" ranges found exactly as \"CO-N\", %d of them "
        "within 150 m of TIGER's line (median %.0f m)\n",
        exact, samples.size(), near, metres.empty() ? 0.0 : metres[metres.size() / 2]);
}

// Numbers of the county roads in every spelling TIGER gives them, searched as "N CO-M" in
// their ZIP: a seeded sample of the numbers that no spelling holds twice (one spelling
// holding a number twice is two roads, and so are "CO-40" and "CO-40 W", both found by "N
// CO-40"), and the numbers that two spellings each hold once on
// lines that meet ("Autauga County 70" 459-407 and "Co Rd 70" 400-498; "Autauga County 39"
// and "Alt Rte Route Cord 39"), which the map once held on both lines: "Multiple solutions"
// with two entries alike. Each is found exactly, once.
TEST_F(Vx32DemoNetwork, CountyRoadNumbersOfEverySpellingAreFoundOnce) {
    ASSERT_TRUE(BuildDemo());
    // "road;zip", the road without direction.
    std::map<std::string, std::vector<TigerRange>> byRoad;
    for (const TigerRange& r : DemoRanges()) {
        if (!r.road.empty()) byRoad[r.road.substr(0, r.road.find(' ')) + ";" + r.zip].push_back(r);
    }
    // The spellings that hold n on a road and ZIP, none of them twice, and the road as the map
    // names it; none when one holds it twice or two roads do.
    std::string road;
    auto spellings = [&](const std::vector<TigerRange>& ranges, int32_t n) {
        std::map<std::string, int> of;
        std::set<std::string> roads;
        for (const TigerRange& h : ranges) {
            if (!h.Holds(n)) continue;
            ++of[h.street];
            roads.insert(h.road);
        }
        const bool once = std::all_of(of.begin(), of.end(), [](auto& p) { return p.second == 1; });
        if (!once || roads.size() != 1) return std::map<std::string, int>{};
        road = *roads.begin();
        return of;
    };
    struct Search {
        int32_t number;
        std::string road, zip;
    };
    std::vector<Search> searches = {{408, "CO-70", "36022"}, {1699, "CO-39", "36022"}};
    for (const Search& s : searches) {
        ASSERT_EQ(spellings(byRoad[s.road + ";" + s.zip], s.number).size(), 2u)
            << s.number << " " << s.road << ": held once by each of two spellings";
    }
    std::vector<std::string> roads;
    for (const auto& [key, ranges] : byRoad) roads.push_back(key);
    ASSERT_GE(roads.size(), 100u) << "the county roads and ZIPs of the county";
    std::mt19937 random(135);
    int twoSpellings = 0;
    while (searches.size() < 302) {
        const std::string& key = roads[random() % roads.size()];
        const std::vector<TigerRange>& ranges = byRoad[key];
        const TigerRange& h = ranges[random() % ranges.size()];
        const int32_t low = std::max(std::min(h.from, h.to), 1), high = std::max(h.from, h.to);
        const int32_t n =
            low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
        const size_t by = spellings(ranges, n).size();
        if (by == 0) continue;
        twoSpellings += by > 1;
        searches.push_back({n, road, key.substr(key.find(';') + 1)});
    }

    EnableCommandFiles();
    QProcess& program = StartUp();
    std::string commands;
    for (const Search& s : searches) {
        commands += "@ADDRESS_XY\n" + std::to_string(s.number) + " " + s.road + "\n" + s.zip + "\n";
    }
    const std::vector<std::string> replies = Replies(RunCommands(commands));
    ASSERT_EQ(replies.size(), searches.size());
    Terminate(program);
    int exact = 0;
    for (size_t i = 0; i < searches.size(); ++i) {
        const Search& s = searches[i];
        if (FoundExactly(replies[i])) {
            ++exact;
        } else {
            ADD_FAILURE() << s.number << " " << s.road << " " << s.zip << ":" << replies[i];
        }
    }
    std::printf(
        "%d of %zu county road numbers found exactly as \"N CO-M\" (%d of the sample held by "
        "two spellings, and 408 CO-70 and 1699 CO-39)\n",
        exact, searches.size(), twoSpellings);
}

// Cross Street Search on Memorial Drive (its name on the map: the "S" and "N" of S and N
// Memorial Dr are the direction prefixes of its address ranges): every street that meets it
// is listed, and choosing Main Street zooms the view to one mile around their crossing.
TEST_F(Vx32DemoNetwork, CrossStreetSearchListsTheStreetsThatMeetMemorialDrive) {
    ASSERT_TRUE(BuildDemo());
    const DemoMap map = ReadDemoMap(Prog());
    std::set<std::pair<int32_t, int32_t>> memorial;
    for (const MapLine& l : map.lines) {
        if (NameOf(map, l.name) != "MEMORIAL DR") continue;
        memorial.insert({l.x1, l.y1});
        memorial.insert({l.x2, l.y2});
    }
    ASSERT_FALSE(memorial.empty());
    std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> crossings;
    for (const MapLine& l : map.lines) {
        const std::string name = NameOf(map, l.name);
        if (name == "MEMORIAL DR") continue;
        for (const auto& end : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            if (memorial.count(end)) crossings[name].push_back(end);
        }
    }
    ASSERT_GE(crossings.size(), 5u) << "streets that meet Memorial Drive";
    ASSERT_TRUE(crossings.count("MAIN ST"));

    // Each cross street is in the list: choosing it by its text succeeds. The last one chosen,
    // MAIN ST, is shown: "&Zoom", then Cancel when the question comes again.
    std::string answers = "wait 2000\n";
    int runs = 0;
    for (const auto& [name, points] : crossings) {
        if (name == "MAIN ST" || name.empty()) continue;
        answers += "command 32911\nset 1144 MEMORIAL DR\npress OK\nset 1290 " + name +
                   "\npress OK\npress CANCEL\n";
        ++runs;
    }
    answers +=
        "command 32911\nset 1144 MEMORIAL DR\npress OK\nset 1290 MAIN ST\npress OK\n"
        "press OK\npress CANCEL\n";
    ++runs;
    QProcess& program = StartWithScript(answers);
    ASSERT_TRUE(WaitFor([&] {
        const std::string text = ReadFileText(TranscriptPath());
        size_t n = 0;
        for (size_t at = text.find("dialog-end 164 1\n"); at != std::string::npos;
             at = text.find("dialog-end 164 1\n", at + 1)) {
            ++n;
        }
        return n == static_cast<size_t>(runs) &&
               text.find("dialog-end 167 2\n") != std::string::npos &&
               TranscriptHasAfter("dialog-end 167 1", "status 1 Range= 1.000 mile(s)");
    })) << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    Terminate(program);

    // The view saved at exit: one mile wide about a crossing of Memorial Drive and Main Street.
    const ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    const int32_t x0 = project.I32(kSlot0WindowAt), y0 = project.I32(kSlot0WindowAt + 4);
    const int32_t x1 = project.I32(kSlot0WindowAt + 8), y1 = project.I32(kSlot0WindowAt + 12);
    EXPECT_NEAR((static_cast<double>(x1) - x0) * kMetresPerUnit, 1609.344, 20.0);
    const double cx = (static_cast<double>(x0) + x1) / 2.0;
    const double cy = (static_cast<double>(y0) + y1) / 2.0;
    double nearest = 1e300;
    for (const auto& [x, y] : crossings.at("MAIN ST")) {
        nearest = std::min(nearest, std::hypot(x - cx, y - cy) * kMetresPerUnit);
    }
    EXPECT_LT(nearest, 50.0) << "the view's middle is " << nearest << " m from the crossing";
}

}  // namespace
