/*
 * Appends lines and cuts chunks of up to 120 characters from the front until the line count fits.
 * The cut prefix is erased only once it is as long as the live text.
 */
#include "posserver/log_buffer.h"

#include <algorithm>

void LogBuffer::AddText(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
    appended_ += text.size() + 2;
    breaks_ += static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    while (LineCount() > kMaxLines) {
        const size_t cut = std::min(kCut, text_.size() - start_);
        const auto from = text_.begin() + static_cast<std::ptrdiff_t>(start_);
        breaks_ -=
            static_cast<size_t>(std::count(from, from + static_cast<std::ptrdiff_t>(cut), '\n'));
        start_ += cut;
        cut_ += cut;
    }
    // For example, start_ 600 with 400 live bytes erases the prefix, while start_ 300 with 500
    // live bytes waits.
    if (start_ > 0 && start_ >= text_.size() - start_) {
        text_.erase(0, start_);
        start_ = 0;
    }
}

void LogBuffer::Clear() {
    cut_ += text_.size() - start_;
    text_.clear();
    start_ = 0;
    breaks_ = 0;
}
