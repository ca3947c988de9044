// The real VX32, offscreen, finding an address through the Search menu: the Address Search
// dialog answered by the answer script, then "Zoom to show search results?" twice, "&Zoom"
// (the window becomes one mile wide about the street) and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kProjectSize;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the map list (12 names of 256 bytes), picture slot 0's
// window and client rectangle (slots of 68 bytes from 4352) and the half-step byte.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
constexpr size_t kHalfStepAt = 23847;

// The map in slot 0 and slot 0's window far from the street, 640 x 480 pixels.
void WriteProject(const fs::path& path, const std::string& map) {
    testing_support::ByteWriter w;
    w.Zeros(kMapListAt).Text(map, kMapNameSize).Zeros(11 * kMapNameSize);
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
    WriteProject(Prog() / "Default.PJ1", map);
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

}  // namespace
