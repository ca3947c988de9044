// Writes the seeds of the fuzz targets' corpora with the project's own writers: a map made,
// imported, given points, sorted and indexed by the map engine; its exports; a default project
// and settings file; label and profile files; position lines of the serial host. Texts that no
// writer of the project makes (NMEA sentences of a receiver, vehicle datagrams, TIGER rows,
// address texts as users type them) are written in their documented layouts.
//
//   fuzz_seeds FOLDER    writes FOLDER/<target>/<seed> (tests/fuzz/corpus/ is made so)
//
// Besides the seeds of what the programs read, inputs that once broke a target join its
// corpus here: a route pair whose path reaches a stop its stop file does not hold, and command
// files naming devices, pipes, sockets and folders as files to read.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "labels/label_record.h"
#include "mapdata/address_record.h"
#include "mapdata/line_import.h"
#include "mapdata/map_export.h"
#include "mapdata/map_set.h"
#include "platform/private_profile.h"
#include "posserver/store/row_spool.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "route/travel_route.h"
#include "serialhost/nmea_checksum.h"
#include "serialhost/position_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path g_out;

std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(g_out / target);
    std::ofstream(g_out / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Seed(const std::string& target, const std::string& name, const std::string& text) {
    Seed(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// "$" body "*" and its checksum, as a receiver sends it.
std::string Sentence(const std::string& body) {
    uint8_t sum = 0;
    for (char c : body) sum ^= static_cast<uint8_t>(c);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return "$" + body + "*" + hex + "\r\n";
}

// A town of two streets crossing, a boundary and three points, made as a user makes a map.
void MakeMap(MapSet& set) {
    char name[256] = "seed";
    set.Create(name);
    // name 1, kind, byte, name 2, kind, byte, type, grade, exits, traffic, numbers, prefix,
    // suffix, ZIPs, x1 y1 x2 y2, ZIP+4 add-ons.
    std::ofstream("seed.txt", std::ios::binary)
        << "OAK ST,0,0,,0,0,3,0,0,0,0,1,99,2,98,N,,35801,35802,1000000,1000000,1000400,1000000,"
           "0001,0002\r\n"
           "OAK ST,0,0,ELM AVE,0,0,3,0,0,0,0,101,199,102,198,,,35801,35802,1000400,1000000,"
           "1000800,1000000,,\r\n"
           "ELM AVE,0,0,,0,0,2,0,1,0,0,1,49,2,48,,SW,35801,35801,1000400,999600,1000400,1000400,"
           ",\r\n"
           "\"RIVER, NORTH\",2,0,,0,0,28,0,0,0,0,0,0,0,0,,,,,999000,999000,1001000,1001000,,\r\n";
    char again[256] = "seed";
    set.OpenMap(0, again);
    set.SelectMap(0);
    [[maybe_unused]] const int32_t imported = ImportLines("seed.txt", 0, set).count;
    std::string point = "SCHOOL", type = "school";
    set.AddPoint(1000100, 1000050, point, type, 0);
    point = "MILL";
    type = "mill";
    set.AddPoint(1000700, 999900, point, type, 0);
    set.Sort();
    set.BuildIndex();
    set.Close();
}

std::vector<uint8_t> PackedMap() {
    std::vector<std::vector<uint8_t>> files;
    for (const char* extension : testing_support::kMapPartExtensions) {
        files.push_back(Bytes(std::string("seed") + extension));
    }
    return testing_support::PackMapFiles(files);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    g_out = fs::absolute(argv[1]);
    const fs::path work = fs::temp_directory_path() / "vx-fuzz-seeds";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);

    MapSet set;
    MakeMap(set);
    for (const char* target : {"map_walk", "map_complete", "map_features", "route_lines"}) {
        Seed(target, "town", PackedMap());
    }
    {
        std::vector<uint8_t> records = Bytes("seed.mp1");
        records.erase(records.begin(), records.begin() + 512);
        Seed("map_search", "town_lines", records);
    }
    char name[256] = "seed";
    set.OpenMap(0, name);
    set.SelectMap(0);
    ExportLines("lines.txt", -1, nullptr, 0, 0, set);
    ExportLines("lines-latlong.txt", -1, nullptr, 1, 0, set);
    ExportPoints("points.txt", " ", nullptr, 0, 0, set);
    set.CloseAll();
    Seed("import_lines", "town_xy", Bytes("lines.txt"));
    Seed("import_lines", "town_latlong", Bytes("lines-latlong.txt"));
    Seed("text_fields", "town_lines", Bytes("lines.txt"));
    Seed("import_points", "town_points", Bytes("points.txt"));
    Seed("text_fields", "town_points", Bytes("points.txt"));

    InitProgramDir();
    g_Project.SetDefaults();
    g_Project.Write("seed.PJ1");
    std::vector<uint8_t> project = Bytes("seed.PJ1");
    Seed("project_files", "default_project", project);
    g_Settings.SetDefaults();
    [[maybe_unused]] const auto settingsFailed = g_Settings.Write();
    Seed("project_files", "default_settings", Bytes("Vx32.set"));

    {
        LabelFile labels;
        labels.OpenLabels("seed.PJ3");
        LabelRecord label;
        label.SetText("CITY HALL");
        label.text.x = 1000100;
        label.text.y = 1000050;
        labels.AppendLabel(label);
        label.SetText("OLD MILL");
        label.deleted = 1;
        labels.AppendLabel(label);
    }
    Seed("label_file", "two_labels", Bytes("seed.PJ3"));

    const std::string ini = (work / "seed.ini").string();
    platform::WritePrivateProfileString("Server", "Port", "5000", ini);
    platform::WritePrivateProfileString("Server", "GpsPath", "/home/maps/Vx32.TXT", ini);
    platform::WritePrivateProfileString("Vexmoor", "Host", "127.0.0.1", ini);
    Seed("ini_file", "server", Bytes(ini));

    const std::string positions = PositionLine(48.1173f, 11.51667f, 0) +
                                  PositionLine(-33.86f, 151.21f, 2) +
                                  PositionLine(49.25458f, -123.1141f, 1);
    Seed("position_list", "three_fixes", positions);

    Seed("symbol_file", "demo", Bytes(fs::path(VX_SOURCE_DIR) / "resources/demo/Vx32.tok"));

    // Sentences as the receiver manuals give them: a fix, its speed, satellites in view.
    const std::string nmea =
        Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
        Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") +
        Sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    Seed("nmea", "fix_and_speed", nmea);
    Seed("datagram", "vehicle", std::string("V12|50|-12312345|4912345|43200|1|door open"));
    Seed("datagram", "closed", std::string("7|0|-12250000|4950000|0|0|"));
    {
        // The spool file with two rows waiting (one of NULLs) after one finished.
        std::string spool(kSpoolMagic);
        IncomingRow row;
        row.data = "V12|50|-12312345|4912345|43200|1|door open";
        row.date = QDateTime::fromSecsSinceEpoch(857773800, Qt::OffsetFromUTC, -8 * 3600);
        row.state = 1;
        row.velocity = 80;
        row.longitude = -123.12345;
        row.latitude = 49.12345;
        row.time = "12:00";
        row.vehicleId = "V12";
        AppendSpoolRow(spool, {1, row});
        AppendSpoolRow(spool, {2, std::nullopt});
        AppendSpoolRow(spool, {3, row});
        AppendSpoolDone(spool, 1);
        Seed("row_spool", "waiting", spool);
    }
    Seed("address_parser", "full", std::string("1234 N OAK ST SW, SPRINGFIELD"));
    Seed("address_parser", "zip", std::string("17 ELM AVENUE 35801"));
    Seed("item_link", "file", std::string("@FILE /home/maps/school.txt"));
    Seed("item_link", "run", std::string("@RUN xdg-open http://example.org/mill"));
    Seed("tiger_convert", "one_range",
         std::string("from;to;interpolation;street;city;state;postcode;geometry\n"
                     "1;99;odd;Oak St;Prattville;AL;36067;LINESTRING(-86.47 32.46,-86.46 32.46)\n"
                     "2;98;even;Oak St;Prattville;AL;36067;LINESTRING(-86.47 32.4601,-86.46 "
                     "32.4601)\n"));
    // Ends that meet, a T junction, a crossing, an overpass and a gap between two parts.
    Seed("tiger_convert", "network",
         std::string("from;to;interpolation;street;city;state;postcode;geometry\n"
                     "1;99;all;Ash St;X;AL;36066;LINESTRING(-86.4 32.5,-86.41 32.5)\n"
                     "101;199;all;Birch St;X;AL;36066;LINESTRING(-86.4102 32.5,-86.42 32.5)\n"
                     "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.405 32.49,-86.405 32.4998)\n"
                     "1;99;all;Elm St;X;AL;36066;LINESTRING(-86.415 32.49,-86.415 32.51)\n"
                     "1;99;all;I- 65;X;AL;36066;LINESTRING(-86.418 32.49,-86.418 32.51)\n"
                     "1;99;all;Pine St;X;AL;36066;LINESTRING(-86.423 32.5,-86.43 32.5)\n"));
    // A line across the state and beyond, crossing a street and ending far from any.
    Seed("tiger_convert", "line_across_the_state",
         std::string("from;to;interpolation;street;city;state;postcode;geometry\n"
                     "101;199;all;Main St;X;AL;36066;LINESTRING(-86.4 32.5,-86.42 32.5)\n"
                     "1;99;all;Oak St;X;AL;36066;LINESTRING(-86.42 32.49,-46.42 72.49)\n"
                     "1;99;all;Elm St;X;AL;36066;LINESTRING(-170 -80,170 80)\n"));
    // As a GIS tool writes the file: a byte order mark, the columns in another order (the
    // geometry named "wkt"), CR line ends, well-known text with blanks, in lower case, a
    // MULTILINESTRING, Z coordinates and EMPTY, and a row of longitude and latitude swapped.
    Seed("tiger_convert", "gis_tool_file",
         std::string("\xEF\xBB\xBFstreet;postcode;from;to;interpolation;WKT\r"
                     "Oak St;36067;1;99;odd;LINESTRING (-86.47 32.46, -86.46 32.46)\r"
                     "Oak St;36067;2;98;even;linestring(-86.47 32.4601,-86.46 32.4601)\r"
                     "Ash St;36067;1;99;all;MULTILINESTRING ((-86.46 32.46, -86.46 32.47), "
                     "(-86.46 32.47, -86.45 32.47), (-86.44 32.47, -86.43 32.47))\r"
                     "Elm St;36067;1;9;all;LINESTRING Z (-86.47 32.45 10, -86.46 32.45 11)\r"
                     "Fir St;36067;1;9;all;LINESTRING EMPTY\r"
                     "Co Rd 40 W;36067;1;9;all;LINESTRING (32.45 -86.47, 32.45 -86.46)\r"));

    // As a desktop GIS exports it: commas between the fields, every text quoted (a street
    // holding a comma and a doubled quote), CR LF line ends, the keyword run on to its
    // dimension, PostGIS's SRID before the text, and a MULTILINESTRING given last part first
    // with a part turned round.
    Seed("tiger_convert", "comma_separated_export",
         std::string("\"WKT\",\"from\",\"to\",\"interpolation\",\"street\",\"postcode\"\r\n"
                     "\"LineStringZ (-86.47 32.46 1, -86.46 32.46 2)\",1,99,\"odd\",\"Oak St\","
                     "\"36067\"\r\n"
                     "\"SRID=4269;LINESTRING(-86.47 32.4601,-86.46 32.4601)\",2,98,\"even\","
                     "\"Oak St\",\"36067\"\r\n"
                     "\"MULTILINESTRING ((-86.46 32.47, -86.45 32.47), (-86.46 32.47, -86.46 "
                     "32.46))\",1,99,\"all\",\"Ash St, \"\"Rear\"\"\",\"36067\"\r\n"));

    // The first 1,000 ranges of the demo county (some 2,000 segments), so that the fuzzer's
    // inputs reach a few thousand segments.
    {
        std::ifstream county(fs::path(VX_SOURCE_DIR) / "resources/demo/autauga-01001.csv");
        std::string excerpt, line;
        for (int n = 0; n <= 1000 && std::getline(county, line); ++n) excerpt += line + "\n";
        Seed("tiger_convert", "county_excerpt", excerpt);
    }

    // Command files naming files that no command may read: the link to /dev/zero, the pipe,
    // socket and folder that the target makes under "special/" in its folder. No name outside
    // that folder: the fuzzer splices names into commands that write ("@CREATE_NEW_MAP_FILE").
    std::string imports = "@CREATE_NEW_MAP_FILE m\n@PUT_MAP_FILE_LIST 1 m\n";
    for (const char* special :
         {"special/CharDevice", "special/Fifo", "special/Socket", "special/Folder"}) {
        imports += "@IMPORT_POINTS\n" + std::string(special) + "\n1\n";
    }
    Seed("command_file", "import_special_files", imports);
    Seed("command_file", "map_of_a_pipe",
         std::string("@PUT_MAP_FILE_LIST 2 special/pipe\n@GET_MAP_FILE_LIST\n"));

    // A route pair whose path reaches stop 0 of a stop file without stops, in the route target's
    // input layout: the path file's length (two bytes), the path file, the stop file.
    {
        TravelRoute route;
        route.CreateFiles("seed.RT1");
        route.OpenFiles("seed.RT1", platform::GENERIC_READ | platform::GENERIC_WRITE,
                        platform::FILE_SHARE_READ);
        RoutePathRecord record;
        record.x = 1000000000;
        record.y = 1000000000;
        record.type = 3;
        route.Path().AppendPoint(record);
        record.x += 1000;
        record.stop = 0;
        route.Path().AppendPoint(record);
        route.Close();
    }
    std::vector<uint8_t> pair = Bytes("seed.RT1");
    const std::vector<uint8_t> stops = Bytes("seed.RT2");
    pair.insert(pair.begin(),
                {static_cast<uint8_t>(pair.size() & 0xFF), static_cast<uint8_t>(pair.size() >> 8)});
    pair.insert(pair.end(), stops.begin(), stops.end());
    Seed("route_files", "path_to_a_stop_not_held", pair);

    fs::current_path(g_out);
    fs::remove_all(work);
    return 0;
}
