// The real VX32, offscreen, each run in a program folder of the test ("prog", or "other" for a
// second copy) with a runtime folder of its own ("run"), so that the single-instance socket of
// one test never meets another's. Boxes are answered by an answer script; the transcript lies
// outside the program folders, so that a folder holds only what the program made.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kPatience;
using testing_support::kProjectSize;
using testing_support::kSettingsSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// How long a second copy may take to hand over and end: a bound that tells a copy that stays
// from one that ends, with room for a sanitizer build starting on a loaded machine (3 s was
// not always enough there).
constexpr int kSecondStartMs = 30000;

constexpr uintmax_t kLabelFileSize = 12;

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST_F(Vx32Run, FirstStartCreatesTheDefaultProjectWithItsLabelFiles) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();

    EXPECT_EQ(SizeOf(Prog() / "Default.PJ2"), kLabelFileSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ3"), kLabelFileSize);
    // Two status panes (messages, the range; no free pane that would show as an empty box),
    // then the symbols, the project and the idle message in this order.
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("status 1 "));
    EXPECT_FALSE(TranscriptHas("status 2 "));
    const size_t symbols = text.find("status 0 Loading token file...\n");
    const size_t project = text.find("status 0 Creating new project...\n");
    ASSERT_NE(symbols, std::string::npos);
    ASSERT_NE(project, std::string::npos);
    EXPECT_LT(text.find("status 1 \n"), symbols);
    EXPECT_LT(symbols, project);
    EXPECT_LT(project, text.find("status 0 Ready\n"));
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("box "), std::string::npos)
        << "no box on a clean start:\n"
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, OldTemporaryFilesUpTo24AreDeletedAndLaterOnesKept) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    for (int n : {0, 1, 7, 24, 25, 99}) {
        char name[16];
        std::snprintf(name, sizeof name, "VX%.6d.TMP", n);
        WriteFileText((Prog() / name).string(), "left by an earlier run");
    }
    QProcess& program = StartUp();

    // Numbers 0 and 1 are now the highlight list and the report file of this run.
    EXPECT_NE(ReadFileText((Prog() / "VX000000.TMP").string()), "left by an earlier run");
    EXPECT_NE(ReadFileText((Prog() / "VX000001.TMP").string()), "left by an earlier run");
    EXPECT_FALSE(fs::exists(Prog() / "VX000007.TMP"));
    EXPECT_FALSE(fs::exists(Prog() / "VX000024.TMP"));
    EXPECT_EQ(ReadFileText((Prog() / "VX000025.TMP").string()), "left by an earlier run");
    EXPECT_EQ(ReadFileText((Prog() / "VX000099.TMP").string()), "left by an earlier run");
    Terminate(program);
    EXPECT_FALSE(fs::exists(Prog() / "VX000000.TMP")) << "the highlight list goes at exit";
    EXPECT_FALSE(fs::exists(Prog() / "VX000001.TMP")) << "the report file goes at exit";
}

TEST_F(Vx32Run, SecondStartHandsOverAndEndsCreatingNothing) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& first = StartUp();
    // The first view draws once start-up is over (its slot 0 restore fails and the picture is
    // made, "Temp1.bmp2"): the folder is listed after that.
    ASSERT_TRUE(WaitFor([&] {
        return TranscriptHas("status 0 Picture file not found") &&
               fs::exists(Prog() / "Temp1.bmp2");
    })) << ReadFileText(TranscriptPath());
    const std::set<std::string> before = FolderNames(Prog());
    const fs::path other = root_ / "other";
    fs::create_directory(other);

    QProcess& second = Start(other);
    ASSERT_TRUE(second.waitForFinished(kSecondStartMs)) << "the second copy did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(FolderNames(other).empty()) << "the second copy made files";
    QProcess& third = Start(Prog());
    ASSERT_TRUE(third.waitForFinished(kSecondStartMs)) << "the third copy did not end";
    EXPECT_EQ(FolderNames(Prog()), before);
    EXPECT_EQ(first.state(), QProcess::Running);
    Terminate(first);
}

TEST_F(Vx32Run, SigtermSavesTheSettingsAndTheProject) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();
    ASSERT_FALSE(fs::exists(Prog() / "Vx32.set")) << "the settings are written only at exit";
    // The project on disk goes; exit must write it again.
    fs::remove(Prog() / "Default.PJ1");

    Terminate(program);
    ASSERT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ1"), kProjectSize);
    // The settings name the project that was open (offset 72, 256 characters).
    const std::vector<uint8_t> settings = ReadFileBytes((Prog() / "Vx32.set").string());
    const std::string projectPath(reinterpret_cast<const char*>(settings.data()) + 72);
    EXPECT_EQ(fs::path(projectPath), Prog() / "Default.PJ1");

    // The next start opens that project again, without creating one.
    fs::remove(TranscriptPath());
    QProcess& again = Start(Prog());
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Ready"); }));
    Terminate(again);
    EXPECT_FALSE(TranscriptHas("status 0 Creating new project..."));
}

// The program folder made read-only while the program runs (a write bit taken away counts for
// root too): each save at exit fails, says so naming its file, and leaves the old file whole.
TEST_F(Vx32Run, SavesAtExitIntoAFolderMadeReadOnlySayWhichFileKeepsItsOldBytes) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    Terminate(StartUp());  // the first exit writes "Vx32.set"
    ASSERT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize);

    fs::remove(TranscriptPath());
    Answer("press OK\npress OK\n");
    QProcess& program = Start(Prog());
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Ready"); }))
        << ReadFileText(TranscriptPath());
    const std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
    const std::vector<uint8_t> settings = ReadFileBytes((Prog() / "Vx32.set").string());
    fs::permissions(Prog(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    Terminate(program);
    fs::permissions(Prog(), fs::perms::owner_all, fs::perm_options::add);

    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Cannot save " + (Prog() / "Default.PJ1").string() +
                              ". The file keeps what it held before."))
        << transcript;
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Cannot save " + (Prog() / "Vx32.set").string() +
                              ". The file keeps what it held before."))
        << transcript;
    EXPECT_EQ(transcript.find("unanswered"), std::string::npos) << transcript;
    EXPECT_TRUE(ReadFileBytes((Prog() / "Default.PJ1").string()) == project);
    EXPECT_TRUE(ReadFileBytes((Prog() / "Vx32.set").string()) == settings);
    EXPECT_FALSE(fs::exists(Prog() / "Default.PJ1.new"));
    EXPECT_FALSE(fs::exists(Prog() / "Vx32.set.new"));
}

TEST_F(Vx32Run, MissingSymbolFileGivesItsTwoBoxes) {
    Answer("press OK\npress OK\n");
    QProcess& program = StartUp();
    const std::string tok = (Prog() / "Vx32.tok").string();
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't open file: " + tok));
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't find Vx32.TOK"));
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("unanswered"), std::string::npos)
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, ScriptedCommandsRunOnlyWhenEnabled) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Edit, Undo has no handler (nothing is ever undone); File, Map files runs the Files dialog
    // over the map window, which the script cancels.
    Answer("command 57643\ncommand 32772\npress CANCEL\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 130 2"); }))
        << ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("command 57643 disabled"));
    EXPECT_TRUE(TranscriptHas("dialog 130 Files "));
    Terminate(program);
}

TEST_F(Vx32Run, SigtermWhileAStartUpBoxWaitsStillSavesAndEnds) {
    // No symbol file: start-up stops in its first box, which nobody answers.
    QProcess& program = Start(Prog(), false);
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Loading token file..."); }))
        << ReadFileText(TranscriptPath());
    Terminate(program);
    EXPECT_TRUE(TranscriptHas("box OK [VX32] * Can't find Vx32.TOK"))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize);
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ1"), kProjectSize);
}

TEST_F(Vx32Run, AboutBoxPageThatCannotOpenGivesTheShellMessage) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Offscreen no browser takes the maker's page.
    Answer("command 57664\npress 1325\npress OK\npress 1\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 100 1"); }))
        << ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas(
        "box OK [VX32] * There is no application associated with the given filename extension."))
        << ReadFileText(TranscriptPath());
    Terminate(program);
}

TEST_F(Vx32Run, ScriptedToolDialogStepsAndTheMouseReachTheMapWindow) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // Scroll: a whole window per step, saved at once; then the Zoom tool with a dragged
    // rectangle, zoomed to by Continue, after which the tool is no longer shown.
    Answer(
        "command 32785\ndialog 154 press 1005\ndialog 154 press CANCEL\n"
        "command 32783\nview press 100 100\nview move 150 140\nview release 150 140\n"
        "dialog 152 press 1278\ndialog 152 press 1278\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] {
        return TranscriptHas("dialog-control 152 press 1278 -> no shown dialog");
    })) << ReadFileText(TranscriptPath());
    for (const char* line :
         {"command 32785", "dialog-control 154 press 1005", "dialog-control 154 press CANCEL",
          "command 32783", "view press 100 100", "view move 150 140", "view release 150 140",
          "dialog-control 152 press 1278"}) {
        EXPECT_TRUE(TranscriptHas(line)) << line << "\n" << ReadFileText(TranscriptPath());
    }
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("script line"), std::string::npos)
        << ReadFileText(TranscriptPath());
    // The half-step byte of the project (offset 23847) was saved while the program runs.
    const std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
    ASSERT_EQ(project.size(), kProjectSize);
    EXPECT_EQ(project[23847], 0);
    Terminate(program);
}

// ---- The map window's view: overall map, zoom, scrolling ----

// Offsets in the project file (.PJ1): the map list (12 names of 256 bytes), the screen picture
// slots (16 of 68 bytes from 4352: description 32, window x0 y0 x1 y1 at 32, client left top
// right bottom at 48, zoomed at 64) and the half-step byte of scrolling.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
constexpr size_t kPictureSlotsAt = 4352;
constexpr size_t kHalfStepAt = 23847;

// A project written byte by byte, zero wherever nothing is needed: the map `map` in map slot 0;
// picture slot 0 the window `window` in a map window of width x height client pixels, not
// maximised; slots 1 to 15 cleared as a new project has them (window 0, zoomed 1); scrolling by
// half a window, the default.
void WriteProject(const fs::path& path, const std::string& map, const int32_t (&window)[4],
                  int32_t width, int32_t height) {
    testing_support::ByteWriter w;
    w.Zeros(kMapListAt).Text(map, kMapNameSize).Zeros(11 * kMapNameSize);
    w.Zeros(32).I32(window[0]).I32(window[1]).I32(window[2]).I32(window[3]);
    w.I32(0).I32(0).I32(width).I32(height).U32(0);
    for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
    w.Zeros(kHalfStepAt - w.Size()).U8(1).Zeros(kProjectSize - kHalfStepAt - 1);
    ASSERT_EQ(w.Size(), kProjectSize);
    w.WriteTo(path.string());
}

// The "status 1 Range= " texts in `text`, in order.
std::vector<std::string> RangeLines(const std::string& text) {
    static const std::string kRange = "status 1 Range= ";
    std::vector<std::string> ranges;
    for (size_t at = text.find(kRange); at != std::string::npos; at = text.find(kRange, at)) {
        if (at != 0 && text[at - 1] != '\n') {
            at += kRange.size();
            continue;
        }
        const size_t end = text.find('\n', at);
        ranges.push_back(text.substr(at + kRange.size(), end - at - kRange.size()));
        at = end;
    }
    return ranges;
}

TEST_F(Vx32Run, OverallMapZoomAndScrollingMoveTheWindowThatSlot0Keeps) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    // The map's .MP1 header box: x 1,000,000 .. 1,400,000, y 2,000,000 .. 2,600,000 (400,000
    // wide, 600,000 high), with three lines in it, sorted by their northern end.
    fs::create_directory(root_ / "maps");
    const std::string map = (root_ / "maps" / "town").string();
    testing_support::MapContent content;
    content.mp1.minX = 1000000;
    content.mp1.minY = 2000000;
    content.mp1.maxX = 1400000;
    content.mp1.maxY = 2600000;
    content.mp1.sortedCount = 3;
    content.lines = {{.x1 = 1000000, .y1 = 2600000, .x2 = 1400000, .y2 = 2600000},
                     {.x1 = 1000000, .y1 = 2300000, .x2 = 1100000, .y2 = 2350000},
                     {.x1 = 1000000, .y1 = 2000000, .x2 = 1400000, .y2 = 2000000}};
    testing_support::WriteMap(map, content);
    // The map window gets its size from slot 0 at the first drawing, whatever the size of the
    // screen and of the frame's bars: a client area of 640 x 480, the viewport (0, 0, 640, 480).
    // The slot's pictures do not exist, so its window is applied and the view is erased.
    WriteProject(Prog() / "Default.PJ1", map, {500000, 100000, 1140000, 580000}, 640, 480);

    // Starting with a wait lets the start-up complete first: the splash goes at its timer tick
    // (500 ms, started before the wait), and the map view's first drawing restores slot 0.
    Answer(
        "wait 2000\n"
        "command 32796\n"
        "command 32783\nview press 160 80\nview move 352 260\nview release 352 260\n"
        "dialog 152 press 1278\n"
        "command 32783\ndialog 152 press 1275\n"
        "command 32808\n"
        "command 32785\nview press 101 399\ndialog 154 press CANCEL\n");
    QProcess& program = StartUp();
    // The last step's line, also when it found no dialog to press.
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText(TranscriptPath()).find("dialog-control 154 press CANCEL") !=
               std::string::npos;
    })) << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_EQ(text.find("-> no "), std::string::npos) << text;
    const size_t restored = text.find("status 0 Picture file not found\n");
    ASSERT_NE(restored, std::string::npos) << "the first drawing restores slot 0\n" << text;
    EXPECT_LT(restored, text.find("command 32796\n")) << text;

    // For each step: the range that every "Range=" line between it and the next step shows (the
    // window's width w in miles at 5.0 miles per 1,000,000 map units, w x 5 / 1,000,000 as
    // "%.3f mile(s)"), and whether the step must show one (it changes the window).
    struct Step {
        const char* line;
        const char* range;
        bool shows;
    };
    const Step steps[] = {
        // The restore of slot 0 at the first drawing: its window, 640,000 x 480,000, has the
        // viewport's aspect and stays as it is; 640,000 map units = 3.200 miles.
        {"status 0 Picture file not found", "3.200 mile(s)", false},
        // Draw Overall Map: the box, 400,000 x 600,000, is taller than the viewport's aspect
        // (600,000 / 400,000 = 1.5 against 480 / 640 = 0.75), so it is widened about its centre
        // (1,200,000, 2,300,000) to 600,000 x 640 / 480 = 800,000: half-width 400,000 and
        // half-height 400,000 x 480 / 640 = 300,000, window (800,000, 2,000,000) ..
        // (1,600,000, 2,600,000). 800,000 map units = 4.000 miles; 1,250 map units a pixel
        // (scale 640 / 800,000, the width being the larger extent).
        {"command 32796", "4.000 mile(s)", true},
        {"command 32783", "4.000 mile(s)", false},
        // ScreenToWorld: x = trunc(px x 1,250 + 800,000), y = trunc((480 - py) x 1,250 +
        // 2,000,000). Pressed at (160, 80): the fixed corner (1,000,000, 2,500,000); dragged to
        // (352, 260): the moving corner (1,240,000, 2,275,000).
        {"view press 160 80", "4.000 mile(s)", false},
        {"view move 352 260", "4.000 mile(s)", false},
        {"view release 352 260", "4.000 mile(s)", false},
        // Continue: the rectangle, 240,000 x 225,000 (225,000 / 240,000 = 0.9375, taller than
        // 0.75), becomes a window of 225,000 x 640 / 480 = 300,000 about its centre
        // (1,120,000, 2,387,500): half-height 150,000 x 0.75 = 112,500, window (970,000,
        // 2,275,000) .. (1,270,000, 2,500,000); 300,000 map units = 1.500 miles.
        {"dialog-control 152 press 1278", "1.500 mile(s)", true},
        {"command 32783", "1.500 mile(s)", false},
        // 2x: width and height doubled about the centre (1,120,000, 2,387,500): 600,000 x
        // 450,000, window (820,000, 2,162,500) .. (1,420,000, 2,612,500); 3.000 miles.
        {"dialog-control 152 press 1275", "3.000 mile(s)", true},
        // Alt+Right: half a window (the half-step byte is 1) east, 300,000: window (1,120,000,
        // 2,162,500) .. (1,720,000, 2,612,500); the width stays, 3.000 miles.
        {"command 32808", "3.000 mile(s)", true},
        {"command 32785", "3.000 mile(s)", false},
        // Recentre: 600,000 / 640 = 937.5 map units a pixel; the click at (101, 399) is x =
        // trunc(101 x 937.5 + 1,120,000) = trunc(1,214,687.5) = 1,214,687 and y =
        // trunc((480 - 399) x 937.5 + 2,162,500) = trunc(2,238,437.5) = 2,238,437. The window
        // keeps 600,000 x 450,000 about it: (914,687, 2,013,437) .. (1,514,687, 2,463,437).
        {"view press 101 399", "3.000 mile(s)", true},
        {"dialog-control 154 press CANCEL", "3.000 mile(s)", false},
    };
    size_t at = restored;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const size_t start = text.find(std::string(steps[i].line) + "\n", at);
        ASSERT_NE(start, std::string::npos) << steps[i].line << "\n" << text;
        const size_t end = i + 1 < std::size(steps)
                               ? text.find(std::string(steps[i + 1].line) + "\n", start + 1)
                               : text.size();
        ASSERT_NE(end, std::string::npos) << steps[i + 1].line << "\n" << text;
        const std::vector<std::string> ranges = RangeLines(text.substr(start, end - start));
        if (steps[i].shows) {
            EXPECT_FALSE(ranges.empty()) << "after " << steps[i].line;
        }
        for (const std::string& range : ranges) {
            EXPECT_EQ(range, steps[i].range) << "after " << steps[i].line;
        }
        at = end;
    }

    Terminate(program);
    // At exit the view is saved into slot 0: the window it was drawn for, its client rectangle,
    // not maximised.
    const testing_support::ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    ASSERT_EQ(project.Size(), kProjectSize);
    EXPECT_EQ(project.Text(kMapListAt, kMapNameSize), map);
    constexpr size_t kSlot0 = kPictureSlotsAt;
    EXPECT_EQ(project.I32(kSlot0 + 32), 914687);
    EXPECT_EQ(project.I32(kSlot0 + 36), 2013437);
    EXPECT_EQ(project.I32(kSlot0 + 40), 1514687);
    EXPECT_EQ(project.I32(kSlot0 + 44), 2463437);
    EXPECT_EQ(project.I32(kSlot0 + 48), 0);
    EXPECT_EQ(project.I32(kSlot0 + 52), 0);
    EXPECT_EQ(project.I32(kSlot0 + 56), 640);
    EXPECT_EQ(project.I32(kSlot0 + 60), 480);
    EXPECT_EQ(project.U32(kSlot0 + 64), 0u);
    EXPECT_EQ(project.U8(kHalfStepAt), 1);
    // Its pictures: 640 x 480 at 32 bits a pixel, rows from the bottom up, after 14 + 40 bytes
    // of headers and 12 of colour masks: 66 + 640 x 480 x 4 = 1,228,866 bytes.
    for (const char* name : {"Default.Save@.bmp1", "Default.Save@.bmp2"}) {
        const testing_support::ByteReader picture(ReadFileBytes((Prog() / name).string()));
        ASSERT_EQ(picture.Size(), 1228866u) << name;
        EXPECT_EQ(picture.Text(0, 2), "BM") << name;
        EXPECT_EQ(picture.U32(2), 1228866u) << name;
        EXPECT_EQ(picture.U32(10), 66u) << name;
        EXPECT_EQ(picture.I32(18), 640) << name;
        EXPECT_EQ(picture.I32(22), 480) << name;
        EXPECT_EQ(picture.U16(28), 32) << name;
        EXPECT_EQ(picture.U32(34), 1228800u) << name;
    }
}

TEST_F(Vx32Run, FilesDialogMakesANewProjectWithAMapAndMapParametersRetitlesIt) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    testing_support::MapContent town;
    town.mp1.title = "Town";
    testing_support::WriteMap((Prog() / "town").string(), town);
    const std::string project = (Prog() / "Next.PJ1").string();
    // The project button's "&New...", then "&Open..." of the first map slot, naming the map's
    // line file in capitals; then Edit, Map Parameters on the one map in use.
    const std::string mapFile = (Prog() / "TOWN.MP1").string();
    Answer("command 32772\npress 1268\nchoose 0\nfile " + project +
           "\npress 1269\nchoose 1\nfile " + mapFile +
           "\npress CANCEL\ncommand 32917\nset 1528 Retitled by the script\npress OK\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 201 1"); }))
        << ReadFileText(TranscriptPath());
    for (const std::string& line :
         {std::string("dialog 130 Files "),
          std::string("popup 0 &New...|&Open...|&Information...|&Clear...|&Delete a Project..."),
          "file save [Create a new project:] " + project,
          std::string("popup 1 &New...|&Open...|&Close...|&Information... |In&stall a new "
                      "map...|&Delete a map..."),
          "file open [Open a map file:] " + mapFile, std::string("dialog-end 130 2"),
          std::string("dialog 201 Map Parameters")}) {
        EXPECT_TRUE(TranscriptHas(line)) << line << "\n" << ReadFileText(TranscriptPath());
    }
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("unanswered"), std::string::npos)
        << ReadFileText(TranscriptPath());
    Terminate(program);

    // "Vx32.set" names the new project (offset 72), which lists the map in slot 0 (offset 1280).
    const testing_support::ByteReader settings(ReadFileBytes((Prog() / "Vx32.set").string()));
    ASSERT_EQ(settings.Size(), kSettingsSize);
    EXPECT_EQ(settings.Text(72, 256), project);
    const testing_support::ByteReader saved(ReadFileBytes(project));
    ASSERT_EQ(saved.Size(), kProjectSize);
    EXPECT_EQ(saved.Text(1280, 256), (Prog() / "TOWN").string());
    EXPECT_EQ(SizeOf(Prog() / "Next.PJ2"), kLabelFileSize);
    EXPECT_EQ(SizeOf(Prog() / "Next.PJ3"), kLabelFileSize);
    // The map's header took the new title when the program closed the map.
    const testing_support::ByteReader header(ReadFileBytes((Prog() / "town.mp1").string()));
    EXPECT_EQ(header.Text(35, 85), "Retitled by the script");
    EXPECT_EQ(header.F64(128), 5.0);
}

// ---- Screen picture slots from the Draw menu ----

// Draw Overall Map makes the view's pictures; Save K (32845) asks for the description, which the
// script gives, and copies them into the project's slot K files; Restore K (32851) finds them.
TEST_F(Vx32Run, APictureSlotIsSavedAndRestoredFromTheDrawMenu) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    Answer(
        "wait 2000\n"
        "command 32796\n"
        "command 32845\nset 1288 north yard\npress OK\n"
        "wait 500\n"
        "command 32851\n");
    QProcess& program = StartUp();
    const fs::path saved1 = Prog() / "Default.SaveK.bmp1";
    const fs::path saved2 = Prog() / "Default.SaveK.bmp2";
    ASSERT_TRUE(WaitFor([&] {
        return TranscriptHas("command 32851") && SizeOf(saved1) > 0 && SizeOf(saved2) > 0;
    })) << ReadFileText(TranscriptPath());
    Terminate(program);
    const std::string text = ReadFileText(TranscriptPath());
    // The transcript names the dialog by the title it opens with (its table says "Enter Text:").
    EXPECT_TRUE(TranscriptHas("dialog 163 Save Screen Picture")) << text;
    EXPECT_TRUE(TranscriptHas("dialog-end 163 1")) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    // The restore found the slot's picture.
    const size_t restore = text.find("command 32851\n");
    ASSERT_NE(restore, std::string::npos) << text;
    EXPECT_EQ(text.find("status 0 Picture file not found", restore), std::string::npos) << text;
    // The view's pictures as they were saved: the same bitmap file twice over.
    const std::vector<uint8_t> picture = ReadFileBytes(saved1.string());
    ASSERT_GE(picture.size(), 2u);
    EXPECT_EQ(picture[0], 'B');
    EXPECT_EQ(picture[1], 'M');
    EXPECT_EQ(SizeOf(saved1), SizeOf(saved2));
    // Slot 11 of the project (68 bytes at 4,352 + 68 x 11): its description and its window.
    const std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
    ASSERT_EQ(project.size(), kProjectSize);
    const size_t slot = 4352 + 68 * 11;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&project[slot])), "north yard");
    int32_t x0 = 0;
    int32_t x1 = 0;
    std::memcpy(&x0, &project[slot + 32], 4);
    std::memcpy(&x1, &project[slot + 40], 4);
    EXPECT_LT(x0, x1) << "the window at the last redraw";
}

}  // namespace
