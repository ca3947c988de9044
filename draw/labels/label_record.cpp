/*
 * Sets up label records and the files that keep them: Init returns a record to its defaults before
 * use, with its text and symbol styles reset from the colour table and the "always" show range,
 * and its name held in a fixed-size buffer. Each LabelFile is a record file of LabelRecord-sized
 * records with a 64-record cache and a magic text in its header. It opens read-only on read-only
 * media and read-write elsewhere.
 */
#include "draw/labels/label_record.h"

#include <cstring>

#include "mapdata/fixed_text.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"

LabelFile g_AutoLabelFile;
LabelFile g_UserLabelFile;

namespace {
constexpr uint16_t kLabelCacheRecords = 64;
}  // namespace

void LabelRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    text.Init(colors, alwaysRange);
    text.x = 0;
    text.y = 0;
    token.Init(colors, alwaysRange);
    // Source and slot start at -1 rather than 0, and the name buffer is zeroed whole.
    source = -1;
    slot = -1;
    deleted = 0;
    reserved = 0;
    std::memset(name, 0, sizeof name);
}

std::string_view LabelRecord::Text() const {
    return fixed_text::View(name, sizeof name);
}

void LabelRecord::SetText(std::string_view value) {
    fixed_text::Set(name, sizeof name, value, sizeof name - 1);
}

LabelFile::LabelFile() {
    Setup(sizeof(LabelRecord), kLabelCacheRecords);
}

void LabelFile::InitHeader() {
    RecordFile::InitHeader();
    std::memcpy(HeaderText(), kMagic, sizeof kMagic);
}

int16_t LabelFile::OpenLabels(std::string_view path) {
    // A project on read-only media still shows its labels; writes to it fail as they come.
    const uint32_t access = platform::IsReadOnly(path)
                                ? platform::GENERIC_READ
                                : platform::GENERIC_READ | platform::GENERIC_WRITE;
    // 0 when the open fails; the record count is then left as it was.
    if (!Open(path, access, platform::FILE_SHARE_READ)) return 0;
    LimitCount(RecordCount());
    return 1;
}

void LabelFile::Empty() {
    SetCount(0);
}
