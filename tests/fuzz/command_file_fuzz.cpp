// libFuzzer target of the command interpreter: any bytes as a command file, in a folder that
// also holds files no command may read (a pipe, a socket, a folder, a link to a device).
#include "tests/fuzz/command_file_fuzz.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/remote/command_file.h"
#include "mapdata/map_set.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/special_file.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "command_file_fuzz", what);
}

// Questions get No, dialogs are cancelled, nothing is printed.
class QuietSeam : public platform::ModalSeam {
  public:
    int MessageBox(std::string_view, std::string_view, uint32_t style) override {
        return (style & platform::MB_TYPEMASK) == platform::MB_OK ? platform::IDOK : platform::IDNO;
    }
    void SetStatusText(int, std::string_view) override {}
    int DoModal(platform::ModalDialog&) override { return platform::IDCANCEL; }
};

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the corpus names as files to read besides the devices of /dev: "special/Fifo",
// "special/Socket", "special/Folder" and "special/CharDevice" (a link to /dev/zero), and a map
// "special/pipe" whose first part is a FIFO. Each must be refused, never read.
void MakeSpecialNames() {
    std::filesystem::create_directory("special");
    for (const testing_support::SpecialKindCase& row : testing_support::SpecialKinds()) {
        const std::string name = "special/" + row.name;
        if (std::filesystem::exists(std::filesystem::symlink_status(name))) continue;
        Check(testing_support::MakeSpecialFile(row.kind, name), "a special file cannot be made");
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status("special/pipe.mp1"))) {
        Check(testing_support::MakeSpecialFile(testing_support::SpecialKind::Fifo,
                                               "special/pipe.mp1"),
              "a special file cannot be made");
    }
}

// Whether a line the loop reads begins with "@": lines are read 79 characters at a time, so a
// longer line goes on as another line at every 79th character.
bool HasCommandLine(const uint8_t* data, size_t size) {
    size_t column = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '@' && column % command_file::kLineChars == 0) return true;
        column = data[i] == '\n' ? 0 : column + 1;
    }
    return false;
}

}  // namespace

namespace testing_support {

std::string RunCommandFileOnce(const uint8_t* data, size_t size) {
    QuietSeam seam;
    platform::SetSeam(&seam);
    g_MapSet.CloseAll();
    g_Project.Initialize();
    std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
    SetLogFileNameSource([] { return std::string("Vx32.LOG"); });
    std::filesystem::remove("Vx32.LOG");
    MakeSpecialNames();
    WriteFuzzInput("commands.txt", data, size, "command_file_fuzz");

    FILE* stream = std::fopen("commands.txt", "rb");
    Check(stream != nullptr, "the command file cannot be opened");
    const CommandFile::End end = CommandFile().Run(stream);
    std::fclose(stream);
    platform::SetSeam(nullptr);
    SetLogFileNameSource(nullptr);

    Check(end == CommandFile::End::Normal, "a readable file ended with a read error");
    Check(g_InCommand == 0, "a command still runs after the file");
    const std::string log = ReadAll("Vx32.LOG");
    Check(log.empty() || log.ends_with("\r\n"), "the log ends inside a line");
    for (size_t at = 0; (at = log.find_first_of("\r\n", at)) != std::string::npos; at += 2) {
        Check(log.compare(at, 2, "\r\n") == 0, "a line break inside a log line");
    }
    // A line that is not a command is not logged; the loop closes each command with "@END".
    if (!HasCommandLine(data, size)) Check(log.empty(), "a file without commands was logged");
    if (HasCommandLine(data, size)) Check(log.ends_with("@END\r\n"), "the last command not closed");
    return log;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::RunCommandFileOnce(data, size);
    return 0;
}
