// The real VX32, offscreen, driven by command files renamed into its input file "Vx32.TXT": the
// map list, the view's print, clipboard, highlight, scroll, draw and zoom commands, the screen
// pictures, the point import settings, a point import, a new map set and Autoplace. The replies
// are read back from the log "Vx32.LOG" in the program folder; what the commands change is read
// from the project file, the map files and the pictures at their byte offsets.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1).
constexpr size_t kMapListAt = 1280;  // 12 map names of 256 bytes
constexpr size_t kMapNameSize = 256;
constexpr size_t kPictureSlotsAt = 4352;  // 16 slots of 68 bytes
constexpr size_t kPictureSlotSize = 68;
constexpr size_t kPointImportAt = 23028;  // 15 field numbers (i16), then the all-fields byte
constexpr size_t kImportTypeAt = 23832;   // char[10]
constexpr size_t kHalfStepScrollAt = 23847;

// The lines of a log text (CR LF each); a last line without its end is an error of the log.
std::vector<std::string> LogLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<unterminated> " + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The four corners of a "--> x0 y0 x1 y1" reply.
struct Corners {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Corners ParseCorners(const std::string& line) {
    Corners c;
    EXPECT_EQ(std::sscanf(line.c_str(), "--> %ld %ld %ld %ld", &c.x0, &c.y0, &c.x1, &c.y1), 4)
        << line;
    return c;
}

class Vx32ViewCommands : public testing_support::Vx32Run {
  protected:
    fs::path Log() const { return Prog() / "Vx32.LOG"; }
    fs::path ProjectFile() const { return Prog() / "Default.PJ1"; }

    // Starts the program and waits until its first view has drawn (its picture is made): from
    // then on the input file is polled.
    QProcess& StartAndDraw() {
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        QProcess& program = StartUp();
        EXPECT_TRUE(WaitFor([&] { return fs::exists(Prog() / "Temp1.bmp2"); }))
            << ReadFileText(TranscriptPath());
        return program;
    }

    // Hands a command file over as writers do (written under another name, renamed into the
    // input file), waits until the program has run it and deleted it, and gives the lines the
    // commands logged.
    std::vector<std::string> Run(const std::string& commands) {
        fs::remove(Log());
        WriteFileText((root_ / "commands.tmp").string(), commands);
        fs::rename(root_ / "commands.tmp", Prog() / "Vx32.TXT");
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }))
            << "the command file was not run\n"
            << ReadFileText(TranscriptPath());
        return LogLines(ReadFileText(Log().string()));
    }

    ByteReader Project() const { return ByteReader(ReadFileBytes(ProjectFile().string())); }

    // The window of the active view, through "@GET_ZOOM".
    Corners Window() {
        const std::vector<std::string> log = Run("@GET_ZOOM\n");
        EXPECT_EQ(log.size(), 3u);
        return log.empty() ? Corners{} : ParseCorners(log[0]);
    }

    // Two maps beside the program folder: "OAK ST" and an empty point map.
    void WriteMaps() {
        fs::create_directory(root_ / "maps");
        testing_support::WriteMap((root_ / "maps" / "oak").string(),
                                  testing_support::OakStreetMap());
        testing_support::WriteEmptyMapSet((root_ / "maps" / "pts").string());
    }
};

TEST_F(Vx32ViewCommands, TheMapListIsReadChangedAndSaved) {
    WriteMaps();
    QProcess& program = StartAndDraw();
    std::vector<std::string> expected(12, "");
    expected.push_back("@END");
    EXPECT_EQ(Run("@GET_MAP_FILE_LIST\n"), expected);

    // A position list makes the GPS map in slot 11.
    const std::string gps = (Prog() / "GPS\\GPS").string();
    EXPECT_EQ(Run("@GPS_XY\n1000000 2000000 car A\n"), std::vector<std::string>());
    expected[11] = gps;
    EXPECT_EQ(Run("@GET_MAP_FILE_LIST\n"), expected);

    // Slot 3 is index 2; a number outside 1..12 and a missing number change nothing.
    EXPECT_EQ(Run("@PUT_MAP_FILE_LIST 3 ../maps/oak\r\n"
                  "@PUT_MAP_FILE_LIST 13 ../maps/pts\n"
                  "@PUT_MAP_FILE_LIST\n"
                  "@PUT_MAP_FILE_LIST 1 ../maps/none\n"
                  "@get_map_file_list\n"),
              std::vector<std::string>({"../maps/oak",
                                        "@END",
                                        "@END",
                                        "* data missing error",
                                        "@END",
                                        "../maps/none",
                                        "@END",
                                        "",
                                        "",
                                        "../maps/oak",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        gps,
                                        "@END"}));
    ByteReader project = Project();
    EXPECT_EQ(project.Text(kMapListAt + 2 * kMapNameSize, kMapNameSize), "../maps/oak");
    EXPECT_EQ(project.Text(kMapListAt, kMapNameSize), "") << "a map that does not open";
    EXPECT_EQ(project.Text(kMapListAt + 11 * kMapNameSize, kMapNameSize), gps);

    // Without a map name the slot is emptied; the whole list is emptied, GPS map included.
    EXPECT_EQ(Run("@PUT_MAP_FILE_LIST 3\n"), std::vector<std::string>({"@END"}));
    EXPECT_TRUE(Project().AllZero(kMapListAt + 2 * kMapNameSize, kMapNameSize));
    EXPECT_EQ(Run("@PUT_MAP_FILE_LIST 1 ../maps/pts\n@CLEAR_MAP_FILE_LIST\n"),
              std::vector<std::string>({"../maps/pts", "@END", "@END"}));
    EXPECT_TRUE(Project().AllZero(kMapListAt, 12 * kMapNameSize));
    Terminate(program);
}

TEST_F(Vx32ViewCommands, ZoomSetsTheWindowByRectangleAndByCentreAndWidth) {
    QProcess& program = StartAndDraw();

    EXPECT_EQ(Run("@ZOOM 1000000000 1000000000 1000200000 1000100000\n"),
              std::vector<std::string>({"@END"}));
    // The window keeps the view's proportions around the rectangle's centre and covers it.
    const Corners rect = Window();
    EXPECT_NEAR((rect.x0 + rect.x1) / 2, 1000100000, 1);
    EXPECT_NEAR((rect.y0 + rect.y1) / 2, 1000050000, 1);
    EXPECT_LE(rect.x0, 1000000000);
    EXPECT_GE(rect.x1, 1000200000);
    EXPECT_LE(rect.y0, 1000000000);
    EXPECT_GE(rect.y1, 1000100000);
    EXPECT_TRUE(rect.x1 - rect.x0 <= 200001 || rect.y1 - rect.y0 <= 100001)
        << "the window fits one side of the rectangle";

    // Other word counts (the command word included) are no zoom.
    EXPECT_EQ(Run("@ZOOM 1000 2000\n@ZOOM 1000 2000 3000 4000 5000\n@ZOOM\n"),
              std::vector<std::string>({"@END", "@END", "@END"}));
    const Corners same = Window();
    EXPECT_EQ(same.x0, rect.x0);
    EXPECT_EQ(same.x1, rect.x1);

    // 2.5 miles at 5 miles per 1,000,000 map units: 500,000 units wide about the centre.
    EXPECT_EQ(Run("@ZOOM 1001000000 1002000000 2.5\n"), std::vector<std::string>({"@END"}));
    const std::vector<std::string> log = Run("@GET_ZOOM\n");
    ASSERT_EQ(log.size(), 3u);
    const Corners centred = ParseCorners(log[0]);
    EXPECT_NEAR(centred.x0, 1000750000, 1);
    EXPECT_NEAR(centred.x1, 1001250000, 1);
    EXPECT_NEAR((centred.y0 + centred.y1) / 2, 1002000000, 1);
    EXPECT_GT(centred.y1, centred.y0);
    EXPECT_EQ(log[1], "--> 2.500");
    Terminate(program);
}

TEST_F(Vx32ViewCommands, ViewCommandsReplyAndActOnTheActiveView) {
    QProcess& program = StartAndDraw();
    Run("@ZOOM 1000000000 1000000000 1000200000 1000100000\n");
    const Corners before = Window();

    EXPECT_EQ(
        Run("@COPY_IMAGE_TO_CLIPBOARD\n"
            "@CLEAR_HIGHLIGHT\n"
            "@SET_SCROLL_RANGE half\n"
            "@SCROLL_MAP up\n"
            "@SCROLL_MAP sideways\n"
            "@SCROLL_MAP\n"
            "@DRAW_MAP 3\n"
            "@DRAW_MAP 2\n"
            "@DRAW_MAP 1\n"
            "@BRING_MAP_TO_TOP\n"),
        std::vector<std::string>(
            {"--> Map image sent to clipboard", "@END", "--> Highlight cleared", "@END",
             "--> Scroll set to half screen", "@END", "--> Scroll UP", "@END", "@END", "@END",
             "@END", "--> Update map labels only", "@END", "--> Update map", "@END", "@END"}));
    EXPECT_EQ(Project().U8(kHalfStepScrollAt), 1);
    // Up by half the window's height.
    const Corners up = Window();
    const long half = (before.y1 - before.y0) / 2;
    EXPECT_NEAR(up.y0, before.y0 + half, 2);
    EXPECT_NEAR(up.x0, before.x0, 1);

    EXPECT_EQ(Run("@SET_SCROLL_RANGE FULL\n@SCROLL_MAP Right\n@SET_SCROLL_RANGE quarter\n"),
              std::vector<std::string>(
                  {"--> Scroll set to full screen", "@END", "--> Scroll RIGHT", "@END", "@END"}));
    EXPECT_EQ(Project().U8(kHalfStepScrollAt), 0);
    const Corners right = Window();
    EXPECT_NEAR(right.x0, up.x0 + (up.x1 - up.x0), 2);

    // The print runs after the command file; with no printer it goes to a PDF file beside the
    // project.
    EXPECT_EQ(Run("@PRINT_MAP 0\n"), std::vector<std::string>({"--> Print Map -no menu", "@END"}));
    EXPECT_TRUE(WaitFor([&] { return testing_support::SizeOf(Prog() / "Default.pdf") > 0; }))
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32ViewCommands, ScreenPicturesGoToSlotsAndToBitmapFiles) {
    QProcess& program = StartAndDraw();
    Run("@ZOOM 1000000000 1000000000 1000200000 1000100000\n");
    const Corners window = Window();

    EXPECT_EQ(Run("@SAVE_SCREEN_IMAGE 2 Harbour   view, north\n"
                  "@SAVE_SCREEN_IMAGE 16 x\n"
                  "@SAVE_SCREEN_IMAGE 0 x\n"
                  "@RESTORE_SCREEN_IMAGE 0\n"
                  "@RESTORE_SCREEN_IMAGE 16\n"
                  "@SAVE_SCREEN_IMAGE_TO_FILE pic.bmp\n"),
              std::vector<std::string>(6, "@END"));
    // The slot is saved when the posted message is handled, after the command file.
    ASSERT_TRUE(WaitFor([&] {
        return fs::exists(Prog() / "Default.SaveB.bmp1") &&
               fs::exists(Prog() / "Default.SaveB.bmp2") &&
               Project().I32(kPictureSlotsAt + 2 * kPictureSlotSize + 40) != 0;
    })) << ReadFileText(TranscriptPath());
    const ByteReader project = Project();
    const size_t slot = kPictureSlotsAt + 2 * kPictureSlotSize;
    // Words 3 to the end of the line, as they stand.
    EXPECT_EQ(project.Text(slot, 32), "Harbour   view, north");
    EXPECT_EQ(project.I32(slot + 32), window.x0);
    EXPECT_EQ(project.I32(slot + 36), window.y0);
    EXPECT_EQ(project.I32(slot + 40), window.x1);
    EXPECT_EQ(project.I32(slot + 44), window.y1);
    // Out-of-range slots did nothing: no letter beyond O, slot 0 is the view's own.
    EXPECT_FALSE(fs::exists(Prog() / "Default.SaveP.bmp1"));
    EXPECT_EQ(project.Text(kPictureSlotsAt, 32), "");

    // The view's picture, 32 bits per pixel with bit-field masks: the 66-byte header.
    const std::vector<uint8_t> bytes = ReadFileBytes((Prog() / "pic.bmp").string());
    ASSERT_GE(bytes.size(), 66u);
    const ByteReader bmp(bytes);
    const uint32_t width = bmp.U32(18);
    const uint32_t height = bmp.U32(22);
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, 0u);
    EXPECT_EQ(bmp.Text(0, 2), "BM");
    EXPECT_EQ(bmp.U32(2), 66 + 4 * width * height);
    EXPECT_EQ(bytes.size(), 66 + 4 * width * height);
    EXPECT_EQ(bmp.U16(6), 0);
    EXPECT_EQ(bmp.U16(8), 0);
    EXPECT_EQ(bmp.U32(10), 66u);
    EXPECT_EQ(bmp.U32(14), 40u);
    EXPECT_EQ(bmp.U16(26), 1);
    EXPECT_EQ(bmp.U16(28), 32);
    EXPECT_EQ(bmp.U32(30), 3u);
    EXPECT_EQ(bmp.U32(34), 4 * width * height);
    EXPECT_TRUE(bmp.AllZero(38, 16));
    EXPECT_EQ(bmp.U32(54), 0x00FF0000u);
    EXPECT_EQ(bmp.U32(58), 0x0000FF00u);
    EXPECT_EQ(bmp.U32(62), 0x000000FFu);

    // A file that cannot be made is logged as the writer's error.
    EXPECT_EQ(Run("@SAVE_SCREEN_IMAGE_TO_FILE no-such-folder/pic.bmp\n"),
              std::vector<std::string>({"* Failed in OpenFile!", "@END"}));

    // The command file is trusted as the user is: a path of its own outside the program folder
    // is written, an existing file there replaced.
    const fs::path outside = root_ / "outside.bmp";
    WriteFileText(outside.string(), "notes\n");
    EXPECT_EQ(Run("@SAVE_SCREEN_IMAGE_TO_FILE " + outside.string() + "\n"),
              std::vector<std::string>({"@END"}));
    EXPECT_EQ(ReadFileBytes(outside.string()), bytes);
    Terminate(program);
}

// A command file names a file of each kind of the shared table to write: the view's picture,
// and (for the kinds a folder can hold) the fourth part file of a new map; a print goes to a
// PDF file beside the project that is a FIFO or a socket. A FIFO without a
// reader or a socket is refused at once, naming it; a device is written as any file is; a
// folder cannot be opened. The program takes the next command file, and SIGTERM still ends it
// as Exit does.
struct WrittenCase {
    std::string name;
    testing_support::WrittenKind kind;
    std::string picture;  // the line logged for the picture ("%s": its name), empty for none
    std::string part;     // the line logged for the part file ("%s": its name), empty for none
};
void PrintTo(const WrittenCase& row, std::ostream* os) {
    *os << row.name;
}

class Vx32WrittenFiles : public Vx32ViewCommands,
                         public testing::WithParamInterface<WrittenCase> {};

TEST_P(Vx32WrittenFiles, AreWrittenOrRefusedAndNeverWaitedOn) {
    const WrittenCase& c = GetParam();
    fs::create_directory(root_ / "maps");
    const std::string picture =
        testing_support::MakeWrittenFile(c.kind, (root_ / "picture.bmp").string());
    ASSERT_FALSE(picture.empty());
    const std::string map = (root_ / "maps" / "g").string();
    const bool made = testing_support::IsMadeAtPath(c.kind);
    if (made) ASSERT_EQ(testing_support::MakeWrittenFile(c.kind, map + ".mp4"), map + ".mp4");
    // The print's PDF file beside the project (no printer is set up here).
    const std::string pdf = (Prog() / "Default.pdf").string();
    const bool pipeOrSocket = c.kind == testing_support::WrittenKind::Fifo ||
                              c.kind == testing_support::WrittenKind::Socket;
    if (pipeOrSocket) ASSERT_EQ(testing_support::MakeWrittenFile(c.kind, pdf), pdf);
    QProcess& program = StartAndDraw();

    std::vector<std::string> expected;
    if (!c.picture.empty()) expected.push_back(testing_support::Naming(c.picture, picture));
    expected.push_back("@END");
    std::string commands = "@SAVE_SCREEN_IMAGE_TO_FILE " + picture + "\n";
    if (made) {
        commands += "@CREATE_NEW_MAP_FILE " + map + "\n";
        if (!c.part.empty()) expected.push_back(testing_support::Naming(c.part, map + ".mp4"));
        expected.push_back("@END");
    }
    EXPECT_EQ(Run(commands), expected);
    if (made) {
        EXPECT_FALSE(fs::is_regular_file(map + ".mp4")) << "the name keeps what it was";
    }
    // The next command file is taken.
    EXPECT_EQ(Run("@GET_ZOOM\n").size(), 3u);
    if (pipeOrSocket) {
        // The print comes after the command file, and its box names the file it refused.
        EXPECT_EQ(Run("@PRINT_MAP 0\n"),
                  std::vector<std::string>({"--> Print Map -no menu", "@END"}));
        EXPECT_TRUE(WaitFor([&] {
            return TranscriptHas("box OK [VX32] * \"" + pdf +
                                 "\" is a pipe or a socket: not written.");
        })) << ReadFileText(TranscriptPath());
    }
    Terminate(program);
    EXPECT_EQ(testing_support::SizeOf(Prog() / "Vx32.set"), testing_support::kSettingsSize)
        << "written at exit";
}

// A row for each kind of the shared table (testing_support::WrittenKinds).
INSTANTIATE_TEST_SUITE_P(
    Kinds, Vx32WrittenFiles,
    testing::Values(WrittenCase{"FifoWithoutReader", testing_support::WrittenKind::Fifo,
                                "* \"%s\" is a pipe or a socket: not written.",
                                "* \"%s\" is a pipe or a socket: not written."},
                    WrittenCase{"Socket", testing_support::WrittenKind::Socket,
                                "* \"%s\" is a pipe or a socket: not written.",
                                "* \"%s\" is a pipe or a socket: not written."},
                    WrittenCase{"DevNull", testing_support::WrittenKind::DevNull, "", ""},
                    WrittenCase{"DevFull", testing_support::WrittenKind::DevFull,
                                "* Failed in WriteFile!", ""},
                    WrittenCase{"Folder", testing_support::WrittenKind::Folder,
                                "* Failed in OpenFile!", "* Can't create file: %s"}),
    testing_support::CaseName());

TEST_F(Vx32ViewCommands, ImportSettingsAreSetOnlyWhenEveryLineIsComplete) {
    QProcess& program = StartAndDraw();
    EXPECT_EQ(Run("@SET_IMPORT_POINTS\n"
                  "1 2 3\n"
                  "4 warehouse-type\n"
                  "5 6 7 8\n"
                  "11 12 13 14\n"
                  "15 16 17\n"
                  "0\n"),
              std::vector<std::string>({"@END"}));
    ByteReader project = Project();
    // Name 1..3, type, information lines 1..4, x, y, latitude, longitude, lines 5..7.
    const std::vector<int16_t> fields = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 11, 12, 15, 16, 17};
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(project.I16(kPointImportAt + 2 * i), fields[i]) << "field " << i;
    }
    EXPECT_EQ(project.U8(kPointImportAt + 30), 0);
    EXPECT_EQ(project.Text(kImportTypeAt, 10), "warehouse");

    // A third line of three words: the settings stay as they were.
    EXPECT_EQ(Run("@SET_IMPORT_POINTS\n9 9 9\n9\n9 9 9\n9 9 9 9\n9 9 9\n1\n"),
              std::vector<std::string>({"* data missing error", "@END"}));
    // A file that ends early ends the command silently.
    EXPECT_EQ(Run("@SET_IMPORT_POINTS\n9 9 9\n9\n"), std::vector<std::string>({"@END"}));
    project = Project();
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(project.I16(kPointImportAt + 2 * i), fields[i]) << "field " << i;
    }
    EXPECT_EQ(project.U8(kPointImportAt + 30), 0);
    Terminate(program);
}

TEST_F(Vx32ViewCommands, ImportedPointsArePlacedByAutoplaceAndANewMapSetIsMade) {
    WriteMaps();
    WriteFileText((root_ / "places.txt").string(),
                  "\"Oak Clinic, North\",CLIN,123 Oak St,Springfield,IL,12345-6789\r\n"
                  "Corner Shop,SHOP,250 oak street,,,12345\r\n"
                  "Depot,SHOP,305 Oak St,,,12345\n"
                  "Kiosk");
    QProcess& program = StartAndDraw();

    EXPECT_EQ(Run("@PUT_MAP_FILE_LIST 1 ../maps/pts\n"
                  "@PUT_MAP_FILE_LIST 2 ../maps/oak\n"
                  "@SET_IMPORT_POINTS\n1 0 0\n2 user\n3 4 5 6\n0 0 0 0\n0 0 0\n1\n"
                  "@IMPORT_POINTS\n\n1\n"
                  "@IMPORT_POINTS\n../places.txt\n7\n"
                  "@IMPORT_POINTS\n../places.txt\n1\n"),
              std::vector<std::string>(
                  {"../maps/pts", "@END", "../maps/oak", "@END", "@END",
                   "* You must enter an import file name.", "@END", "* File index is not valid.",
                   "@END", "--> 0 points located", "--> 4 lost points",
                   "--> 4 records written, 0 points located, 4 lost points", "@END"}));
    // Every point is searched; OAK ST holds 123 and, closest to 250, 198.
    EXPECT_EQ(
        Run("@AUTOPLACE\n@AUTOPLACE 1\n"),
        std::vector<std::string>({"* data missing error", "@END", "--> Total points searched: 4",
                                  "--> Total points located: 2", "--> Remaining lost points: 2",
                                  (Prog() / "VX000001.TMP").string(), "@END"}));
    // The report file holds the pass, closed so that a reader sees all of it.
    const std::string report = ReadFileText((Prog() / "VX000001.TMP").string());
    EXPECT_NE(report.find("Total points searched = 4"), std::string::npos) << report;

    const std::vector<uint8_t> oakBefore = ReadFileBytes((root_ / "maps" / "oak.mp1").string());
    // A new empty map set, byte for byte as the fixture writer makes one; an existing map is
    // left alone.
    EXPECT_EQ(Run("@CREATE_NEW_MAP_FILE ../maps/fresh\n@CREATE_NEW_MAP_FILE ../maps/oak\n"),
              std::vector<std::string>({"@END", "@END"}));
    testing_support::WriteEmptyMapSet((root_ / "ref").string());
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        SCOPED_TRACE(extension);
        const std::vector<uint8_t> made =
            ReadFileBytes((root_ / "maps" / "fresh").string() + extension);
        EXPECT_FALSE(made.empty());
        EXPECT_EQ(made, ReadFileBytes((root_ / "ref").string() + extension));
    }
    EXPECT_EQ(ReadFileBytes((root_ / "maps" / "oak.mp1").string()), oakBefore);
    Terminate(program);

    // The four imported points (the default type of the settings), two of them placed.
    const ByteReader placed(ReadFileBytes((root_ / "maps" / "pts.mp4").string()));
    ASSERT_EQ(placed.I32(50), 4);
    const std::vector<std::pair<int32_t, int32_t>> positions = {
        {1000002796, 1000001893}, {1000009000, 999998107}, {0, 0}, {0, 0}};
    const std::vector<std::string> types = {"CLIN", "SHOP", "SHOP", "user"};
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(placed.I32(64 + 28 * i), positions[i].first) << i;
        EXPECT_EQ(placed.I32(64 + 28 * i + 4), positions[i].second) << i;
        EXPECT_EQ(placed.Text(64 + 28 * i + 20, 8), types[i]) << i;
    }
}

// Two streets of type 3 ("local street": widened below 1.5 miles, 0.0075 mile or 1,500 map
// units wide, filled grey by default) cross at (1000000000, 1000000000): one from far south to
// far north of the view, the other from far west to far east, both without names (no labels
// over them). In a quarter-mile view (50,000 map units wide) each band is about 24 pixels wide;
// the 17 pixels about its middle are grey on every row of the north-south band and every column
// of the east-west one. (Some fill rows landed on the row below theirs, leaving the row above
// empty: here the picture's top row.)
TEST_F(Vx32ViewCommands, WideStreetsAreFilledOnEveryRowOfTheirBands) {
    constexpr int32_t kX = 1000000000;
    constexpr int32_t kY = 1000000000;
    constexpr int32_t kFar = 100000;
    constexpr uint32_t kGrey = 0xC0C0C0;
    testing_support::MapContent map;
    map.lines = {{.type = 3, .x1 = kX, .y1 = kY - kFar, .x2 = kX, .y2 = kY},
                 {.type = 3, .x1 = kX, .y1 = kY, .x2 = kX, .y2 = kY + kFar},
                 {.type = 3, .x1 = kX - kFar, .y1 = kY, .x2 = kX, .y2 = kY},
                 {.type = 3, .x1 = kX, .y1 = kY, .x2 = kX + kFar, .y2 = kY}};
    map.mp1.minX = kX - kFar;
    map.mp1.minY = kY - kFar;
    map.mp1.maxX = kX + kFar;
    map.mp1.maxY = kY + kFar;
    map.mp1.sortedCount = 4;
    fs::create_directory(root_ / "maps");
    testing_support::WriteMap((root_ / "maps" / "cross").string(), map);
    QProcess& program = StartAndDraw();

    // The crossing in the view's lower left part.
    EXPECT_EQ(Run("@PUT_MAP_FILE_LIST 1 ../maps/cross\n@ZOOM 1000015000 1000008000 0.25\n"),
              std::vector<std::string>({"../maps/cross", "@END", "@END"}));
    const Corners window = Window();
    EXPECT_EQ(Run("@SAVE_SCREEN_IMAGE_TO_FILE pic.bmp\n"), std::vector<std::string>({"@END"}));
    const std::vector<uint8_t> bytes = ReadFileBytes((Prog() / "pic.bmp").string());
    ASSERT_GE(bytes.size(), 66u);
    const ByteReader bmp(bytes);
    const auto width = static_cast<int>(bmp.U32(18));
    const auto height = static_cast<int>(bmp.U32(22));
    ASSERT_EQ(bytes.size(), 66u + 4u * width * height);
    // Rows bottom up, 0x00RRGGBB.
    const auto pixel = [&](int x, int y) {
        return bmp.U32(66 + 4 * (static_cast<size_t>(height - 1 - y) * width + x)) & 0xFFFFFFu;
    };
    const double perPixel = static_cast<double>(window.x1 - window.x0) / width;
    const auto column = static_cast<int>((kX - window.x0) / perPixel);
    const auto row = static_cast<int>((window.y1 - kY) / perPixel);
    ASSERT_GT(column, 8);
    ASSERT_LT(row + 8, height);
    // The pixels that are not grey, "x,y" each.
    std::vector<std::string> missing;
    const auto check = [&](int x, int y) {
        if (pixel(x, y) != kGrey) missing.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = column - 8; x <= column + 8; ++x) check(x, y);
    }
    // Column 0 lies left of the first run, which starts a pixel right of its crossing.
    for (int x = 1; x < width; ++x) {
        for (int y = row - 8; y <= row + 8; ++y) check(x, y);
    }
    EXPECT_EQ(missing, std::vector<std::string>());
    Terminate(program);
}

}  // namespace
