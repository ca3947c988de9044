#include "mapdata/info_reader.h"

#include <cstring>
#include <string>

#include "mapdata/info_entry_rewrite.h"
#include "mapdata/tools.h"

namespace {

constexpr size_t PIECE = TextFile::kLimit - 1;  // characters of one line given at a time

}  // namespace

int16_t InfoReader::Open(const char* mapName) {
    current_ = -1;
    pending_.clear();
    std::string base(mapName);
    base.push_back('\0');  // room for the in-place edit's terminator
    Tools::StripMapExtension(base.data());
    return TextFile::Open(std::string(base.c_str()) + ".MP5", "rb");
}

void InfoReader::Restart() {
    Rewind();
    current_ = -1;
    pending_.clear();
}

int16_t InfoReader::NextPiece(char* buffer, bool& isMark) {
    isMark = false;
    std::string line;
    if (!pending_.empty()) {
        line.swap(pending_);
    } else {
        if (!ReadWholeLine(line)) {
            buffer[0] = '\0';
            return 0;
        }
        isMark = info_entry_rewrite::IsEntryMark(line);
    }
    if (line.size() > PIECE) {
        pending_ = line.substr(PIECE);
        line.resize(PIECE);
    }
    std::memcpy(buffer, line.c_str(), line.size() + 1);
    return 1;
}

int16_t InfoReader::SeekEntry(int32_t n) {
    if (n < 0) return 0;
    if (current_ < 0 || current_ >= n) Restart();
    pending_.clear();  // the rest of a long line is never a mark
    std::string line;
    while (ReadWholeLine(line)) {
        if (info_entry_rewrite::IsEntryMark(line) && ++current_ == n) return 1;
    }
    return 0;
}

int16_t InfoReader::ReadLine(char* buffer) {
    const int32_t start = Tell();
    bool isMark = false;
    if (!NextPiece(buffer, isMark)) return 0;
    if (isMark) {
        Seek(start);
        pending_.clear();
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
        ReadWholeLine(banner);
    }
    bool isMark = false;
    if (!NextPiece(buffer, isMark) || isMark) return 0;
    ++counter;
    return 1;
}
