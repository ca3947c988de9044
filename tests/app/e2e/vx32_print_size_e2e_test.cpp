// The real VX32, offscreen, setting the print size through the answer script: the size lives in
// memory only, so the project and the settings it saves at exit are those of a run that never
// opened the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

struct SavedFiles {
    std::vector<uint8_t> project;
    std::vector<uint8_t> settings;
};

class Vx32PrintSizeRun : public Vx32Run {
  protected:
    // A first start in an empty program folder that runs `script` (answered until `last`
    // shows in the transcript), then ends; gives what it saved at exit.
    SavedFiles RunFresh(const std::string& script, const std::string& last) {
        fs::remove_all(Prog());
        fs::create_directory(Prog());
        fs::remove(TranscriptPath());
        WriteFileText((Prog() / "Vx32.tok").string(), "");
        Answer(script);
        QProcess& program = StartUp();
        EXPECT_TRUE(WaitFor([&] { return TranscriptHas(last); })) << ReadFileText(TranscriptPath());
        const std::string text = ReadFileText(TranscriptPath());
        EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
        EXPECT_EQ(text.find("script line"), std::string::npos) << text;
        EXPECT_EQ(text.find("box "), std::string::npos) << text;
        Terminate(program);
        return {ReadFileBytes((Prog() / "Default.PJ1").string()),
                ReadFileBytes((Prog() / "Vx32.set").string())};
    }
};

TEST_F(Vx32PrintSizeRun, APrintSizeSetInTheDialogIsNeverSaved) {
    // The run without it opens and closes the About box instead, so both runs end after a
    // dialog of the script.
    const SavedFiles without = RunFresh("command 57664\npress OK\n", "dialog-end 100 1");
    ASSERT_EQ(without.project.size(), testing_support::kProjectSize);
    ASSERT_FALSE(without.settings.empty());

    const SavedFiles with = RunFresh("command 32878\nset 1322 50\npress OK\n", "dialog-end 174 1");
    EXPECT_TRUE(TranscriptHas("command 32878"));
    EXPECT_TRUE(TranscriptHas("dialog 174 Print Size"));
    EXPECT_EQ(with.project, without.project);
    EXPECT_EQ(with.settings, without.settings);
}

}  // namespace
