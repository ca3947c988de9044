#include "mapdata/info_reader.h"

#include <cstring>
#include <string>

#include "mapdata/map_file.h"
#include "mapdata/tools.h"

namespace {

bool IsEntryMark(const char* line) {
    return std::strncmp(line, MapFile::INFO_ENTRY_MARK, 4) == 0;
}

}  // namespace

int16_t InfoReader::Open(const char* mapName) {
    current_ = -1;
    std::string base(mapName);
    base.push_back('\0');  // room for the in-place edit's terminator
    Tools::StripMapExtension(base.data());
    return TextFile::Open(std::string(base.c_str()) + ".MP5", "rb");
}

int16_t InfoReader::SeekEntry(int32_t n) {
    if (n < 0) return 0;
    if (current_ < 0 || current_ >= n) {
        Rewind();
        current_ = -1;
    }
    char line[TextFile::kLimit + 1];
    while (TextFile::ReadLine(line)) {
        if (IsEntryMark(line) && ++current_ == n) return 1;
    }
    return 0;
}

int16_t InfoReader::ReadLine(char* buffer) {
    const int32_t start = Tell();
    if (!TextFile::ReadLine(buffer)) return 0;
    if (IsEntryMark(buffer)) {
        Seek(start);
        buffer[0] = '\0';
        return 0;
    }
    return 1;
}

int16_t InfoReader::NextLine(int32_t& counter, char* buffer) {
    if (counter < 0) {
        counter = 0;
        Rewind();
        current_ = -1;
        TextFile::ReadLine(buffer);  // the banner
    }
    if (!TextFile::ReadLine(buffer) || IsEntryMark(buffer)) return 0;
    ++counter;
    return 1;
}
