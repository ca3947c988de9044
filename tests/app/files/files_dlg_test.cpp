// The Files dialog and Map Parameters, run hidden through a recording seam whose popups and file
// dialogs answer from queues. Each case works in its own folder, which is the program folder,
// with the project "Work.PJ1"; maps are written byte by byte by the map fixtures.
#include "app/files/files_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "app/files/map_install.h"
#include "app/files/map_parameters_dlg.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/map_set.h"
#include "picklist/pick_list_dlg.h"
#include "platform/gui/list_controls.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testing_support::ByteReader;
using testing_support::ByteWriter;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// The size a project file must have. SavedMap treats any other size as no project, and
// OpenProjectOpensItsMaps pads its hand-made project to this size.
constexpr size_t kProjectSize = 24106;
// The map list of a project gives 256 bytes to each slot's name, so slot n starts at 1280 + 256 *
// n (slot 3 at 2048).
constexpr size_t kMapListOffset = 1280;
// Picture slots start here, 68 bytes apart. NewProject checks 16 of them, from 4352 through 4352 +
// 15 * 68 = 5372.
constexpr size_t kPicturesOffset = 4352;
constexpr size_t kPictureSlotSize = 68;
// A map is these six part files sharing one base name. MapFiles, AnyMapFileExists and the size
// checks walk them in this order.
constexpr const char* kPartExtensions[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// Popup items, in the order of the popups.
enum { kNew, kOpen, kClose, kInformation, kInstall, kDelete };
// Indexes into the project button's popup, in the order checked in ProjectInformation. The map
// indexes above follow the list checked in NewMapInAnEmptyFolder.
enum { kProjectNew, kProjectOpen, kProjectInformation, kProjectClear, kProjectDelete };

// Records like RecordingSeam; popups and file dialogs take the queued answers (an empty file
// name cancels the file dialog) and keep what they were asked.
class FilesSeam : public testing_support::RecordingSeam {
  public:
    // Both queues must be used up by the end of a case, so an answer queued for a popup or file
    // dialog that never came fails it.
    ~FilesSeam() override {
        EXPECT_TRUE(choices.empty()) << "a popup choice was never asked for";
        EXPECT_TRUE(files.empty()) << "a file choice was never asked for";
    }
    // An empty queued name is how a case cancels the file dialog (see
    // CancelledFileDialogChangesNothing). Every request is kept, whether it is answered or not.
    int FileDialog(platform::FileDialogRequest& request) override {
        requests.push_back(request);
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.title;
            return IDCANCEL;
        }
        const std::string file = files.front();
        files.pop_front();
        if (file.empty()) return IDCANCEL;
        request.fileName = file;
        return IDOK;
    }
    // Returns the queued index as the chosen item. A queued -1 leaves the popup without a choice,
    // and an unexpected popup fails the case and also returns -1.
    int PopupChoose(const std::vector<std::string>& items) override {
        popups.push_back(items);
        if (choices.empty()) {
            ADD_FAILURE() << "unexpected popup";
            return -1;
        }
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<int> choices;
    std::deque<std::string> files;
    std::vector<platform::FileDialogRequest> requests;
    std::vector<std::vector<std::string>> popups;
};

// The bytes of all six parts in kPartExtensions order, so two snapshots compare whole maps.
std::vector<std::vector<uint8_t>> MapFiles(const std::string& base) {
    std::vector<std::vector<uint8_t>> files;
    for (const char* extension : kPartExtensions) files.push_back(ReadFileBytes(base + extension));
    return files;
}

// True as soon as one part is found; false only when none of the six exists.
bool AnyMapFileExists(const std::string& base) {
    for (const char* extension : kPartExtensions) {
        if (fs::exists(base + extension)) return true;
    }
    return false;
}

// A fixture map that is indexed (or not), with a title and two lines.
testing_support::MapContent SmallMap(uint8_t indexed = 1) {
    testing_support::MapContent map;
    map.mp1.title = "Small Town";
    map.mp1.indexed = indexed;
    testing_support::LineFields line;
    line.x1 = 1000;
    line.y1 = 2000;
    line.x2 = 1100;
    line.y2 = 2100;
    map.lines = {line, line};
    return map;
}

// The report file's lines (CR LF each).
std::vector<std::string> ReportLines() {
    const std::string text = ReadFileText(g_ReportFile.FileName());
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class FilesDlgTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        InitStartDir();
        InitProgramDir();
        SetMapAccessMode(0);
        g_MapSet.CloseAll();
        g_Project.Initialize();
        // The project is saved before each case, so SavedMap finds a Work.PJ1 of kProjectSize from
        // the start.
        SetProjectPath("Work.PJ1");
        g_Project.Save();
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // No viewer may start: none set, and no desktop viewer in reach.
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        fs::create_directories("nobin");
        setenv("PATH", fs::absolute("nobin").c_str(), 1);
        ASSERT_EQ(g_ReportFile.Open(), 1);
    }
    void TearDown() override {
        // Maps are closed before PATH is restored and the base fixture ends, so the files written
        // on closing are written inside the case.
        g_MapSet.CloseAll();
        setenv("PATH", savedPath_.c_str(), 1);
        QtAppTest::TearDown();
    }

    // The buffer is zeroed before the copy, which adds no terminator. The path must be shorter
    // than the buffer so that a zero remains after it.
    static void SetProjectPath(const std::string& path) {
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::memcpy(g_Settings.projectPath, path.data(), path.size());
    }

    // Runs the Files dialog, opened hidden; `work` presses its buttons, then it is cancelled.
    void RunFiles(const std::function<void(CFilesDlg&)>& work) {
        // Answers the dialog that DoModal starts below: it is opened hidden, handed to `work` when
        // it is a CFilesDlg, then cancelled if still open. DoModal is expected to return IDCANCEL,
        // so `work` must leave the dialog open or cancel it.
        seam_.AnswerDialog([&](platform::ModalDialog& d) {
            d.OpenHidden();
            auto* files = dynamic_cast<CFilesDlg*>(&d);
            EXPECT_NE(files, nullptr);
            if (files) work(*files);
            if (!d.IsEnded()) {
                EXPECT_EQ(d.PressButton(IDCANCEL), 1);
            }
            return d.EndCode();
        });
        CFilesDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }

    // Clicks a button of the dialog and picks an item of its popup, then a file (when given).
    void Pick(CFilesDlg& dialog, int button, int item, const std::string& file = {}) {
        // The popup item is queued before the file because the press asks for them in that order.
        // Close, Information and Clear open no file dialog, so they pass no file.
        seam_.choices.push_back(item);
        if (!file.empty()) seam_.files.push_back(file);
        EXPECT_EQ(dialog.PressButton(button), 1);
    }
    // The control id of a map slot's button, taken from IDC_FILES_MAP_SLOT; the same id reads the
    // name the button shows.
    static int Slot(int slot) { return IDC_FILES_MAP_SLOT[slot]; }

    // The map list of the project file on disk, slot by slot.
    static std::string SavedMap(int slot, const std::string& project = "Work.PJ1") {
        // Reads the file on disk each time, so it shows what was saved rather than what the map
        // set holds. A file of any other size gives a text naming the missing project.
        const ByteReader reader(ReadFileBytes(project));
        if (reader.Size() != kProjectSize) return "<no project " + project + ">";
        return reader.Text(kMapListOffset + 256 * static_cast<size_t>(slot), 256);
    }

    static void OpenInSlot(int16_t slot, const std::string& name) {
        char buffer[256] = {};
        // strncpy copies at most 255 characters into a zeroed buffer, so a terminator remains.
        // OpenMap must return 1 or the case stops.
        std::strncpy(buffer, name.c_str(), sizeof buffer - 1);
        ASSERT_EQ(g_MapSet.OpenMap(slot, buffer), 1) << name;
    }

    FilesSeam seam_;
    std::string savedPath_;
};

// ---- Maps ----

TEST_F(FilesDlgTest, NewMapInAnEmptyFolderMakesSixPartFilesAndSavesTheList) {
    RunFiles([&](CFilesDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_FILES_PROJECT), "Work.PJ1");
        // New on an empty slot chooses New in the popup, then a new name; the slot then shows the
        // name without its extension.
        Pick(d, Slot(3), kNew, "city.mp1");
        EXPECT_EQ(d.GetDlgItemText(Slot(3)), "city");
    });
    // The six parts of a new map with nothing in them: each is a header alone, and the .mp5 holds
    // only its 23-byte first line. Compare the same header sizes in the report map's sum below.
    const std::array<uintmax_t, 6> sizes = {512, 64, 128, 64, 23, 64};
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(fs::file_size(std::string("city") + kPartExtensions[i]), sizes[i])
            << kPartExtensions[i];
    }
    // The list is saved at once, without OK.
    EXPECT_EQ(SavedMap(3), "city");
    ASSERT_EQ(seam_.popups.size(), 1u);
    EXPECT_EQ(seam_.popups[0],
              (std::vector<std::string>{"&New...", "&Open...", "&Close...", "&Information... ",
                                        "In&stall a new map...", "&Delete a map..."}));
    ASSERT_EQ(seam_.requests.size(), 1u);
    EXPECT_EQ(seam_.requests[0].open, 0) << "a new name must be allowed";
    EXPECT_EQ(seam_.requests[0].title, "Create a new map file:");
    EXPECT_EQ(seam_.requests[0].filter, "Map Files: (*.mp1)|*.mp1|All Files (*.*)|*.*||");
}

TEST_F(FilesDlgTest, NewOnAnExistingMapOpensItWithoutChangingAByte) {
    testing_support::WriteMap("old", SmallMap());
    // The existing parts are captured before New and compared after closing.
    const auto before = MapFiles("old");
    // New on an existing name opens that map instead of creating it.
    RunFiles([&](CFilesDlg& d) { Pick(d, Slot(0), kNew, "old.mp1"); });
    g_MapSet.CloseAll();
    EXPECT_EQ(MapFiles("old"), before);
    EXPECT_EQ(SavedMap(0), "old");
}

TEST_F(FilesDlgTest, OpenTakesAnIndexedMapInAnyCaseAndRefusesAnUnindexedOne) {
    testing_support::WriteMap("town", SmallMap());
    testing_support::WriteMap("raw", SmallMap(0));
    RunFiles([&](CFilesDlg& d) {
        // The dialog spells the part file ".MP1" and the name in capitals; the files are
        // "town.mp1" .. "town.mp6".
        Pick(d, Slot(5), kOpen, "TOWN.MP1");
        // The slot keeps the spelling the dialog was given.
        EXPECT_EQ(d.GetDlgItemText(Slot(5)), "TOWN");
        Pick(d, Slot(0), kOpen, "raw.mp1");
        // An unindexed map is refused with one box. Slot 0 stays empty in the dialog, in the saved
        // list and in the map set.
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"* Map file needs to be indexed before use."});
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "");
    });
    EXPECT_EQ(SavedMap(5), "TOWN");
    EXPECT_EQ(SavedMap(0), "");
    EXPECT_EQ(std::string(g_MapSet.Names().Name(0)), "");
    // Both Open presses asked for a file; the first request has open 1 and this title.
    ASSERT_EQ(seam_.requests.size(), 2u);
    EXPECT_EQ(seam_.requests[0].open, 1);
    EXPECT_EQ(seam_.requests[0].title, "Open a map file:");
}

TEST_F(FilesDlgTest, CancelledFileDialogChangesNothing) {
    testing_support::WriteEmptyMapSet("a");
    OpenInSlot(1, "a");
    g_Project.Save();
    RunFiles([&](CFilesDlg& d) {
        // First press: the popup's Open, then an empty name that cancels the file dialog.
        seam_.choices.push_back(kOpen);
        seam_.files.push_back("");
        d.PressButton(Slot(1));
        // Second press: the popup is left with -1.
        seam_.choices.push_back(-1);
        d.PressButton(Slot(1));
        EXPECT_EQ(d.GetDlgItemText(Slot(1)), "a");
    });
    EXPECT_EQ(SavedMap(1), "a");
}

TEST_F(FilesDlgTest, CloseEmptiesOneSlotAndCloseAllEveryOneWithTheGpsSlot) {
    testing_support::WriteEmptyMapSet("a");
    testing_support::WriteEmptyMapSet("b");
    OpenInSlot(0, "a");
    OpenInSlot(3, "b");
    // The GPS slot holds the same map as slot 3.
    OpenInSlot(MapSet::GPS_SLOT, "b");
    g_Project.Save();
    RunFiles([&](CFilesDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "a");
        EXPECT_EQ(d.GetDlgItemText(Slot(3)), "b");
        // Close on one slot clears only that slot, on disk at once; slot 0 and the GPS slot stay.
        Pick(d, Slot(3), kClose);
        EXPECT_EQ(d.GetDlgItemText(Slot(3)), "");
        EXPECT_EQ(SavedMap(3), "");
        EXPECT_EQ(SavedMap(0), "a");
        EXPECT_EQ(SavedMap(MapSet::GPS_SLOT), "b");
        // Close All clears every slot, the GPS slot included, and leaves no current slot (-1).
        EXPECT_EQ(d.PressButton(IDC_FILES_CLOSE_ALL), 1);
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "");
    });
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        EXPECT_EQ(std::string(g_MapSet.Names().Name(slot)), "") << slot;
        EXPECT_EQ(SavedMap(slot), "") << slot;
    }
    EXPECT_EQ(g_MapSet.CurrentSlot(), -1);
}

// One delete case: the name for CaseName, the answer to the warning, and whether the files and
// slots should be gone.
struct DeleteCase {
    const char* name;
    int answer;
    bool deleted;
};

class FilesDeleteMapTest : public FilesDlgTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(FilesDeleteMapTest, DeletesTheMapFromEverySlotAndDiskOnlyAfterYes) {
    testing_support::WriteMap("gone", SmallMap());
    // The map is open twice, in slots 1 and 4, the second time spelled in capitals.
    OpenInSlot(1, "gone");
    OpenInSlot(4, "GONE");
    g_Project.Save();
    RunFiles([&](CFilesDlg& d) {
        // The answer is queued before Pick because the warning comes after the file choice, in the
        // same press.
        seam_.Answer(GetParam().answer);
        // Slot 7 is empty; Delete acts on the chosen file, not on the button's slot.
        Pick(d, Slot(7), kDelete, "gone.mp1");
        const std::vector<std::string> boxes = seam_.TakeBoxTexts();
        EXPECT_EQ(boxes, std::vector<std::string>{"WARNING: DELETING a map will permanently remove "
                                                  "it from your computer! Proceed?"});
        EXPECT_EQ(d.GetDlgItemText(Slot(1)), GetParam().deleted ? "" : "gone");
    });
    // Yes removes every part file and clears both slots on disk. No leaves all six parts and both
    // names.
    EXPECT_EQ(AnyMapFileExists("gone"), !GetParam().deleted);
    if (!GetParam().deleted) {
        for (const char* extension : kPartExtensions) {
            EXPECT_TRUE(fs::exists(std::string("gone") + extension)) << extension;
        }
    }
    EXPECT_EQ(SavedMap(1), GetParam().deleted ? "" : "gone");
    EXPECT_EQ(SavedMap(4), GetParam().deleted ? "" : "GONE");
    ASSERT_EQ(seam_.requests.size(), 1u);
    EXPECT_EQ(seam_.requests[0].title, "Select A File To Delete:");
}

INSTANTIATE_TEST_SUITE_P(Cases, FilesDeleteMapTest,
                         testing::Values(DeleteCase{"Yes", IDYES, true},
                                         DeleteCase{"No", IDNO, false}),
                         testing_support::CaseName());

// ---- Install ----

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    // CRC-32 as ZIP uses it: it starts from all ones, uses the reflected polynomial 0xEDB88320,
    // and inverts the result. `0u - (crc & 1u)` is all ones when the low bit is set and zero
    // otherwise, so the polynomial is XORed in only then. The standard check value for "123456789"
    // is 0xCBF43926.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A ZIP archive of stored (uncompressed) entries: local headers with the data, the central
// directory, its end record.
void WriteStoredZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    // `zip` gets each local header followed by its data, while `directory` collects the central
    // entries, which are appended after all the data.
    ByteWriter zip;
    ByteWriter directory;
    for (const auto& [name, data] : entries) {
        // Each entry's offset is taken before its local header is written, so the central entry
        // can point back to it.
        const auto offset = static_cast<uint32_t>(zip.Size());
        const uint32_t crc = Crc32(data);
        const auto size = static_cast<uint32_t>(data.size());
        const auto nameLength = static_cast<uint16_t>(name.size());
        // Local header: signature, version 20, flags 0, method 0 (stored), then the time and date
        // fields. The compressed and uncompressed sizes are equal because nothing is compressed,
        // and no extra field follows the name.
        zip.U32(0x04034B50).U16(20).U16(0).U16(0).U16(0).U16(0x21);
        zip.U32(crc).U32(size).U32(size).U16(nameLength).U16(0).Raw(name);
        zip.Raw(std::string(data.begin(), data.end()));
        // Central entry: the same fields plus a version-made-by field, then comment length, disk
        // number and internal and external attributes, all 0, then the local header's offset and
        // the name.
        directory.U32(0x02014B50).U16(20).U16(20).U16(0).U16(0).U16(0).U16(0x21);
        directory.U32(crc).U32(size).U32(size).U16(nameLength).U16(0).U16(0);
        directory.U16(0).U16(0).U32(0).U32(offset).Raw(name);
    }
    // The central directory starts where the data ends.
    const auto directoryOffset = static_cast<uint32_t>(zip.Size());
    zip.Raw(std::string(directory.Bytes().begin(), directory.Bytes().end()));
    const auto count = static_cast<uint16_t>(entries.size());
    // End record: disk numbers 0, the entry counts on this disk and in total, the directory's size
    // and offset, and no comment. Counts are 16-bit and sizes and offsets 32-bit, so the casts
    // hold only for small archives like these.
    zip.U32(0x06054B50).U16(0).U16(0).U16(count).U16(count);
    zip.U32(static_cast<uint32_t>(directory.Size())).U32(directoryOffset).U16(0);
    zip.WriteTo(path);
}

bool FileNamedAnywhere(const fs::path& folder, const std::string& name) {
    // Searches every level below `folder` for an exact file name. A file named "hacked" would show
    // that text from a file name had been run as a command.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == name) return true;
    }
    return false;
}

TEST_F(FilesDlgTest, InstallUnpacksAnArchiveNamedWithShellCharactersAndOpensItsMap) {
    // The program's own install script, copied into the case folder.
    fs::copy_file(fs::path(VX_SOURCE_DIR) / "resources/vx32/vx-run.sh", "vx-run.sh");
    // The script's unpacker is found in the system's PATH (no report is shown here).
    setenv("PATH", savedPath_.c_str(), 1);
    // A title with semicolons, which a shell would split into separate commands.
    const std::string title = "my map;touch hacked;";
    fs::create_directories("pack");
    fs::create_directories("downloads");
    testing_support::WriteMap("pack/" + title, SmallMap());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (const char* extension : kPartExtensions) {
        entries.emplace_back(title + extension, ReadFileBytes("pack/" + title + extension));
    }
    // The six parts are kept for comparison, then the folder is removed so that only the archive
    // holds the map.
    const auto packed = MapFiles("pack/" + title);
    fs::remove_all("pack");
    const std::string archive = fs::absolute("downloads/" + title + ".zip").string();
    WriteStoredZip(archive, entries);

    RunFiles([&](CFilesDlg& d) {
        // Yes to using the map now, queued before the press that asks this after unpacking.
        seam_.Answer(IDYES);
        Pick(d, Slot(2), kInstall, archive);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"Do you want to use this map now?"});
        // The slot gets the full name: the program folder plus the title, without .zip.
        EXPECT_EQ(d.GetDlgItemText(Slot(2)), g_ProgramDir + title);
    });
    EXPECT_EQ(MapFiles(title), packed) << "the six files unpacked into the program folder";
    EXPECT_EQ(SavedMap(2), g_ProgramDir + title);
    EXPECT_FALSE(FileNamedAnywhere(fs::current_path(), "hacked")) << "something ran a shell";
    ASSERT_EQ(seam_.requests.size(), 1u);
    EXPECT_EQ(seam_.requests[0].title, "Install a map from disk to your computer:");
    EXPECT_EQ(seam_.requests[0].filter, "New Map Files: (*.zip)|*.zip|All Files (*.*)|*.*||");
}

TEST_F(FilesDlgTest, InstallPassesArchiveAndFolderAsTwoArgumentsAndNoLeavesTheSlot) {
    // A stand-in for the script records its arguments, one per line after their count.
    WriteFileText("vx-run.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > arguments.txt\n");
    // Made executable by its owner so that it can be run as a program.
    fs::permissions("vx-run.sh", fs::perms::owner_all);
    testing_support::WriteEmptyMapSet("kept");
    OpenInSlot(6, "kept");
    // The archive name contains a semicolon, a command substitution and single quotes, and ends in
    // a capital .ZIP.
    const std::string archive = fs::absolute("x;touch hacked;$(id) 'q'.ZIP").string();
    RunFiles([&](CFilesDlg& d) {
        // No leaves slot 6 as it was.
        seam_.Answer(IDNO);
        Pick(d, Slot(6), kInstall, archive);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"Do you want to use this map now?"});
        EXPECT_EQ(d.GetDlgItemText(Slot(6)), "kept");
    });
    // Exactly two arguments arrived, each whole: the archive path and the program folder.
    EXPECT_EQ(ReadFileText("arguments.txt"), "2\n" + archive + "\n" + g_ProgramDir + "\n");
    EXPECT_FALSE(FileNamedAnywhere(fs::current_path(), "hacked"));
}

// An archive that is a device, a pipe, a socket or a folder: one box naming it; the script is
// never started (its unpacker would read a device or wait on a pipe for ever, and the program
// with it) and nothing is asked.
class InstallSpecialTest : public FilesDlgTest,
                           public testing::WithParamInterface<testing_support::SpecialKindCase> {};

TEST_P(InstallSpecialTest, RunsNothingAndSaysSo) {
    // A script that leaves ran.txt behind if it is ever started.
    WriteFileText("vx-run.sh", "#!/bin/sh\necho ran > ran.txt\n");
    fs::permissions("vx-run.sh", fs::perms::owner_all);
    // The special file takes the archive's name.
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "city.zip"));
    const std::string archive = fs::absolute("city.zip").string();
    RunFiles([&](CFilesDlg& d) {
        Pick(d, Slot(2), kInstall, archive);
        // One box names the archive, and slot 2 stays empty.
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{testing_support::NotRegularBox(archive)});
        EXPECT_EQ(d.GetDlgItemText(Slot(2)), "");
    });
    EXPECT_FALSE(fs::exists("ran.txt"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstallSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

struct InstalledNameCase {
    // The archive path given to InstalledMapName and the title expected after the program folder;
    // `name` labels the case.
    const char* name;
    const char* archive;
    const char* title;
};

// A plain parameterized test, because InstalledMapName needs only the program folder and not the
// Qt fixture.
class InstalledMapNameTest : public testing::TestWithParam<InstalledNameCase> {};

TEST_P(InstalledMapNameTest, JoinsTheProgramFolderAndTheTitleWithOneSeparator) {
    InitProgramDir();
    // The folder already ends in '/', so the expected name is a plain concatenation.
    ASSERT_EQ(g_ProgramDir.back(), '/');
    EXPECT_EQ(InstalledMapName(GetParam().archive), g_ProgramDir + GetParam().title);
}

// Only a final ".zip" is dropped, in any letter case, and a backslash separates folders too.
// Earlier dots stay ("a.b.Zip" gives "a.b"), and ".zip" followed by another extension is kept
// whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledMapNameTest,
    testing::Values(InstalledNameCase{"LowerZip", "/home/u/Downloads/city.zip", "city"},
                    InstalledNameCase{"UpperZip", "C:\\Maps\\CITY.ZIP", "CITY"},
                    InstalledNameCase{"MixedZipAfterDots", "maps/a.b.Zip", "a.b"},
                    InstalledNameCase{"NoExtension", "maps/plain", "plain"},
                    InstalledNameCase{"ZipNotLast", "maps/city.zip.bak", "city.zip.bak"},
                    InstalledNameCase{"BareName", "town.zip", "town"}),
    testing_support::CaseName());

// ---- Reports ----

// "\t %-18s %5ld  %5ld", spelled out.
std::string Row(const std::string& label, int lines, int blocks) {
    // Right-aligns to 5 columns; longer numbers are not cut. Labels must be at most 18 characters
    // long because 18 - size is unsigned. For example, Row("Kind 0", 2, 1) gives "\t Kind 0", 12
    // blanks, a blank, "    2", two blanks, then "    1".
    auto right = [](int value) {
        std::string text = std::to_string(value);
        return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
    };
    return "\t " + label + std::string(18 - label.size(), ' ') + " " + right(lines) + "  " +
           right(blocks);
}

// Seven lines (three deleted, two with address blocks), five points (two deleted, two without a
// position), seven names (two empty slots, one of each kind but two streets).
testing_support::MapContent ReportMap() {
    testing_support::MapContent map;
    map.mp1.title = "Fixture County";
    // Besides the records, the header sets 4 sorted lines and a sort size of 150000, and the point
    // file sets 3 sorted points; Project Information prints all three.
    map.mp1.sortedCount = 4;
    map.mp1.sortSize = 150000;
    map.mp4.at54 = 3;
    // A deleted line has bit 18 of its flags set. An address block of -1 means none; 0 and up
    // index the three blocks.
    auto line = [](int8_t type, bool deleted, int32_t block) {
        testing_support::LineFields l;
        l.type = type;
        if (deleted) l.flags |= 1u << 18;
        l.x1 = 10;
        l.y1 = 20;
        l.x2 = 30;
        l.y2 = 40;
        l.addressBlock = block;
        return l;
    };
    // Types: 0 three times (one deleted), 5 twice (one deleted), 31 once, and 3 once but deleted.
    // Deleted lines count in neither column, so type 0 shows 2 lines and 1 block (block 0; the
    // other line has -1), type 5 shows 1 and 1, type 31 shows 1 and 0, and type 3 shows nothing.
    map.lines = {line(0, false, 0), line(0, false, -1),  line(5, false, 1), line(0, true, -1),
                 line(5, true, 2),  line(31, false, -1), line(3, true, -1)};
    map.blocks.resize(3);
    map.zip4.resize(3);
    auto name = [](const char* text, uint8_t kind) {
        testing_support::NameFields n;
        n.text = text;
        n.kind = kind;
        return n;
    };
    // The two empty names are reported as deleted. In use are two names of kind 0 (lines) and one
    // each of kinds 1, 2 and 3 (points, boundaries and ZIP codes).
    map.names = {name("MAIN ST", 0), name("", 0), name("CITY HALL", 1), name("COUNTY", 2),
                 name("36067", 3),   name("", 0), name("OAK AVE", 0)};
    auto point = [](int32_t x, int32_t y, bool deleted) {
        testing_support::PointFields p;
        p.x = x;
        p.y = y;
        p.flags = deleted ? 1 : 0;
        return p;
    };
    // Flags 1 marks the two deleted points. Of the rest, the two reported as lost are (0, 300) and
    // (5, 0), each with a zero coordinate.
    map.points = {point(100, 200, false), point(100, 200, true), point(0, 300, false),
                  point(5, 0, false), point(0, 0, true)};
    return map;
}

TEST_F(FilesDlgTest, MapInformationCountsEveryPartFileInTheReportsFormat) {
    testing_support::WriteMap("fixture", ReportMap());
    OpenInSlot(2, "fixture");
    // Every line type gets the label "Kind n", which the report prints in its row for that type.
    for (int type = 0; type < 32; ++type) {
        std::memset(g_Project.lineLabels[type].name, 0, sizeof g_Project.lineLabels[type].name);
        std::snprintf(g_Project.lineLabels[type].name, sizeof g_Project.lineLabels[type].name,
                      "Kind %d", type);
    }
    // Information on slot 2 writes the report and asks for no file.
    RunFiles([&](CFilesDlg& d) { Pick(d, Slot(2), kInformation); });

    uintmax_t total = 0;
    for (const char* extension : kPartExtensions)
        total += fs::file_size("fixture" + std::string(extension));
    // Each part is its header plus its records: the .mp1 is 512 + 42 per line, the .mp2 64 + 36
    // per block, the .mp3 128 + 56 per name, the .mp4 64 + 28 per point, the .mp5 23, and the .mp6
    // 64 + 8 for each of the three zip4 records.
    EXPECT_EQ(total, 512u + 7 * 42 + 64 + 3 * 36 + 128 + 7 * 56 + 64 + 5 * 28 + 23 + 64 + 3 * 8);
    std::vector<std::string> expected = {"\t --- Map Data for \"fixture\" ---",
                                         " ",
                                         "<date>",
                                         "\t Description: Fixture County",
                                         " ",
                                         "\t --- Streets/lines ---",
                                         "\t Type               Lines   Address blocks"};
    for (int type = 0; type < 32; ++type) {
        // All 32 types are listed, including those with zero rows.
        const int lines = type == 0 ? 2 : type == 5 ? 1 : type == 31 ? 1 : 0;
        const int blocks = type == 0 || type == 5 ? 1 : 0;
        expected.push_back(Row("Kind " + std::to_string(type), lines, blocks));
    }
    const std::vector<std::string> rest = {" ",
                                           "\t --- Total Features ---",
                                           "\t Lines:          7   (3 deleted)",
                                           "\t Points:         5  (2 deleted) (2 lost points)  ",
                                           "\t Unique names:   7   (2 deleted)",
                                           "\t Address blocks: 3",
                                           " ",
                                           "\t --- Names in Use ---",
                                           "\t Lines:       2",
                                           "\t Points:      1",
                                           "\t Boundaries:  1",
                                           "\t Zip Codes:   1",
                                           " ",
                                           "\t Total filesize = " + std::to_string(total),
                                           " "};
    expected.insert(expected.end(), rest.begin(), rest.end());
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), expected.size());
    // The third line is the date as MM/DD/YY. It is checked by pattern, then replaced so the rest
    // compares exactly.
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("[01][0-9]/[0-3][0-9]/[0-9][0-9]")))
        << lines[2];
    lines[2] = "<date>";
    EXPECT_EQ(lines, expected);
    // The report's title is its first line.
    EXPECT_EQ(g_ReportFile.Title(), expected[0]);
}

TEST_F(FilesDlgTest, ProjectInformationListsTwelveSlotsAndTheRouteFile) {
    testing_support::WriteMap("fixture", ReportMap());
    testing_support::WriteEmptyMapSet("gps");
    OpenInSlot(2, "fixture");
    OpenInSlot(MapSet::GPS_SLOT, "gps");
    RunFiles([&](CFilesDlg& d) { Pick(d, IDC_FILES_PROJECT, kProjectInformation); });
    // Slots print 1-based, so slot 2 is "3." and empty slots show "n. ...".
    std::vector<std::string> expected = {"--- Project Information ---",
                                         " ",
                                         "Map Files",
                                         "1. ...",
                                         "2. ...",
                                         "3. fixture              (READ/WRITE)",
                                         "     Description: Fixture County",
                                         "     Lines: 7,  (4 sorted)",
                                         "     Points: 5, (3 sorted)",
                                         "     Unique names: 7",
                                         "     Sort size = 150000",
                                         "     Address total = 3"};
    for (int slot = 4; slot <= 11; ++slot) expected.push_back(std::to_string(slot) + ". ...");
    // The GPS slot comes last, as 12. Its empty map set shows no description, zero counts and a
    // sort size of 100000.
    const std::vector<std::string> gps = {"12. gps                  (READ/WRITE)",
                                          "     Description: ",
                                          "     Lines: 0,  (0 sorted)",
                                          "     Points: 0, (0 sorted)",
                                          "     Unique names: 0",
                                          "     Sort size = 100000",
                                          "     Address total = 0",
                                          " ",
                                          "No route file is in use.",
                                          " "};
    expected.insert(expected.end(), gps.begin(), gps.end());
    EXPECT_EQ(ReportLines(), expected);
    ASSERT_EQ(seam_.popups.size(), 1u);
    EXPECT_EQ(seam_.popups[0], (std::vector<std::string>{"&New...", "&Open...", "&Information...",
                                                         "&Clear...", "&Delete a Project..."}));

    // With a route file set, the report names it on the line before the final blank.
    std::strcpy(g_Project.routeFile, "trip.RT1");
    RunFiles([&](CFilesDlg& d) { Pick(d, IDC_FILES_PROJECT, kProjectInformation); });
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Route filename: trip.RT1");
}

// ---- Projects ----

TEST_F(FilesDlgTest, NewProjectIsWrittenUnderTheNewNameWithClearedPictureSlots) {
    testing_support::WriteEmptyMapSet("a");
    OpenInSlot(0, "a");
    // A picture slot with content, to show that the new project does not carry it over.
    std::strcpy(g_Project.pictures[3].description, "Harbour");
    g_Project.pictures[3].x0 = 5;
    g_Project.pictures[3].zoomed = 0;
    RunFiles([&](CFilesDlg& d) {
        Pick(d, IDC_FILES_PROJECT, kProjectNew, "Next.PJ1");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILES_PROJECT), "Next.PJ1");
    });
    EXPECT_EQ(std::string(g_Settings.projectPath), "Next.PJ1");
    const ByteReader project(ReadFileBytes("Next.PJ1"));
    ASSERT_EQ(project.Size(), kProjectSize);
    // In each of the 16 slots the first 48 bytes are zero, and the 32-bit value at +64 is 1.
    for (size_t slot = 0; slot < 16; ++slot) {
        const size_t at = kPicturesOffset + slot * kPictureSlotSize;
        EXPECT_TRUE(project.AllZero(at, 48)) << "description and window of slot " << slot;
        EXPECT_EQ(project.U32(at + 64), 1u) << slot;
    }
    // The maps in use are carried over into the new project.
    EXPECT_EQ(SavedMap(0, "Next.PJ1"), "a");
    // The two companion files are written with 12 bytes each.
    EXPECT_EQ(fs::file_size("Next.PJ2"), 12u);
    EXPECT_EQ(fs::file_size("Next.PJ3"), 12u);
    ASSERT_EQ(seam_.requests.size(), 1u);
    EXPECT_EQ(seam_.requests[0].open, 0);
    EXPECT_EQ(seam_.requests[0].title, "Create a new project:");
    EXPECT_EQ(seam_.requests[0].filter, "Project Files: (*.PJ1)|*.PJ1|All Files (*.*)|*.*||");
}

TEST_F(FilesDlgTest, OpenProjectOpensItsMaps) {
    testing_support::WriteMap("town", SmallMap());
    ByteWriter other;
    // Zeros up to slot 4's entry (1280 + 4 * 256 = 2304), "town" in that 256-byte entry, then
    // zeros up to the full project size.
    other.Zeros(kMapListOffset + 256 * 4).Text("town", 256);
    other.Zeros(kProjectSize - other.Size());
    other.WriteTo("Other.PJ1");
    RunFiles([&](CFilesDlg& d) {
        // Opening switches the settings' project path and opens the maps the project lists.
        Pick(d, IDC_FILES_PROJECT, kProjectOpen, "Other.PJ1");
        EXPECT_EQ(d.GetDlgItemText(IDC_FILES_PROJECT), "Other.PJ1");
        EXPECT_EQ(d.GetDlgItemText(Slot(4)), "town");
    });
    EXPECT_EQ(std::string(g_Settings.projectPath), "Other.PJ1");
    EXPECT_EQ(std::string(g_MapSet.Names().Name(4)), "town");
    EXPECT_EQ(seam_.requests.at(0).title, "Open a project:");
}

TEST_F(FilesDlgTest, ClearAfterYesClosesTheMapsAndRestoresTheDefaults) {
    testing_support::WriteEmptyMapSet("a");
    OpenInSlot(0, "a");
    g_Project.Save();
    g_Project.drawMode = 1;
    RunFiles([&](CFilesDlg& d) {
        // No first, and the slot keeps its map; then Yes, and the slot is cleared. Each answer is
        // queued before the press that asks for it.
        seam_.Answer(IDNO);
        Pick(d, IDC_FILES_PROJECT, kProjectClear);
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "a");
        seam_.Answer(IDYES);
        Pick(d, IDC_FILES_PROJECT, kProjectClear);
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "");
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>(2,
                                           "Do you want to clear all files,colors, and all "
                                           "settings for this project?"));
    });
    EXPECT_EQ(std::string(g_MapSet.Names().Name(0)), "");
    EXPECT_EQ(SavedMap(0), "");
    EXPECT_EQ(g_Project.drawMode, 2) << "the default draw mode: by the options";
}

TEST_F(FilesDlgTest, DeletingTheCurrentProjectRemovesItsFilesAndLeavesNoCurrentProject) {
    testing_support::WriteEmptyMapSet("a");
    OpenInSlot(0, "a");
    g_Project.Save();
    ProjectRecord::OpenLabelFiles("Work.PJ1");
    // Picture files named after the project, which the delete is expected to remove; Keep.PJ1 is
    // another project and must stay.
    WriteFileText("Work.Save@.bmp1", "picture");
    WriteFileText("Work.SaveC.bmp2", "picture");
    WriteFileText("Keep.PJ1", "another project");
    RunFiles([&](CFilesDlg& d) {
        seam_.Answer(IDYES);
        // The file is chosen in lower case, yet the files on disk spelled "Work" are still
        // removed.
        Pick(d, IDC_FILES_PROJECT, kProjectDelete, "work.pj1");
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"WARNING: DELETING a project will permanently remove "
                                           "it from your computer! Proceed?"});
        EXPECT_EQ(d.GetDlgItemText(IDC_FILES_PROJECT), "");
        EXPECT_EQ(d.GetDlgItemText(Slot(0)), "");
    });
    for (const char* file :
         {"Work.PJ1", "Work.PJ2", "Work.PJ3", "Work.Save@.bmp1", "Work.SaveC.bmp2"}) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    EXPECT_TRUE(fs::exists("Keep.PJ1"));
    // After the delete there is no current project and no current slot.
    EXPECT_EQ(std::string(g_Settings.projectPath), "");
    EXPECT_EQ(g_MapSet.CurrentSlot(), -1);
    EXPECT_EQ(seam_.requests.at(0).title, "Select A Project To Delete:");
    // This dialog's filter spells the extension in lower case, unlike the one for a new project.
    EXPECT_EQ(seam_.requests.at(0).filter, "Project Files: (*.pj1)|*.pj1|All Files (*.*)|*.*||");
}

// ---- Map Parameters and read-only maps ----

class MapParametersTest : public FilesDlgTest {
  protected:
    void SetUp() override {
        // Each case starts with "city", titled "Old", in slot 0 and a view to send the command to;
        // `original_` holds the .mp1 as first written.
        FilesDlgTest::SetUp();
        testing_support::MapContent map = SmallMap();
        map.mp1.title = "Old";
        testing_support::WriteMap("city", map);
        original_ = ReadFileBytes("city.mp1");
        OpenInSlot(0, "city");
        view_ = std::make_unique<CVexmoorView>();
    }
    void TearDown() override {
        // The view goes first, before the write bits are restored and the maps are closed.
        view_.reset();
        chmod("city.mp1", 0644);
        FilesDlgTest::TearDown();
    }

    // Runs Edit, Map Parameters on the view; `work` gets the open dialog and gives its end.
    void RunParameters(const std::function<void(platform::ModalDialog&)>& work) {
        seam_.AnswerDialog([&](platform::ModalDialog& d) {
            d.OpenHidden();
            work(d);
            // A dialog that `work` left open is answered with IDCANCEL without any press.
            return d.IsEnded() ? d.EndCode() : IDCANCEL;
        });
        // The command returns true once it is handled, whether it was refused or not.
        EXPECT_TRUE(view_->OnCommandMessage(ID_MAP_PARAMETERS));
    }

    std::vector<uint8_t> original_;
    std::unique_ptr<CVexmoorView> view_;
};

TEST_F(MapParametersTest, OkStoresTheFieldsInTheHeaderWrittenWhenTheMapCloses) {
    RunParameters([&](platform::ModalDialog& d) {
        auto& dialog = dynamic_cast<CMapParametersDlg&>(d);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MAP_TITLE), "Old");
        // The fixture's scale shows as "  5.00": width 6 with two decimals.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MILE_SCALE), "  5.00");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PARALLEL_1), "33.000000");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SORT_SIZE), "100000");
        EXPECT_EQ(d.SetControlText(IDC_MAP_TITLE, std::string(100, 'T')), 1);
        // The title control keeps 80 of the 100 characters.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MAP_TITLE), std::string(80, 'T'));
        EXPECT_EQ(d.SetControlText(IDC_MILE_SCALE, "2.5"), 1);
        EXPECT_EQ(d.SetControlText(IDC_PARALLEL_1, "30"), 1);
        EXPECT_EQ(d.SetControlText(IDC_PARALLEL_2, "35"), 1);
        EXPECT_EQ(d.SetControlText(IDC_ORIGIN_LAT, "32.5"), 1);
        EXPECT_EQ(d.SetControlText(IDC_ORIGIN_LONG, "-86.5"), 1);
        EXPECT_EQ(d.SetControlText(IDC_SORT_SIZE, "250000"), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(d.IsEnded(), 1);
        EXPECT_EQ(d.EndCode(), IDOK);
    });
    // The header in memory changes at OK.
    EXPECT_EQ(g_MapSet.Mp1().Header().GetMileScale(), 2.5) << "in memory at once";
    EXPECT_EQ(ReadFileBytes("city.mp1"), original_) << "the file waits for the map to close";
    g_MapSet.CloseAll();
    const std::vector<uint8_t> after = ReadFileBytes("city.mp1");
    const ByteReader file(after);
    ASSERT_EQ(file.Size(), original_.size());
    // The file keeps 79 of the 80 characters in the 85 bytes from offset 35, with a zero at 114 =
    // 35 + 79.
    EXPECT_EQ(file.Text(35, 85), std::string(79, 'T'));
    EXPECT_EQ(file.U8(114), 0);
    EXPECT_EQ(file.F64(128), 2.5);
    EXPECT_EQ(file.F64(136), 30.0);
    EXPECT_EQ(file.F64(144), 35.0);
    EXPECT_EQ(file.F64(152), 32.5);
    EXPECT_EQ(file.F64(160), -86.5);
    EXPECT_EQ(file.I32(184), 250000);
    for (size_t i = 0; i < after.size(); ++i) {
        // Only the title bytes 35..119, the five doubles at 128..167 and the sort size at 184..187
        // may differ; every other byte must match.
        const bool edited = (i >= 35 && i < 120) || (i >= 128 && i < 168) || (i >= 184 && i < 188);
        if (!edited) {
            EXPECT_EQ(after[i], original_[i]) << "byte " << i;
        }
    }
}

TEST_F(MapParametersTest, ScaleOutOfRangeGivesTheRangeMessageAndKeepsTheOldScale) {
    RunParameters([&](platform::ModalDialog& d) {
        auto& dialog = dynamic_cast<CMapParametersDlg&>(d);
        // 2000000 is above the 1000000 limit, so one box appears and the field is emptied.
        d.SetControlText(IDC_MILE_SCALE, "2000000");
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* The number must be between "
                                                                 "    0.000 and 1000000.000"});
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MILE_SCALE), "");
        // OK still ends the dialog, and the emptied field leaves the old 5.0 in the file.
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(d.EndCode(), IDOK);
    });
    g_MapSet.CloseAll();
    EXPECT_EQ(ByteReader(ReadFileBytes("city.mp1")).F64(128), 5.0);
}

TEST_F(MapParametersTest, CancelChangesNoByte) {
    RunParameters([&](platform::ModalDialog& d) {
        d.SetControlText(IDC_MAP_TITLE, "New title");
        d.SetControlText(IDC_MILE_SCALE, "7");
        d.SetControlText(IDC_SORT_SIZE, "5");
        // The edits above, followed by Cancel, leave the file byte for byte as it was.
        EXPECT_EQ(d.PressButton(IDCANCEL), 1);
    });
    g_MapSet.CloseAll();
    EXPECT_EQ(ReadFileBytes("city.mp1"), original_);
}

TEST_F(MapParametersTest, AMapThatLostItsWriteBitsIsRefusedEverywhere) {
    // After the map was opened its line file becomes read-only: the command refuses at once.
    ASSERT_EQ(g_MapSet.SelectMap(0), 1);
    ASSERT_EQ(chmod("city.mp1", 0444), 0);
    // Refused before any dialog opens: one box, and no dialog id is recorded.
    EXPECT_TRUE(view_->OnCommandMessage(ID_MAP_PARAMETERS));
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"*  File is EDIT protected."});
    EXPECT_TRUE(seam_.DialogIds().empty());

    RunFiles([&](CFilesDlg& d) { Pick(d, IDC_FILES_PROJECT, kProjectInformation); });
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 4u);
    // The project report marks the map READ ONLY on its line, with a trailing blank.
    EXPECT_EQ(lines[3], "1. city                 (READ ONLY) ");

    // Read-only while the dialog is open: OK refuses and the dialog stays.
    ASSERT_EQ(chmod("city.mp1", 0644), 0);
    RunParameters([&](platform::ModalDialog& d) {
        // The write bits are removed after the dialog has opened, so the check happens at OK.
        ASSERT_EQ(chmod("city.mp1", 0444), 0);
        d.SetControlText(IDC_MILE_SCALE, "3");
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(d.IsEnded(), 0);
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"*  File is EDIT protected."});
        // Cancel then ends the dialog without writing.
        EXPECT_EQ(d.PressButton(IDCANCEL), 1);
    });
    g_MapSet.CloseAll();
    EXPECT_EQ(ReadFileBytes("city.mp1"), original_);
}

TEST_F(MapParametersTest, WithSeveralMapsTheUserPicksOneFromTheList) {
    InstallShellDialogs();
    testing_support::WriteEmptyMapSet("b");
    OpenInSlot(3, "b");
    std::vector<std::string> rows;
    std::string caption;
    // Queued first because, with two maps in use, the pick list comes before Map Parameters. It
    // records the caption and rows, chooses row 0 and presses OK.
    seam_.AnswerDialog([&](platform::ModalDialog& d) {
        d.OpenHidden();
        caption = d.DialogCaption();
        QWidget* box =
            dynamic_cast<platform::gui::CDialog&>(d).GetDlgItem(CPickListDlg::kListControl);
        for (int i = 0; i < platform::gui::GetCount(box); ++i) {
            rows.push_back(platform::gui::GetItemText(box, i));
        }
        platform::gui::ChooseItem(box, 0);
        d.PressButton(IDOK);
        return d.EndCode();
    });
    RunParameters([&](platform::ModalDialog& d) {
        EXPECT_EQ(dynamic_cast<CMapParametersDlg&>(d).GetDlgItemText(IDC_MILE_SCALE), "  5.00");
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(caption, "Select a map file:");
    // The rows are the maps' names, here "b" before "city".
    EXPECT_EQ(rows, (std::vector<std::string>{"b", "city"}));
    EXPECT_EQ(seam_.DialogIds(), (std::vector<int>{CPickListDlg::kDialogId, IDD_MAP_PARAMETERS}));
    std::string name;
    g_MapSet.CloseMap(3);
    // With slot 3 closed one map remains, and SelectMapInUse returns 0 with its name without
    // asking.
    EXPECT_EQ(SelectMapInUse(name), 0) << "one map is taken without asking";
    EXPECT_EQ(name, "city");
    CPickListDlg::SetRunner(nullptr);
}

}  // namespace
