// The real VX32, offscreen, opening the font dialogs from Options through its answer script:
// the default styles' face "Arial" is not installed on Debian, and each dialog's Font box names
// the face that the text is drawn in instead (the one fontconfig substitutes); OK without a
// choice keeps "Arial" in the saved project.
#include <gtest/gtest.h>

#include <QProcess>
#include <string>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

constexpr size_t kLineLabel0FaceAt = 14906 + 26;  // street type 0's text style: its face
constexpr size_t kSign0FaceAt = 21562 + 26;       // highway sign 0's text style: its face

// The family fontconfig gives for `face`, asked of fontconfig itself.
std::string FontconfigFamily(const std::string& face) {
    QProcess match;
    match.start("fc-match", {"-f", "%{family[0]}", QString::fromStdString(face)});
    if (!match.waitForFinished()) return {};
    return match.readAllStandardOutput().toStdString();
}

class Vx32StylesRun : public testing_support::Vx32Run {};

TEST_F(Vx32StylesRun, TheFontBoxesNameTheFaceDrawnInPlaceOfAFaceNotInstalled) {
    const std::string drawn = FontconfigFamily("Arial");
    ASSERT_FALSE(drawn.empty()) << "fc-match gave no family";
    testing_support::WriteFileText((Prog() / "Vx32.tok").string(), "");
    Answer(
        "command 32778\n"
        "set 12320 Streets/Lines\n"
        "press 1083\n"
        "read 1004\n"
        "press OK\n"
        "set 12320 Highway Signs\n"
        "press 1242\n"
        "read 1235\n"
        "press OK\n"
        "press OK\n"
        "command 57664\n"
        "press OK\n");
    QProcess& program = StartUp();
    // The About box comes after the sheet has ended and the project was saved.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 100 1"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    EXPECT_EQ(text.find("script line"), std::string::npos) << text;
    EXPECT_NE(text.find("dialog 138 Font/Style Edit\nread 138 1004 " + drawn + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("dialog 148 Font/Style Edit\nread 148 1235 " + drawn + "\n"),
              std::string::npos)
        << text;

    const ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    ASSERT_EQ(project.Size(), testing_support::kProjectSize);
    EXPECT_EQ(project.Text(kLineLabel0FaceAt, 32), "Arial") << "the stored face is kept";
    EXPECT_EQ(project.Text(kSign0FaceAt, 32), "Arial");
    Terminate(program);
}

}  // namespace
