// The real VX32, offscreen, searching through the Search menu with its dialogs answered by the
// answer script: an address, a cross street of a boundary and a ZIP code, each shown through
// "Zoom to show search results?", zoomed to with "&Zoom" and left with Cancel. Where the window
// went is read from the project's picture slot 0, which the program saves at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/app/town_limits_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kProjectSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the map list (12 names of 256 bytes), picture slot 0's
// window and client rectangle (slots of 68 bytes from 4352) and the half-step byte.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
constexpr size_t kSlot0WindowAt = 4384;
constexpr size_t kHalfStepAt = 23847;

// The maps in slots 0 and up and slot 0's window far from the streets, 640 x 480 pixels.
void WriteProject(const fs::path& path, const std::vector<std::string>& maps) {
    testing_support::ByteWriter w;
    w.Zeros(kMapListAt);
    for (const std::string& map : maps) w.Text(map, kMapNameSize);
    w.Zeros((12 - maps.size()) * kMapNameSize);
    w.Zeros(32).I32(1100000000).I32(1100000000).I32(1100640000).I32(1100480000);
    w.I32(0).I32(0).I32(640).I32(480).U32(0);
    for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
    w.Zeros(kHalfStepAt - w.Size()).U8(1).Zeros(kProjectSize - kHalfStepAt - 1);
    ASSERT_EQ(w.Size(), kProjectSize);
    w.WriteTo(path.string());
}

TEST_F(Vx32Run, AnAddressSearchShowsTheResultAndZoomsToOneMileAroundIt) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string map = (root_ / "maps" / "oak").string();
    testing_support::WriteMap(map, testing_support::OakStreetMap());
    WriteProject(Prog() / "Default.PJ1", {map});
    Answer(
        "wait 2000\n"
        "command 32873\n"
        "set 1293 123 OAK ST\n"
        "set 1295 12345\n"
        "press OK\n"
        "press OK\n"
        "press CANCEL\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 167 2"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    const size_t asked = text.find("dialog 166 Address Search\n");
    const size_t first = text.find("dialog 167 Zoom to show search results?\n");
    const size_t zoomed = text.find("dialog-end 167 1\n");
    const size_t again = text.find("dialog 167 Zoom to show search results?\n", zoomed);
    ASSERT_NE(asked, std::string::npos) << text;
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(zoomed, std::string::npos) << text;
    ASSERT_NE(again, std::string::npos) << text;
    EXPECT_LT(asked, first);
    // The window after "&Zoom" is one mile wide (200,000 map units at 5 miles per 1,000,000).
    const size_t range = text.find("status 1 Range= 1.000 mile(s)\n", zoomed);
    EXPECT_NE(range, std::string::npos) << text;
    EXPECT_LT(range, again) << text;
    Terminate(program);
}

// Slot 0's window as the program saved it at exit: x0, y0, x1, y1.
struct SavedWindow {
    int32_t x0, y0, x1, y1;
};

class Vx32SearchRun : public Vx32Run {
  protected:
    // OAK ST (ZIP 12345) in slot 0 and the town with its boundary TOWN LIMITS in slot 1.
    void WriteMapsAndProject() {
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        fs::create_directory(root_ / "maps");
        const std::string oak = (root_ / "maps" / "oak").string();
        const std::string town = (root_ / "maps" / "town").string();
        testing_support::WriteMap(oak, testing_support::OakStreetMap());
        testing_support::WriteMap(town, testing_support::TownLimitsMap());
        WriteProject(Prog() / "Default.PJ1", {oak, town});
    }

    // Runs the script's search until its second zoom dialog is cancelled and ends the program;
    // the transcript must show the dialogs in order, no box and no stray answer.
    SavedWindow SearchAndZoom(const std::string& script, const std::vector<std::string>& dialogs) {
        Answer("wait 2000\n" + script + "press OK\npress CANCEL\n");
        QProcess& program = StartUp();
        EXPECT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 167 2"); }))
            << ReadFileText(TranscriptPath());
        const std::string text = ReadFileText(TranscriptPath());
        EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
        EXPECT_EQ(text.find("script line"), std::string::npos) << text;
        EXPECT_EQ(text.find("box "), std::string::npos) << text;
        size_t at = 0;
        for (const std::string& dialog : dialogs) {
            at = text.find("dialog " + dialog + "\n", at);
            EXPECT_NE(at, std::string::npos) << dialog << "\n" << text;
        }
        Terminate(program);
        const testing_support::ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
        return {project.I32(kSlot0WindowAt), project.I32(kSlot0WindowAt + 4),
                project.I32(kSlot0WindowAt + 8), project.I32(kSlot0WindowAt + 12)};
    }
};

// "TOWN" with "Boundaries" finds the boundary TOWN LIMITS, whose one cross street is WEST RD at
// its south-west corner; "&Zoom" on that point makes the window one mile (200,000 map units)
// wide about it.
TEST_F(Vx32SearchRun, ACrossStreetOfABoundaryIsFoundAndZoomedTo) {
    WriteMapsAndProject();
    const SavedWindow window = SearchAndZoom("command 32911\nset 1144 TOWN\nset 1022 1\npress OK\n",
                                             {"165 Name Search", "167 Zoom to show search results?",
                                              "167 Zoom to show search results?"});
    const int32_t cornerX = testing_support::kTownLimitsX - 5000;
    EXPECT_NEAR(window.x1 - window.x0, 200000, 1);
    EXPECT_NEAR((int64_t{window.x0} + window.x1) / 2, cornerX, 1);
    EXPECT_LE(window.y0, testing_support::kTownLimitsY - 5000);
    EXPECT_GE(window.y1, testing_support::kTownLimitsY - 5000);
}

// "&Display Results" of ZIP 12345 highlights OAK ST; "&Zoom" shows its line with 5 % more
// about it: 10,500 map units wide about its middle.
TEST_F(Vx32SearchRun, AZipCodeIsDisplayedAndZoomedTo) {
    WriteMapsAndProject();
    const SavedWindow window =
        SearchAndZoom("command 32913\nset 1510 12345\npress 1509\n",
                      {"196 Zip Code Search", "167 Zoom to show search results?",
                       "167 Zoom to show search results?"});
    EXPECT_NEAR(window.x1 - window.x0, 10500, 1);
    EXPECT_NEAR((int64_t{window.x0} + window.x1) / 2, 1000005000, 1);
}

}  // namespace
