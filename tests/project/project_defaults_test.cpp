// A new project is written to disk and its bytes are compared at the offsets of the project
// file with values worked out by hand from the default tables, in miles and in kilometres.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;

// Expected value of a colour that is not set: all 32 bits set, which int64 holds without sign
// trouble because U32 reads are widened.
constexpr int64_t kNone = 0xFFFFFFFF;
// Show ranges in map units at scale 5.0: miles x 200,000, or kilometres x 200,000 / 1.6093,
// truncated.
constexpr int64_t kAlwaysMi = 2000000000, kAlwaysKm = 1242776362;  // 10000
// Worked as 50 x 200,000 = 10,000,000, and 10,000,000 / 1.6093 = 6,213,881.8, truncated.
constexpr int64_t k50Mi = 10000000, k50Km = 6213881;
// 1,000,000 / 1.6093 = 621,388.2, truncated.
constexpr int64_t k5Mi = 1000000, k5Km = 621388;
constexpr int64_t k3Mi = 600000, k3Km = 372832;
constexpr int64_t k2Mi = 400000, k2Km = 248555;
// 200,000 / 1.6093 = 124,277.6, truncated to 124,277.
constexpr int64_t k1Mi = 200000, k1Km = 124277;
constexpr int64_t k1_5Mi = 300000, k1_5Km = 186416;

// Width and signedness that Value uses to read the field at a check's offset.
enum Kind { U8, I16, U16, I32, U32 };

// One field of the written file with its expected value in each unit system.
struct Check {
    const char* what;
    size_t offset;
    Kind kind;
    int64_t miles;
    int64_t km;  // the same as miles where the value is no distance
};

// Same value in both unit systems.
constexpr Check Same(const char* what, size_t offset, Kind kind, int64_t value) {
    // For values that are not distances, such as colours, codes and flags, the kilometre column
    // repeats the miles one.
    return {what, offset, kind, value, value};
}

// Offsets are table base plus stride times index plus field offset: the user symbol is point type
// 13 at 5440 + 38 x 13 = 5934, and highway2 is street type 1 at 13370 + 48 = 13418. Colours are
// the stored 0x00BBGGRR values. Highway1's wide width of 0.01325 miles is 2650 map units, or 1646
// when the distance is read as kilometres.
const std::vector<Check> kChecks = {
    // Picture slots: cleared, zoomed 1 (slot n at 4352 + 68 n).
    Same("picture @ zoomed", 4352 + 64, U32, 1),
    Same("picture O zoomed", 4352 + 15 * 68 + 64, U32, 1),
    // Point symbols at 5440 + 38 t.
    {"city symbol range", 5440 + 8, I32, k2Mi, k2Km},
    Same("city symbol", 5440 + 12, I16, 16),
    Same("city symbol size", 5440 + 14, U16, 8),
    Same("city colour 1", 5440 + 16, U32, 0x0080FF),
    Same("city colour 2", 5440 + 20, U32, 0x0080FF),
    Same("city colour 3", 5440 + 24, U32, kNone),
    Same("city symbol on", 5440 + 34, U8, 1),
    Same("city symbol kind", 5440 + 36, U8, 1),
    {"user symbol range", 5934 + 8, I32, kAlwaysMi, kAlwaysKm},
    Same("user symbol", 5934 + 12, I16, 22),
    Same("user colour 2", 5934 + 20, U32, 0x0080FF),
    Same("type 20 symbol", 6200 + 12, I16, 1),
    Same("type 20 colour 2", 6200 + 20, U32, kNone),
    Same("*.* symbol", 7872 + 12, I16, 7),
    Same("*.* size", 7872 + 14, U16, 5),
    Same("*.* colour 2", 7872 + 20, U32, 0x0000FF),
    // Point labels at 7910 + 84 t.
    {"city label range", 7910 + 8, I32, k5Mi, k5Km},
    Same("city label size", 7910 + 12, I16, 15),
    Same("city label colour", 7910 + 14, U32, 0x00FFFF),
    Same("city label background", 7910 + 18, U32, 0xFF0000),
    Same("city label on", 7910 + 58, U8, 1),
    Same("city label variable size", 7910 + 59, U8, 1),
    Same("airport label background", 7994 + 18, U32, kNone),
    Same("airport label colour", 7994 + 14, U32, 0xFF0000),
    {"user label range", 9002 + 8, I32, k1Mi, k1Km},
    Same("user label background", 9002 + 18, U32, 0xFFFFFF),
    Same("*.* label colour", 13286 + 14, U32, 0xFFFFFF),
    Same("*.* label background", 13286 + 18, U32, 0x0000FF),
    {"*.* label range", 13286 + 8, I32, kAlwaysMi, kAlwaysKm},
    // Street and line styles at 13370 + 48 t.
    Same("highway1 width", 13370, I16, 3),
    Same("highway1 P0", 13370 + 2, I16, 999),
    {"highway1 range", 13370 + 28, I32, kAlwaysMi, kAlwaysKm},
    {"highway1 wide width", 13370 + 32, I32, 2650, 1646},
    Same("highway1 colour A", 13370 + 36, U32, 0),
    Same("highway1 colour B", 13370 + 40, U32, 0x0000FF),
    Same("highway1 on", 13370 + 44, U8, 1),
    Same("highway1 widened", 13370 + 45, U8, 1),
    Same("highway1 signs", 13370 + 46, U8, 1),
    Same("highway1 lanes", 13370 + 47, U8, 6),
    {"highway2 wide width", 13418 + 32, I32, 2280, 1416},
    Same("highway2 colour B", 13418 + 40, U32, 0x00FF00),
    Same("highway2 signs", 13418 + 46, U8, 1),
    Same("highway2 lanes", 13418 + 47, U8, 5),
    Same("major width", 13466, I16, 2),
    {"major wide width", 13466 + 32, I32, 2000, 1242},
    Same("major signs", 13466 + 46, U8, 0),
    Same("major lanes", 13466 + 47, U8, 4),
    {"local wide width", 13514 + 32, I32, 1500, 932},
    {"minor wide width", 13562 + 32, I32, 1000, 621},
    Same("walkway P0", 13610 + 2, I16, 5),
    Same("walkway P1", 13610 + 4, I16, 5),
    Same("walkway colour A", 13610 + 36, U32, 0x004080),
    Same("walkway wide width", 13610 + 32, I32, 0),
    Same("walkway widened", 13610 + 45, U8, 1),
    Same("walkway lanes", 13610 + 47, U8, 1),
    Same("ramp P0", 13658 + 2, I16, 1),
    Same("ramp P1", 13658 + 4, I16, 2),
    Same("ramp widened", 13658 + 45, U8, 0),
    Same("landmark P0", 13706 + 2, I16, 2),
    Same("landmark P1", 13706 + 4, I16, 5),
    Same("landmark colour A", 13706 + 36, U32, 0x0080FF),
    Same("railroad P0", 13754 + 2, I16, -1),
    Same("railroad P1", 13754 + 4, I16, 20),
    Same("railroad P2", 13754 + 6, I16, 3),
    Same("topographic P3", 13898 + 8, I16, 3),
    Same("topographic P4", 13898 + 10, I16, 0),
    Same("duplicate on", 13946 + 44, U8, 0),
    Same("duplicate colour A", 13946 + 36, U32, 0x008000),
    Same("boundary line P5", 13994 + 12, I16, 3),
    Same("boundary line colour B", 13994 + 40, U32, 0x0080FF),
    Same("type 25 width", 14570, I16, 1),
    Same("type 25 P0", 14570 + 2, I16, 999),
    Same("type 25 on", 14570 + 44, U8, 1),
    Same("type 25 lanes", 14570 + 47, U8, 1),
    // Street and line labels at 14906 + 84 t.
    {"highway1 label range", 14906 + 8, I32, k5Mi, k5Km},
    Same("highway1 label colour", 14906 + 14, U32, 0x0000FF),
    Same("highway1 label background", 14906 + 18, U32, kNone),
    Same("highway1 follow line", 14906 + 82, U8, 0),
    {"highway2 label range", 14990 + 8, I32, k3Mi, k3Km},
    Same("highway2 label colour", 14990 + 14, U32, 0x008000),
    Same("highway2 follow line", 14990 + 82, U8, 0),
    {"local street label range", 15158 + 8, I32, k2Mi, k2Km},
    Same("local street follow line", 15158 + 82, U8, 1),
    {"pipeline label range", 15662 + 8, I32, k1Mi, k1Km},
    Same("water bndry label colour", 16082 + 14, U32, 0x0000FF),
    Same("water bndry label on", 16082 + 58, U8, 0),
    Same("ramp label on", 15410 + 58, U8, 0),
    {"type 25 label range", 17006 + 8, I32, kAlwaysMi, kAlwaysKm},
    Same("type 25 label on", 17006 + 58, U8, 0),
    Same("type 25 follow line", 17006 + 82, U8, 1),
    // Area fills at 17594 + 40 t.
    Same("water fill pattern", 17594 + 12, I16, 0),
    Same("water fill colour", 17594 + 16, U32, 0xFF8000),
    Same("water fill colour 2", 17594 + 20, U32, kNone),
    Same("water fill on", 17594 + 34, U8, 1),
    Same("water fill kind", 17594 + 36, U8, 0),
    Same("water fill 3-D", 17594 + 38, U8, 1),
    {"water fill range", 17594 + 8, I32, kAlwaysMi, kAlwaysKm},
    Same("green fill pattern", 17634 + 12, I16, 0),
    Same("green fill colour", 17634 + 16, U32, 0x008000),
    Same("green fill on", 17634 + 34, U8, 1),
    Same("type 7 pattern", 17874 + 12, I16, 7),
    Same("type 7 colour", 17874 + 16, U32, 0xFF005C),
    Same("type 7 on", 17874 + 34, U8, 0),
    Same("type 20 pattern", 18394 + 12, I16, 20),
    Same("type 20 colour", 18394 + 16, U32, 0),
    // Area labels at 18874 + 84 t.
    {"water label range", 18874 + 8, I32, k1Mi, k1Km},
    Same("water label background", 18874 + 18, U32, kNone),
    {"type 2 label range", 19042 + 8, I32, kAlwaysMi, kAlwaysKm},
    // Highway signs at 21562 + 120 s.
    {"I- text range", 21562 + 8, I32, k50Mi, k50Km},
    Same("I- text size", 21562 + 12, I16, 15),
    Same("I- text colour", 21562 + 14, U32, 0xFFFFFF),
    Same("I- text background", 21562 + 18, U32, 0xFFFFFF),
    {"I- symbol range", 21562 + 66 + 8, I32, k50Mi, k50Km},
    Same("I- symbol", 21562 + 66 + 12, I16, 9),
    Same("I- colour 1", 21562 + 66 + 16, U32, 0),
    Same("I- colour 2", 21562 + 66 + 20, U32, 0x0000FF),
    Same("I- colour 3", 21562 + 66 + 24, U32, 0xFF0000),
    Same("State Hwy symbol", 21802 + 66 + 12, I16, 7),
    Same("State Hwy colour 1", 21802 + 66 + 16, U32, 0xFFFFFF),
    Same("State Hwy colour 2", 21802 + 66 + 20, U32, 0x008000),
    Same("State Hwy colour 3", 21802 + 66 + 24, U32, kNone),
    Same("CO- colour 2", 22162 + 66 + 20, U32, 0xCCB300),
    Same("sign 7 symbol", 22402 + 66 + 12, I16, 6),
    Same("sign 7 text colour", 22402 + 14, U32, 0),
    // Spare blocks.
    Same("spare A 1", 22522 + 2, U16, 60),
    Same("spare A 2", 22522 + 4, U16, 100),
    Same("spare A 3", 22522 + 6, U16, 100),
    Same("spare B 1", 22538 + 2, U16, 5),
    Same("spare B 3", 22538 + 6, U16, 300),
    Same("spare line range", 22554 + 28, I32, 200000),
    Same("spare line colour B", 22554 + 40, U32, 0x8080FF),
    Same("spare line on", 22554 + 44, U8, 0),
    Same("spare line byte 46", 22554 + 46, U8, 1),
    Same("spare entry 0 colour", 22602 + 34, U32, kNone),
    Same("spare entry 0 index", 22602 + 42, I16, -1),
    Same("spare entry 7 flag", 22602 + 7 * 46 + 44, U8, 1),
    Same("spare 368", 22970, U16, 500),
    Same("spare 370", 22972, U16, 900),
    Same("spare 372", 22974, U16, 200),
    Same("spare 374", 22976, U16, 200),
    Same("spare 414", 23016, U16, 1),
    Same("spare 416", 23018, U16, 1),
    Same("spare 418", 23020, U16, 10),
    Same("spare 420", 23022, U16, 8),
    // Label switches, point import, remote block.
    Same("automatic labels on", 23026, U8, 1),
    Same("label switch 2", 23027, U8, 0),
    Same("import: all fields", 23058, U8, 1),
    Same("tail width", 23060, I16, 4),
    Same("tail P0", 23062, I16, 999),
    Same("tail range", 23088, I32, 0),
    Same("tail colour A", 23096, U32, 0x8080FF),
    Same("tail colour B", 23100, U32, kNone),
    Same("tail on", 23104, U8, 1),
    Same("display mode", 23108, I32, 2),
    Same("followed x", 23398, I32, 0),
    // Search results at 23408.
    {"highlight text range", 23416, I32, kAlwaysMi, kAlwaysKm},
    Same("highlight text size", 23420, I16, 15),
    Same("highlight text colour", 23422, U32, 0x00FF00),
    Same("highlight background", 23426, U32, 0xFF005C),
    Same("highlight text on", 23466, U8, 1),
    Same("highlight bold", 23470, U8, 2),
    Same("highlight centred", 23472, U8, 2),
    Same("highlight symbol", 23486, I16, 5),
    Same("highlight symbol size", 23488, U16, 12),
    Same("highlight symbol colour 1", 23490, U32, 0xFF005C),
    Same("highlight symbol colour 2", 23494, U32, 0x00FF00),
    Same("highlight line width", 23512, I16, 5),
    Same("highlight line P0", 23514, I16, 999),
    {"highlight line range", 23540, I32, kAlwaysMi, kAlwaysKm},
    Same("highlight line colour A", 23548, U32, 0x0000FF),
    Same("highlight line colour B", 23552, U32, 0x0000FF),
    Same("highlight line on", 23556, U8, 1),
    Same("highlight line widened", 23557, U8, 0),
    Same("highlight spare colour", 23560, U32, 0xFFFF00),
    Same("highlight several symbol", 23576, I16, 7),
    Same("highlight several size", 23578, U16, 6),
    Same("highlight several colour 1", 23580, U32, 0xFF005C),
    Same("highlight several colour 2", 23584, U32, 0x00FF00),
    // Wide streets at 23602.
    {"wide streets range", 23610, I32, k1_5Mi, k1_5Km},
    Same("wide streets pattern", 23614, I16, 0),
    Same("wide streets colour 1", 23618, U32, 0xC0C0C0),
    Same("wide streets colour 2", 23622, U32, 0xFFFFFF),
    Same("wide streets colour 3", 23626, U32, 0x00FFFF),
    Same("wide streets on", 23636, U8, 1),
    Same("wide streets kind", 23638, U8, 0),
    Same("wide streets lane lines", 23639, U8, 1),
    // Route at 23640.
    Same("stop name colour", 23654, U32, 0x00FFFF),
    Same("stop name background", 23658, U32, 0x0000FF),
    Same("stop symbol", 23718, I16, 20),
    Same("stop colour 1", 23722, U32, 0x00FFFF),
    Same("stop colour 2", 23726, U32, 0x0000FF),
    Same("route width", 23744, I16, 5),
    Same("route P0", 23746, I16, 2),
    Same("route P1", 23748, I16, 10),
    {"route line range", 23772, I32, kAlwaysMi, kAlwaysKm},
    Same("route colour A", 23780, U32, 0x0000FF),
    Same("route colour B", 23784, U32, 0x00FFFF),
    Same("route line on", 23788, U8, 1),
    Same("route shown", 23792, U8, 1),
    Same("stops shown", 23793, U8, 1),
    // One-way arrow at 23794.
    Same("one-way symbol", 23806, I16, 4),
    Same("one-way size", 23808, U16, 12),
    Same("one-way colour 1", 23810, U32, 0xFF005C),
    Same("one-way colour 2", 23814, U32, 0x00FF00),
    {"one-way range", 23802, I32, kAlwaysMi, kAlwaysKm},
    // Tool bytes.
    Same("byte 23842", 23842, U8, 0),
    Same("AutoSearch", 23843, U8, 1),
    Same("byte 23844", 23844, U8, 1),
    Same("draw small text", 23845, U8, 1),
    Same("draw mode", 23846, U8, 2),
    Same("half-step scrolling", 23847, U8, 1),
    Same("Id mode", 23848, U8, 0),
    Same("remote interface on", 23849, U8, 1),
};

// A fixed-width text field: its text must match, and the bytes after it up to width must be zero.
struct TextCheck {
    const char* what;
    size_t offset;
    size_t width;
    const char* text;
};

// Empty expectations check that types without a name of their own have an all-zero field; the
// import display type field is 10 bytes wide.
const std::vector<TextCheck> kTexts = {
    {"city name", 7910 + 66, 16, "city"},
    {"user name", 9002 + 66, 16, "user"},
    {"*.* name", 13286 + 66, 16, "*.*"},
    {"type 20 name", 7910 + 20 * 84 + 66, 16, ""},
    {"city face", 7910 + 26, 32, "Arial"},
    {"highway1 name", 14906 + 66, 16, "highway1"},
    {"pipeline name", 15662 + 66, 16, "pipeline,etc."},
    {"census place name", 14906 + 18 * 84 + 66, 16, "census place"},
    {"type 25 name", 17006 + 66, 16, ""},
    {"water area name", 18874 + 66, 16, "water -blue"},
    {"green area name", 18958 + 66, 16, "misc. -green"},
    {"type 2 area name", 19042 + 66, 16, ""},
    {"I- prefix", 21562 + 104, 16, "I-"},
    {"US Hwy prefix", 21682 + 104, 16, "US Hwy"},
    {"State Hwy prefix", 21802 + 104, 16, "State Hwy"},
    {"CO- prefix", 22162 + 104, 16, "CO-"},
    {"sign 7 prefix", 22402 + 104, 16, ""},
    {"import display type", 23832, 10, "user"},
};

// Reads one check's field, widening every kind to int64 so signed 16- and 32-bit values and
// unsigned 32-bit colours compare exactly with the table.
int64_t Value(const ByteReader& b, const Check& c) {
    switch (c.kind) {
        case U8:
            return b.U8(c.offset);
        case I16:
            return b.I16(c.offset);
        case U16:
            return b.U16(c.offset);
        case I32:
            return b.I32(c.offset);
        case U32:
            return b.U32(c.offset);
    }
    // Reached only for a kind outside the enumeration.
    return -1;
}

// Same name as in the default tables test; there is no clash because each sits in the anonymous
// namespace of its own file.
struct UnitsCase {
    const char* name;
    uint8_t metric;
};

class NewProjectTest : public testing::TestWithParam<UnitsCase> {
  protected:
    // Same setup as the default tables test: default colours, program folder, defaulted settings
    // in the chosen units, no open maps, then a freshly initialized project written to New.PJ1.
    void SetUp() override {
        g_ColorTable.SetDefaults();
        InitProgramDir();
        g_Settings = SettingsRecord{};
        g_Settings.SetDefaults();
        // Set after SetDefaults so the parameter decides the units the ranges are written in.
        g_Settings.units.metric = GetParam().metric;
        g_MapSet.CloseAll();
        g_Project.Initialize();
        ASSERT_EQ(g_Project.Write("New.PJ1"), 1);
    }
};

TEST_P(NewProjectTest, IsExactly24106BytesWithTheDefaultsAtTheirOffsets) {
    const ByteReader b(testing_support::ReadFileBytes("New.PJ1"));
    // A size mismatch stops the test before any offset is read out of range.
    ASSERT_EQ(b.Size(), 24106u);
    // Picks the kilometre column of every check when the case is metric.
    const bool metric = GetParam().metric == 1;
    for (const Check& c : kChecks) {
        EXPECT_EQ(Value(b, c), metric ? c.km : c.miles) << c.what << " at " << c.offset;
    }
    for (const TextCheck& t : kTexts) {
        EXPECT_EQ(b.Text(t.offset, t.width), t.text) << t.what << " at " << t.offset;
        // strlen gives the padding length, e.g. city in 16 bytes leaves 12 zero bytes.
        EXPECT_TRUE(b.AllZero(t.offset + strlen(t.text), t.width - strlen(t.text))) << t.what;
    }
    // File names: empty, except the macro and log files in the program folder.
    EXPECT_TRUE(b.AllZero(0, 768));
    // The macro and log names are built from g_ProgramDir, which SetUp fills, so their full paths
    // are expected in the 256-byte fields at 768 and 1024.
    EXPECT_EQ(b.Text(768, 256), g_ProgramDir + "Vx32.MAC");
    EXPECT_EQ(b.Text(1024, 256), g_ProgramDir + "Vx32.LOG");
    // Twelve 256-byte map names run from 1280 up to 4352, where the picture slots begin; all are
    // empty with the map set closed.
    EXPECT_TRUE(b.AllZero(1280, 12 * 256)) << "map list";
    EXPECT_EQ(b.Text(23112, 256), g_ProgramDir + "Vx32.TXT") << "input file";
    // Slot 0's first 64 bytes are zero, while its zoomed value at +64 is 1.
    EXPECT_TRUE(b.AllZero(4352, 64)) << "picture @ description and window";
    EXPECT_TRUE(b.AllZero(23028, 30)) << "import field numbers";
    EXPECT_TRUE(b.AllZero(23368, 30)) << "followed item";
    // Four doubles, 8 bytes each, cover 23850 to 23881; the 224 zero bytes after them run to
    // 24106, the end of the file.
    for (size_t at : {23850, 23858, 23866, 23874}) EXPECT_EQ(b.F64(at), 0.0) << at;
    EXPECT_TRUE(b.AllZero(23882, 224));
    // Only the first 30 bytes of spare entry 0 are text; its colour at +34 and index at +42 are
    // checked in kChecks.
    EXPECT_TRUE(b.AllZero(22602, 30)) << "spare entry text";
    // 22978 + 38 = 23016, so this covers everything between spare 374 and spare 414.
    EXPECT_TRUE(b.AllZero(22978, 38));
}

// Each check runs in miles and in kilometres.
INSTANTIATE_TEST_SUITE_P(Units, NewProjectTest,
                         testing::Values(UnitsCase{"Miles", 0}, UnitsCase{"Kilometres", 1}),
                         testing_support::CaseName());

// Works on the in-memory record without writing it: settings are left value-initialized, and
// ByteReader::Of reads the record itself at the same offsets the file uses.
class ProjectDefaultsTest : public testing::Test {
  protected:
    void SetUp() override {
        g_ColorTable.SetDefaults();
        InitProgramDir();
        g_Settings = SettingsRecord{};
        g_MapSet.CloseAll();
        g_Project.Initialize();
    }
};

TEST_F(ProjectDefaultsTest, SetDefaultsKeepsPictureSlotZeroAndClearsTheOthers) {
    // Every one of the 16 slots, 68 bytes apart from 4352 up to the point symbols at 5440, gets a
    // description, position, zoomed value and client right edge, so the reset's effect on each can
    // be seen.
    for (ScreenPictureSlot& slot : g_Project.pictures) {
        std::memcpy(slot.description, "Downtown", 9);
        slot.x0 = 5;
        slot.zoomed = 0;
        slot.clientRight = 640;
    }
    g_Project.backgroundBitmap[0] = 'b';
    g_Project.bitmapTopLatitude = 49.5;
    // A named map at index 3 shows whether SetDefaults closes the map set.
    g_MapSet.Names().Set(3, "maps/town");

    g_Project.SetDefaults();
    const ByteReader b = ByteReader::Of(&g_Project, sizeof g_Project);
    // Slot 0 keeps its description and its x0 at +32.
    EXPECT_EQ(b.Text(4352, 32), "Downtown");
    EXPECT_EQ(b.I32(4352 + 32), 5);
    for (int slot = 1; slot < 16; ++slot) {
        const size_t at = 4352 + 68 * slot;
        // Slots 1 to 15 lose their first 48 bytes, description and position among them, get zoomed
        // 1 at +64, and keep the client right edge at +56.
        EXPECT_TRUE(b.AllZero(at, 48)) << "slot " << slot;
        EXPECT_EQ(b.U32(at + 64), 1u) << "slot " << slot;
        EXPECT_EQ(b.I32(at + 56), 640) << "the client rectangle is kept";
    }
    // Bytes 256 to 511 must be zero, so the b put in backgroundBitmap is gone.
    EXPECT_TRUE(b.AllZero(256, 256));
    // bitmapTopLatitude, set to 49.5 above, is read back at 23850 and must be zero.
    EXPECT_EQ(b.F64(23850), 0.0);
    // SetDefaults closes the map set, so name 3 is empty and the map list in the record is all
    // zero.
    EXPECT_STREQ(g_MapSet.Names().Name(3), "") << "every map is closed";
    EXPECT_TRUE(b.AllZero(1280, 12 * 256));
}

TEST_F(ProjectDefaultsTest, SectionResetsTouchOnlyTheirOwnStyles) {
    // Street type 2 gets a changed colour A and wide width, and point type 1 a changed symbol
    // code, to see which reset restores which.
    g_Project.lineStyles[2].colorA = 0x123456;
    g_Project.lineStyles[2].wideWidth = 777;
    g_Project.pointSymbols[1].code = 99;
    g_Project.SetStreetStyleDefaults();
    // Type 2's colour A, at 13370 + 48 x 2 + 36, is back to 0.
    EXPECT_EQ(ByteReader::Of(&g_Project, sizeof g_Project).U32(13466 + 36), 0u);
    // The unary plus passes a promoted copy rather than a reference to the field; the wide width
    // stays at 777 after the street reset.
    EXPECT_EQ(+g_Project.lineStyles[2].wideWidth, 777) << "widening is reset only with the rest";
    EXPECT_EQ(+g_Project.pointSymbols[1].code, 99);
    g_Project.SetPointStyleDefaults();
    // Only the point reset restores type 1's code to 45, the airport symbol of the default table.
    EXPECT_EQ(+g_Project.pointSymbols[1].code, 45);
}

TEST_F(ProjectDefaultsTest, StreetResetRestoresTheTableNamesAndEmptiesThoseOfTheOtherTypes) {
    // Type 2 has a default name; types 25 and 31 belong to the run 19 to 31, whose name is empty.
    std::memcpy(g_Project.lineLabels[2].name, "main drag", 10);
    std::memcpy(g_Project.lineLabels[25].name, "bike path", 10);
    std::memcpy(g_Project.lineLabels[31].name, "trail", 6);
    g_Project.SetStreetStyleDefaults();
    const ByteReader b = ByteReader::Of(&g_Project, sizeof g_Project);
    // Type 2's name field is at 14906 + 2 x 84 + 66.
    EXPECT_EQ(b.Text(14906 + 2 * 84 + 66, 16), "major street");
    EXPECT_TRUE(b.AllZero(14906 + 25 * 84 + 66, 16)) << "type 25 has no name of its own";
    EXPECT_TRUE(b.AllZero(14906 + 31 * 84 + 66, 16)) << "type 31 has no name of its own";
}

TEST_F(ProjectDefaultsTest, ATinyScaleGivesTheLargestRangeInsteadOfAWrappedOne) {
    g_Settings.units.scale = 0.001;  // 10000 miles would be 1e13 map units
    // SetStyleDefaults is expected to derive line style 0's show range from this scale; settings
    // are not otherwise defaulted in this fixture.
    g_Project.SetStyleDefaults();
    EXPECT_EQ(+g_Project.lineStyles[0].showRange, 2147483647);
}

}  // namespace
