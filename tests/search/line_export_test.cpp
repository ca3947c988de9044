// The street and line export: the exact record of a street written by the map fixture, the
// choices of area, type and coordinates, and a map built with the street editor written out and
// imported again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/line_import.h"
#include "mapdata/map_export.h"
#include "mapdata/street_editor.h"
#include "mapdata/tools.h"
#include "tests/search/search_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

const std::string kOakXY =
    "\"OAK ST\",0,-1,\"\",0,-1,0,0,0,0,3,101,199,100,198,,,\"12345\",\"12345\",1000000000,"
    "1000000000,1000010000,1000000000,\"\",\"\"\r\n";

class LineExportTest : public testing_support::SearchTest {
  protected:
    void OpenOak(testing_support::MapContent map = testing_support::OneStreetOak(false)) {
        OpenMap(0, "oak", map);
        ASSERT_EQ(set_.SelectMap(0), 1);
    }
};

TEST_F(LineExportTest, OakStreetInXYForm) {
    OpenOak();
    EXPECT_EQ(ExportLines("out.txt", -1, nullptr, 0, 0, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"), kOakXY);
}

// The export file named as a file of each kind of the shared table: a pipe or a socket is
// refused at once with a box naming it (a FIFO without a reader would hold the program for
// ever); a device is written as any file (what /dev/full loses is said when the text is
// flushed); a folder cannot be opened, quietly as any file that cannot.
class LineExportKindTest : public LineExportTest,
                           public testing::WithParamInterface<testing_support::WrittenBoxCase> {};

TEST_P(LineExportKindTest, IsWrittenOrRefusedAtOnce) {
    OpenOak();
    const testing_support::WrittenBoxCase& c = GetParam();
    const std::string name = testing_support::MakeWrittenFile(c.kind, "out.txt");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(ExportLines(name, -1, nullptr, 0, 0, set_), c.result);
    EXPECT_EQ(seam_.TakeBoxTexts(), testing_support::BoxesNaming(c.box, name));
}

// A row for each kind of the shared table (testing_support::WrittenKinds).
INSTANTIATE_TEST_SUITE_P(
    Kinds, LineExportKindTest,
    testing::Values(
        testing_support::WrittenBoxCase{"FifoWithoutReader", testing_support::WrittenKind::Fifo, 0,
                                        "* \"%s\" is a pipe or a socket: not written."},
        testing_support::WrittenBoxCase{"Socket", testing_support::WrittenKind::Socket, 0,
                                        "* \"%s\" is a pipe or a socket: not written."},
        testing_support::WrittenBoxCase{"DevNull", testing_support::WrittenKind::DevNull, 1, ""},
        testing_support::WrittenBoxCase{"DevFull", testing_support::WrittenKind::DevFull, 1,
                                        "* Can't write text line."},
        testing_support::WrittenBoxCase{"Folder", testing_support::WrittenKind::Folder, 0, ""}),
    testing_support::CaseName());

TEST_F(LineExportTest, AppendTypeAndArea) {
    OpenOak();
    WriteFileText("out.txt", "kept\r\n");
    EXPECT_EQ(ExportLines("out.txt", 0, nullptr, 0, 1, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"), "kept\r\n" + kOakXY);
    EXPECT_EQ(ExportLines("out.txt", 5, nullptr, 0, 0, set_), 0) << "another line type";
    EXPECT_EQ(ReadFileText("out.txt"), "");
    // End 1 outside the area: left out, though the segment crosses into it.
    const MapRect east{1000005000, 999999000, 1000020000, 1000001000};
    EXPECT_EQ(ExportLines("out.txt", -1, &east, 0, 0, set_), 0);
    const MapRect west{999999000, 999999000, 1000001000, 1000001000};
    EXPECT_EQ(ExportLines("out.txt", -1, &west, 0, 0, set_), 1);
}

TEST_F(LineExportTest, LatLongFormWritesDegreesOrXYWithoutAProjection) {
    OpenOak();
    EXPECT_EQ(ExportLines("out.txt", -1, nullptr, 1, 0, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"),
              "\"OAK ST\",0,-1,\"\",0,-1,0,0,0,0,3,101,199,100,198,,,\"12345\",\"12345\","
              "38.99999988,-95.00000000,38.99999987,-94.99906603,\"\",\"\"\r\n");

    // A header without a projection (mile scale 0): the ends as X,Y, 25 fields all the same.
    set_.CloseAll();
    testing_support::MapContent map = testing_support::OneStreetOak(false);
    map.mp1.mileScale = 0;
    OpenOak(map);
    EXPECT_EQ(ExportLines("out.txt", -1, nullptr, 1, 0, set_), 1);
    EXPECT_EQ(ReadFileText("out.txt"), kOakXY);
}

// ---- A map made with the street editor, exported and imported again ----

struct Street {
    const char* name1;
    const char* name2;
    uint8_t kind;
    int8_t type;
    uint32_t flags;
    int32_t x1, y1, x2, y2;
    int32_t leftFrom, leftTo, rightFrom, rightTo;
    const char* prefix;
    const char* suffix;
    const char* leftZip;
    const char* rightZip;
    const char* leftAddOn;
    const char* rightAddOn;
};

const Street kStreets[] = {
    {"MAIN ST", "HWY 9", 0, 2, (3u << 16) | (5u << 8) | (1u << 12), 1000000000, 1000000000,
     1000005000, 1000000000, 1, 99, 2, 98, "N", "", "12345", "12346", "1111", "2222"},
    {"MAIN ST", "", 0, 2, 3u << 16, 1000005000, 1000000000, 1000009000, 1000000500, 101, 199, 100,
     198, "", "E", "12345", "12345", "", "3333"},
    {"TOWN LINE", "", 2, 20, 1u << 16, 1000000000, 1000003000, 1000009000, 1000003000, 0, 0, 0, 0,
     "", "", "", "", "", ""},
};

void BuildStreetMap(MapSet& set) {
    StreetEditor editor(set);
    for (const Street& s : kStreets) {
        editor.Clear();
        editor.line.type = s.type;
        editor.line.flags = s.flags;
        editor.line.x1 = s.x1;
        editor.line.y1 = s.y1;
        editor.line.x2 = s.x2;
        editor.line.y2 = s.y2;
        editor.name.kind = s.kind;
        editor.block.leftFrom = s.leftFrom;
        editor.block.leftTo = s.leftTo;
        editor.block.rightFrom = s.rightFrom;
        editor.block.rightTo = s.rightTo;
        Tools::CopyN(editor.block.prefix, s.prefix, 2);
        Tools::CopyN(editor.block.suffix, s.suffix, 2);
        Tools::CopyN(editor.leftZip, s.leftZip, 7);
        Tools::CopyN(editor.rightZip, s.rightZip, 7);
        editor.zip4.SetLeft(s.leftAddOn);
        editor.zip4.SetRight(s.rightAddOn);
        Tools::CopyN(editor.name1, s.name1, 29);
        Tools::CopyN(editor.name2, s.name2, 29);
        EXPECT_TRUE(editor.AddSegment());
    }
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    editor.GetBounds(x1, y1, x2, y2);
    set.Mp1().Header().ExtendBounds(x1, y1);
    set.Mp1().Header().ExtendBounds(x2, y2);
    set.Mp1().MarkHeaderDirty();
}

// The records of a part file after its header.
std::vector<uint8_t> Records(const std::string& path, size_t header) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin() + static_cast<std::ptrdiff_t>(std::min(header, bytes.size())),
            bytes.end()};
}

TEST_F(LineExportTest, StreetEditorMapRoundTripsThroughTheExport) {
    testing_support::WriteEmptyMapSet("src");
    testing_support::WriteEmptyMapSet("dst");
    char src[256] = "src";
    char dst[256] = "dst";
    ASSERT_EQ(set_.OpenMap(0, src), 1);
    ASSERT_EQ(set_.OpenMap(1, dst), 1);
    ASSERT_EQ(set_.SelectMap(0), 1);
    BuildStreetMap(set_);
    ASSERT_EQ(set_.Mp1().Count(), 3);
    EXPECT_EQ(ExportLines("out.txt", -1, nullptr, 0, 0, set_), 3);

    ASSERT_EQ(set_.SelectMap(1), 1);
    EXPECT_EQ(ImportLines("out.txt", 0, set_).count, 3);
    set_.CloseAll();
    for (const auto& [part, header] : std::vector<std::pair<std::string, size_t>>{
             {".mp1", 512}, {".mp2", 64}, {".mp3", 128}, {".mp6", 64}}) {
        EXPECT_EQ(Records("dst" + part, header), Records("src" + part, header)) << part;
    }
    const std::string text = ReadFileText("out.txt");
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"MAIN ST\",0,-1,\"HWY 9\",0,-1,2,5,1,0,3,1,99,2,98,N,,\"12345\",\"12346\","
              "1000000000,1000000000,1000005000,1000000000,\"1111\",\"2222\"");

    // A second import reuses every name.
    const size_t names = ReadFileBytes("dst.mp3").size();
    ASSERT_EQ(set_.OpenMap(1, dst), 1);
    ASSERT_EQ(set_.SelectMap(1), 1);
    EXPECT_EQ(ImportLines("out.txt", 0, set_).count, 3);
    EXPECT_EQ(set_.Mp1().Count(), 6);
    set_.CloseAll();
    EXPECT_EQ(ReadFileBytes("dst.mp3").size(), names);
}

}  // namespace
