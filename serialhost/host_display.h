// The text that the host's window shows: written position lines (CR LF each) in normal mode,
// received sentences (LF each) in raw mode, and the mode text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class HostDisplay {
  public:
    // Appends a piece of text. After the 1001st addition the text is emptied and the count
    // starts again, which keeps the display short however long the host runs.
    void Add(std::string_view piece);
    const std::string& Text() const { return text_; }

    void SetMode(std::string_view mode) { mode_ = mode; }
    const std::string& Mode() const { return mode_; }

  private:
    std::string text_;
    int32_t additions_ = 0;
    std::string mode_;
};
