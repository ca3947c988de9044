// The vxmap tool, run as a program: the files it creates against the fixture writer's empty
// set, and its conversions and header print on maps written by the fixture writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

extern char** environ;

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs vxmap with an argument list (no shell), its output in files of the test's folder.
ToolRun Vxmap(const std::vector<std::string>& args) {
    std::vector<std::string> all = {VXMAP_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "vxmap.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "vxmap.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ToolRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VXMAP_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << VXMAP_PATH;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileText("vxmap.out");
    run.err = ReadFileText("vxmap.err");
    return run;
}

void WriteMapWithProjection(const std::string& base, double p1, double p2, double lat0, double lon0,
                            double mileScale) {
    testing_support::WriteEmptyMapSet(base);
    ByteWriter w;
    testing_support::Mp1HeaderFields h;
    h.parallel1 = p1;
    h.parallel2 = p2;
    h.originLat = lat0;
    h.originLong = lon0;
    h.mileScale = mileScale;
    testing_support::WriteMp1Header(w, h);
    w.WriteTo(base + ".mp1");
}

TEST(Vxmap, CreateMakesTheSameSixFilesAsTheFixtureWriter) {
    const ToolRun run = Vxmap({"create", "city.mp1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "created city\n");
    testing_support::WriteEmptyMapSet("ref");
    const char* const extensions[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};
    const size_t sizes[] = {512, 64, 128, 64, 23, 64};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(extensions[i]);
        const auto made = ReadFileBytes(std::string("city") + extensions[i]);
        EXPECT_EQ(made.size(), sizes[i]);
        EXPECT_EQ(made, ReadFileBytes(std::string("ref") + extensions[i]));
    }
}

TEST(Vxmap, ConvertsWithTheMapsDefaultProjection) {
    testing_support::WriteEmptyMapSet("city");
    ToolRun run = Vxmap({"tomap", "city", "39", "-95"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1000000000 1000000000\n");

    run = Vxmap({"tomap", "city", "40:00:00", "-94:00:00"});
    ASSERT_EQ(run.status, 0) << run.err;
    long x = 0, y = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%ld %ld", &x, &y), 2);
    EXPECT_NEAR(x, 1010555717, 2);
    EXPECT_NEAR(y, 1013780570, 2);

    run = Vxmap({"tolatlong", "city", std::to_string(x), std::to_string(y)});
    ASSERT_EQ(run.status, 0) << run.err;
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%lf %lf", &lat, &lon), 2);
    EXPECT_NEAR(lat, 40.0, 1e-6);
    EXPECT_NEAR(lon, -94.0, 1e-6);
    EXPECT_NE(run.out.find("\n39:59:59."), std::string::npos) << run.out;

    // The latitude iteration stops within 1e-7 radian, which leaves about 1e-7 degree.
    run = Vxmap({"tolatlong", "city", "1000000000", "1000000000"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%lf %lf", &lat, &lon), 2);
    EXPECT_NEAR(lat, 39.0, 1e-6);
    EXPECT_NEAR(lon, -95.0, 1e-6);
}

TEST(Vxmap, ConvertsWithTheMapsOwnProjection) {
    WriteMapWithProjection("other", 29.5, 45.5, 23, -96, 2.0);
    const ToolRun run = Vxmap({"tomap", "other", "23", "-96"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1000000000 1000000000\n");
}

TEST(Vxmap, RefusesAMapWithEqualStandardParallels) {
    WriteMapWithProjection("flat", 40, 40, 39, -95, 5.0);
    ToolRun run = Vxmap({"tomap", "flat", "40", "-94"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("* Lat/Long parameters invalid."), std::string::npos) << run.err;
    run = Vxmap({"tolatlong", "flat", "1000000000", "1000000000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("* Lat/Long parameters invalid."), std::string::npos) << run.err;
}

TEST(Vxmap, ReportsTextsThatAreNotPositions) {
    testing_support::WriteEmptyMapSet("city");
    ToolRun run = Vxmap({"tomap", "city", "north", "-94"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("* Latitude number invalid."), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city", "40", "west"});
    EXPECT_NE(run.err.find("* Longitude number invalid."), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city", "-80", "-94"});  // far outside the map's coordinates
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("* Can't convert to X,Y coordinates."), std::string::npos) << run.err;
    run = Vxmap({"tolatlong", "city", "12x", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("* Conversion Error"), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(Vxmap, RepairsAnOlderMapWithoutMp6) {
    testing_support::WriteEmptyMapSet("old");
    std::filesystem::remove("old.mp6");
    const ToolRun run = Vxmap({"header", "old"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("* Adding empty ZIP4 map file (.MP6) to older version."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFileBytes("old.mp6").size(), 64u);
}

TEST(Vxmap, PrintsTheHeaders) {
    testing_support::WriteEmptyMapSet("city");
    ByteWriter w;
    testing_support::Mp1HeaderFields h;
    h.title = "SPRINGFIELD";
    h.recordCount = 0;
    h.minX = 1, h.minY = 2, h.maxX = 3, h.maxY = 4;
    h.indexed = 0;
    testing_support::WriteMp1Header(w, h);
    w.WriteTo("city.mp1");
    ByteWriter mp3;
    auto h3 = testing_support::Mp3Defaults();
    h3.at54 = 7;
    testing_support::WritePartHeader(mp3, h3, 128);
    mp3.WriteTo("city.mp3");
    const ToolRun run = Vxmap({"header", "city"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "magic:          VEXMOOR MP1\n"
              "version:        V6.0\n"
              "title:          SPRINGFIELD\n"
              "lines:          0 (sorted 0)\n"
              "mile scale:     5\n"
              "parallels:      33 45\n"
              "origin:         39 -95\n"
              "bounds:         1 2 3 4\n"
              "sort size:      100000\n"
              "indexed:        0\n"
              "address blocks: 0\n"
              "names:          0 (first editable 7, boundary chain -1)\n"
              "points:         0 (sorted 0)\n"
              "zip+4 records:  0\n"
              "information:    0 entries\n"
              "valid:          yes\n");
}

TEST(Vxmap, HeaderOfAFileThatIsNoMapSaysSo) {
    testing_support::WriteEmptyMapSet("city");
    ByteWriter w;
    testing_support::Mp1HeaderFields h;
    h.magic = "SOMETHING ELSE";
    testing_support::WriteMp1Header(w, h);
    w.WriteTo("city.mp1");
    const ToolRun run = Vxmap({"header", "city"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("valid:          no\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("* Not a valid VX1 file."), std::string::npos) << run.err;
}

// A street import's result: three segments in the unsorted tail, a new street name without a
// first item, a boundary not yet in the boundary chain.
void WriteImportedMap(const std::string& base) {
    constexpr int32_t O = 1000000000;
    testing_support::MapContent map;
    map.lines = {{.x1 = O, .y1 = O + 100, .x2 = O + 50, .y2 = O + 110, .name1 = 0},
                 {.x1 = O, .y1 = O + 900, .x2 = O + 50, .y2 = O + 910, .name1 = 1},
                 {.x1 = O, .y1 = O + 500, .x2 = O + 50, .y2 = O + 510, .name1 = 0}};
    map.names = {
        {.text = "OAK ROAD", .minX = O, .minY = O + 100, .maxX = O + 50, .maxY = O + 510},
        {.text = "NORTH", .kind = 2, .minX = O, .minY = O + 900, .maxX = O + 50, .maxY = O + 910}};
    testing_support::WriteMap(base, map);
}

TEST(Vxmap, SortThenIndexCompletesAnImportedMap) {
    WriteImportedMap("city");
    ToolRun run = Vxmap({"sort", "city"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "lines:  3 (sorted 3)\npoints: 0 (sorted 0)\nsorted: index the map next\n");
    run = Vxmap({"header", "city"});
    EXPECT_NE(run.out.find("indexed:        0\n"), std::string::npos) << run.out;

    run = Vxmap({"index", "city"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "indexed: 2 names\n");
    run = Vxmap({"header", "city"});
    EXPECT_NE(run.out.find("indexed:        1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("names:          2 (first editable 0, boundary chain 1)\n"),
              std::string::npos)
        << run.out;

    // Sorted by the higher end, descending: NORTH (910), OAK ROAD (510), OAK ROAD (110); the
    // street's chain runs 1 -> 2 and the boundary's first line is 0.
    const std::vector<uint8_t> lines = ReadFileBytes("city.mp1");
    ASSERT_EQ(lines.size(), 512u + 3 * 42);
    auto i32 = [&](size_t at) {
        return static_cast<int32_t>(lines[at] | lines[at + 1] << 8 | lines[at + 2] << 16 |
                                    static_cast<uint32_t>(lines[at + 3]) << 24);
    };
    constexpr int32_t O = 1000000000;
    EXPECT_EQ(i32(512 + 0 * 42 + 18), O + 910);
    EXPECT_EQ(i32(512 + 1 * 42 + 18), O + 510);
    EXPECT_EQ(i32(512 + 1 * 42 + 26), 2) << "next line of OAK ROAD";
    EXPECT_EQ(i32(512 + 2 * 42 + 26), -1);
    const std::vector<uint8_t> names = ReadFileBytes("city.mp3");
    ASSERT_EQ(names.size(), 128u + 2 * 56);
    auto first = [&](size_t n) {
        const size_t at = 128 + n * 56 + 36;
        return static_cast<int32_t>(names[at] | names[at + 1] << 8 | names[at + 2] << 16 |
                                    static_cast<uint32_t>(names[at + 3]) << 24);
    };
    EXPECT_EQ(first(0), 1);
    EXPECT_EQ(first(1), 0);
}

TEST(Vxmap, SortOfAMissingMapFails) {
    const ToolRun run = Vxmap({"sort", "nowhere"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot open the map nowhere"), std::string::npos) << run.err;
}

}  // namespace
