/*
 * Tests how the project record is read from and written to its fixed-size file, how a start-up
 * opens the maps a project names, and how failed or refused saves leave old files alone. Each test
 * builds its input files byte by byte or with the support helpers. It then drives the global
 * project, settings and map set, and checks the files on disk and the messages caught by a
 * recording seam. The fixture resets those globals before each test, because as globals they carry
 * over from one test to the next. Parameterised suites run one check over wrong sizes, dropped
 * maps, special files and refused saves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/record_file_io.h"
#include "project/settings_record.h"
#include "project/whole_file.h"
#include "styles/colour_table.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::WriteFileText;

// Size of a project file in bytes. A file of any other size is not read as a project, and a file
// of this size is read whatever its name.
constexpr size_t kProjectSize = 24106;
// Offset of the map list: a 256-byte route file name and 1024 zero bytes come before it, and it
// holds twelve names of 256 bytes each.
constexpr size_t kMapList = 1280;

// A project file written byte by byte: zero everywhere except the given map names, a route file
// name and the Id mode, so that a loaded file is told apart from the defaults.
std::vector<uint8_t> ProjectBytes(std::vector<std::string> maps = {}) {
    // Layout traced: 256 + 1024 bytes bring the writer to 1280, and the twelve names bring it to
    // 4352. Zeros then fill up to 23848, where the Id mode byte 5 goes, and the rest pads the file
    // to 24106 bytes.
    ByteWriter w;
    w.Text("trip.RT1", 256).Zeros(1024);
    // Slots past the names given are written empty, so a short list still fills all twelve slots.
    for (int slot = 0; slot < 12; ++slot) w.Text(slot < int(maps.size()) ? maps[slot] : "", 256);
    w.Zeros(23848 - w.Size()).U8(5).Zeros(kProjectSize - 23849);
    return w.Bytes();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Goes through ByteWriter one byte at a time, so the file holds exactly these bytes, zeros
    // included.
    ByteWriter w;
    for (uint8_t c : bytes) w.U8(c);
    w.WriteTo(path);
}

std::string CurrentPath() {
    // The current project path is kept in the settings record, so reading it here shows where
    // OpenAtStart and Save point.
    return g_Settings.projectPath;
}

class ProjectFileTest : public testing::Test {
  protected:
    // Resets every global the project code reads, since all tests in the program share them. The
    // settings record is replaced whole and then given its defaults, and the map set is closed
    // before the project is initialized.
    void SetUp() override {
        g_ColorTable.SetDefaults();
        InitProgramDir();
        g_Settings = SettingsRecord{};
        g_Settings.SetDefaults();
        g_MapSet.CloseAll();
        g_Project.Initialize();
    }
    // Closes the maps so that no map opened by a test stays open into the next one.
    void TearDown() override { g_MapSet.CloseAll(); }
    // An empty map of six part files, indexed or not.
    static void MakeMap(const std::string& base, uint8_t indexed = 1) {
        // A base such as "maps/north" needs its folder made first, so that the part files can be
        // written in it.
        if (fs::path(base).has_parent_path()) fs::create_directories(fs::path(base).parent_path());
        testing_support::MapContent content;
        content.mp1.indexed = indexed;
        testing_support::WriteMap(base, content);
    }
    // An empty string means the slot holds no map.
    static std::string SlotName(int slot) { return g_MapSet.Names().Name(slot); }
    // Collects the message boxes and status lines raised by the code under test, so the tests can
    // compare them.
    testing_support::RecordingSeam seam_;
};

TEST_F(ProjectFileTest, ReadsAWholeProjectAndCreatesItsLabelFiles) {
    WriteBytes("Work.PJ1", ProjectBytes());
    // A read of a file of the right size loads it. Because no PJ2 or PJ3 exists beside it, the
    // read also makes both as empty label files.
    g_Project.Read("Work.PJ1");
    EXPECT_STREQ(g_Project.routeFile, "trip.RT1");
    EXPECT_EQ(g_Project.idMode, 5);
    for (const char* name : {"Work.PJ2", "Work.PJ3"}) {
        const ByteReader b(ReadFileBytes(name));
        // The 12 bytes are 8 for the header text with its terminating zero, plus 4 for the label
        // count.
        ASSERT_EQ(b.Size(), 12u) << name;
        EXPECT_EQ(b.Text(0, 8), "LBL 1.0");
        EXPECT_EQ(b.U8(7), 0);
        EXPECT_EQ(b.U32(8), 0u) << "no labels";
    }
}

TEST_F(ProjectFileTest, ExistingLabelFilesAreLeftAsTheyAre) {
    WriteBytes("Work.PJ1", ProjectBytes());
    // A PJ2 that already exists is kept even though it is not in label file form; only the missing
    // PJ3 is made.
    WriteFileText("Work.PJ2", "LBL 1.0 with labels");
    g_Project.Read("Work.PJ1");
    EXPECT_EQ(testing_support::ReadFileText("Work.PJ2"), "LBL 1.0 with labels");
    EXPECT_EQ(ReadFileBytes("Work.PJ3").size(), 12u);
}

// The name becomes the test's name through CaseName, and delta is added to the correct project
// size.
struct WrongSizeCase {
    const char* name;
    int delta;
};

class ProjectWrongSizeTest : public ProjectFileTest,
                             public testing::WithParamInterface<WrongSizeCase> {};

TEST_P(ProjectWrongSizeTest, ClearsTheProjectAndDeletesItsFilesOnce) {
    std::vector<uint8_t> bytes = ProjectBytes();
    // Growing pads with zeros and shrinking cuts the tail, so the file is one byte off while its
    // start is still a valid project.
    bytes.resize(bytes.size() + GetParam().delta, 0);
    WriteBytes("Old.PJ1", bytes);
    // The old project's files, in either extension case, are written along with its picture files,
    // so the test can see which ones a wrong-size read deletes. Other.PJ2 and Old.txt must survive
    // because they do not belong to this project.
    for (const char* name : {"Old.PJ2", "Old.pj3", "Old.Save@.bmp1", "Old.SaveA.bmp2",
                             "Old.SaveO.bmp1", "Old.SaveO.bmp2", "Other.PJ2", "Old.txt"}) {
        WriteFileText(name, "x");
    }
    // Setting a non-default value first shows that the read put the defaults in place rather than
    // keeping the old record.
    g_Project.idMode = 3;

    g_Project.Read("Old.PJ1");
    const auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "* Project file cleared for new version.");
    // Masking keeps only the icon bits of the box style, so other style flags do not affect the
    // check.
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(g_Project.idMode, 0) << "defaults, nothing of the file";
    EXPECT_STREQ(g_Project.routeFile, "");
    for (const char* gone : {"Old.PJ1", "Old.PJ2", "Old.pj3", "Old.Save@.bmp1", "Old.SaveA.bmp2",
                             "Old.SaveO.bmp1", "Old.SaveO.bmp2"}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
    }
    EXPECT_TRUE(fs::exists("Other.PJ2"));
    EXPECT_TRUE(fs::exists("Old.txt"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProjectWrongSizeTest,
                         testing::Values(WrongSizeCase{"OneByteShort", -1},
                                         WrongSizeCase{"OneByteLong", 1}),
                         testing_support::CaseName());

// Reads only half of what is asked, as a read that fails part-way does.
size_t ReadHalf(void* buffer, size_t size, std::FILE* file) {
    // Passed to SetRecordByteReader in place of the usual reader. It reads size / 2 bytes, so a
    // project of 24106 bytes comes back as 12053 and the read counts as failed.
    return std::fread(buffer, 1, size / 2, file);
}

TEST_F(ProjectFileTest, AReadThatFailsAfterTheSizeCheckGivesTheDefaultsAndKeepsTheFile) {
    WriteBytes("Work.PJ1", ProjectBytes({"maps/north"}));
    g_Project.idMode = 3;
    // The size check still sees the correct size and passes; the short read that follows then
    // makes Read give up.
    SetRecordByteReader(ReadHalf);
    g_Project.Read("Work.PJ1");
    // Passing nullptr returns Read to its ordinary reading, as the second Read below shows by
    // loading Id mode 5.
    SetRecordByteReader(nullptr);
    const auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "* Problem reading project file.");
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONSTOP);
    EXPECT_EQ(g_Project.idMode, 0) << "defaults, not half of the file";
    EXPECT_STREQ(g_Project.routeFile, "");
    EXPECT_STREQ(g_Project.mapList[0], "");
    EXPECT_EQ(ReadFileBytes("Work.PJ1"), ProjectBytes({"maps/north"})) << "the file is kept";
    // Label files are made only when a project is loaded, so a failed read must not create them.
    EXPECT_FALSE(fs::exists("Work.PJ2")) << "label files are opened only with a loaded project";

    g_Project.Read("Work.PJ1");
    EXPECT_EQ(g_Project.idMode, 5) << "the next read that works loads the file";
}

TEST_F(ProjectFileTest, AMissingFileGivesTheDefaultsWithoutAMessage) {
    g_Project.idMode = 3;
    // A missing file resets the record to its defaults without showing a box and without making
    // label files.
    g_Project.Read("Nowhere.PJ1");
    EXPECT_EQ(g_Project.idMode, 0);
    EXPECT_FALSE(fs::exists("Nowhere.PJ2"));
}

TEST_F(ProjectFileTest, FirstStartCreatesDefaultPj1InTheProgramFolder) {
    std::string path;
    // An empty path means no project was named. The default project is then created in the program
    // folder at full size, together with its two label files.
    g_Project.OpenAtStart(path);
    EXPECT_EQ(seam_.Status(0), "Creating new project...");
    EXPECT_EQ(path, g_ProgramDir + "Default.PJ1");
    EXPECT_EQ(CurrentPath(), path);
    EXPECT_EQ(ReadFileBytes("Default.PJ1").size(), kProjectSize);
    EXPECT_EQ(ReadFileBytes("Default.PJ2").size(), 12u);
    EXPECT_EQ(ReadFileBytes("Default.PJ3").size(), 12u);
}

TEST_F(ProjectFileTest, OpenAtStartOpensTheMapsItNames) {
    MakeMap("maps/north");
    MakeMap("maps/south");
    WriteBytes("Work.PJ1", ProjectBytes({"maps/north", "", "maps/south"}));
    std::string path = "Work.PJ1";
    // A named project that loads keeps its path and becomes the current project. Each map it lists
    // is opened in its own slot, and empty slots such as slot 1 are skipped.
    g_Project.OpenAtStart(path);
    EXPECT_EQ(path, "Work.PJ1");
    EXPECT_EQ(CurrentPath(), "Work.PJ1");
    EXPECT_EQ(SlotName(0), "maps/north");
    EXPECT_EQ(SlotName(2), "maps/south");
    EXPECT_EQ(g_MapSet.CurrentSlot(), 2) << "each map was opened, the last one stays current";
    EXPECT_EQ(g_Project.idMode, 5);
    // The project is saved again after its maps are checked, so the names it kept appear at their
    // map list offsets.
    const ByteReader saved(ReadFileBytes("Work.PJ1"));
    EXPECT_EQ(saved.Text(kMapList, 256), "maps/north");
    EXPECT_EQ(saved.Text(kMapList + 2 * 256, 256), "maps/south");
}

TEST_F(ProjectFileTest, AMissingMapIsDroppedWithOneMessage) {
    MakeMap("maps/north");
    // The missing map sits in slot 0 ahead of a good one, so dropping it must not move the good
    // map out of slot 1.
    WriteBytes("Work.PJ1", ProjectBytes({"maps/gone", "maps/north"}));
    std::string path = "Work.PJ1";
    g_Project.OpenAtStart(path);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* File \"maps/gone\" not found."});
    EXPECT_EQ(SlotName(0), "");
    EXPECT_EQ(SlotName(1), "maps/north");
    const ByteReader saved(ReadFileBytes("Work.PJ1"));
    EXPECT_TRUE(saved.AllZero(kMapList, 256)) << "the saved project no longer lists it";
    EXPECT_EQ(saved.Text(kMapList + 256, 256), "maps/north");

    // The dropped name was zeroed in the saved file, so a second start finds nothing missing.
    g_Project.OpenAtStart(path);
    EXPECT_TRUE(seam_.TakeBoxTexts().empty()) << "the next start has nothing to report";
}

TEST_F(ProjectFileTest, AMapThatIsNotIndexedIsDropped) {
    // The parts of this map exist but its indexed flag is 0. It is refused with its own message
    // and dropped in the same way as a missing map.
    MakeMap("raw", 0);
    MakeMap("good");
    WriteBytes("Work.PJ1", ProjectBytes({"raw", "good"}));
    std::string path = "Work.PJ1";
    g_Project.OpenAtStart(path);
    EXPECT_EQ(
        seam_.TakeBoxTexts(),
        std::vector<std::string>{"* File \"raw\" needs to be indexed before it can be used."});
    EXPECT_EQ(SlotName(0), "");
    EXPECT_EQ(SlotName(1), "good");
    EXPECT_TRUE(ByteReader(ReadFileBytes("Work.PJ1")).AllZero(kMapList, 256));
}

// A map dropped after another was opened leaves no slot current: the map set must not go on
// reading the files of the map opened before it as though they were current.
struct DroppedMapCase {
    const char* name;
    uint8_t indexed;  // the dropped map exists but is not indexed; with none it is missing
    // When this is false, no files are made for "bad", so the map is missing and indexed is not
    // used.
    bool exists;
    // Text of the only box the start-up must show for the dropped map.
    const char* box;
};

class ProjectDroppedMapTest : public ProjectFileTest,
                              public testing::WithParamInterface<DroppedMapCase> {};

TEST_P(ProjectDroppedMapTest, LeavesNoSlotCurrent) {
    MakeMap("good");
    if (GetParam().exists) MakeMap("bad", GetParam().indexed);
    WriteBytes("Work.PJ1", ProjectBytes({"good", "bad"}));
    std::string path = "Work.PJ1";
    g_Project.OpenAtStart(path);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{GetParam().box});
    EXPECT_EQ(SlotName(0), "good");
    EXPECT_EQ(SlotName(1), "");
    // The good map in slot 0 was opened first. After slot 1 is dropped, the current slot is -1,
    // meaning no slot is current.
    EXPECT_EQ(g_MapSet.CurrentSlot(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ProjectDroppedMapTest,
    testing::Values(DroppedMapCase{"Missing", 0, false, "* File \"bad\" not found."},
                    DroppedMapCase{"NotIndexed", 0, true,
                                   "* File \"bad\" needs to be indexed before it can be used."}),
    testing_support::CaseName());

TEST_F(ProjectFileTest, AMapThatCannotBeOpenedEndsTheCheck) {
    for (const char* m : {"a", "b"}) MakeMap(m);
    MakeMap("c", 0);
    // With b.mp1 read-only, opening map b fails inside the map set itself.
    ASSERT_EQ(chmod("b.mp1", 0444), 0);  // maps are opened for writing
    WriteBytes("Work.PJ1", ProjectBytes({"a", "b", "c"}));
    std::string path = "Work.PJ1";
    g_Project.OpenAtStart(path);
    // Only the map set's own box appears. The check stops at the failed open, so the unindexed "c"
    // in slot 2 is never looked at and stays listed.
    const auto boxes = seam_.TakeBoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << "the map set's own message; slot 2 is not checked";
    EXPECT_NE(boxes[0].find("Can't open file"), std::string::npos) << boxes[0];
    EXPECT_EQ(SlotName(0), "a");
    EXPECT_EQ(SlotName(1), "");
    EXPECT_EQ(SlotName(2), "c") << "left as it is, although it is not indexed";
    const ByteReader saved(ReadFileBytes("Work.PJ1"));
    // Slot 1 is zeroed in the saved project, while slot 2 at 1280 + 512 still names c.
    EXPECT_TRUE(saved.AllZero(kMapList + 256, 256));
    EXPECT_EQ(saved.Text(kMapList + 512, 256), "c");
}

TEST_F(ProjectFileTest, AFileThatIsNoProjectNeverBecomesTheCurrentProject) {
    const std::string notes = "Important notes for the dispatchers.\r\n";
    WriteFileText("notes.txt", notes);
    std::string path = "notes.txt";
    // A text file has the wrong size, so it is refused as a project.
    g_Project.OpenAtStart(path);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* File \"notes.txt\" is not a project file."});
    // The path is replaced by the program folder's default project, so later saves go there.
    EXPECT_EQ(path, g_ProgramDir + "Default.PJ1");
    EXPECT_EQ(CurrentPath(), path);
    // Save now writes Default.PJ1, so notes.txt keeps its text.
    g_Project.Save();
    EXPECT_EQ(testing_support::ReadFileText("notes.txt"), notes);
    EXPECT_EQ(ReadFileBytes("Default.PJ1").size(), kProjectSize);
}

// A project named as a device, a pipe, a socket or a folder: one box naming it, and the
// program folder's default project in its place; nothing is read from it (a pipe would keep
// even the size check waiting) and no save ever replaces it.
class ProjectSpecialTest : public ProjectFileTest,
                           public testing::WithParamInterface<testing_support::SpecialKindCase> {};

TEST_P(ProjectSpecialTest, NeverBecomesTheCurrentProject) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "Work.PJ1"));
    // The type is recorded with symlink_status, which does not follow a link. The check after the
    // save therefore sees whether the special file itself was replaced.
    const fs::file_type kind = fs::symlink_status("Work.PJ1").type();
    std::string path = "Work.PJ1";
    g_Project.OpenAtStart(path);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("Work.PJ1")});
    EXPECT_EQ(path, g_ProgramDir + "Default.PJ1");
    EXPECT_EQ(CurrentPath(), path);
    g_Project.Save();
    EXPECT_EQ(fs::symlink_status("Work.PJ1").type(), kind) << "the save went elsewhere";
    EXPECT_EQ(ReadFileBytes("Default.PJ1").size(), kProjectSize);
    // No label file is made next to the special file, since no project was loaded from it.
    EXPECT_FALSE(fs::exists("Work.PJ2"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

TEST_F(ProjectFileTest, AFileOfProjectSizeIsAProjectWhateverItsName) {
    // A .bak name does not stop a file of 24106 bytes from being read as a project.
    WriteBytes("work.bak", ProjectBytes());
    std::string path = "work.bak";
    g_Project.OpenAtStart(path);
    EXPECT_EQ(path, "work.bak");
    EXPECT_EQ(g_Project.idMode, 5);
}

TEST_F(ProjectFileTest, SaveWritesTheMapSetsNamesToTheCurrentProject) {
    // The copy includes the terminating zero: "Cur.PJ1" has 7 characters, so 8 bytes are copied.
    std::memcpy(g_Settings.projectPath, "Cur.PJ1", 8);
    // Save writes the map set's names, not the project's own list. Slot 4 lands at 1280 + 4 × 256
    // = 2304.
    g_MapSet.Names().Set(4, "maps/west");
    g_Project.Save();
    const ByteReader saved(ReadFileBytes("Cur.PJ1"));
    ASSERT_EQ(saved.Size(), kProjectSize);
    EXPECT_EQ(saved.Text(kMapList + 4 * 256, 256), "maps/west");
    // Save goes through a ".new" file beside the target, and it must not leave that file behind.
    EXPECT_FALSE(fs::exists("Cur.PJ1.new")) << "no temporary file is left behind";
}

TEST_F(ProjectFileTest, WriteWithAnEmptyPathWritesNothing) {
    // An empty path returns 0 at once. The check on the whole folder relies on each test running
    // in an empty folder of its own.
    EXPECT_EQ(g_Project.Write(""), 0);
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::vector<uint8_t> old = ProjectBytes({"maps/old"});
    WriteBytes("Cur.PJ1", old);
    // A folder that has the ".new" file's name makes that file's creation fail, so Write returns 0
    // before the old file is touched.
    fs::create_directory("Cur.PJ1.new");  // the new file cannot be made
    EXPECT_EQ(g_Project.Write("Cur.PJ1"), 0);
    EXPECT_EQ(ReadFileBytes("Cur.PJ1"), old);
}

TEST_F(ProjectFileTest, AReadOnlyProjectIsNotReplaced) {
    const std::vector<uint8_t> old = ProjectBytes({"maps/old"});
    WriteBytes("Cur.PJ1", old);
    // With the project read-only, Write refuses and leaves no ".new" file either.
    ASSERT_EQ(chmod("Cur.PJ1", 0444), 0);
    EXPECT_EQ(g_Project.Write("Cur.PJ1"), 0);
    EXPECT_EQ(ReadFileBytes("Cur.PJ1"), old);
    EXPECT_FALSE(fs::exists("Cur.PJ1.new"));
}

TEST_F(ProjectFileTest, WriteReplacesACaseVariantOfTheName) {
    WriteBytes("cur.pj1", ProjectBytes());
    // Write finds the existing file whose name differs only in case and replaces it, returning 1,
    // instead of making a second file.
    EXPECT_EQ(g_Project.Write("Cur.PJ1"), 1);
    EXPECT_EQ(ReadFileBytes("cur.pj1").size(), kProjectSize);
    // The old file had 5 at byte 23848. The project, initialized in SetUp, writes 0 there.
    EXPECT_EQ(ByteReader(ReadFileBytes("cur.pj1")).U8(23848), 0) << "the new contents";
    EXPECT_FALSE(fs::exists("Cur.PJ1"));
}

TEST_F(ProjectFileTest, PictureFileNamesFollowTheCurrentProject) {
    // 15 bytes copies "/data/City.pj1" with its terminator.
    std::memcpy(g_Settings.projectPath, "/data/City.pj1", 15);
    std::string one, two;
    // The names keep the folder and base of the current project and drop its extension, whatever
    // its case. They add a letter for the slot and then .bmp1 or .bmp2: slot 0 gives '@' and slot
    // 15 gives 'O'.
    PictureFileNames(0, one, two);
    EXPECT_EQ(one, "/data/City.Save@.bmp1");
    EXPECT_EQ(two, "/data/City.Save@.bmp2");
    PictureFileNames(15, one, two);
    EXPECT_EQ(one, "/data/City.SaveO.bmp1");
}

TEST_F(ProjectFileTest, DeleteProjectFileReplacesAnExtensionOfAnyCase) {
    WriteFileText("City.PJ2", "x");
    WriteFileText("City.pj3", "x");
    // The given name's extension is replaced whatever its case, or added when there is none. The
    // file on disk is found whatever the case of its extension.
    DeleteProjectFile("City.pj2", ".PJ2");
    DeleteProjectFile("City", ".PJ3");
    EXPECT_FALSE(fs::exists("City.PJ2"));
    EXPECT_FALSE(fs::exists("City.pj3"));
    DeleteProjectFile("City", ".PJ3");  // nothing left: nothing happens
}

TEST(WholeFileTest, WritesExactlyTheBytesGiven) {
    const char data[] = "0123456789";
    ASSERT_TRUE(WriteWholeFile("f.bin", data, 10));
    EXPECT_EQ(testing_support::ReadFileText("f.bin"), "0123456789");
    // A second write of 4 bytes leaves a 4-byte file, so no old bytes remain past the new end. A
    // path in a missing folder returns false.
    ASSERT_TRUE(WriteWholeFile("f.bin", data, 4));
    EXPECT_EQ(testing_support::ReadFileText("f.bin"), "0123");
    EXPECT_FALSE(WriteWholeFile("no/such/folder/f.bin", data, 4));
}

// A save that cannot be made: WriteWholeFile refuses, the old file keeps its bytes and no
// ".new" file is left; the project's and the settings' saves give the path that failed.
struct RefusedSaveCase {
    // Used as the test's name through CaseName.
    std::string name;
    mode_t folderMode;  // of the folder "box" that holds the file
    mode_t fileMode;    // of the old file "box/f.bin"
};

class RefusedSaveTest : public testing::TestWithParam<RefusedSaveCase> {
  protected:
    // Gives the folder back its write rights so the test's files can be removed afterwards,
    // whatever mode the case set.
    void TearDown() override { chmod("box", 0755); }
};

TEST_P(RefusedSaveTest, LeavesTheOldFileWholeAndSaysWhichFile) {
    const RefusedSaveCase& c = GetParam();
    ASSERT_EQ(mkdir("box", 0755), 0);
    WriteFileText("box/f.bin", "old bytes");
    ASSERT_EQ(chmod("box/f.bin", c.fileMode), 0);
    // The file is written and its mode set while the folder can still be written; only then does
    // the folder get its case's mode.
    ASSERT_EQ(chmod("box", c.folderMode), 0);
    const char data[] = "new";
    EXPECT_FALSE(WriteWholeFile("box/f.bin", data, 3));
    // The upper-case path names the same file, because names are matched without case, and it is
    // refused in the same way.
    EXPECT_FALSE(WriteWholeFile("BOX/F.BIN", data, 3)) << "the same file, found without case";
    EXPECT_EQ(testing_support::ReadFileText("box/f.bin"), "old bytes");
    EXPECT_FALSE(fs::exists("box/f.bin.new"));

    std::memcpy(g_Settings.projectPath, "box/f.bin", 10);
    // Save returns the path it could not write. It returns nothing when it succeeds or when there
    // is no project.
    EXPECT_EQ(g_Project.Save(), std::optional<std::string>("box/f.bin"));
    EXPECT_EQ(testing_support::ReadFileText("box/f.bin"), "old bytes");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedSaveTest,
                         testing::Values(RefusedSaveCase{"read_only_folder", 0555, 0644},
                                         RefusedSaveCase{"read_only_file", 0755, 0444},
                                         RefusedSaveCase{"folder_without_any_write_bit", 0500,
                                                         0666}),
                         testing_support::CaseName());

TEST(WholeFileTest, ASaveWithoutAProjectIsNoFailure) {
    // This test has no fixture, so it clears the whole path buffer itself to leave no current
    // project.
    std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
    EXPECT_EQ(g_Project.Save(), std::nullopt);
}

}  // namespace
