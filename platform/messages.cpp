#include "platform/messages.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "platform/modal_seam.h"
#include "platform/stdio_file.h"

int32_t g_InCommand = 0;

namespace {

std::function<std::string()> g_LogFileNameSource;
std::string g_LastLogRefusal;  // the refusal of the log said last, until it is written again

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

void InfoBox(std::string_view text) {
    platform::Seam().MessageBox(text, platform::AppTitle(),
                                platform::MB_OK | platform::MB_ICONINFORMATION);
}

void ErrorBox(std::string_view text) {
    std::string shown;
    if (text.empty() || text.front() != '*') shown = "* ";
    shown += text;
    LogMessage(shown);
    if (g_InCommand == 0) {
        platform::Seam().MessageBox(shown, platform::AppTitle(),
                                    platform::MB_OK | platform::MB_ICONSTOP);
    }
}

int16_t AskYesNo(std::string_view text) {
    const int answer = platform::Seam().MessageBox(
        text, platform::AppTitle(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    return answer == platform::IDYES ? 1 : 0;
}

std::string NormalizeLogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inSpace = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') c = ' ';
        if (IsSpace(c)) {
            if (inSpace) continue;
            inSpace = true;
            out += c == '\t' ? ' ' : c;
        } else {
            inSpace = false;
            out += c;
        }
    }
    size_t begin = 0;
    while (begin < out.size() && IsSpace(out[begin])) ++begin;
    size_t end = out.size();
    while (end > begin && IsSpace(out[end - 1])) --end;
    return out.substr(begin, end - begin);
}

void LogMessage(std::string_view text) {
    if (g_InCommand == 1) WriteLogLine(text);
}

void WriteLogLine(std::string_view text) {
    if (!g_LogFileNameSource) return;
    const std::string path = g_LogFileNameSource();
    if (path.empty()) return;
    platform::FileError error = platform::FileError::None;
    platform::StdioPtr log(platform::OpenStdio(path, "ab", platform::OpenRule::AnyFile, &error));
    if (!log) {
        // No box here: ErrorBox would log again. A log named as a pipe or a socket is said once
        // in the status bar, until the log is written again.
        const std::string refusal = platform::RefusedFileMessage(error, path);
        if (!refusal.empty() && refusal != g_LastLogRefusal) SetStatusText(refusal, 0);
        g_LastLogRefusal = refusal;
        return;
    }
    g_LastLogRefusal.clear();
    const std::string line = NormalizeLogText(text) + "\r\n";
    // One write on the descriptor, which was opened for appending, bypassing the stream's
    // buffer: stdio would cut a long line into buffer-sized writes, and a program reading the
    // log, or another writer, could meet half a line. Only a failing disk leaves a rest.
    const int fd = fileno(log.get());
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
}

void SetStatusText(std::string_view text, int pane) {
    platform::Seam().SetStatusText(pane, text);
}

void ReportMessage(std::string_view text, int level) {
    switch (level) {
        case 0:
        case 1:
        case 4:
            SetStatusText(text, 0);
            break;
        case 2:
        case 3:
            ErrorBox(text);
            break;
        default:
            break;
    }
}

void SetLogFileNameSource(std::function<std::string()> source) {
    g_LogFileNameSource = std::move(source);
    g_LastLogRefusal.clear();
}
