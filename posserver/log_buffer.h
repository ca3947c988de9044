// The text of the log view: lines end with CR LF, and the oldest text is cut 120 characters at
// a time while the text holds more than 50 lines, so the log stays small however long the
// server runs and however long its lines are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LogBuffer {
  public:
    static constexpr size_t kMaxLines = 50;
    static constexpr size_t kCut = 120;

    // Appends `text` and CR LF, then cuts the oldest text as above.
    void AddText(std::string_view text);
    void Clear();
    std::string_view Text() const { return std::string_view(text_).substr(start_); }
    // Lines as an edit control counts them: line breaks plus one.
    size_t LineCount() const { return breaks_ + 1; }
    // Bytes appended and bytes cut (Clear cuts all) since the buffer was made. A reader that
    // noted both can tell what changed since: Cut() minus its note went from the front,
    // Appended() minus its note came at the end.
    uint64_t Appended() const { return appended_; }
    uint64_t Cut() const { return cut_; }

  private:
    // text_ from start_ on is the text; what lies before was cut and is moved out only once it
    // is as long as the text, so a busy log moves each byte about once instead of moving the
    // whole text at every cut.
    std::string text_;
    size_t start_ = 0;
    size_t breaks_ = 0;  // line feeds in the text
    uint64_t appended_ = 0;
    uint64_t cut_ = 0;
};
