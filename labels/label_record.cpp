#include "labels/label_record.h"

#include <cstring>
#include <utility>

#include "labels/label_adder.h"
#include "mapdata/fixed_text.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"

LabelFile g_AutoLabelFile;
LabelFile g_UserLabelFile;

namespace {
constexpr uint16_t kLabelCacheRecords = 64;
LabelAdder g_LabelAdder;
}  // namespace

void SetLabelAdder(LabelAdder adder) {
    g_LabelAdder = std::move(adder);
}

void LabelRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    text.Init(colors, alwaysRange);
    text.x = 0;
    text.y = 0;
    token.Init(colors, alwaysRange);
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
    labelPath_ = path;
    // Reading a missing file creates nothing: the first label written does.
    if (!platform::PathExists(path)) {
        Unbind();
        return 0;
    }
    // A project on read-only media still shows its labels; writes to it fail as they come.
    const uint32_t access = platform::IsReadOnly(path)
                                ? platform::GENERIC_READ
                                : platform::GENERIC_READ | platform::GENERIC_WRITE;
    // The file is named by the project: it must be a regular file.
    if (!Open(path, access, platform::FILE_SHARE_READ, platform::OpenRule::RegularOnly)) return 0;
    LimitCount(RecordCount());
    return 1;
}

void LabelFile::Empty() {
    if (Path().empty()) return;  // missing: already empty, and no file is made for it
    SetCount(0);
}

int16_t LabelFile::EnsureFileExists() {
    if (labelPath_.empty()) return Path().empty() ? 0 : 1;
    if (!Path().empty() && platform::PathExists(Path())) return 1;
    if (Create(labelPath_) == 0) return 0;
    return Open(labelPath_, platform::GENERIC_READ | platform::GENERIC_WRITE,
                platform::FILE_SHARE_READ);
}

int16_t LabelFile::AppendLabel(const LabelRecord& label) {
    if (EnsureFileExists() == 0) return 0;
    return Append(&label);
}

int16_t LabelFile::WriteLabel(int32_t i, const LabelRecord& label) {
    if (EnsureFileExists() == 0) return 0;
    return Write(i, &label);
}

int16_t LabelFile::AddLabelAt(int32_t x, int32_t y, std::string_view text) {
    return g_LabelAdder ? g_LabelAdder(*this, x, y, text) : 0;
}

std::vector<int32_t> FindLabelsNear(LabelFile& file, int32_t x, int32_t y, int32_t d) {
    // In 64 bits: a square about a point near the edge of the map plane does not wrap.
    const auto inSquare = [&](int32_t px, int32_t py) {
        return int64_t{px} >= int64_t{x} - d && int64_t{px} <= int64_t{x} + d &&
               int64_t{py} >= int64_t{y} - d && int64_t{py} <= int64_t{y} + d;
    };
    std::vector<int32_t> found;
    LabelRecord label;
    const int32_t count = file.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!file.ReadBuffered(i, &label)) break;
        if (label.deleted == 1) continue;
        if (inSquare(label.token.x, label.token.y) || inSquare(label.text.x, label.text.y)) {
            found.push_back(i);
        }
    }
    return found;
}
