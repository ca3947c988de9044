// RemoteInterface::PollInputFile: one look at the input file, once a second from the main
// frame's timer.
//
// The file is handed over by its name (platform/handover_file.h): only a regular file is read
// (a symbolic link is never followed, so the name cannot be used to read or delete another
// file), a writer that still holds it exclusively makes the poll wait for the next tick, and
// the file is deleted only while the name still names the file that was read. Writers may run
// under other accounts (a position server's service user), so ownership is not checked.
#include <cstring>
#include <string>
#include <utility>

#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/handover_file.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/remote_interface.h"
#include "remote/command_file_runner.h"
#include "texts/user_texts.h"

namespace {

constexpr int kLineBuffer = 80;  // 79 characters and the end mark

// What the last poll found under the name, so that a refused file is logged once each time
// the name comes to name it, not every second.
platform::HandOverOpen g_LastInputState = platform::HandOverOpen::Missing;

void NoteInputState(platform::HandOverOpen state, const std::string& path) {
    if (state == g_LastInputState) return;
    g_LastInputState = state;
    if (state == platform::HandOverOpen::SymLink) WriteLogLine(texts::InputFileIsALink(path));
    if (state == platform::HandOverOpen::NotRegular) {
        WriteLogLine(texts::InputFileNotRegular(path));
    }
}

CommandFileRunner g_CommandFileRunner;

// A command file while no command interpreter is installed: every command line (first
// character "@") is logged as not run and closed with "@END", as the interpreter closes each
// command, so that the program waiting for the replies goes on. False when the stream reported
// an error (the file is then kept).
bool LogCommandsNotRun(FILE* stream) {
    char line[kLineBuffer];
    while (std::fgets(line, sizeof line, stream) != nullptr) {
        if (line[0] != '@') continue;
        WriteLogLine(texts::CommandNotRun(line));
        WriteLogLine("@END");
    }
    return std::ferror(stream) == 0;
}

}  // namespace

void SetCommandFileRunner(CommandFileRunner runner) {
    g_CommandFileRunner = std::move(runner);
}

uint8_t RemoteInterface::PollInputFile(ProjectRecord& project, MapSet& mapSet) {
    if (project.remoteOn == 0) return 0;
    const std::string path = fixed_text::Get(InputFile, sizeof InputFile);
    if (path.empty()) return 0;
    platform::HandOverFile file;
    const platform::HandOverOpen state = file.Open(path);
    NoteInputState(state, path);
    // Missing, refused, or still held by its writer: the next tick looks again.
    if (state != platform::HandOverOpen::Opened) return 0;
    FILE* stream = file.Stream();
    if (std::ferror(stream)) return 0;

    char first[kLineBuffer];
    // An empty file is kept: its writer may not have written yet.
    if (std::fgets(first, sizeof first, stream) == nullptr || std::ferror(stream)) return 0;
    char word[kLineBuffer];
    Tools::GetWord(first, word, 1, 0);

    if (word[0] != '@') {
        std::rewind(stream);
        LoadPositions(stream, 1, project, mapSet);
    } else if (platform::EqualsNoCase(word, "@GPS_LATLON")) {
        LoadPositions(stream, 1, project, mapSet);
    } else if (platform::EqualsNoCase(word, "@GPS_XY")) {
        LoadPositions(stream, 0, project, mapSet);
    } else {
        std::rewind(stream);
        const bool done =
            g_CommandFileRunner ? g_CommandFileRunner(stream) : LogCommandsNotRun(stream);
        if (done) file.RemoveIfUnchanged();
        return 0;
    }
    // A list renamed over the name since it was opened stays for the next tick.
    file.RemoveIfUnchanged();
    return 1;
}
