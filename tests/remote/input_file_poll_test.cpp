// The poll of the input file: what it reads, what it leaves for the next tick, what it deletes,
// and the hand-over with writers on this system (exclusive opens, renames, symbolic links).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/handover_file.h"
#include "platform/native_file.h"
#include "remote/command_file_runner.h"
#include "tests/remote/remote_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

const std::string kList = "@GPS_XY\n1000 2000 a ONE\n";

class InputFilePollTest : public testing_support::RemoteFixture {};

TEST_F(InputFilePollTest, TheProjectNamesVx32TxtInTheProgramFolderAndFollowsNothing) {
    // The real-time block at 23060 of the project: input file at +52 (256), item name at +308
    // (30), item X and Y at +338 and +342, two reserved bytes.
    const auto project = testing_support::ByteReader::Of(&g_Project, sizeof g_Project);
    EXPECT_EQ(project.Text(23112, 256), ProgramPath("Vx32.TXT"));
    EXPECT_TRUE(project.AllZero(23112 + ProgramPath("Vx32.TXT").size(),
                                256 - ProgramPath("Vx32.TXT").size()));
    EXPECT_TRUE(project.AllZero(23368, 30 + 4 + 4 + 2));
    EXPECT_EQ(project.I32(23108), 2) << "display mode multiple";
    EXPECT_EQ(project.U8(23849), 1) << "remote interface on";
}

TEST_F(InputFilePollTest, NoFileReadsNothingAndMakesNothing) {
    EXPECT_EQ(Poll(), 0);
    EXPECT_FALSE(fs::exists("GPS"));
    EXPECT_EQ(g_MapSet.Names().IsUsed(11), 0);
}

TEST_F(InputFilePollTest, FirstListCreatesTheGpsMapInSlot11) {
    WriteFileText("Vx32.TXT", kList);
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(std::string(g_MapSet.Names().Name(11)), ProgramPath("GPS\\GPS"));
    EXPECT_EQ(GpsMapHolds({{1000, 2000, "ONE", "a"}}), "");
}

TEST_F(InputFilePollTest, RemoteSwitchOffKeepsTheFile) {
    g_Project.remoteOn = 0;
    WriteFileText("Vx32.TXT", kList);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(ReadFileText("Vx32.TXT"), kList);
    EXPECT_FALSE(fs::exists("GPS"));
}

TEST_F(InputFilePollTest, EmptyFileIsKeptForItsWriter) {
    WriteFileText("Vx32.TXT", "");
    EXPECT_EQ(Poll(), 0);
    EXPECT_TRUE(fs::exists("Vx32.TXT"));
    EXPECT_FALSE(fs::exists("GPS"));
    // Its writer fills it: the next tick reads it.
    WriteFileText("Vx32.TXT", kList);
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
}

TEST_F(InputFilePollTest, AWriterHoldingTheFileExclusivelyMakesThePollWait) {
    platform::NativeFile writer;
    ASSERT_TRUE(writer.Open("Vx32.TXT", platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS));
    ASSERT_TRUE(writer.Write(kList.data(), static_cast<int64_t>(kList.size())));
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(ReadFileText("Vx32.TXT"), kList);
    writer.Close();
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(Log(), "") << "waiting is not worth a log line";
}

TEST_F(InputFilePollTest, CommandFileIsLoggedAsNotRunAndDeleted) {
    WriteFileText("Vx32.TXT", "@ZOOM_IN 2\r\nnot a command\r\n\r\n@get_zoom\n");
    EXPECT_EQ(Poll(), 0);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(Log(),
              "* Command not run: @ZOOM_IN 2\r\n@END\r\n* Command not run: @get_zoom\r\n@END\r\n");
    EXPECT_FALSE(fs::exists("GPS"));
}

TEST_F(InputFilePollTest, AnInstalledInterpreterRunsCommandFilesFromTheirFirstLine) {
    struct Case {
        const char* name;
        bool readOk;
        bool kept;
    };
    for (const Case& c : {Case{"Read", true, false}, Case{"ReadError", false, true}}) {
        const std::string commands = "@GET_ZOOM\r\n@ZOOM 1 2 3\r\n";
        WriteFileText("Vx32.TXT", commands);
        std::string seen;
        SetCommandFileRunner([&](FILE* stream) {
            char line[100];
            while (std::fgets(line, sizeof line, stream) != nullptr) seen += line;
            return c.readOk;
        });
        EXPECT_EQ(Poll(), 0) << c.name;
        SetCommandFileRunner({});
        EXPECT_EQ(seen, commands) << c.name;
        EXPECT_EQ(fs::exists("Vx32.TXT"), c.kept) << c.name;
        EXPECT_EQ(Log(), "") << c.name << ": the interpreter does the logging";
        fs::remove("Vx32.TXT");
    }
}

TEST_F(InputFilePollTest, InputFileNameIsMatchedWithoutCaseThroughTheResolver) {
    fixed_text::Set(g_Project.remote.InputFile, sizeof g_Project.remote.InputFile,
                    g_ProgramDir + "in\\POSITIONS.txt", 255);
    fs::create_directory("IN");
    WriteFileText("IN/positions.TXT", kList);
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("IN/positions.TXT"));
}

// A list renamed over the name while the first one is being read is not deleted with it: the
// log-name source runs while the command file's lines are logged, between the read and the
// delete, and a writer's rename lands there.
TEST_F(InputFilePollTest, AListRenamedOverTheNameAfterTheReadIsKeptForTheNextTick) {
    bool renamed = false;
    SetLogFileNameSource([&] {
        if (!renamed) {
            renamed = true;
            WriteFileText("next.tmp", kList);
            fs::rename("next.tmp", "Vx32.TXT");
        }
        return std::string("Vx32.LOG");
    });
    WriteFileText("Vx32.TXT", "@GET_ZOOM\n");
    EXPECT_EQ(Poll(), 0);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(ReadFileText("Vx32.TXT"), kList) << "the renamed list was lost";
    EXPECT_EQ(Poll(), 1);
    EXPECT_FALSE(fs::exists("Vx32.TXT"));
    EXPECT_EQ(GpsMapHolds({{1000, 2000, "ONE", "a"}}), "");
}

TEST_F(InputFilePollTest, ASymbolicLinkIsLeftAloneWithOneWarningPerChange) {
    WriteFileText("elsewhere.txt", kList);
    fs::create_symlink("elsewhere.txt", "Vx32.TXT");
    const std::string path = ProgramPath("Vx32.TXT");
    const std::string linkWarning =
        "* Input file \"" + path + "\" is a symbolic link: not read.\r\n";
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Poll(), 0);
    EXPECT_TRUE(fs::is_symlink("Vx32.TXT"));
    EXPECT_EQ(ReadFileText("elsewhere.txt"), kList);
    EXPECT_FALSE(fs::exists("GPS"));
    EXPECT_EQ(Log(), linkWarning);

    // A folder under the name is refused as well, with its own warning; a link again after it
    // is a change again.
    fs::remove("Vx32.TXT");
    fs::create_directory("Vx32.TXT");
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Poll(), 0);
    fs::remove("Vx32.TXT");
    fs::create_symlink("elsewhere.txt", "Vx32.TXT");
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Log(), linkWarning + "* Input file \"" + path +
                         "\" is not a regular file: not read.\r\n" + linkWarning);
    EXPECT_EQ(ReadFileText("elsewhere.txt"), kList);
}

TEST_F(InputFilePollTest, ALinkToAMissingFileCreatesNothing) {
    fs::create_symlink("missing.txt", "Vx32.TXT");
    EXPECT_EQ(Poll(), 0);
    EXPECT_FALSE(fs::exists("missing.txt"));
    EXPECT_TRUE(fs::is_symlink("Vx32.TXT"));
}

// A device, a pipe, a socket or a folder as the input file: one warning naming it, nothing read,
// nothing deleted, no GPS map made. The character device is /dev/zero itself (a link to it
// would be refused as a link).
class InputFileSpecialTest : public InputFilePollTest,
                             public testing::WithParamInterface<testing_support::SpecialKindCase> {
};

TEST_P(InputFileSpecialTest, IsNotReadAndWarnedOfOnce) {
    // The poll warns when what the name stands for changes: first it names nothing.
    EXPECT_EQ(Poll(), 0);
    std::string path = ProgramPath("Vx32.TXT");
    if (GetParam().kind == testing_support::SpecialKind::CharDevice) {
        path = "/dev/zero";
        fixed_text::Set(g_Project.remote.InputFile, sizeof g_Project.remote.InputFile, path,
                        sizeof g_Project.remote.InputFile - 1);
    } else {
        ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "Vx32.TXT"));
    }
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(Log(), "* Input file \"" + path + "\" is not a regular file: not read.\r\n");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists("GPS"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InputFileSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

// ---- The hand-over file of the platform layer ----

TEST(HandOverFileTest, DeletesOnlyTheFileThatWasRead) {
    WriteFileText("list.txt", "first\n");
    platform::HandOverFile file;
    ASSERT_EQ(file.Open("list.txt"), platform::HandOverOpen::Opened);
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, file.Stream()), nullptr);
    EXPECT_EQ(std::string(line), "first\n");
    // A writer renames its next list into place before the reader deletes.
    WriteFileText("next.tmp", "second\n");
    fs::rename("next.tmp", "list.txt");
    EXPECT_FALSE(file.RemoveIfUnchanged());
    file.Close();
    EXPECT_EQ(ReadFileText("list.txt"), "second\n");

    ASSERT_EQ(file.Open("list.txt"), platform::HandOverOpen::Opened);
    EXPECT_TRUE(file.RemoveIfUnchanged());
    EXPECT_FALSE(fs::exists("list.txt"));
}

TEST(HandOverFileTest, RefusesWhatIsNotARegularFileOrIsHeld) {
    platform::HandOverFile file;
    EXPECT_EQ(file.Open("none.txt"), platform::HandOverOpen::Missing);
    for (const testing_support::SpecialKindCase& row : testing_support::SpecialKinds()) {
        // The character device is /dev/zero itself: a link to it is refused as a link.
        std::string path = row.name;
        if (row.kind == testing_support::SpecialKind::CharDevice) {
            path = "/dev/zero";
        } else {
            ASSERT_TRUE(testing_support::MakeSpecialFile(row.kind, path)) << row.name;
        }
        EXPECT_EQ(file.Open(path), platform::HandOverOpen::NotRegular) << row.name;
    }
    WriteFileText("target.txt", "x\n");
    fs::create_symlink("target.txt", "link");
    EXPECT_EQ(file.Open("link"), platform::HandOverOpen::SymLink);
    platform::NativeFile writer;
    ASSERT_TRUE(writer.Open("target.txt", platform::GENERIC_WRITE, platform::FILE_SHARE_READ,
                            platform::OPEN_EXISTING));
    EXPECT_EQ(file.Open("target.txt"), platform::HandOverOpen::Busy);
    writer.Close();
    EXPECT_EQ(file.Open("target.txt"), platform::HandOverOpen::Opened);
}

}  // namespace
