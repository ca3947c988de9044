// The text of the log view: lines end with CR LF, and the oldest text is cut 120 characters at
// a time while the text holds more than 50 lines, so the log stays small however long the
// server runs and however long its lines are.
#pragma once

#include <string>
#include <string_view>

class LogBuffer {
  public:
    static constexpr size_t kMaxLines = 50;
    static constexpr size_t kCut = 120;

    // Appends `text` and CR LF, then cuts the oldest text as above.
    void AddText(std::string_view text);
    void Clear() { text_.clear(); }
    const std::string& Text() const { return text_; }
    // Lines as an edit control counts them: line breaks plus one.
    size_t LineCount() const;

  private:
    std::string text_;
};
