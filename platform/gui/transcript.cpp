/*
 * Appends each text as one flushed line to a transcript file, escaping embedded line breaks and
 * backslashes so that a reader can split the file on newlines.
 */
#include "platform/gui/transcript.h"

namespace platform::gui {

void Transcript::Open(const std::string& path) {
    file_.reset();
    if (!path.empty()) file_.reset(OpenStdio(path, "ab"));
}

void Transcript::Line(std::string_view text) {
    if (!file_) return;
    std::string line;
    line.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR directly before an LF is dropped, so CR LF gives one "\n" escape, not two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') {
            line += "\\n";
        } else if (c == '\\') {
            line += "\\\\";  // so that "Maps\new.mp1" is not read back as a line break
        } else {
            line += c;
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fflush(file_.get());
}

}  // namespace platform::gui
