// The real VX32, offscreen, changing options through its answer script: the view's "&Options"
// opens the sheet, the script goes to "Highway Signs" and "Misc.", types a sign's text size,
// picks a background colour and switches the remote interface on, then cancels. The changes
// were made as they were typed, so the project saved when the sheet closed holds them, and the
// settings saved at exit hold the colour.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

class Vx32SignsAndMiscRun : public testing_support::Vx32Run {};

TEST_F(Vx32SignsAndMiscRun, ChangesMadeOnThePagesAreSavedAlthoughTheSheetWasCancelled) {
    testing_support::WriteFileText((Prog() / "Vx32.tok").string(), "");
    Answer(
        "command 32778\n"
        "set 12320 Highway Signs\n"
        "set 1250 42\n"
        "set 1210 Hwy\n"
        "set 12320 Misc.\n"
        "press 1286\n"
        "color 0x00123456\n"
        "set 1520 1\n"
        "press CANCEL\n"
        "command 57664\n"
        "press OK\n");
    QProcess& program = StartUp();
    // The About box comes after the sheet has ended and the project was saved.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 100 1"); }))
        << ReadFileText(TranscriptPath());
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_EQ(transcript.find("unanswered"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("script line"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("color 0x00123456"), std::string::npos) << transcript;

    const ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    ASSERT_EQ(project.Size(), testing_support::kProjectSize);
    EXPECT_EQ(project.I16(21574), 42);          // sign 0's text size
    EXPECT_EQ(project.Text(21666, 16), "Hwy");  // sign 0's key words
    EXPECT_EQ(project.U8(23849), 1);            // the remote interface is on

    Terminate(program);
    const ByteReader settings(ReadFileBytes((Prog() / "Vx32.set").string()));
    ASSERT_EQ(settings.Size(), 936u);
    EXPECT_EQ(settings.U32(0), 0x00123456u);
}

}  // namespace
