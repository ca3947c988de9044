// The Edit Point and information titles dialogs and the point and line import dialogs, run hidden
// through a recording seam on maps written byte by byte by the map fixtures. Each case works in
// its own folder with one map in use, which the map choosers take without asking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/notice_dlg.h"
#include "app/edit/autoplace_dlg.h"
#include "app/edit/edit_point_dlg.h"
#include "app/edit/export_dlgs.h"
#include "app/edit/import_lines_dlg.h"
#include "app/edit/import_points_dlg.h"
#include "app/edit/info_titles_dlg.h"
#include "app/search/item_menu.h"
#include "mapdata/map_set.h"
#include "platform/gui/list_controls.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/oak_street_map.h"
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
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Every map text in these cases starts with this first line; each expected file below keeps it in
// front and adds or keeps entries after it.
const std::string kBanner = "VEXMOOR ROADATLAS MP5\r\n";
// Two entries, the second with a line longer than the 99 characters of a read.
const std::string kEntries = "*---\r\nfirst\r\n*---\r\n" + std::string(150, 'L') + "\r\n";

// Records like RecordingSeam; file dialogs take the queued names and keep what they were asked.
class FileSeam : public testing_support::RecordingSeam {
  public:
    // Runs when the fixture is destroyed, so a file name that was queued but never asked for fails
    // that case.
    ~FileSeam() override { EXPECT_TRUE(files.empty()) << "a file choice was never asked for"; }
    // Each request is recorded before it is answered, so a case can check the title and open flag
    // even of a dialog it did not expect; with nothing queued the case fails and the dialog is
    // cancelled.
    int FileDialog(platform::FileDialogRequest& request) override {
        requests.push_back(request);
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.title;
            return IDCANCEL;
        }
        // Names are taken in the order they were pushed, so several queued names answer the file
        // dialogs first to last. Unlike FilesSeam, an empty name is passed on with IDOK and does
        // not cancel.
        request.fileName = files.front();
        files.erase(files.begin());
        return IDOK;
    }

    std::vector<std::string> files;
    std::vector<platform::FileDialogRequest> requests;
};

// `n` empty lines.
std::string EmptyLines(int n) {
    // Pads the sixteen title lines. The preset case expects four titles plus EmptyLines(12), and
    // the cancel case expects EmptyLines(15) plus the one title it set; both make sixteen lines
    // before the entries. An n of 0 or less gives an empty string.
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "\r\n";
    return lines;
}

class GeocodeDialogsTest : public testing_support::QtAppTest<> {
  protected:
    // Each case starts from the same state: dialogs registered, start and program folders set, no
    // map open, and a fresh project saved as "Work.PJ1", before the report file is opened.
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        InitStartDir();
        InitProgramDir();
        SetMapAccessMode(0);
        g_MapSet.CloseAll();
        g_Project.Initialize();
        // The whole buffer is zeroed first because the memcpy copies the 8 characters of
        // "Work.PJ1" without a terminator.
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::memcpy(g_Settings.projectPath, "Work.PJ1", 8);
        g_Project.Save();
        // The run's PATH is kept for TearDown. With no text viewer set and PATH pointing only at
        // the empty "nobin" folder, no program can be found through PATH while the case runs.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        fs::create_directories("nobin");
        setenv("PATH", fs::absolute("nobin").c_str(), 1);
        // The case stops here unless the report file opens and returns 1.
        ASSERT_EQ(g_ReportFile.Open(), 1);
    }
    void TearDown() override {
        // Maps are closed before PATH is restored and the base fixture ends, so whatever the map
        // set writes on closing is written inside the case.
        g_MapSet.CloseAll();
        // Gives pts.mp1 back the write bits that AReadOnlyMapGetsNoNewPoint removes. In cases
        // without that file the call fails, and its result is ignored.
        chmod("pts.mp1", 0644);
        setenv("PATH", savedPath_.c_str(), 1);
        QtAppTest::TearDown();
    }

    // The point map "pts" in slot 0 with one point and `mp5` as its text.
    void OpenPointMap(const std::string& mp5) {
        // The map has one name, "Old", of kind 1, and one point that uses it (name index 0) with
        // the type "PARK". The header's bounds are that single point, so each minimum equals its
        // maximum.
        testing_support::MapContent map;
        map.names = {{.text = "Old", .kind = 1, .firstItem = 0}};
        map.points = {{.x = 1000000100, .y = 1000000200, .name = 0, .typeCode = "PARK"}};
        map.mp5 = mp5;
        map.mp1.minX = map.mp1.maxX = 1000000100;
        map.mp1.minY = map.mp1.maxY = 1000000200;
        testing_support::WriteMap("pts", map);
        // OpenMap takes a writable 256-byte buffer, not a literal. The later reads of "pts.mp4"
        // and the dialogs' map choosers rely on slot 0 and the return of 1.
        char name[256] = "pts";
        ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    }

    // Runs `dialog` hidden; `work` presses its buttons, then it is cancelled when still open.
    int Run(platform::gui::CDialog& dialog,
            const std::function<void(platform::gui::CDialog&)>& work) {
        // Queued before DoModal, so the seam answers the very dialog started below. A dialog that
        // ends while it opens (as the titles dialog does without a map) skips `work`. A dialog
        // that `work` leaves open is cancelled, and its end code becomes DoModal's result.
        seam_.AnswerDialog([&](platform::ModalDialog& d) {
            d.OpenHidden();
            if (!d.IsEnded()) work(dynamic_cast<platform::gui::CDialog&>(d));
            if (!d.IsEnded()) d.PressButton(IDCANCEL);
            return d.EndCode();
        });
        return dialog.DoModal();
    }
    // Takes the next notice: its caption and lines.
    void TakeNotice(std::vector<std::string>& lines) {
        // Only queues the answer. The notice appears later, during the next button press, so this
        // must be called before that press. The next dialog must be a CNoticeDlg, or the reference
        // cast throws std::bad_cast. `lines` gets the caption first, then each line.
        seam_.AnswerDialog([&lines](platform::ModalDialog& d) {
            d.OpenHidden();
            auto& notice = dynamic_cast<CNoticeDlg&>(d);
            lines.assign({notice.caption});
            lines.insert(lines.end(), notice.lines.begin(), notice.lines.end());
            d.PressButton(IDOK);
            return d.EndCode();
        });
    }

    // Destroyed with the fixture, so its destructor checks the file queue at the end of every
    // case.
    FileSeam seam_;
    std::string savedPath_;
};

// ---- Information titles ----

TEST_F(GeocodeDialogsTest, PresetAndSaveWriteTheAddressTitlesBeforeTheOldEntries) {
    OpenPointMap(kBanner + kEntries);
    CInfoTitlesDlg dialog;
    // Preset fills the first four titles (Address, City, State and Zip, each padded to 9
    // characters), and OK writes them in front of the existing entries.
    EXPECT_EQ(Run(dialog,
                  [](platform::gui::CDialog& d) {
                      EXPECT_EQ(d.PressButton(IDC_INFO_TITLES_PRESET), 1);
                      EXPECT_EQ(d.GetDlgItemText(IDC_INFO_TITLE_FIRST + 1), "City:    ");
                      EXPECT_EQ(d.PressButton(IDOK), 1);
                  }),
              IDOK);
    // Four preset titles plus 12 empty lines make the sixteen title lines. Both old entries follow
    // unchanged, the 150-character one included.
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner +
                                           "Address: \r\nCity:    \r\nState:   \r\nZip:     \r\n" +
                                           EmptyLines(12) + kEntries);
}

TEST_F(GeocodeDialogsTest, TitlesAreReadPresetTwiceEmptiesThemAndCancelWritesToo) {
    // The text starts with one title line, "Phone:", before the entries.
    OpenPointMap(kBanner + "Phone:\r\n" + kEntries);
    CInfoTitlesDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [](platform::gui::CDialog& d) {
                      // Titles are read from the text when the dialog opens; pressing Preset here
                      // clears the first one.
                      EXPECT_EQ(d.GetDlgItemText(IDC_INFO_TITLE_FIRST), "Phone:");
                      EXPECT_EQ(d.PressButton(IDC_INFO_TITLES_PRESET), 1);
                      EXPECT_EQ(d.GetDlgItemText(IDC_INFO_TITLE_FIRST), "");
                      // The sixteenth field (FIRST + 15) gets a title that starts with the entry
                      // marker "*---".
                      EXPECT_EQ(d.SetControlText(IDC_INFO_TITLE_FIRST + 15, "*---sixteen"), 1);
                  }),
              IDCANCEL);
    // A title that would read as an entry's marker gets a blank in front.
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + EmptyLines(15) + " *---sixteen\r\n" + kEntries);
}

TEST_F(GeocodeDialogsTest, AFailedRewriteLeavesTheTextAsItWas) {
    OpenPointMap(kBanner + kEntries);
    // The backup's name is taken by a folder that cannot be removed: the text is not renamed.
    fs::create_directories("pts.BAK/keep");
    CInfoTitlesDlg dialog;
    // The results of the presses are not checked; only the file on disk matters in this case.
    Run(dialog, [](platform::gui::CDialog& d) {
        d.PressButton(IDC_INFO_TITLES_PRESET);
        d.PressButton(IDOK);
    });
    // The text is byte for byte what it was, although Preset and OK asked for a rewrite.
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + kEntries);
}

TEST_F(GeocodeDialogsTest, WithoutAMapTheTitlesDialogClosesAtOnce) {
    CInfoTitlesDlg dialog;
    // The lambda fails the case if it is ever called, so this passes only when the dialog ends
    // before Run hands it over and DoModal returns IDCANCEL.
    EXPECT_EQ(Run(dialog, [](platform::gui::CDialog&) { ADD_FAILURE() << "the dialog stayed"; }),
              IDCANCEL);
}

// ---- Edit Point ----

TEST_F(GeocodeDialogsTest, OkOnANewPointAddsItWithItsNameTypeAndLines) {
    OpenPointMap(kBanner + kEntries);
    // Unlike the (0, 0) used for the existing point below, (-1, -1) names no record. SetNewPoint
    // supplies the position and the name shown at first.
    CEditPointDlg dialog(-1, -1);
    dialog.SetNewPoint(1000000300, 1000000400, "Spot");
    EXPECT_EQ(Run(dialog,
                  [](platform::gui::CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemText(IDC_EDIT_POINT_NAME), "Spot");
                      // A new point starts with the type "user" until it is changed.
                      EXPECT_EQ(d.GetDlgItemText(IDC_EDIT_POINT_TYPE), "user");
                      d.SetControlText(IDC_EDIT_POINT_NAME, "Cafe Royal");
                      d.SetControlText(IDC_EDIT_POINT_TYPE, "FOOD");
                      // The info box takes lines split by \n. The file is expected to get them
                      // back as CR LF lines after a new "*---" marker.
                      d.SetControlText(IDC_POINT_INFO, "12 Main St\nOpen late");
                      EXPECT_EQ(d.PressButton(IDOK), 1);
                  }),
              IDOK);
    // The new point became record 1 of slot 0, after the fixture's point 0.
    EXPECT_EQ(dialog.Record(), 1);
    EXPECT_EQ(dialog.Slot(), 0);
    // Closing the maps first means everything the map set holds is on disk before the files are
    // read.
    g_MapSet.CloseAll();
    const ByteReader mp4(ReadFileBytes("pts.mp4"));
    // The count at offset 50 went from the fixture's 1 point to 2.
    ASSERT_EQ(mp4.I32(50), 2);
    // Records of the .mp4 follow a 64-byte header and are 28 bytes each, matching the 64 + 5 * 28
    // in the report map's size sum, so record 1 starts at 92.
    const size_t at = 64 + 28;
    EXPECT_EQ(mp4.I32(at), 1000000300);
    EXPECT_EQ(mp4.I32(at + 4), 1000000400);
    // Entries of the text count from 0: "first" is 0, the long one is 1 and the new one is 2.
    EXPECT_EQ(mp4.I32(at + 12), 2) << "the last entry of the text";
    // The type is stored as text in 8 bytes at +20. The name index at +8 leads into the .mp3
    // below.
    EXPECT_EQ(mp4.Text(at + 20, 8), "FOOD");
    const ByteReader mp3(ReadFileBytes("pts.mp3"));
    // Names in the .mp3 follow a 128-byte header in 56-byte records, so name index i starts at 128
    // + 56 * i.
    EXPECT_EQ(mp3.Text(128 + 56 * static_cast<size_t>(mp4.I32(at + 8)), 30), "Cafe Royal");
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + kEntries + "*---\r\n12 Main St\r\nOpen late\r\n");
}

TEST_F(GeocodeDialogsTest, AReadOnlyMapGetsNoNewPoint) {
    OpenPointMap(kBanner + kEntries);
    // A copy of the point file taken before the attempt, to show afterwards that not one byte
    // changed.
    const std::vector<uint8_t> mp4 = ReadFileBytes("pts.mp4");
    // The map lost its write bits after it was opened.
    ASSERT_EQ(g_MapSet.SelectMap(0), 1);
    // Removing the write bits of pts.mp1 is enough for the map to count as EDIT protected. Because
    // this happens after opening, the refusal comes at OK.
    ASSERT_EQ(chmod("pts.mp1", 0444), 0);
    CEditPointDlg dialog(-1, -1);
    Run(dialog, [&](platform::gui::CDialog& d) {
        d.SetControlText(IDC_POINT_INFO, "text");
        EXPECT_EQ(d.PressButton(IDOK), 1);
        // OK refuses: the dialog stays open, and one box names the protection.
        EXPECT_EQ(d.IsEnded(), 0);
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"*  File is EDIT protected."});
    });
    g_MapSet.CloseAll();
    EXPECT_EQ(ReadFileBytes("pts.mp4"), mp4);
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + kEntries);
}

TEST_F(GeocodeDialogsTest, AnExistingPointOpensWithItsTextAndIsRenamedAndMarked) {
    OpenPointMap(kBanner + kEntries);
    // Point 0 gets entry 0.
    ASSERT_EQ(g_MapSet.SelectMap(0), 1);
    // The point is read and written back through the open map set, so the dialog sees entry 0
    // ("first") as the point's text.
    PointRecord point;
    ASSERT_EQ(g_MapSet.Mp4().Read(0, point), 1);
    point.infoEntry = 0;
    ASSERT_EQ(g_MapSet.Mp4().Write(0, point), 1);
    CEditPointDlg dialog(0, 0);
    std::vector<std::string> notice;
    Run(dialog, [&](platform::gui::CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_EDIT_POINT_NAME), "Old");
        EXPECT_EQ(d.GetDlgItemText(IDC_EDIT_POINT_TYPE), "PARK");
        EXPECT_EQ(d.GetDlgItemText(IDC_POINT_INFO), "first");
        d.SetControlText(IDC_EDIT_POINT_NAME, "New");
        // Queued before Mark To Move, because that press shows the notice modally.
        TakeNotice(notice);
        EXPECT_EQ(d.PressButton(IDC_POINT_MARK_TO_MOVE), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
    });
    EXPECT_EQ(notice,
              (std::vector<std::string>{
                  "Mark To Move", "This point now marked for moving.", "",
                  "To complete the move:", "1. Go to the ID menu (on the main menu)",
                  "and select POINT.", "2. Right click your mouse on any spot on the map", ""}));
    // Mark To Move stores the record, the slot and the name as typed at the press ("New"), not the
    // name saved in the map.
    EXPECT_EQ(g_MoveRecord, 0);
    EXPECT_EQ(g_MoveSlot, 0);
    EXPECT_EQ(g_MoveName, "New");
    g_MapSet.CloseAll();
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + kEntries) << "the same text written back";
    const ByteReader mp4(ReadFileBytes("pts.mp4"));
    const ByteReader mp3(ReadFileBytes("pts.mp3"));
    // Offset 64 + 8 is the name index of record 0; the .mp3 name it leads to is now "New".
    EXPECT_EQ(mp3.Text(128 + 56 * static_cast<size_t>(mp4.I32(64 + 8)), 30), "New");
}

TEST_F(GeocodeDialogsTest, AutoplaceButtonPlacesThePointByItsAddressLines) {
    // Entry 0 holds an address in four lines: the street, two empty lines, then the ZIP with its
    // extension.
    OpenPointMap(kBanner + "*---\r\n123 Oak St\r\n\r\n\r\n12345-6789\r\n");
    // "OAK ST" numbered 101..199 and 100..198 in ZIP 12345, in slot 1.
    testing_support::WriteMap("oak", testing_support::OakStreetMap());
    char name[256] = "oak";
    ASSERT_EQ(g_MapSet.OpenMap(1, name), 1);
    // The oak map went into slot 1, so slot 0 is selected again to make the point map the current
    // one for the dialog.
    ASSERT_EQ(g_MapSet.SelectMap(0), 1);
    PointRecord point;
    ASSERT_EQ(g_MapSet.Mp4().Read(0, point), 1);
    point.infoEntry = 0;
    ASSERT_EQ(g_MapSet.Mp4().Write(0, point), 1);
    g_Project.autoSearch = 1;
    g_Settings.addressOffset = 50.0;  // feet beside the street: 1893 map units
    CEditPointDlg dialog(0, 0);
    Run(dialog, [&](platform::gui::CDialog& d) {
        // Autoplace moves the point and reports by box while the dialog stays open. No OK is
        // pressed and Run cancels at the end, yet the new position is still on disk.
        EXPECT_EQ(d.PressButton(IDC_POINT_AUTOPLACE), 1);
        EXPECT_EQ(d.IsEnded(), 0) << "the dialog stays open";
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"Address found."});
    });
    g_MapSet.CloseAll();
    const ByteReader mp4(ReadFileBytes("pts.mp4"));
    // Offsets 64 and 68 are x and y of record 0, just as +0 and +4 of record 1 held x and y above.
    EXPECT_EQ(mp4.I32(64), 1000002796);
    EXPECT_EQ(mp4.I32(68), 1000001893);
}

// ---- Autoplace and the point export ----

TEST_F(GeocodeDialogsTest, AutoplaceDialogRunsThePassOnTheChosenMap) {
    // The text has no entries, so the map's one point has no address to search.
    OpenPointMap(kBanner);
    g_Project.autoSearch = 0;
    std::vector<std::string> notice;
    CAutoplaceDlg dialog;
    Run(dialog, [&](platform::gui::CDialog& d) {
        // Start refuses with a box while no map is chosen.
        EXPECT_EQ(d.PressButton(IDC_AUTOPLACE_START), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"* You need to select a map file to edit."});
        // With one map in use, the chooser takes "pts" without asking and shows it as the button's
        // text.
        EXPECT_EQ(d.PressButton(IDC_AUTOPLACE_MAP), 1);
        EXPECT_EQ(d.GetDlgItemText(IDC_AUTOPLACE_MAP), "pts");
        // The check box writes g_Project.autoSearch as soon as its text is set.
        EXPECT_EQ(d.SetControlText(IDC_AUTOPLACE_AUTOSEARCH, "1"), 1);
        EXPECT_EQ(g_Project.autoSearch, 1);
        // The pass's dialog, opened hidden, runs at once; its notice, then No to the log.
        seam_.AnswerDialog([](platform::ModalDialog& run) {
            EXPECT_EQ(run.DialogId(), IDD_AUTOPLACE_RUN);
            run.OpenHidden();
            return run.EndCode();
        });
        TakeNotice(notice);
        // The three answers are queued in the order Start needs them: the run dialog, the results
        // notice, then No to the box asking about the log.
        seam_.Answer(IDNO);
        EXPECT_EQ(d.PressButton(IDC_AUTOPLACE_START), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"Would you like to view the search log?"});
        EXPECT_EQ(d.IsEnded(), 0) << "the dialog stays for another run";
    });
    // The map's one point has a position and is not searched.
    EXPECT_EQ(notice, (std::vector<std::string>{
                          "AutoPlace Address Match Results", "", "Total points searched: 0",
                          "Total points located: 0", "Remaining lost points: 0", "",
                          "Note: Remaining lost points can be fixed", "using EDIT LOST POINTS"}));
}

TEST_F(GeocodeDialogsTest, PointExportDialogChecksItsChoicesAndTellsTheCount) {
    OpenPointMap(kBanner);
    // The only file name queued, for the one file dialog of this export.
    seam_.files.push_back("out.txt");
    CExportPointsDlg dialog;
    Run(dialog, [&](platform::gui::CDialog& d) {
        // OK before any choice names the missing map. After the map is chosen, the next OK names
        // the missing output file.
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(d.PressButton(IDC_EXPORT_MAP), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        // The file button takes "out.txt" from a dialog that asks for a new file (open 0).
        EXPECT_EQ(d.PressButton(IDC_EXPORT_FILE), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        // Limiting the export to the screen area needs a map window, and none is open here. OK
        // warns, then reports 0 exported, and the dialog stays open.
        EXPECT_EQ(d.SetControlText(IDC_EXPORT_SCREEN_AREA, "1"), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(d.IsEnded(), 0);
    });
    // The boxes are taken after Run: the first three OKs gave one box each, and the last OK gave
    // the final two.
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{
                  "* You must enter a map file to export.", "* You must enter an output file name.",
                  "Total points exported: 1", "* You need to have a map window open.",
                  "Total points exported: 0"}));
    EXPECT_EQ(seam_.requests.at(0).title, "Create a new Export File:");
    EXPECT_EQ(seam_.requests.at(0).open, 0);
    // One line per point: name and type quoted, then x and y, ending with CR LF.
    EXPECT_EQ(ReadFileText("out.txt"), "\"Old\",\"PARK\",1000000100,1000000200\r\n");
}

// ---- Import dialogs ----

TEST_F(GeocodeDialogsTest, PointImportAsksToRunAutoplaceForLostAddresses) {
    OpenPointMap(kBanner);
    // Two records: "Depot" with an address in field 2, and "Kiosk" with one field and no final CR
    // LF.
    WriteFileText("in.txt", "Depot,305 Oak St\r\nKiosk");
    seam_.files.push_back("in.txt");
    CImportPointsDlg dialog;
    Run(dialog, [&](platform::gui::CDialog& d) {
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"* You must enter 'From' and 'To' file names first."});
        // Fields are numbered from 1, with the name from field 1 and the address from field 2.
        // With the selected-fields choice set, the project keeps allFields 0.
        d.SetControlText(IDC_IMPORT_NAME_1, "1");
        d.SetControlText(IDC_IMPORT_ADDRESS, "2");
        d.SetControlText(IDC_IMPORT_SELECTED_FIELDS, "1");
        // Choosing the file fills the sample list with each field of a record, a blank row after
        // each record, and "etc..." at the end.
        EXPECT_EQ(d.PressButton(IDC_IMPORT_FILE), 1);
        QWidget* sample = d.GetDlgItem(IDC_IMPORT_SAMPLE);
        std::vector<std::string> rows;
        for (int i = 0; i < platform::gui::GetCount(sample); ++i) {
            rows.push_back(platform::gui::GetItemText(sample, i));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"Field #1: \"Depot\"", "Field #2: \"305 Oak St\"",
                                                  "", "Field #1: \"Kiosk\"", "", "etc..."}));
        EXPECT_EQ(d.PressButton(IDC_IMPORT_MAP), 1);
        // No to running Autoplace, queued before the OK whose import asks it at the end.
        seam_.Answer(IDNO);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{
                      "To display addresses on the map you will need to run Autoplace. Run it "
                      "now?"});
    });
    EXPECT_EQ(g_Project.pointImport.nameField1, 1);
    EXPECT_EQ(g_Project.pointImport.addressField, 2);
    EXPECT_EQ(g_Project.pointImport.allFields, 0);
    g_MapSet.CloseAll();
    // The fixture's point plus the two imported ones.
    EXPECT_EQ(ByteReader(ReadFileBytes("pts.mp4")).I32(50), 3);
    // Only Depot's address became an entry; Kiosk, with no second field, added none.
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner + "*---\r\n305 Oak St\r\n");
}

// The import file chosen in the dialog is a device, a pipe, a socket or a folder: the sample
// list stays empty with a box naming it, and "Continue" imports nothing, saying so again before
// its counts.
class PointImportDialogSpecialTest
    : public GeocodeDialogsTest,
      public testing::WithParamInterface<testing_support::SpecialKindCase> {};

TEST_P(PointImportDialogSpecialTest, ShowsNoSampleAndImportsNothing) {
    OpenPointMap(kBanner);
    // The parameter's kind of file is created under the name "in.txt".
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "in.txt"));
    seam_.files.push_back("in.txt");
    const std::string refused = testing_support::NotRegularBox("in.txt");
    CImportPointsDlg dialog;
    Run(dialog, [&](platform::gui::CDialog& d) {
        d.SetControlText(IDC_IMPORT_NAME_1, "1");
        // Choosing the file refuses at once with one box and leaves the sample list empty.
        EXPECT_EQ(d.PressButton(IDC_IMPORT_FILE), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{refused});
        EXPECT_EQ(platform::gui::GetCount(d.GetDlgItem(IDC_IMPORT_SAMPLE)), 0);
        EXPECT_EQ(d.PressButton(IDC_IMPORT_MAP), 1);
        // Continue shows the refusal again, then a counts line with every count 0.
        EXPECT_EQ(d.PressButton(IDOK), 1);
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  (std::vector<std::string>{refused,
                                            "0 records written, 0 points located, 0 lost points"}));
    });
    g_MapSet.CloseAll();
    EXPECT_EQ(ByteReader(ReadFileBytes("pts.mp4")).I32(50), 1) << "the old point alone";
    EXPECT_EQ(ReadFileText("pts.mp5"), kBanner);
}

// One case per kind from SpecialKinds(), each named by CaseName().
INSTANTIATE_TEST_SUITE_P(Kinds, PointImportDialogSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

TEST_F(GeocodeDialogsTest, LineImportEndsWithItsNoticeNamingTheMapTools) {
    OpenPointMap(kBanner);
    // One street record of 25 comma-separated fields; the seventh field is 0 here.
    WriteFileText("streets.txt",
                  "\"OAK ST\",0,-1,\"\",0,-1,0,0,0,0,3,101,199,100,198,,,\"12345\",\"12345\","
                  "1000000000,1000000000,1000010000,1000000000,\"\",\"\"\r\n");
    seam_.files.push_back("streets.txt");
    std::vector<std::string> notice;
    CImportLinesDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&](platform::gui::CDialog& d) {
                      // The single queued name answers the file button, and the map button takes
                      // the one map in use.
                      EXPECT_EQ(d.PressButton(IDC_LINES_IMPORT_FILE), 1);
                      EXPECT_EQ(d.PressButton(IDC_LINES_IMPORT_MAP), 1);
                      // Queued before OK, whose import ends with this notice.
                      TakeNotice(notice);
                      EXPECT_EQ(d.PressButton(IDOK), 1);
                  }),
              IDOK);
    EXPECT_EQ(notice, (std::vector<std::string>{
                          "Street/Line Import", "", "Imported 1 streets/lines.", "",
                          "For best results, run vxmap sort and then", "vxmap index on the map.",
                          "This will also complete boundary areas.", ""}));
    g_MapSet.CloseAll();
    // The value at offset 124 of the .mp1 counts the lines: 1 here, 0 when the import stops.
    EXPECT_EQ(ByteReader(ReadFileBytes("pts.mp1")).I32(124), 1) << "one line in the map";
}

// An import that stops at a record has its error box, which says the map is as before: no
// notice counting 0 and advising a sort and index follows (the seam fails a dialog it was not
// told of).
TEST_F(GeocodeDialogsTest, LineImportThatStopsEndsWithItsErrorAlone) {
    OpenPointMap(kBanner);
    // The same record with 40 as its seventh field, outside the 0 to 31 named in the error.
    WriteFileText("streets.txt",
                  "\"OAK ST\",0,-1,\"\",0,-1,40,0,0,0,3,101,199,100,198,,,\"12345\",\"12345\","
                  "1000000000,1000000000,1000010000,1000000000,\"\",\"\"\r\n");
    seam_.files.push_back("streets.txt");
    CImportLinesDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&](platform::gui::CDialog& d) {
                      EXPECT_EQ(d.PressButton(IDC_LINES_IMPORT_FILE), 1);
                      EXPECT_EQ(d.PressButton(IDC_LINES_IMPORT_MAP), 1);
                      EXPECT_EQ(d.PressButton(IDOK), 1);
                  }),
              IDOK);
    // One box reports both that the import stopped and that the map is unchanged, and the count at
    // 124 staying 0 bears out the second.
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* Line 1 of the import file: line type \"40\" is not 0 "
                                       "to 31. The import stops there.\nThe map is as it was "
                                       "before the import."});
    g_MapSet.CloseAll();
    EXPECT_EQ(ByteReader(ReadFileBytes("pts.mp1")).I32(124), 0) << "no line in the map";
}

}  // namespace
