// The vxmap tool, run as a program: the files it creates against the fixture writer's empty
// set, and its conversions and header print on maps written by the fixture writer.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/mapdata/map_image.h"
#include "tests/mapdata/site_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/import_copies_left.h"
#include "tests/support/map_fixture.h"
#include "tests/support/map_part_bytes.h"
#include "tests/support/special_file.h"
#include "tests/support/tool_run.h"

namespace {

using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::RunTool;
using testing_support::ToolRun;

// Runs vxmap with an argument list (no shell), its output in files of the test's folder.
ToolRun Vxmap(const std::vector<std::string>& args) {
    return RunTool(VXMAP_PATH, args);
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
    EXPECT_NE(run.err.find("vxmap: Lat/Long parameters invalid."), std::string::npos) << run.err;
    run = Vxmap({"tolatlong", "flat", "1000000000", "1000000000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("vxmap: Lat/Long parameters invalid."), std::string::npos) << run.err;
}

TEST(Vxmap, ReportsTextsThatAreNotPositions) {
    testing_support::WriteEmptyMapSet("city");
    ToolRun run = Vxmap({"tomap", "city", "north", "-94"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("vxmap: Latitude number invalid."), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city", "40", "west"});
    EXPECT_NE(run.err.find("vxmap: Longitude number invalid."), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city", "-80", "-94"});  // far outside the map's coordinates
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("vxmap: Can't convert to X,Y coordinates."), std::string::npos)
        << run.err;
    run = Vxmap({"tolatlong", "city", "12x", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("vxmap: Conversion Error"), std::string::npos) << run.err;
    run = Vxmap({"tomap", "city"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(Vxmap, RepairsAnOlderMapWithoutMp6) {
    testing_support::WriteEmptyMapSet("old");
    std::filesystem::remove("old.mp6");
    const ToolRun run = Vxmap({"header", "old"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("vxmap: Adding empty ZIP4 map file (.MP6) to older version."),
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
    EXPECT_NE(run.err.find("vxmap: Not a valid VX1 file."), std::string::npos) << run.err;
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

// The tool completes the tiled town of the sort and index tests (names shared between tiles, an
// unsorted tail, boundary names, names to be emptied) into the part files kept in golden/.
TEST(Vxmap, SortThenIndexGivesTheKeptPartFilesOfATiledTown) {
    testing_support::WriteMap("town", testing_support::TiledTown(false));
    ToolRun run = Vxmap({"sort", "town"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = Vxmap({"index", "town"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* part : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        const std::vector<uint8_t> kept =
            ReadFileBytes(std::string(VX_GOLDEN_DIR) + "/sorted" + part);
        ASSERT_FALSE(kept.empty()) << part;
        EXPECT_TRUE(ReadFileBytes(std::string("town") + part) == kept) << part;
    }
}

TEST(Vxmap, SortOfAMissingMapFails) {
    const ToolRun run = Vxmap({"sort", "nowhere"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot open the map nowhere"), std::string::npos) << run.err;
}

// The import texts of the byte-exact import: an X,Y text with an address block with ZIPs and
// ZIP+4 add-ons, a name used again, a second name and a segment of zero length, then a
// latitude/longitude text with a reused name and ZIP.
constexpr const char* kXyImport =
    "\"OAK ROAD\",0,0,\"\",0,-1,3,2,1,2,1,101,199,100,198,N,,\"12345\",\"12346\","
    "1000000100,1000000200,1000000300,1000000400,\"6789\",\"1111\"\r\n"
    "\"OAK ROAD\",0,0,\"HWY 7\",0,5,1,0,0,0,3,0,0,0,0,,,\"\",\"\","
    "1000000300,1000000400,1000000500,1000000450,\"\",\"\"\r\n"
    "\"PINE ST\",0,0,\"\",0,-1,3,0,0,0,3,0,0,0,0,,,\"\",\"\","
    "1000000700,1000000700,1000000700,1000000700,\"\",\"\"\r\n";
constexpr const char* kLatLongImport =
    "\"OAK ROAD\",0,0,\"\",0,-1,3,0,0,0,3,201,299,200,298,\"N\",\"\",\"12345\",\"\","
    "39:00:00,-95,40:00:00,-94:00:00,\"4321\",\"\"\r\n";

TEST(Vxmap, ImportGivesTheRecordsOfTheFixtureWriter) {
    ASSERT_EQ(Vxmap({"create", "city"}).status, 0);
    testing_support::WriteFileText("streets.txt", kXyImport);
    testing_support::WriteFileText("latlong.txt", kLatLongImport);

    ToolRun run = Vxmap({"import", "city", "streets.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Imported 2 streets/lines.\n"
              "For best results, run \"vxmap sort city\" and then\n"
              "\"vxmap index city\" on the map.\n"
              "This will also complete boundary areas.\n");
    EXPECT_EQ(run.err, "");
    run = Vxmap({"import", "--latlong", "city", "latlong.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Imported 1 streets/lines.");
    EXPECT_EQ(run.err, "");

    // 40 N 94 W in map units of the default projection (the conversion is checked on its own
    // above; here it only places end 2 of the latitude/longitude record).
    run = Vxmap({"tomap", "city", "40", "-94"});
    ASSERT_EQ(run.status, 0) << run.err;
    int32_t x40 = 0, y40 = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%d %d", &x40, &y40), 2);
    EXPECT_NEAR(x40, 1010555717, 2);
    EXPECT_NEAR(y40, 1013780570, 2);

    constexpr int32_t O = 1000000000;
    constexpr uint32_t TWO_WAY = 3u << 16;
    testing_support::MapContent want;
    // The map's box: the first import's corners each 2 units outside, then the second's.
    want.mp1.minX = O - 2;
    want.mp1.minY = O - 2;
    want.mp1.maxX = x40 + 2;
    want.mp1.maxY = y40 + 2;
    // grade 2 (bits 8-11), exit levels 1 and 2 (bits 12-13, 14-15), one way 1 to 2 (bits 16-17)
    const uint32_t flags0 = 2u << 8 | 1u << 12 | 2u << 14 | 1u << 16;
    want.lines = {{.type = 3,
                   .flags = flags0,
                   .x1 = O + 100,
                   .y1 = O + 200,
                   .x2 = O + 300,
                   .y2 = O + 400,
                   .name1 = 2,
                   .addressBlock = 0},
                  {.type = 1,
                   .flags = TWO_WAY,
                   .x1 = O + 300,
                   .y1 = O + 400,
                   .x2 = O + 500,
                   .y2 = O + 450,
                   .name1 = 2,
                   .name2 = 3},
                  {.type = 3,
                   .flags = TWO_WAY,
                   .x1 = O,
                   .y1 = O,
                   .x2 = x40,
                   .y2 = y40,
                   .name1 = 2,
                   .addressBlock = 1}};
    want.blocks = {{.owner = 0,
                    .leftFrom = 101,
                    .leftTo = 199,
                    .rightFrom = 100,
                    .rightTo = 198,
                    .leftZip = 0,
                    .rightZip = 1,
                    .prefix = "N"},
                   {.owner = 2,
                    .leftFrom = 201,
                    .leftTo = 299,
                    .rightFrom = 200,
                    .rightTo = 298,
                    .leftZip = 0,
                    .prefix = "N"}};
    want.zip4 = {{.left = "6789", .right = "1111"}, {.left = "4321"}};
    // The ZIP names come before the street names of their segment; OAK ROAD's box takes in
    // all three of its lines; HWY 7 keeps its record's kind and reserved byte.
    want.names = {
        {.text = "12345", .kind = 3},
        {.text = "12346", .kind = 3},
        {.text = "OAK ROAD", .reserved = 0, .minX = O, .minY = O, .maxX = x40, .maxY = y40},
        {.text = "HWY 7",
         .reserved = 5,
         .minX = O + 300,
         .minY = O + 400,
         .maxX = O + 500,
         .maxY = O + 450}};
    testing_support::WriteMap("want", want);
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(ReadFileBytes(std::string("city") + extension),
                  ReadFileBytes(std::string("want") + extension));
    }
}

// Records of streets near 39 N 95 W with address ranges and ZIP codes, the names "OAK ROAD"
// (in the map) and "ELM ST n" (new): in X,Y or in latitude/longitude.
std::string GoodRecord(int i, bool latLong) {
    const std::string name = i % 2 == 0 ? "OAK ROAD" : "ELM ST " + std::to_string(i);
    std::string ends;
    if (latLong) {
        const std::string lat = "39.0" + std::to_string(10 + i);
        ends = lat + ",-95.001," + lat + ",-95.002";
    } else {
        const std::string x = std::to_string(1000000100 + 100 * i);
        ends = x + ",1000000200," + std::to_string(1000000150 + 100 * i) + ",1000000300";
    }
    return "\"" + name + "\",0,0,\"\",0,-1,3,0,0,0,3," + std::to_string(100 * i + 1) + "," +
           std::to_string(100 * i + 99) + ",0,0,,,\"12345\",\"1234" + std::to_string(i % 10) +
           "\"," + ends + ",\"0001\",\"\"\r\n";
}

struct BadLineCase {
    std::string name;
    bool latLong;
    std::string bad;   // the record at line 4 of 7
    std::string stop;  // the message that names it
};
void PrintTo(const BadLineCase& row, std::ostream* os) {
    *os << row.name;
}

class VxmapImportBadLine : public testing::TestWithParam<BadLineCase> {};

// A line the map cannot take in the middle of the text: the import stops there, says so and that
// the map is as it was, fails, and leaves the six part files byte for byte as before and no copy.
TEST_P(VxmapImportBadLine, StopsAndLeavesTheMapAsItWas) {
    const BadLineCase& c = GetParam();
    testing_support::WriteMap("city", testing_support::SiteMap());
    const std::vector<std::vector<uint8_t>> before = testing_support::PartBytes("city");
    std::string text;
    for (int i = 1; i <= 7; ++i) text += i == 4 ? c.bad : GoodRecord(i, c.latLong);
    testing_support::WriteFileText("streets.txt", text);

    std::vector<std::string> args = {"import", "city", "streets.txt"};
    if (c.latLong) args.insert(args.begin() + 1, "--latlong");
    const ToolRun run = Vxmap(args);
    EXPECT_EQ(run.status, 1) << "an import that stopped at a record is not done";
    EXPECT_EQ(run.out, "") << "no count and no advice to sort and index";
    EXPECT_EQ(run.err, "vxmap: " + c.stop + "\nvxmap: The map is as it was before the import.\n");
    testing_support::ExpectPartsAsBefore("city", before);
    EXPECT_EQ(testing_support::ImportCopiesIn(), std::vector<std::string>{});
    // The same text without the bad line is taken whole.
    text.clear();
    for (int i = 1; i <= 7; ++i) text += i == 4 ? "" : GoodRecord(i, c.latLong);
    testing_support::WriteFileText("streets.txt", text);
    const ToolRun whole = Vxmap(args);
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out.substr(0, whole.out.find('\n')), "Imported 6 streets/lines.");
    EXPECT_EQ(testing_support::ByteReader(ReadFileBytes("city.mp1")).I32(124), 2 + 6);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VxmapImportBadLine,
    testing::Values(
        BadLineCase{"LineTypeForty", false,
                    "\"ASH ST\",0,0,\"\",0,-1,40,0,0,0,3,0,0,0,0,,,\"\",\"\","
                    "1000000500,1000000450,1000000600,1000000500,\"\",\"\"\r\n",
                    "Line 4 of the import file: line type \"40\" is not 0 to 31. The import stops "
                    "there."},
        BadLineCase{"LatitudeAndLongitudeSwapped", true,
                    "\"ASH ST\",0,0,\"\",0,-1,3,0,0,0,3,1,99,0,0,,,\"36066\",\"\","
                    "-86.42,32.49,-86.43,32.49,\"\",\"\"\r\n",
                    "Line 4 of the import file: latitude \"-86.42\", longitude \"32.49\" cannot be "
                    "converted to the map. The import stops there."},
        BadLineCase{"NoDegrees", true,
                    "\"ASH ST\",0,0,\"\",0,-1,3,0,0,0,3,1,99,0,0,,,\"\",\"\","
                    "39.1,-95,north,-95,\"\",\"\"\r\n",
                    "Line 4 of the import file: field 22 \"north\" is no latitude or longitude. "
                    "The import stops there."}),
    testing_support::CaseName());

// An import that ends in the middle (the process killed at a write, as by a crash or a power
// cut) leaves the copies of the map before it: the next command that opens the map puts it back
// byte for byte as before, says so once and removes them; the import then goes whole.
TEST(Vxmap, AnImportKilledInTheMiddleIsPutBackByTheNextCommand) {
    testing_support::WriteMap("city", testing_support::SiteMap());
    const std::vector<std::vector<uint8_t>> before = testing_support::PartBytes("city");
    std::string text;
    for (int i = 1; i <= 9; ++i) text += GoodRecord(i, false);
    testing_support::WriteFileText("streets.txt", text);

    // Files may grow to 722 bytes: the .MP1 file (596 bytes) takes three more lines, and the
    // write past that kills the tool (SIGXFSZ) in the middle of the import.
    ToolRun killed;
    {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limit = old;
        limit.rlim_cur = 512 + 42 * 5;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        killed = Vxmap({"import", "city", "streets.txt"});
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    }
    EXPECT_EQ(killed.status, -1) << "the tool was to be killed: " << killed.out << killed.err;
    EXPECT_NE(ReadFileBytes("city.mp1"), before[0]) << "the import had written lines";
    EXPECT_TRUE(std::filesystem::exists("city.mp1.before-import"));

    const ToolRun header = Vxmap({"header", "city"});
    EXPECT_EQ(header.status, 0) << header.err;
    EXPECT_EQ(header.err,
              "vxmap: city: An import into this map did not finish; the map is as it was before "
              "that import.\n");
    EXPECT_NE(header.out.find("lines:          2 "), std::string::npos) << header.out;
    testing_support::ExpectPartsAsBefore("city", before);
    EXPECT_EQ(testing_support::ImportCopiesIn(), std::vector<std::string>{});
    const ToolRun again = Vxmap({"header", "city"});
    EXPECT_EQ(again.err, "") << "said once";

    const ToolRun whole = Vxmap({"import", "city", "streets.txt"});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out.substr(0, whole.out.find('\n')), "Imported 9 streets/lines.");
}

// Special files named to the tools: nothing is read from a name that is no regular file (a
// device would give zeros for ever, a FIFO keep the tool waiting for its writer), and each
// refusal names the file and fails the command.
class VxmapReadsNoSpecialFile : public testing::TestWithParam<testing_support::SpecialKindCase> {};

TEST_P(VxmapReadsNoSpecialFile, TigerRefusesItsInput) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "ranges.csv"));
    const ToolRun run = Vxmap({"tiger", "ranges.csv", "streets.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vxmap: " + testing_support::NotRegularBox("ranges.csv").substr(2) +
                           "\nvxmap: cannot convert ranges.csv into streets.txt\n");
    EXPECT_FALSE(std::filesystem::exists("streets.txt"));
}

TEST_P(VxmapReadsNoSpecialFile, ImportRefusesItsInput) {
    ASSERT_EQ(Vxmap({"create", "city"}).status, 0);
    const std::vector<uint8_t> before = ReadFileBytes("city.mp1");
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "streets.txt"));
    const ToolRun run = Vxmap({"import", "city", "streets.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vxmap: " + testing_support::NotRegularBox("streets.txt").substr(2) +
                           "\nvxmap: cannot open the import file streets.txt\n");
    EXPECT_EQ(ReadFileBytes("city.mp1"), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VxmapReadsNoSpecialFile,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

// Two ranges of one street in Autauga County, Alabama (the demo map's county).
constexpr const char* kTwoRanges =
    "from;to;interpolation;street;city;state;postcode;geometry\n"
    "101;199;odd;Oak St;Autauga;AL;36066;LINESTRING(-86.42 32.49,-86.43 32.49)\n"
    "201;299;odd;Elm St;Autauga;AL;36066;LINESTRING(-86.42 32.50,-86.43 32.50)\n";

// The converter's output named as a file of every kind: a pipe or a socket is refused at once,
// a device is written as any file, a folder cannot be made.
struct TigerOutputCase {
    std::string name;
    testing_support::WrittenKind kind;
    int status;
    std::string err;  // "%s" stands for the name given
};
void PrintTo(const TigerOutputCase& row, std::ostream* os) {
    *os << row.name;
}

class VxmapTigerOutput : public testing::TestWithParam<TigerOutputCase> {};

TEST_P(VxmapTigerOutput, IsWrittenOrRefusedAtOnce) {
    testing_support::WriteFileText("ranges.csv", kTwoRanges);
    const std::string name = testing_support::MakeWrittenFile(GetParam().kind, "streets.txt");
    ASSERT_FALSE(name.empty());
    const ToolRun run = Vxmap({"tiger", "ranges.csv", name});
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, testing_support::Naming(GetParam().err, name));
    EXPECT_EQ(run.out.empty(), GetParam().status != 0);
}

// A row for each kind of the shared table (testing_support::WrittenKinds).
INSTANTIATE_TEST_SUITE_P(
    Kinds, VxmapTigerOutput,
    testing::Values(TigerOutputCase{"FifoWithoutReader", testing_support::WrittenKind::Fifo, 1,
                                    "vxmap: \"%s\" is a pipe or a socket: not written.\n"
                                    "vxmap: cannot convert ranges.csv into %s\n"},
                    TigerOutputCase{"Socket", testing_support::WrittenKind::Socket, 1,
                                    "vxmap: \"%s\" is a pipe or a socket: not written.\n"
                                    "vxmap: cannot convert ranges.csv into %s\n"},
                    TigerOutputCase{"DevNull", testing_support::WrittenKind::DevNull, 0, ""},
                    TigerOutputCase{"DevFull", testing_support::WrittenKind::DevFull, 1,
                                    "vxmap: Can't write file: %s\n"
                                    "vxmap: cannot convert ranges.csv into %s\n"},
                    TigerOutputCase{"Folder", testing_support::WrittenKind::Folder, 1,
                                    "vxmap: Can't create file: %s\n"
                                    "vxmap: cannot convert ranges.csv into %s\n"}),
    testing_support::CaseName());

// A record whose line lies at the south pole (a latitude the map cannot take), written by hand
// among converted ranges (the converter passes such a range over: vxmap_tiger_test.cpp): the
// import of the text into the demo's kind of map stops there naming its line and why, fails and
// leaves the map as it was.
TEST(Vxmap, ImportOfConvertedRangesStopsAtARangeAtTheSouthPoleAndFails) {
    std::string csv = "from;to;interpolation;street;city;state;postcode;geometry\n";
    for (int i = 0; i < 50; ++i) {
        const std::string lat = "32." + std::to_string(400 + 2 * i);
        csv += std::to_string(101 + 100 * i) + ";" + std::to_string(199 + 100 * i) +
               ";odd;Street " + std::to_string(i) + ";Autauga;AL;36066;LINESTRING(-86.42 " + lat +
               ",-86.43 " + lat + ")\n";
    }
    testing_support::WriteFileText("ranges.csv", csv);
    ToolRun run = Vxmap({"tiger", "ranges.csv", "converted.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The record of the pole after the 25th street's; its line in the text.
    std::string text = ReadFileText("converted.txt");
    const size_t pole = text.find("\"STREET 25\"");
    ASSERT_NE(pole, std::string::npos) << text;
    text.insert(pole,
                "\"POLE ST\",0,0,\"\",0,0,3,0,0,0,3,0,0,1,99,,,\"36066\",\"36066\",-90.000000,"
                "-86.420000,-90.000000,-86.430000,\"\",\"\"\r\n");
    testing_support::WriteFileText("streets.txt", text);
    long line = 1;
    for (size_t at = 0; at < pole; ++at) line += text[at] == '\n' ? 1 : 0;
    const size_t fields = text.find(",-90", pole);
    ASSERT_NE(fields, std::string::npos);
    const size_t latStart = text.rfind(',', fields - 1) + 1;
    ASSERT_EQ(Vxmap({"create", "demo"}).status, 0);
    run = Vxmap({"import", "--latlong", "demo", "streets.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "no count and no advice to sort and index";
    EXPECT_NE(
        run.err.find("vxmap: Line " + std::to_string(line) + " of the import file: latitude \"-90"),
        std::string::npos)
        << run.err << "\n"
        << text.substr(latStart, 40);
    EXPECT_NE(run.err.find("cannot be converted to the map. The import stops there.\n"
                           "vxmap: The map is as it was before the import.\n"),
              std::string::npos)
        << run.err;
    // The records before the pole are taken out again: the map is as created.
    EXPECT_EQ(testing_support::ByteReader(ReadFileBytes("demo.mp1")).I32(124), 0);
}

TEST(Vxmap, ImportOfAMissingFileSaysSo) {
    ASSERT_EQ(Vxmap({"create", "city"}).status, 0);
    const ToolRun run = Vxmap({"import", "city", "nowhere.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vxmap: cannot open the import file nowhere.txt\n");
}

// A map whose part files exist, some of them only: create must leave every one as it was and
// make none of the others.
struct ExistingMapCase {
    std::string name;
    std::string argument;                 // as typed on the command line
    std::vector<std::string> extensions;  // the part files that exist, as named on the disk
};

class VxmapCreateOverAMap : public testing::TestWithParam<ExistingMapCase> {};

TEST_P(VxmapCreateOverAMap, RefusesAndLeavesEveryFileByteUnchanged) {
    const ExistingMapCase& c = GetParam();
    WriteImportedMap("city");
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        bool kept = false;
        for (const std::string& e : c.extensions)
            kept = kept || e == std::string("CITY") + extension;
        if (kept) {
            std::filesystem::rename(std::string("city") + extension,
                                    std::string("CITY") + extension);
        } else {
            std::filesystem::remove(std::string("city") + extension);
        }
    }
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& e : c.extensions) before.push_back(ReadFileBytes(e));

    const ToolRun run = Vxmap({"create", c.argument});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vxmap: the map city exists already (" + c.extensions.front() +
                           "): nothing was changed\n");
    for (size_t i = 0; i < c.extensions.size(); ++i) {
        EXPECT_TRUE(ReadFileBytes(c.extensions[i]) == before[i]) << c.extensions[i];
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
    EXPECT_EQ(files, c.extensions.size() + 2) << "only the part files and the tool's output";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VxmapCreateOverAMap,
    testing::Values(
        ExistingMapCase{"whole_map",
                        "city",
                        {"CITY.mp1", "CITY.mp2", "CITY.mp3", "CITY.mp4", "CITY.mp5", "CITY.mp6"}},
        ExistingMapCase{"named_by_a_part_file", "city.MP3", {"CITY.mp1", "CITY.mp3", "CITY.mp5"}},
        ExistingMapCase{"information_text_only", "city", {"CITY.mp5"}},
        ExistingMapCase{"zip4_file_only", "city.mp1", {"CITY.mp6"}}),
    testing_support::CaseName());

TEST(Vxmap, HelpSaysWhatMapIsAndWhichDegreeFormsItTakes) {
    const ToolRun run = Vxmap({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("usage: vxmap create MAP\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("MAP is a map's base name without extension"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("degrees:minutes:seconds (48:7:2.28, -11:31:0)"), std::string::npos)
        << run.out;
}

// The degree forms that the help names are the ones tomap takes.
TEST(Vxmap, TomapTakesBothDegreeFormsOfTheHelp) {
    testing_support::WriteEmptyMapSet("city");
    const ToolRun decimal = Vxmap({"tomap", "city", "40.5", "-95.25"});
    const ToolRun dms = Vxmap({"tomap", "city", "40:30:0", "-95:15:0"});
    ASSERT_EQ(decimal.status, 0) << decimal.err;
    ASSERT_EQ(dms.status, 0) << dms.err;
    EXPECT_EQ(dms.out, decimal.out);
}

// The names file claims far more names than it holds: header says so and calls the map not
// valid, index uses the names held and says so once, on standard error.
TEST(Vxmap, HeaderAndIndexReportNameCountsPastTheRecordsHeld) {
    WriteImportedMap("city");
    ASSERT_TRUE(testing_support::PatchFileI32("city.mp3", 50, INT32_MAX));
    const std::string said =
        "vxmap: Damaged map file: city.mp3 claims 2147483647 records but holds 2; only those "
        "are used.\n";

    ToolRun run = Vxmap({"header", "city"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("names:          2 (first editable 0, boundary chain -1)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("valid:          no (header counts past the records held)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, said);

    run = Vxmap({"index", "city"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "indexed: 2 names\n");
    EXPECT_EQ(run.err, said);
}

TEST(Vxmap, IndexOfAMapWithANegativeCountSaysWhy) {
    WriteImportedMap("city");
    ASSERT_TRUE(testing_support::PatchFileI32("city.mp1", 124, -1));
    const std::vector<uint8_t> before = ReadFileBytes("city.mp1");
    const ToolRun run = Vxmap({"index", "city"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vxmap: Damaged map file: city.mp1 claims -1 records.\n"
              "vxmap: cannot open the map city\n");
    EXPECT_TRUE(ReadFileBytes("city.mp1") == before);
}

}  // namespace
