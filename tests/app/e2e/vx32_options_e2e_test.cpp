// The real VX32, offscreen, running Options through the answer script: a preset pressed on a
// page and the sheet ended with OK or Cancel; the project the command saved (read while the
// program still runs) and the travel route's speeds are read back at byte offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

constexpr size_t kLineOnAt = 13370 + 44;  // line style t's on byte: + 48 t
constexpr size_t kArea3dAt = 17594 + 38;  // area fill t's 3-D flag: + 40 t
constexpr size_t kRouteSpeedAt = 80;      // street type 0's speed in the .RT1 header

struct OptionsRunCase {
    const char* name;
    std::string script;
    std::string end;  // the transcript line of the sheet's end
    size_t flagAt;
    size_t stride;
    uint16_t speed;  // street type 0's speed afterwards
};

class Vx32OptionsRun : public Vx32Run, public testing::WithParamInterface<OptionsRunCase> {};

TEST_P(Vx32OptionsRun, APresetPressedInTheSheetIsInTheSavedProject) {
    const OptionsRunCase& c = GetParam();
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    Answer(c.script);
    QProcess& program = StartUp();
    // The About box after the sheet: by its end the Options command has returned.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 100 1"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_NE(text.find("dialog 124 Options Menu\n"), std::string::npos) << text;
    EXPECT_NE(text.find(c.end + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    // Saved by the command, before the program ends.
    const ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    ASSERT_EQ(project.Size(), testing_support::kProjectSize);
    for (size_t t = 0; t < 32; ++t) EXPECT_EQ(project.U8(c.flagAt + c.stride * t), 0) << t;
    const ByteReader route(ReadFileBytes((Prog() / "Default.RT1").string()));
    EXPECT_EQ(route.U16(kRouteSpeedAt), c.speed);
    Terminate(program);
}

// Help, About, closed with OK.
const std::string kAbout = "command 57664\npress OK\n";

const OptionsRunCase kCases[] = {
    {"StreetLinesOffAndASpeedWithOk",
     "command 32778\nset 12320 Streets/Lines\npress 1192\nset 1121 40\npress OK\n" + kAbout,
     "dialog-end 124 1", kLineOnAt, 48, 40},
    {"Boundary3dOffWithCancel",
     "command 32778\nset 12320 Boundaries\npress 1002\nset 12320 Streets/Lines\nset 1121 "
     "40\npress CANCEL\n" +
         kAbout,
     "dialog-end 124 2", kArea3dAt, 40, 55},
};

INSTANTIATE_TEST_SUITE_P(Sheet, Vx32OptionsRun, testing::ValuesIn(kCases),
                         testing_support::CaseName());

}  // namespace
