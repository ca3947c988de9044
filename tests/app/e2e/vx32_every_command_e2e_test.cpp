// The real VX32, offscreen, on a map of one street: every command of its menus and toolbar, in
// three states (a map open, the Point Group Search window open over it, no map open), each
// answered as a user who only looks and cancels (tests/app/e2e/menu_commands.h), and at the end
// File, Exit. The program must end by itself with status 0, having written its settings, with
// no Qt warning (the fixture's check) and no box or dialog the script did not answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/e2e/menu_commands.h"
#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kExitCommand;
using testing_support::kProjectSize;
using testing_support::MenuCommands;
using testing_support::ProgramState;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::Vx32Run;
using testing_support::WriteFileText;

constexpr uintmax_t kSettingsSize = 936;
constexpr int kPointGroupSearch = 32901;
constexpr int kOpenMapFilesButton = 32896;

// Every command with its answers in `state`.
std::string CommandsIn(ProgramState state) {
    std::string script;
    for (const auto& command : MenuCommands()) {
        script += "command " + std::to_string(command.id) + "\n" + command.Answers(state);
    }
    return script;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(Vx32Run, EveryCommandOfTheMenusAndToolbarRunsInEachStateAndFileExitEndsTheProgram) {
    // Some 350 commands: more than one wait of the fixture, on a loaded machine.
    patience_ = std::chrono::seconds(180);
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    fs::create_directory(root_ / "maps");
    const std::string map = (root_ / "maps" / "oak").string();
    testing_support::WriteMap(map, testing_support::OakStreetMap());
    testing_support::WriteProjectWithMaps(Prog() / "Default.PJ1", {map});
    const std::string script = "wait 1000\n" + CommandsIn(ProgramState::kMap) + "command " +
                               std::to_string(kPointGroupSearch) + "\n" +
                               CommandsIn(ProgramState::kToolWindow) + "dialog 179 press CANCEL\n" +
                               // The Files dialog's Close All Maps (1000), then OK.
                               "command 32772\npress 1000\npress OK\n" +
                               CommandsIn(ProgramState::kNoMap) + "command " +
                               std::to_string(kExitCommand) + "\n";
    RunUntilExit(script);
    EXPECT_EQ(SizeOf(Prog() / "Vx32.set"), kSettingsSize) << "the settings are written at exit";
    EXPECT_EQ(SizeOf(Prog() / "Default.PJ1"), kProjectSize);

    // Every command of the script ran, in its order; only Open Map Files was refused, while the
    // Point Group Search window was open.
    std::vector<std::string> expected;
    for (const std::string& line : Lines(script)) {
        if (line.rfind("command ", 0) == 0) expected.push_back(line);
    }
    std::vector<std::string> ran;
    const std::string text = ReadFileText(TranscriptPath());
    for (const std::string& line : Lines(text)) {
        EXPECT_EQ(line.rfind("unanswered", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("script line", 0), std::string::npos) << line;
        if (line.rfind("command ", 0) == 0) ran.push_back(line);
    }
    ASSERT_EQ(ran.size(), expected.size()) << text;
    std::vector<std::string> disabled;
    for (size_t i = 0; i < ran.size(); ++i) {
        if (ran[i] == expected[i] + " disabled") {
            disabled.push_back(ran[i]);
        } else {
            EXPECT_EQ(ran[i], expected[i]) << "step " << i;
        }
    }
    EXPECT_EQ(disabled, std::vector<std::string>{"command " + std::to_string(kOpenMapFilesButton) +
                                                 " disabled"})
        << text;
}

}  // namespace
