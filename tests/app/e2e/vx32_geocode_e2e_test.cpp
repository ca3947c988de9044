// The real VX32, offscreen, importing a point file into an empty point map through Edit > Edit
// Points > Import... and placing the points by address with Autoplace right after, all answered
// by the answer script; then the points' records on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/import_copies_left.h"
#include "tests/support/map_fixture.h"
#include "tests/support/map_part_bytes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kProjectSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the map list (12 names of 256 bytes), the picture slots,
// the AutoSearch byte of Autoplace.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
constexpr size_t kPictureSlotsAt = 4352;
constexpr size_t kAutoSearchAt = 23843;
// The pick list shows a map's name with at most 49 characters.
constexpr size_t kPickedName = 49;

// A project written byte by byte: the point map in slot 0, the street map in slot 1, picture
// slots 1 to 15 cleared as a new project has them, AutoSearch on.
void WriteProject(const fs::path& path, const std::string& points, const std::string& streets) {
    testing_support::ByteWriter w;
    w.Zeros(kMapListAt).Text(points, kMapNameSize).Text(streets, kMapNameSize);
    w.Zeros(10 * kMapNameSize);
    w.Zeros(kPictureSlotsAt + 68 - w.Size());
    for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
    w.Zeros(kAutoSearchAt - w.Size()).U8(1).Zeros(kProjectSize - kAutoSearchAt - 1);
    ASSERT_EQ(w.Size(), kProjectSize);
    w.WriteTo(path.string());
}

TEST_F(Vx32Run, ImportedPointsArePlacedByAutoplaceRightAfterTheImport) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string points = (root_ / "maps" / "pts").string();
    const std::string streets = (root_ / "maps" / "oak").string();
    testing_support::WriteEmptyMapSet(points);
    testing_support::WriteMap(streets, testing_support::OakStreetMap());
    WriteProject(Prog() / "Default.PJ1", points, streets);
    const std::string importFile = (root_ / "places.txt").string();
    WriteFileText(importFile,
                  "\"Oak Clinic, North\",CLIN,123 Oak St,Springfield,IL,12345-6789\r\n"
                  "Corner Shop,SHOP,250 oak street,,,12345\r\n"
                  "Depot,SHOP,305 Oak St,,,12345\n"
                  "Kiosk");

    // The import dialog: field numbers, every field kept, the default type, the file and the
    // map (from the pick list of the maps in use); Continue, Yes to Autoplace, OK to its
    // notice, No to the log.
    Answer(
        "wait 2000\n"
        "command 32903\n"
        "set 1144 1\nset 1147 2\nset 1152 3\nset 1153 4\nset 1154 5\nset 1155 6\n"
        "set 1400 1\nset 1004 user\n"
        "press 1398\nfile " +
        importFile +
        "\n"
        "press 1399\nset 1290 " +
        points.substr(0, kPickedName) +
        "\npress OK\n"
        "press OK\n"
        "press YES\n"
        "press OK\n"
        "press NO\n"
        "command 57643\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("command 57643 disabled"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_NE(text.find("dialog 187 Import Points\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("To display addresses on the map you will need to run Autoplace. Run it now?"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("dialog 189 Running Autoplace...\n"), std::string::npos) << text;
    // The notice of the counts, closed with OK, before the pass's dialog ends with 1.
    EXPECT_NE(text.find("dialog-end 191 1\ndialog-end 189 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Would you like to view the search log?"), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    Terminate(program);

    // Oak Clinic at 123 OAK ST, Corner Shop at the closest number 198; Depot and Kiosk lost.
    const testing_support::ByteReader mp4(ReadFileBytes(points + ".mp4"));
    ASSERT_EQ(mp4.I32(50), 4);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1000002796, 1000001893}, {1000009000, 999998107}, {0, 0}, {0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mp4.I32(64 + 28 * i), expected[i].first) << i;
        EXPECT_EQ(mp4.I32(64 + 28 * i + 4), expected[i].second) << i;
    }
    EXPECT_EQ(mp4.Text(64 + 28 * 3 + 20, 8), "user");
}

// A street import in latitude/longitude (the form the converter of the demo map writes) whose
// third record lies at the south pole, which the map cannot take: Edit > Edit Streets / Lines >
// Import... says which record stopped it and why, as vxmap does, and that the map is as it was,
// with no notice after it counting 0 and advising a sort and index; the map's six part files are
// byte for byte as before the import (the import had widened OAK ST's box in place and appended
// lines, names and blocks), and no copy of them is left.
TEST_F(Vx32Run, AStreetImportThatStopsSaysWhichRecordAndLeavesTheMapAsItWas) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string streets = (root_ / "maps" / "streets").string();
    testing_support::WriteMap(streets, testing_support::OakStreetMap());
    const std::vector<std::vector<uint8_t>> before = testing_support::PartBytes(streets);
    WriteProject(Prog() / "Default.PJ1", streets, "");
    const auto record = [](const std::string& name, const std::string& ends) {
        return "\"" + name + "\",0,0,\"\",0,-1,3,0,0,0,0,101,199,100,198,,,\"36066\",\"36066\"," +
               ends + ",\"\",\"\"\r\n";
    };
    const std::string importFile = (root_ / "streets.txt").string();
    WriteFileText(importFile, record("OAK ST", "32.49,-86.42,32.49,-86.43") +
                                  record("ELM ST", "32.50,-86.42,32.50,-86.43") +
                                  record("POLE ST", "-90,-86.42,-90,-86.43") +
                                  record("ASH ST", "32.51,-86.42,32.51,-86.43"));

    // The file, latitude/longitude, the map (the one map in use is taken without a pick list);
    // Continue, OK to the error.
    Answer(
        "wait 2000\n"
        "command 32906\n"
        "press 1512\nfile " +
        importFile +
        "\n"
        "press 1514\n"
        "press 1513\n"
        "press OK\n"
        "press OK\n"
        "command 57643\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("command 57643 disabled"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    const size_t error = text.find(
        "box OK [VX32] * Line 3 of the import file: latitude \"-90\", longitude "
        "\"-86.42\" cannot be converted to the map. The import stops there.\\nThe map is as it "
        "was before the import.\n");
    EXPECT_NE(error, std::string::npos) << text;
    EXPECT_EQ(text.find("dialog 191 "), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    Terminate(program);
    testing_support::ExpectPartsAsBefore(streets, before);
    EXPECT_EQ(testing_support::ImportCopiesIn(root_ / "maps"), std::vector<std::string>{});
}

}  // namespace
