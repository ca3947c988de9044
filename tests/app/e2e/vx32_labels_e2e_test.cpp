// The real VX32, offscreen, editing a user label on the map: the Labels command, a click on the
// label's pixel in edit mode, and the Label Editor answered by the answer script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kProjectSize;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): picture slot 0's window x0 y0 x1 y1 at 4384 and its
// client rectangle at 4400 (slots of 68 bytes from 4352), the half-step byte at 23847.
constexpr size_t kPictureSlotsAt = 4352;
constexpr size_t kHalfStepAt = 23847;

// A project without maps whose picture slot 0 shows the window (500,000, 100,000) ..
// (1,140,000, 580,000) in a client area of 640 x 480: 1,000 map units a pixel.
void WriteProject(const fs::path& path) {
    testing_support::ByteWriter w;
    w.Zeros(kPictureSlotsAt + 32).I32(500000).I32(100000).I32(1140000).I32(580000);
    w.I32(0).I32(0).I32(640).I32(480).U32(0);
    for (int slot = 1; slot < 16; ++slot) w.Zeros(64).U32(1);
    w.Zeros(kHalfStepAt - w.Size()).U8(1).Zeros(kProjectSize - kHalfStepAt - 1);
    ASSERT_EQ(w.Size(), kProjectSize);
    w.WriteTo(path.string());
}

// One user label placed by hand, "Gate", its text and symbol at (800,000, 340,000): pixel
// ((800,000 - 500,000) / 1,000, 480 - (340,000 - 100,000) / 1,000) = (300, 240). Record at 12:
// text x +0, y +4, symbol x +66, y +70, source +104, slot +108, deleted +110, text +112.
testing_support::ByteWriter LabelFixture() {
    testing_support::ByteWriter w;
    w.Text("LBL 1.0", 8).U32(1);
    w.I32(800000).I32(340000).Zeros(58);
    w.I32(800000).I32(340000).Zeros(30);
    w.I32(-1).I16(-1).U8(0).U8(0).Text("Gate", 36);
    return w;
}

TEST_F(Vx32Run, AUserLabelClickedInLabelModeIsEditedThroughTheLabelEditor) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    WriteProject(Prog() / "Default.PJ1");
    testing_support::ByteWriter empty;
    empty.Text("LBL 1.0", 8).U32(0);
    empty.WriteTo((Prog() / "Default.PJ2").string());
    const testing_support::ByteWriter label = LabelFixture();
    label.WriteTo((Prog() / "Default.PJ3").string());
    const std::vector<uint8_t> fixture = label.Bytes();

    // The wait lets the start-up complete (the splash goes, slot 0 gives the window).
    Answer(
        "wait 2000\n"
        "command 32898\n"
        "view press 300 240\nset 1303 Gate 4\npress OK\nview release 300 240\n");
    QProcess& program = StartUp();
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("view release 300 240"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_NE(text.find("command 32898\n"), std::string::npos) << text;
    EXPECT_NE(text.find("dialog 171 Label Editor\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    Terminate(program);

    const std::vector<uint8_t> after = ReadFileBytes((Prog() / "Default.PJ3").string());
    ASSERT_EQ(after.size(), fixture.size());
    const testing_support::ByteReader record(after);
    EXPECT_EQ(record.Text(12 + 112, 36), "Gate 4");
    // Everything before the text field, the record's last 36 bytes, is as it was.
    for (size_t i = 0; i < 12 + 112; ++i) EXPECT_EQ(after[i], fixture[i]) << "byte " << i;
}

}  // namespace
