#include "posserver/log_buffer.h"

#include <algorithm>

void LogBuffer::AddText(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
    while (LineCount() > kMaxLines) text_.erase(0, std::min(kCut, text_.size()));
}

size_t LogBuffer::LineCount() const {
    return static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
}
