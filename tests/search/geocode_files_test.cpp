// The point import, Autoplace and the point export on a point map written by the map fixture and
// import files written byte by byte: the records, names and information text they leave, the
// report of a pass and the lines of an export.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/map_export.h"
#include "project/point_import_settings.h"
#include "report/report_file.h"
#include "search/address_search.h"
#include "search/autoplacer.h"
#include "search/point_importer.h"
#include "tests/search/search_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// 50 feet at 5 miles per 1,000,000 map units.
constexpr int32_t kOffset = 1893;

// A quoted name with a comma and a ZIP+4 code, empty city and state fields, one record ended by
// a LF alone and a last one of only a name, without a line end.
const std::string kImportText =
    "\"Oak Clinic, North\",CLIN,123 Oak St,Springfield,IL,12345-6789\r\n"
    "Corner Shop,SHOP,250 oak street,,,12345\r\n"
    "Depot,SHOP,305 Oak St,,,12345\n"
    "Kiosk";

struct Point {
    int32_t x, y, name, infoEntry;
    uint16_t flags, extra;
    std::string type;
    friend bool operator==(const Point&, const Point&) = default;
};

void PrintTo(const Point& p, std::ostream* os) {
    *os << "{" << p.x << ", " << p.y << ", " << p.name << ", " << p.infoEntry << ", " << p.flags
        << ", " << p.extra << ", \"" << p.type << "\"}";
}

// Every .MP4 record of the map `base` (64-byte header, 28-byte records).
std::vector<Point> Points(const std::string& base) {
    // Reads the count from header offset 50, then one 28-byte record per point at 64 + 28 * i: x,
    // y, name index and information entry as 32-bit values, two 16-bit fields, then an 8-byte
    // type; record 2, for example, starts at 64 + 56 = 120.
    const ByteReader r(ReadFileBytes(base + ".mp4"));
    std::vector<Point> points;
    for (int32_t i = 0; i < r.I32(50); ++i) {
        const size_t at = 64 + 28 * static_cast<size_t>(i);
        points.push_back({r.I32(at), r.I32(at + 4), r.I32(at + 8), r.I32(at + 12), r.U16(at + 16),
                          r.U16(at + 18), r.Text(at + 20, 8)});
    }
    return points;
}

// The texts and kinds of every .MP3 name (128-byte header, 56-byte records).
std::vector<std::string> Names(const std::string& base) {
    // Takes the count from offset 50, as the .MP4 reader does, then reads each 56-byte name as 30
    // bytes of text with its kind byte at offset 30, joined as "text/kind".
    const ByteReader r(ReadFileBytes(base + ".mp3"));
    std::vector<std::string> names;
    for (int32_t i = 0; i < r.I32(50); ++i) {
        const size_t at = 128 + 56 * static_cast<size_t>(i);
        names.push_back(r.Text(at, 30) + "/" + std::to_string(r.U8(at + 30)));
    }
    return names;
}

// Columns 1 to 6 feed name, type, address, city, state and ZIP; `allFields` 1 also copies the
// unselected fields into the information text after the four address lines, and 0 keeps only the
// selected ones.
PointImportSettings AddressLayout(uint8_t allFields) {
    PointImportSettings s{};
    s.Clear();
    s.nameField1 = 1;
    s.typeField = 2;
    s.addressField = 3;
    s.cityField = 4;
    s.stateField = 5;
    s.zipField = 6;
    s.allFields = allFields;
    return s;
}

class GeocodeFilesTest : public testing_support::SearchTest {
  protected:
    // Each test starts from an empty point map "pts" opened in slot 0 and an open report, so
    // imports and Autoplace passes write to known files.
    void SetUp() override {
        SearchTest::SetUp();
        testing_support::WriteEmptyMapSet("pts");
        char name[256] = "pts";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        ASSERT_EQ(report_.Open(), 1);
    }
    void TearDown() override {
        // Sets the global back to 1 so a test that changed it cannot leak into later tests.
        g_AutoSearch = 1;
        SearchTest::TearDown();
    }

    // Imports the text into the point map: the record count; `lost` gets the lost count.
    int32_t Import(const std::string& text, const PointImportSettings& settings, int32_t& lost,
                   const std::string& type = "user") {
        // Writes the text to a file, imports it into slot 0, then closes every map so the .MP3,
        // .MP4 and .MP5 files on disk are complete before the readers open them.
        WriteFileText("import.txt", text);
        EXPECT_EQ(set_.SelectMap(0), 1);
        PointImporter importer;
        lost = 0;
        const int32_t records = importer.ImportFile("import.txt", settings, set_, lost, type);
        set_.CloseAll();
        return records;
    }
    // Opens the point map in slot 0 again, with the "OAK ST" street map in slot 1.
    void OpenPointAndStreetMaps() {
        char name[256] = "pts";
        ASSERT_EQ(set_.OpenMap(0, name), 1);
        OpenMap(1, "oak", testing_support::OneStreetOak(false));
    }
    // The lines of the report, which is closed for reading (no viewer is in reach).
    std::vector<std::string> ReportLines() {
        // Show closes the report, which lets it be read here; each line is cut at CR LF, and a
        // last line without CR LF is taken whole.
        report_.Show();
        std::vector<std::string> lines;
        const std::string text = ReadFileText(report_.FileName());
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    ReportFile report_;
};

// The first line of every .MP5 file; the expected information texts are compared after it.
const std::string kBanner = "VEXMOOR ROADATLAS MP5\r\n";

TEST_F(GeocodeFilesTest, ImportWithOnlyTheSelectedFields) {
    int32_t lost = 0;
    // Nothing gives coordinates, so all four records are lost at (0, 0) and `lost` equals the
    // record count.
    EXPECT_EQ(Import(kImportText, AddressLayout(0), lost), 4);
    EXPECT_EQ(lost, 4);
    EXPECT_EQ(Names("pts"), (std::vector<std::string>{"Oak Clinic, North/1", "Corner Shop/1",
                                                      "Depot/1", "Kiosk/1"}));
    // "Kiosk" has no type column, so it takes the default type, and with only selected fields it
    // has no address text, so its information entry is -1 and no "*---" block is written for it.
    EXPECT_EQ(Points("pts"), (std::vector<Point>{{0, 0, 0, 0, 0, 0, "CLIN"},
                                                 {0, 0, 1, 1, 0, 0, "SHOP"},
                                                 {0, 0, 2, 2, 0, 0, "SHOP"},
                                                 {0, 0, 3, -1, 0, 0, "user"}}));
    EXPECT_EQ(ReadFileText("pts.mp5"),
              kBanner +
                  "*---\r\n123 Oak St\r\nSpringfield\r\nIL\r\n12345-6789\r\n"
                  "*---\r\n250 oak street\r\n\r\n\r\n12345\r\n"
                  "*---\r\n305 Oak St\r\n\r\n\r\n12345\r\n");
    // After the import, the status line's first part shows the last record's name.
    EXPECT_EQ(seam_.Status(0), "Kiosk");
}

TEST_F(GeocodeFilesTest, ImportWithAllFieldsAddsTheOthersAfterLineFour) {
    int32_t lost = 0;
    // The records are the same as with selected fields only, except that "Kiosk" now gets entry 3.
    EXPECT_EQ(Import(kImportText, AddressLayout(1), lost), 4);
    EXPECT_EQ(lost, 4);
    EXPECT_EQ(Points("pts"), (std::vector<Point>{{0, 0, 0, 0, 0, 0, "CLIN"},
                                                 {0, 0, 1, 1, 0, 0, "SHOP"},
                                                 {0, 0, 2, 2, 0, 0, "SHOP"},
                                                 {0, 0, 3, 3, 0, 0, "user"}}));
    // Each block holds address, city, state and ZIP, then the leftover name and type; "Kiosk" gets
    // " " for each of its four empty address lines and no type line.
    EXPECT_EQ(ReadFileText("pts.mp5"),
              kBanner +
                  "*---\r\n123 Oak St\r\nSpringfield\r\nIL\r\n12345-6789\r\nOak Clinic, North\r\n"
                  "CLIN\r\n"
                  "*---\r\n250 oak street\r\n\r\n\r\n12345\r\nCorner Shop\r\nSHOP\r\n"
                  "*---\r\n305 Oak St\r\n\r\n\r\n12345\r\nDepot\r\nSHOP\r\n"
                  "*---\r\n \r\n \r\n \r\n \r\nKiosk\r\n");
}

struct ImportCase {
    std::string name;
    std::string text;
    PointImportSettings settings;
    int32_t records, lost;
    std::vector<std::string> names;
    std::vector<Point> points;
    std::string info;  // after the banner
};

// Pointer-to-member pairs let each case set only the fields it names after Clear; `allFields` is
// always 0, so no unselected column reaches the text.
PointImportSettings Layout(
    std::initializer_list<std::pair<int16_t PointImportSettings::*, int16_t>> fields) {
    PointImportSettings s{};
    s.Clear();
    s.allFields = 0;
    for (const auto& [member, value] : fields) s.*member = value;
    return s;
}

using S = PointImportSettings;

class PointImportCases : public GeocodeFilesTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(PointImportCases, GiveTheirPointsAndLines) {
    const ImportCase& c = GetParam();
    int32_t lost = 0;
    // Every case imports with type "dflt", so records without a type column show that value in
    // their points.
    EXPECT_EQ(Import(c.text, c.settings, lost, "dflt"), c.records);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(Names("pts"), c.names);
    EXPECT_EQ(Points("pts"), c.points);
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + c.info);
}

// CaseName names each instance after its first field, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(
    PointImport, PointImportCases,
    testing::Values(
        ImportCase{"NameFallsBackToLaterChoicesAndBlanksCollapse",
                   ",  Second   Name ,Third\r\n,,Third\r\n",
                   Layout({{&S::nameField1, 1}, {&S::nameField2, 2}, {&S::nameField3, 3}}),
                   2,
                   2,
                   {"Second Name/1", "Third/1"},
                   {{0, 0, 0, -1, 0, 0, "dflt"}, {0, 0, 1, -1, 0, 0, "dflt"}},
                   ""},
        ImportCase{"OnlyCityGivesABlankLineFirst",
                   "P,Town\r\n",
                   Layout({{&S::nameField1, 1}, {&S::cityField, 2}, {&S::zipField, 7}}),
                   1,
                   1,
                   {"P/1"},
                   {{0, 0, 0, 0, 0, 0, "dflt"}},
                   "*---\r\n \r\nTown\r\n"},
        ImportCase{"XAndYPlaceThePointWhateverLatLongSays",
                   "P, 1000000100,-5,45.0,-90.0\r\n",
                   Layout({{&S::nameField1, 1},
                           {&S::xField, 2},
                           {&S::yField, 3},
                           {&S::latitudeField, 4},
                           {&S::longitudeField, 5}}),
                   1,
                   0,
                   {"P/1"},
                   {{1000000100, -5, 0, -1, 0, 0, "dflt"}},
                   ""},
        ImportCase{"LatLongOffTheProjectionStaysLostAndIsCounted",
                   "P,,,95.0,-90.0\r\n",
                   Layout({{&S::nameField1, 1},
                           {&S::xField, 2},
                           {&S::yField, 3},
                           {&S::latitudeField, 4},
                           {&S::longitudeField, 5}}),
                   1,
                   1,
                   {"P/1"},
                   {{0, 0, 0, -1, 0, 0, "dflt"}},
                   ""},
        ImportCase{"EmptyLineIsALostPointWithoutAName",
                   "\r\nQ\r\n",
                   Layout({{&S::nameField1, 1}}),
                   2,
                   2,
                   {"no name/1", "Q/1"},
                   {{0, 0, 0, -1, 0, 0, "dflt"}, {0, 0, 1, -1, 0, 0, "dflt"}},
                   ""},
        ImportCase{"LongFieldIsCutTo95",
                   "P," + std::string(120, 'c') + "\n",
                   Layout({{&S::nameField1, 1}, {&S::comment1Field, 2}}),
                   1,
                   1,
                   {"P/1"},
                   {{0, 0, 0, 0, 0, 0, "dflt"}},
                   "*---\r\n \r\n \r\n \r\n \r\n" + std::string(95, 'c') + "\r\n"},
        ImportCase{"InfoTextStartingLikeAMarkerGetsABlank",
                   "P,*---x\r\n",
                   Layout({{&S::nameField1, 1}, {&S::addressField, 2}}),
                   1,
                   1,
                   {"P/1"},
                   {{0, 0, 0, 0, 0, 0, "dflt"}},
                   "*---\r\n *---x\r\n"}),
    testing_support::CaseName());

// A missing file gives 0 records and one box naming it, and leaves `lost` at 0.
TEST_F(GeocodeFilesTest, MissingImportFileIsReported) {
    ASSERT_EQ(set_.SelectMap(0), 1);
    PointImporter importer;
    int32_t lost = 0;
    const PointImportSettings settings = AddressLayout(1);
    EXPECT_EQ(importer.ImportFile("gone.txt", settings, set_, lost, "user"), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* File \"gone.txt\" not found."});
    EXPECT_EQ(lost, 0);
}

// A device, a pipe, a socket or a folder named as the import file: one box naming it, nothing
// read (the character device would give zeros for ever), no point, no information line.
class PointImportSpecialTest
    : public GeocodeFilesTest,
      public testing::WithParamInterface<testing_support::SpecialKindCase> {};

// The .MP5 bytes are saved before the call so the last check proves the import wrote no
// information text.
TEST_P(PointImportSpecialTest, IsNotReadAndSaysSo) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "named.txt"));
    const std::vector<uint8_t> info = testing_support::ReadFileBytes("pts.mp5");
    ASSERT_EQ(set_.SelectMap(0), 1);
    PointImporter importer;
    int32_t lost = 0;
    EXPECT_EQ(importer.ImportFile("named.txt", AddressLayout(1), set_, lost, "user"), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("named.txt")});
    EXPECT_EQ(lost, 0);
    set_.CloseAll();
    EXPECT_TRUE(Points("pts").empty());
    EXPECT_EQ(testing_support::ReadFileBytes("pts.mp5"), info);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointImportSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

// ---- Autoplace ----

class AutoplaceTest : public GeocodeFilesTest {
  protected:
    // Imports the four records with all fields (Oak Clinic, Corner Shop, Depot, Kiosk), reopens
    // the point map with the street map, and saves all six street files to prove later that
    // Autoplace does not write them.
    void SetUp() override {
        GeocodeFilesTest::SetUp();
        int32_t lost = 0;
        ASSERT_EQ(Import(kImportText, AddressLayout(1), lost), 4);
        OpenPointAndStreetMaps();
        oakBefore_ = {ReadFileBytes("oak.mp1"), ReadFileBytes("oak.mp2"), ReadFileBytes("oak.mp3"),
                      ReadFileBytes("oak.mp4"), ReadFileBytes("oak.mp5"), ReadFileBytes("oak.mp6")};
    }
    std::vector<std::vector<uint8_t>> OakFiles() {
        return {ReadFileBytes("oak.mp1"), ReadFileBytes("oak.mp2"), ReadFileBytes("oak.mp3"),
                ReadFileBytes("oak.mp4"), ReadFileBytes("oak.mp5"), ReadFileBytes("oak.mp6")};
    }
    std::vector<std::vector<uint8_t>> oakBefore_;
};

const std::vector<std::string> kSummaryHead = {"-----", "--- Autoplace Search Results ---"};

TEST_F(AutoplaceTest, PlacesTheFoundPointsAndLogsTheRest) {
    ASSERT_EQ(set_.SelectMap(0), 1);
    // Init is called here but not in the other Autoplace tests, which construct and Run directly.
    Autoplacer placer(1, kOffset, report_);
    placer.Init();
    uint8_t cancel = 0;
    // The third argument 0 searches only lost points; the last argument, when given, is polled for
    // a cancel.
    ASSERT_EQ(placer.Run(set_, &cancel, 0, nullptr), 1);
    int32_t searched = 0;
    int32_t found = 0;
    placer.GetCounts(searched, found);
    // All four were lost after the import, so the first pass searches four; Oak Clinic and Corner
    // Shop are placed, and Depot and Kiosk stay lost.
    EXPECT_EQ(searched, 4);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(set_.CurrentSlot(), 0) << "the point map is current after the pass";
    set_.CloseAll();

    // The placed y values are 1000000000 + kOffset (1000001893) and 1000000000 - kOffset
    // (999998107), so the two points sit on opposite sides of that line.
    EXPECT_EQ(Points("pts"), (std::vector<Point>{{1000002796, 1000001893, 0, 0, 0, 0, "CLIN"},
                                                 {1000009000, 999998107, 1, 1, 0, 0, "SHOP"},
                                                 {0, 0, 2, 2, 0, 0, "SHOP"},
                                                 {0, 0, 3, 3, 0, 0, "user"}}));
    // The box of the two placed points, each edge on a point moved 2 units outwards.
    const ByteReader mp1(ReadFileBytes("pts.mp1"));
    // Worked numbers: min x 1000002796 - 2, min y 999998107 - 2, max x 1000009000 + 2, max y
    // 1000001893 + 2.
    EXPECT_EQ(mp1.I32(168), 1000002794);
    EXPECT_EQ(mp1.I32(172), 999998105);
    EXPECT_EQ(mp1.I32(176), 1000009002);
    EXPECT_EQ(mp1.I32(180), 1000001895);
    EXPECT_EQ(OakFiles(), oakBefore_) << "the street map is left as it was";

    // Oak Clinic is placed without a report entry; each other point gets a block, and the
    // summary's counts (1 address number for Depot, 1 street name for Kiosk) add up to the two
    // that remain lost.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 "--- Autoplace Status ---",
                                 "-----",
                                 "Name: Corner Shop",
                                 "Address: 250 oak street",
                                 "City: ",
                                 "State: ",
                                 "Zip: 12345",
                                 "Using Closest Known Address --> 198 OAK ST , 12345",
                                 "-----",
                                 "Name: Depot",
                                 "Address: 305 Oak St",
                                 "City: ",
                                 "State: ",
                                 "Zip: 12345",
                                 "* Can't find matching address number.",
                                 "-----",
                                 "Name: Kiosk",
                                 "Address:  ",
                                 "City:  ",
                                 "State:  ",
                                 "Zip: ",
                                 "* Can't find name \" \".",
                                 "-----",
                                 "--- Autoplace Search Results ---",
                                 "",
                                 "Address numbers not found  =   1",
                                 "Street names not found     =   1",
                                 "Zip codes not found        =   0",
                                 "Suffix not found (N,S,E,W) =   0",
                                 "Prefix not found (N,S,E,W) =   0",
                                 "Multiple matches           =   0",
                                 "",
                                 "Total points searched = 4 ",
                                 "Total points found = 2 ",
                                 "Remaining lost points = 2 ",
                             }));
}

TEST_F(AutoplaceTest, PlacedPointsAreLeftAloneUnlessRetested) {
    ASSERT_EQ(set_.SelectMap(0), 1);
    Autoplacer placer(1, kOffset, report_);
    uint8_t cancel = 0;
    ASSERT_EQ(placer.Run(set_, &cancel, 0, nullptr), 1);
    // A second pass with 0 searches only the two still lost and places neither.
    ASSERT_EQ(placer.Run(set_, &cancel, 0, nullptr), 1);
    EXPECT_EQ(placer.searched, 2);
    EXPECT_EQ(placer.found, 0);
    // With 1, placed points are searched again, so all four are searched and the same two are
    // found.
    ASSERT_EQ(placer.Run(set_, &cancel, 1, nullptr), 1);
    EXPECT_EQ(placer.searched, 4);
    EXPECT_EQ(placer.found, 2);
    EXPECT_EQ(ReportLines().back(), "Remaining lost points = 2 ");
}

// The poll returns true on its second call, so the pass stops after one point; that point (Oak
// Clinic) is found, so no point of the pass remains lost.
TEST_F(AutoplaceTest, CancelStopsBeforeTheNextPointAndSaysSo) {
    ASSERT_EQ(set_.SelectMap(0), 1);
    Autoplacer placer(1, kOffset, report_);
    uint8_t cancel = 0;
    int polls = 0;
    // Esc after the first point.
    ASSERT_EQ(placer.Run(set_, &cancel, 0, [&] { return ++polls == 2; }), 1);
    EXPECT_EQ(placer.searched, 1);
    EXPECT_EQ(placer.found, 1);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "* ESC key pressed -Autoplace cancelled.");
    EXPECT_EQ(lines[4], "* ESC key pressed -Autoplace cancelled.");
    EXPECT_EQ(lines.back(), "Remaining lost points = 0 ");

    // With the flag already set, the pass searches nothing.
    cancel = 1;
    ASSERT_EQ(placer.Run(set_, &cancel, 0, nullptr), 1);
    EXPECT_EQ(placer.searched, 0);
}

TEST_F(AutoplaceTest, MissingInformationTextEndsWithoutAPass) {
    set_.CloseAll();
    // Without the .MP5 file, Run gives 0 and shows one box naming the map's .MP1 path.
    std::remove("pts.mp5");
    char name[256] = "pts";
    ASSERT_EQ(set_.OpenMap(0, name), 1);
    ASSERT_EQ(set_.SelectMap(0), 1);
    const std::string mp1 = set_.Mp1().Path();
    Autoplacer placer(1, kOffset, report_);
    uint8_t cancel = 0;
    EXPECT_EQ(placer.Run(set_, &cancel, 0, nullptr), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Can't open file \"" + mp1 + "\""});
}

// PlaceOne takes a record index; record 1 is Corner Shop, placed through the closest known
// address, and record 2 is Depot, which stays at (0, 0).
TEST_F(AutoplaceTest, PlaceOneShowsBoxes) {
    Autoplacer placer(1, kOffset, report_);
    EXPECT_EQ(placer.PlaceOne(set_, 1, 0), 1);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"Using Closest Known Address --> 198 OAK ST , 12345",
                                        "Address found."}));
    EXPECT_EQ(set_.CurrentSlot(), 0) << "the point is written into its own map";
    EXPECT_EQ(placer.PlaceOne(set_, 2, 0), 1);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* Can't find matching address number."});
    set_.CloseAll();
    EXPECT_EQ(Points("pts")[1], (Point{1000009000, 999998107, 1, 1, 0, 0, "SHOP"}));
    EXPECT_EQ(Points("pts")[2], (Point{0, 0, 2, 2, 0, 0, "SHOP"}));
}

// ---- Point export ----

class PointExportTest : public AutoplaceTest {
  protected:
    // One Autoplace pass places Oak Clinic and Corner Shop, so each export test starts with two
    // placed and two lost points.
    void SetUp() override {
        AutoplaceTest::SetUp();
        ASSERT_EQ(set_.SelectMap(0), 1);
        Autoplacer placer(1, kOffset, report_);
        uint8_t cancel = 0;
        ASSERT_EQ(placer.Run(set_, &cancel, 0, nullptr), 1);
        ASSERT_EQ(set_.SelectMap(0), 1);
    }
};

// A point's line: quoted name and type, x and y unquoted, then each information line quoted
// (address, city, state, ZIP, name, type).
const std::string kOakClinicXY =
    "\"Oak Clinic, North\",\"CLIN\",1000002796,1000001893,\"123 Oak St\",\"Springfield\",\"IL\","
    "\"12345-6789\",\"Oak Clinic, North\",\"CLIN\"\r\n";

TEST_F(PointExportTest, XYModeWritesEveryPointWithItsLines) {
    // Arguments: file, type filter ("" for all), area (null for all), mode 0 for x and y, and
    // append 0 to overwrite; the result is the count of points written.
    EXPECT_EQ(ExportPoints("out.txt", "", nullptr, 0, 0, set_), 4);
    EXPECT_EQ(ReadFileText("out.txt"),
              kOakClinicXY +
                  "\"Corner Shop\",\"SHOP\",1000009000,999998107,\"250 oak street\",\"\",\"\","
                  "\"12345\",\"Corner Shop\",\"SHOP\"\r\n"
                  "\"Depot\",\"SHOP\",0,0,\"305 Oak St\",\"\",\"\",\"12345\",\"Depot\",\"SHOP\"\r\n"
                  "\"Kiosk\",\"user\",0,0,\" \",\" \",\" \",\" \",\"Kiosk\"\r\n");
}

TEST_F(PointExportTest, TypeFilterAndAppend) {
    WriteFileText("out.txt", "kept\r\n");
    // Append 1 keeps the existing "kept" line; the filter "CLIN" takes only Oak Clinic.
    EXPECT_EQ(ExportPoints("out.txt", "CLIN", nullptr, 0, 1, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"), "kept\r\n" + kOakClinicXY);
    // With append 0 the file is rewritten even when no point matches, leaving it empty.
    EXPECT_EQ(ExportPoints("out.txt", "SHO", nullptr, 0, 0, set_), 0)
        << "the whole type code must match";
    EXPECT_EQ(ReadFileText("out.txt"), "");
}

TEST_F(PointExportTest, ScreenAreaTakesOnlyThePointsInIt) {
    // Only Oak Clinic at (1000002796, 1000001893) falls in the area; Corner Shop's y of 999998107
    // is below its minimum.
    const MapRect area{1000000000, 1000000000, 1000005000, 1000005000};
    EXPECT_EQ(ExportPoints("out.txt", "", &area, 0, 0, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"), kOakClinicXY);
}

TEST_F(PointExportTest, LatLongModeWritesZerosForLostPoints) {
    // Lost points keep 0,0 in lat/long mode rather than being converted.
    EXPECT_EQ(ExportPoints("out.txt", "", nullptr, 1, 0, set_), 4);
    const std::string text = ReadFileText("out.txt");
    EXPECT_NE(text.find("\"Depot\",\"SHOP\",0,0,\"305 Oak St\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Kiosk\",\"user\",0,0,\" \""), std::string::npos) << text;
    // The placed points get degrees with 8 decimals: about 39 N 95 W at the false origin.
    EXPECT_NE(text.find("\"CLIN\",39.0"), std::string::npos) << text;
    EXPECT_NE(text.find(",-94.9"), std::string::npos) << text;
}

TEST_F(PointExportTest, ExportedFileImportsToTheSamePoints) {
    ASSERT_EQ(ExportPoints("out.txt", "", nullptr, 0, 0, set_), 4);
    set_.CloseAll();
    testing_support::WriteEmptyMapSet("copy");
    char name[256] = "copy";
    ASSERT_EQ(set_.OpenMap(2, name), 1);
    ASSERT_EQ(set_.SelectMap(2), 1);
    // Columns 1 to 11 follow the export order: name, type, x, y, four address fields and up to
    // three comment lines.
    PointImportSettings s{};
    s.Clear();
    s.allFields = 0;
    s.nameField1 = 1;
    s.typeField = 2;
    s.xField = 3;
    s.yField = 4;
    s.addressField = 5;
    s.cityField = 6;
    s.stateField = 7;
    s.zipField = 8;
    s.comment1Field = 9;
    s.comment2Field = 10;
    s.comment3Field = 11;
    PointImporter importer;
    int32_t lost = 0;
    EXPECT_EQ(importer.ImportFile("out.txt", s, set_, lost, "user"), 4);
    // The two points exported at 0,0 come back lost; the points, names and information text match
    // the source map.
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(ReadFileText("copy.mp5"), ReadFileText("pts.mp5"))
        << "the text is whole when the import returns";
    set_.CloseAll();
    EXPECT_EQ(Points("copy"), Points("pts"));
    EXPECT_EQ(Names("copy"), Names("pts"));
}

}  // namespace
