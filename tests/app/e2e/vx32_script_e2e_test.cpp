// The real VX32, offscreen, as its answer script and transcript show it to a black-box run: a
// command runs after what the one before it posted, also after a dialog it ran; the transcript
// names each dialog by the title it opens with; Print Preview is driven by its buttons; and a
// search result's Zoom redraws the map in the window that the search drew on, printing no Qt
// warning (the fixture's check).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Picture slots in the project: 16 of 68 bytes from 4352, each a description of 32 characters,
// the window x0, y0, x1, y1, the client rectangle and whether it was maximised.
constexpr size_t kPictureSlotsAt = 4352;
constexpr size_t kPictureSlotSize = 68;
constexpr int kSlotB = 2;
constexpr int kSlotK = 11;
// Slot K's window, far from the street.
constexpr int32_t kFarWindow[4] = {500000, 100000, 1140000, 580000};

class Vx32Script : public testing_support::Vx32Run {
  protected:
    // The one-street map "OAK ST" from x 1,000,000,000 to 1,000,010,000, in `count` map slots.
    void WriteFolder(size_t count = 1) {
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        fs::create_directory(root_ / "maps");
        std::vector<std::string> maps;
        for (size_t i = 0; i < count; ++i) {
            maps.push_back((root_ / "maps" / ("oak" + std::to_string(i))).string());
            testing_support::WriteMap(maps.back(), testing_support::OakStreetMap());
        }
        testing_support::WriteProjectWithMaps(Prog() / "Default.PJ1", maps);
    }
    // The transcript has lines that begin with `starts`, in this order.
    bool TranscriptHasInOrder(const std::vector<std::string>& starts) const {
        const std::string text = "\n" + ReadFileText(TranscriptPath());
        size_t at = 0;
        for (const std::string& start : starts) {
            at = text.find("\n" + start, at);
            if (at == std::string::npos) return false;
            at += start.size() + 1;
        }
        return true;
    }
};

// Save Screen Picture B posts the save of its slot once its dialog ends; Restore Screen Picture
// K, the next command, comes after it. Slot B then holds the map as it was shown, not slot K's
// window, which the restore shows.
TEST_F(Vx32Script, ACommandRunsAfterTheMessageThatTheDialogOfTheOneBeforePosted) {
    WriteFolder();
    // Slot K: a window far from the street in a client area of 640 x 480, without pictures.
    const std::string project = (Prog() / "Default.PJ1").string();
    const size_t slotK = kPictureSlotsAt + kSlotK * kPictureSlotSize;
    const int32_t fields[9] = {
        kFarWindow[0], kFarWindow[1], kFarWindow[2], kFarWindow[3], 0, 0, 640, 480, 1};
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(testing_support::PatchFileI32(project, slotK + 32 + 4 * i, fields[i]));
    }
    RunUntilExit(
        "wait 1000\ncommand 32796\ncommand 32822\nset 1288 The street\npress OK\n"
        "command 32851\ncommand 57665\n");
    EXPECT_TRUE(TranscriptHas("dialog 163 Save Screen Picture")) << ReadFileText(TranscriptPath());
    const ByteReader saved(ReadFileBytes(project));
    const size_t slotB = kPictureSlotsAt + kSlotB * kPictureSlotSize;
    EXPECT_EQ(saved.Text(slotB, 32), "The street");
    EXPECT_NE(saved.I32(slotB + 32), kFarWindow[0]) << "slot B got the window of slot K";
    // The window of Draw Overall Map: the whole street.
    EXPECT_LE(saved.I32(slotB + 32), 1000000000);
    EXPECT_GE(saved.I32(slotB + 40), 1000010000);
}

// The pick list of Map Parameters, with two maps in use, opens titled "Select a map file:"
// (its table's title is "--- Select ---").
TEST_F(Vx32Script, TheTranscriptNamesADialogByTheTitleItOpensWith) {
    WriteFolder(2);
    RunUntilExit("wait 1000\ncommand 32917\npress CANCEL\ncommand 57665\n");
    EXPECT_TRUE(TranscriptHas("dialog 164 Select a map file:")) << ReadFileText(TranscriptPath());
    EXPECT_TRUE(TranscriptHas("dialog-end 164 2"));
}

// Print Preview (dialog 30721): Zoom In (58117), then Print (58116), which prints through the
// print dialog into a PDF file of one page.
TEST_F(Vx32Script, PrintPreviewIsDrivenByItsButtons) {
    WriteFolder();
    const std::string pdf = (root_ / "preview.pdf").string();
    RunUntilExit("wait 1000\ncommand 32796\ncommand 57609\npress 58117\npress 58116\nprint " + pdf +
                 "\ncommand 57665\n");
    EXPECT_TRUE(TranscriptHasInOrder(
        {"command 57609", "dialog 30721 Print Preview", "dialog-end 30721 58116", "print " + pdf}))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("unanswered"), std::string::npos);
    const std::string printed = ReadFileText(pdf);
    ASSERT_EQ(printed.substr(0, 5), "%PDF-");
    EXPECT_NE(printed.find("/Count 1"), std::string::npos) << "one page";
}

// Street Name "OAK", then "&Zoom" in "Zoom to show search results?": the map is drawn again at
// the street while the search's drawing context is still open, and the box comes again.
TEST_F(Vx32Script, ASearchResultIsZoomedToWithoutAQtWarning) {
    WriteFolder();
    RunUntilExit(
        "wait 1000\ncommand 32872\nset 1144 OAK\npress OK\npress OK\npress CANCEL\n"
        "command 57665\n");
    EXPECT_TRUE(TranscriptHasInOrder({"dialog 165 Name Search",
                                      "dialog 167 Zoom to show search "
                                      "results?",
                                      "dialog-end 167 1",
                                      "status 1 Range=", "dialog 167 Zoom to show search results?",
                                      "dialog-end 167 2"}))
        << ReadFileText(TranscriptPath());
}

}  // namespace
