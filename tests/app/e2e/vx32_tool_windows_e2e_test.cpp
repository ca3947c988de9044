// The real VX32, offscreen, with its tool windows and map windows: each tool window open when
// File, Exit ends the program, also after another project was opened meanwhile; and the Window
// and View commands on the map windows and the bars, read back from picture slot 0, which the
// last map window saves at exit with its size and whether it was maximised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::kProjectSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::WriteFileText;

constexpr uintmax_t kSettingsSize = 936;
constexpr size_t kSettingsProjectAt = 72;  // the project's path, 256 characters
// Picture slot 0 in the project: its client rectangle at 4400 (left, top, right, bottom) and
// whether the window was maximised at 4416 (slots of 68 bytes from 4352).
constexpr size_t kSlot0ClientAt = 4400;
constexpr size_t kSlot0ZoomedAt = 4416;

class Vx32Windows : public testing_support::Vx32Run {
  protected:
    // A program folder with the one-street map in "Default.PJ1" and in "Other.PJ1", and no
    // settings yet.
    void WriteFolder() {
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        fs::create_directory(root_ / "maps");
        const std::string map = (root_ / "maps" / "oak").string();
        testing_support::WriteMap(map, testing_support::OakStreetMap());
        testing_support::WriteProjectWithMaps(Prog() / "Default.PJ1", {map});
        testing_support::WriteProjectWithMaps(Prog() / "Other.PJ1", {map});
    }

    // Runs `script` after Draw Overall Map (the map window then has its picture, which it keeps
    // in picture slot 0 at exit) and File, Exit after it, to its end: the program ends by itself
    // with status 0, writes its settings and leaves no box unanswered.
    void RunToExit(const std::string& script) {
        fs::remove(TranscriptPath());
        RunUntilExit("wait 1000\ncommand 32796\n" + script + "command 57665\n");
        EXPECT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize) << "the settings are written at exit";
        const std::string text = ReadFileText(TranscriptPath());
        EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
        EXPECT_EQ(text.find("disabled"), std::string::npos) << text;
    }

    // Slot 0 of the project `name` as the last map window left it.
    struct Slot0 {
        int width = 0;
        int height = 0;
        uint32_t zoomed = 0;
    };
    Slot0 SavedWindow(const std::string& name = "Default.PJ1") const {
        const ByteReader project(ReadFileBytes((Prog() / name).string()));
        return {project.I32(kSlot0ClientAt + 8) - project.I32(kSlot0ClientAt),
                project.I32(kSlot0ClientAt + 12) - project.I32(kSlot0ClientAt + 4),
                project.U32(kSlot0ZoomedAt)};
    }
};

// ---- Each tool window open at exit ----

struct ToolWindowCase {
    const char* name;
    const char* open;  // the script lines that open it
    int dialogId;
};

class Vx32ToolWindowTest : public Vx32Windows,
                           public testing::WithParamInterface<ToolWindowCase> {};

TEST_P(Vx32ToolWindowTest, FileExitEndsTheProgramAndSavesWithTheWindowOpen) {
    WriteFolder();
    RunToExit(GetParam().open);
    EXPECT_TRUE(TranscriptHas("command 57665"));
    // The map window saved its picture slot as it went: a window with a client area.
    EXPECT_GT(SavedWindow().width, 0);
}

// Files, the project button's Open... ("&Open...", item 1) and "Other.PJ1", then OK: the
// program goes on with the other project, the window still open, and exit saves both.
TEST_P(Vx32ToolWindowTest, AnotherProjectOpenedWithTheWindowOpenIsSavedAtExit) {
    WriteFolder();
    RunToExit(std::string(GetParam().open) + "command 32772\npress 1268\nchoose 1\nfile " +
              (Prog() / "Other.PJ1").string() + "\npress OK\n");
    const ByteReader settings(ReadFileBytes((Prog() / "Vx32.set").string()));
    EXPECT_EQ(fs::path(settings.Text(kSettingsProjectAt, 256)), Prog() / "Other.PJ1");
    EXPECT_GT(SavedWindow("Other.PJ1").width, 0) << "the map window saved into the other";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Vx32ToolWindowTest,
    testing::Values(ToolWindowCase{"PointGroupSearch", "command 32901\n", 179},
                    ToolWindowCase{"TravelRoute", "command 32877\n", 172},
                    ToolWindowCase{"LabelsSelect", "command 32898\n", 178},
                    ToolWindowCase{"Zoom", "command 32783\n", 152},
                    ToolWindowCase{"Scroll", "command 32785\n", 154},
                    // The GPS dialog is modal: it is answered, and the program goes on.
                    ToolWindowCase{"Gps", "command 32897\npress CANCEL\n", 175}),
    testing_support::CaseName());

// ---- Window and View commands ----

// One maximised map window; then the toolbar and the status bar hidden, which leaves the
// maximised window more room; then a second window and Tile, which puts the two one above the
// other at the full width; then Cascade, which shows them in their normal size, smaller than
// the room.
TEST_F(Vx32Windows, WindowAndViewCommandsLayOutTheMapWindowsAndHideTheBars) {
    WriteFolder();
    RunToExit("");
    const Slot0 maximised = SavedWindow();
    EXPECT_EQ(maximised.zoomed, 1u);
    ASSERT_GT(maximised.height, 100);

    RunToExit("command 59392\ncommand 59393\n");
    const Slot0 bare = SavedWindow();
    EXPECT_EQ(bare.zoomed, 1u);
    EXPECT_EQ(bare.width, maximised.width);
    EXPECT_GT(bare.height, maximised.height) << "the toolbar's and the status bar's room";

    RunToExit("command 57648\ncommand 57651\n");
    const Slot0 tiled = SavedWindow();
    EXPECT_EQ(tiled.zoomed, 0u);
    EXPECT_LT(tiled.height, maximised.height / 2) << "two windows one above the other";
    EXPECT_GT(tiled.width, maximised.width * 9 / 10) << "at the full width, less their frames";

    RunToExit("command 57648\ncommand 57650\n");
    const Slot0 cascaded = SavedWindow();
    EXPECT_EQ(cascaded.zoomed, 0u);
    EXPECT_LT(cascaded.width, maximised.width);
    EXPECT_LT(cascaded.height, maximised.height);
    EXPECT_GT(cascaded.width, maximised.width / 2) << "a window to work in";
    EXPECT_GT(cascaded.height, maximised.height / 2);
}

// The ranges that the map windows show ("Range= 42.621 mile(s)": the width of their map
// windows) in the transcript after the line `after`, in order.
std::vector<std::string> RangesAfter(const std::string& text, const std::string& after) {
    std::vector<std::string> ranges;
    const std::string range = "status 1 Range= ";
    size_t at = text.find(after + "\n");
    if (at == std::string::npos) return ranges;
    while ((at = text.find(range, at)) != std::string::npos) {
        const size_t end = text.find('\n', at);
        ranges.push_back(text.substr(at + range.size(), end - at - range.size()));
        at = end;
    }
    return ranges;
}

// Window, Cascade and Window, Tile give the map windows new sizes and shapes, and the map is
// drawn again at each: it keeps its width, so that the same command shows the same map each
// time. (Fitting the old window into a relatively lower view widened it and never narrowed it
// again: the map got a little smaller with every use, twice as small with every Tile of two.)
TEST_F(Vx32Windows, CascadeAndTileKeepTheWidthOfTheMapWindows) {
    WriteFolder();
    // One window: from maximised to its normal size at the cascade's place, which Tile keeps.
    RunToExit("command 57650\ncommand 57651\ncommand 57650\ncommand 57651\n");
    const std::vector<std::string> one =
        RangesAfter(ReadFileText(TranscriptPath()), "command 32796");
    ASSERT_GE(one.size(), 2u) << ReadFileText(TranscriptPath());
    for (const std::string& range : one) EXPECT_EQ(range, one.front());

    // Two windows: each Tile makes them lower than wide, each Cascade higher again.
    RunToExit("command 57648\ncommand 57651\ncommand 57650\ncommand 57651\ncommand 57650\n");
    const std::string text = ReadFileText(TranscriptPath());
    const std::string firstTile = text.substr(0, text.rfind("command 57651\n"));
    std::vector<std::string> first = RangesAfter(firstTile, "command 57651");
    std::vector<std::string> second = RangesAfter(text.substr(firstTile.size()), "command 57651");
    ASSERT_FALSE(first.empty()) << text;
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    first.erase(std::unique(first.begin(), first.end()), first.end());
    second.erase(std::unique(second.begin(), second.end()), second.end());
    EXPECT_EQ(second, first) << "the second Tile and Cascade show what the first did\n" << text;
}

// A project whose picture slot 0 is all zero, not maximised either (written by another
// program), opens its map window at a usable size, as Window, Cascade would place it, not a
// few pixels wide.
TEST_F(Vx32Windows, ASlot0WithoutAWindowOpensTheMapWindowAtAUsableSize) {
    WriteFolder();
    RunToExit("");
    const Slot0 maximised = SavedWindow();
    ASSERT_EQ(maximised.zoomed, 1u);

    std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
    ASSERT_EQ(project.size(), kProjectSize);
    std::fill(project.begin() + 4352, project.begin() + 4352 + 68, 0);
    testing_support::ByteWriter w;
    for (const uint8_t b : project) w.U8(b);
    w.WriteTo((Prog() / "Default.PJ1").string());
    RunToExit("");
    const Slot0 opened = SavedWindow();
    EXPECT_EQ(opened.zoomed, 0u);
    EXPECT_GT(opened.width, maximised.width / 2) << "a window to work in";
    EXPECT_GT(opened.height, maximised.height / 2);
    EXPECT_LE(opened.width, maximised.width);
    EXPECT_LE(opened.height, maximised.height);
}

}  // namespace
