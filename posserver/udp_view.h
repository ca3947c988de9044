// The log view: a read-only text view that wraps long lines, showing the LogBuffer. Every line
// also goes to the black-box transcript as "log <text>" when one is open.
#pragma once

#include <QPlainTextEdit>
#include <string_view>

#include "posserver/log_buffer.h"

namespace platform::gui {
class Transcript;
}

namespace posserver {

class CUDPView : public QPlainTextEdit {
public:
    CUDPView(platform::gui::Transcript* transcript, QWidget* parent);
    void AddText(std::string_view text);
    void Clear();
    const LogBuffer& Buffer() const { return buffer_; }

private:
    void Show();
    LogBuffer buffer_;
    platform::gui::Transcript* transcript_;
};

}  // namespace posserver
