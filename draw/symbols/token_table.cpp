#include "draw/symbols/token_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "mapdata/lambert_projection.h"
#include "mapdata/text_file.h"
#include "platform/decimal_int.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

TokenTable g_TokenTable;

namespace {

// Reads `count` integers separated by blanks from the start of `line`; what follows them is
// ignored. False when the line holds fewer, or a value that does not fit 32 bits (no value of
// a symbol file is that long: such a line is damaged).
bool ReadIntegers(std::string_view line, int32_t* values, int count) {
    size_t p = 0;
    for (int i = 0; i < count; ++i) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
        size_t used = 0;
        const std::optional<int32_t> value = platform::ReadLeadingInt32(line.substr(p), used);
        if (!value || used == 0) return false;
        values[i] = *value;
        p += used;
    }
    return true;
}

bool IsOrdinary(int8_t x, int8_t y) {
    return x > TokenTable::kPenUp && y > TokenTable::kPenUp;
}

}  // namespace

TokenTable::TokenTable() = default;

void TokenTable::Append(int32_t value) {
    memory_[bytesUsed_++] = static_cast<int8_t>(value & 0xFF);
}

void TokenTable::Load(std::string_view path) {
    SetStatusText(texts::kLoadingTokenFile, 0);
    bytesUsed_ = 0;
    symbols_ = 0;
    std::memset(memory_, 0, sizeof memory_);
    SelectSet(kUserSet);

    TextFile file;
    if (!file.Open(path, "rb")) {
        ErrorBox(texts::kCantFindTok);
        return;
    }
    // Where each symbol's code byte lies, for the normalising at the end.
    std::vector<int> starts;
    char line[TextFile::kLimit];
    while (true) {
        if (bytesUsed_ + 8 > kMemorySize) {
            ErrorBox(texts::kUserSymbolMemoryFull);
            Append(kPenUp);
            Append(kPenUp);
            break;
        }
        if (!file.ReadLine(line)) break;
        int32_t values[3];
        if (std::strncmp(line, "+---", 4) == 0) {
            ++symbols_;
            if (!file.ReadLine(line) || !ReadIntegers(line, values, 3)) break;
            if (values[0] > kMaxCode) {
                ErrorBox(texts::kUserSymbolsLimit);
                break;
            }
            starts.push_back(bytesUsed_);
            Append(values[0]);
            Append(values[1]);
            Append(values[2]);
        } else {
            if (!ReadIntegers(line, values, 2)) break;
            Append(values[0]);
            Append(values[1]);
        }
    }
    // Every symbol read is normalised, also when loading stopped early: the symbols before the
    // stop stay usable and are drawn at their proper size.
    starts.push_back(bytesUsed_);
    for (size_t i = 0; i + 1 < starts.size(); ++i) Normalise(starts[i] + 3, starts[i + 1]);
    SelectSet(kUserSet);
}

void TokenTable::Normalise(int begin, int end) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int p = begin; p + 1 < end; p += 2) {
        const int8_t x = memory_[p], y = memory_[p + 1];
        if (!IsOrdinary(x, y)) continue;
        minX = std::min<int>(minX, x);
        maxX = std::max<int>(maxX, x);
        minY = std::min<int>(minY, y);
        maxY = std::max<int>(maxY, y);
    }
    const double centreX = (minX + maxX) / 2.0;
    const double centreY = (minY + maxY) / 2.0;
    const double sx = maxX == minX ? 100.0 : 40.0 / (maxX - minX);
    const double sy = maxY == minY ? 100.0 : 40.0 / (maxY - minY);
    const double f = std::min(sx, sy);
    for (int p = begin; p + 1 < end; p += 2) {
        const int8_t x = memory_[p], y = memory_[p + 1];
        if (!IsOrdinary(x, y)) continue;
        // Truncated toward zero; the results lie within -21..21.
        memory_[p] = static_cast<int8_t>(static_cast<int>((x - centreX) * f + 0.5));
        memory_[p + 1] = static_cast<int8_t>(static_cast<int>((y - centreY) * f + 0.5));
    }
}

void TokenTable::SelectSet(int16_t set) {
    if (set != kUserSet) return;
    selected_ = memory_;
    setByteCount_ = bytesUsed_;
}

const int8_t* TokenTable::FindToken(uint8_t code) const {
    if (!selected_) return nullptr;
    // Symbol by symbol: the header, then point pairs up to the -64, -64 end.
    int p = 0;
    while (p < setByteCount_) {
        if (static_cast<uint8_t>(selected_[p]) == code) return selected_ + p;
        p += 3;
        while (p + 1 < setByteCount_ && !(selected_[p] == kPenUp && selected_[p + 1] == kPenUp)) {
            p += 2;
        }
        p += 2;
    }
    return nullptr;
}

void TokenTable::SetAngle(double degrees) {
    // A label file's angle may be NaN or infinite: its cosine and sine would be NaN, which no
    // int32_t holds, so such a symbol is drawn unrotated (as styled text does).
    angle_ = std::isfinite(degrees) ? degrees : 0.0;
    const double radians = LambertProjection::DegreesToRadians(-angle_);
    cosExact_ = std::cos(radians);
    sinExact_ = std::sin(radians);
    cos_ = static_cast<int32_t>(cosExact_ * 1024.0);
    sin_ = static_cast<int32_t>(sinExact_ * 1024.0);
}

int16_t TokenTable::Scale(int16_t v) const {
    return static_cast<int16_t>(std::floor(v * static_cast<double>(size_) * 0.05));
}

void TokenTable::Advance(int16_t& x, int16_t& y, int16_t n) const {
    const double step = Scale(n) + 1;
    x = static_cast<int16_t>(x + static_cast<int>(step * cosExact_ + 0.5));
    y = static_cast<int16_t>(y + static_cast<int>(step * sinExact_ + 0.5));
}
