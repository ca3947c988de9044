#include "posserver/log_buffer.h"

#include <algorithm>

void LogBuffer::AddText(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
    appended_ += text.size() + 2;
    breaks_ += static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    while (LineCount() > kMaxLines) {
        const size_t cut = std::min(kCut, text_.size());
        breaks_ -= static_cast<size_t>(
            std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
        text_.erase(0, cut);
        cut_ += cut;
    }
}

void LogBuffer::Clear() {
    cut_ += text_.size();
    text_.clear();
    breaks_ = 0;
}
