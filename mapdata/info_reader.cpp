#include "mapdata/info_reader.h"

#include <cstring>
#include <string>

#include "mapdata/info_entry_rewrite.h"
#include "mapdata/tools.h"

namespace {

constexpr size_t PIECE = TextFile::kLimit - 1;  // characters of one line given at a time
constexpr size_t MARK_LENGTH = 4;               // characters that tell a "*---" line

}  // namespace

int16_t InfoReader::Open(const char* mapName, bool quiet) {
    current_ = -1;
    midLine_ = false;
    std::string base(mapName);
    base.push_back('\0');  // room for the in-place edit's terminator
    Tools::StripMapExtension(base.data());
    const std::string path = std::string(base.c_str()) + ".MP5";
    // The text is a part of a map a user or a project named.
    constexpr platform::OpenRule kNamed = platform::OpenRule::RegularOnly;
    return quiet ? OpenQuietly(path, "rb", kNamed) : TextFile::Open(path, "rb", kNamed);
}

void InfoReader::Restart() {
    Rewind();
    current_ = -1;
    midLine_ = false;
}

void InfoReader::SkipRestOfLine() {
    if (!midLine_) return;
    std::string rest;
    ReadLineStart(rest, 0);
    midLine_ = false;
}

int16_t InfoReader::NextPiece(char* buffer, bool& isMark) {
    const bool lineStart = !midLine_;
    std::string piece;
    bool ended = true;
    isMark = false;
    if (!ReadLinePiece(piece, PIECE, ended)) {
        midLine_ = false;
        buffer[0] = '\0';
        return 0;
    }
    midLine_ = !ended;
    // Only the start of a line can make it a marker; a piece inside a long line never does.
    isMark = lineStart && info_entry_rewrite::IsEntryMark(piece);
    std::memcpy(buffer, piece.c_str(), piece.size() + 1);
    return 1;
}

int16_t InfoReader::SeekEntry(int32_t n) {
    if (n < 0) return 0;
    if (current_ < 0 || current_ >= n) Restart();
    SkipRestOfLine();
    std::string start;
    while (ReadLineStart(start, MARK_LENGTH)) {
        if (info_entry_rewrite::IsEntryMark(start) && ++current_ == n) return 1;
    }
    return 0;
}

int16_t InfoReader::ReadLine(char* buffer) {
    const int32_t start = Tell();
    bool isMark = false;
    if (!NextPiece(buffer, isMark)) return 0;
    if (isMark) {  // the next entry's marker: left to be read again
        Seek(start);
        midLine_ = false;
        buffer[0] = '\0';
        return 0;
    }
    return 1;
}

int16_t InfoReader::NextLine(int32_t& counter, char* buffer) {
    if (counter < 0) {
        counter = 0;
        Restart();
        std::string banner;
        ReadLineStart(banner, 0);
    }
    bool isMark = false;
    if (!NextPiece(buffer, isMark) || isMark) return 0;
    ++counter;
    return 1;
}
