// The real VX32, offscreen, showing the project's travel route: a redraw draws the route files
// beside the project into the picture, which a picture slot saved from the Draw menu keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/route/route_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::kProjectSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the route file name at 0 (256 bytes), picture slot 0's
// window x0 y0 x1 y1 at 4384 and its client rectangle at 4400 (slots of 68 bytes from 4352),
// the route style at 23640 with its line style at +104 (pen width +0, pattern +2, colour A +36,
// colour B +40, on +44) and the route-shown and stops-shown bytes at +152 and +153.
constexpr size_t kPictureSlotsAt = 4352;
constexpr size_t kSlotSize = 68;
constexpr size_t kRouteStyleAt = 23640;
constexpr size_t kRouteLineAt = kRouteStyleAt + 104;

// A project without maps whose picture slot 0 shows the window (500,000, 100,000) ..
// (1,140,000, 580,000) in a client area of 640 x 480 (1,000 map units a pixel), naming the
// route "Default.RT1", drawn as a solid red line 3 pixels wide without its stops.
void WriteProject(const fs::path& path) {
    testing_support::ByteWriter w;
    w.Text("Default.RT1", 256);
    w.Zeros(kPictureSlotsAt + 32 - w.Size()).I32(500000).I32(100000).I32(1140000).I32(580000);
    w.I32(0).I32(0).I32(640).I32(480).U32(0);
    for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
    w.Zeros(kRouteLineAt - w.Size());
    w.I16(3).I16(999).Zeros(10).Zeros(14).I32(0).I32(0).U32(0x000000FF).U32(0xFFFFFFFF);
    w.U8(1).U8(0).U8(0).U8(0);
    w.Zeros(kRouteStyleAt + 152 - w.Size()).U8(1).U8(0);
    w.Zeros(kProjectSize - w.Size());
    ASSERT_EQ(w.Size(), kProjectSize);
    w.WriteTo(path.string());
}

TEST_F(Vx32Run, TheTravelRouteIsDrawnAndKeptInASavedPicture) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    WriteProject(Prog() / "Default.PJ1");
    // The path (600,000, 340,000) -> (800,000, 340,000) -> (1,000,000, 340,000).
    using testing_support::PathRecordFields;
    testing_support::WriteRouteFiles(
        (Prog() / "Default").string(),
        {PathRecordFields{.x = 600000, .y = 340000, .type = 0, .stop = 0},
         PathRecordFields{.x = 800000, .y = 340000, .type = 0},
         PathRecordFields{.x = 1000000, .y = 340000, .stop = 1}},
        {{.x = 600000, .y = 340000, .reached = 1, .name = "DEPOT"},
         {.x = 1000000, .y = 340000, .reached = 1, .name = "YARD"}});

    // The wait lets the start-up complete (the splash goes, slot 0 gives the window); Update
    // Screen redraws there and Save K keeps the picture as shown.
    Answer(
        "wait 2000\n"
        "command 32797\n"
        "command 32845\nset 1288 route\npress OK\n"
        "wait 500\n");
    QProcess& program = StartUp();
    const fs::path saved = Prog() / "Default.SaveK.bmp2";
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 163 1") && SizeOf(saved) > 0; }))
        << ReadFileText(TranscriptPath());
    Terminate(program);
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;

    // Slot K (11) of the project saved at exit: the window and client area of the picture.
    const ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    ASSERT_EQ(project.Size(), kProjectSize);
    const size_t slot = kPictureSlotsAt + kSlotSize * 11;
    const double x0 = project.I32(slot + 32);
    const double y0 = project.I32(slot + 36);
    const double x1 = project.I32(slot + 40);
    const double y1 = project.I32(slot + 44);
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);

    // The picture: a 32-bit bitmap file, rows from the bottom up, pixels B G R 0 from byte 66.
    const ByteReader picture(ReadFileBytes(saved.string()));
    ASSERT_GE(picture.Size(), 66u);
    ASSERT_EQ(picture.U8(0), 'B');
    ASSERT_EQ(picture.U8(1), 'M');
    const int width = picture.I32(18);
    const int height = picture.I32(22);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    ASSERT_EQ(picture.Size(), 66u + 4u * width * height);
    const auto red = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const size_t at = 66 + 4 * (static_cast<size_t>(height - 1 - y) * width + x);
        return picture.U8(at) == 0 && picture.U8(at + 1) == 0 && picture.U8(at + 2) == 0xFF;
    };
    // Screen pixel of a map point under the slot's window.
    const auto column = [&](double x) { return static_cast<int>((x - x0) * width / (x1 - x0)); };
    const auto row = [&](double y) {
        return static_cast<int>(height - (y - y0) * height / (y1 - y0));
    };
    // Both steps are there: red at a quarter and three quarters of the path, on its row.
    for (const double x : {700000.0, 900000.0}) {
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy) {
            for (int dx = -3; dx <= 3 && !found; ++dx) {
                found = red(column(x) + dx, row(340000) + dy);
            }
        }
        EXPECT_TRUE(found) << "the route at x " << x;
    }
    // Nothing red away from the path's row, nor beyond its ends.
    int stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!red(x, y)) continue;
            const bool onPath = std::abs(y - row(340000)) <= 4 && x >= column(600000) - 4 &&
                                x <= column(1000000) + 4;
            stray += onPath ? 0 : 1;
        }
    }
    EXPECT_EQ(stray, 0);
}

}  // namespace
