// The log view: a read-only text that wraps long lines, showing the LogBuffer. Every line also
// goes to the black-box transcript as "log <text>" when one is open.
#pragma once

#include <string_view>

#include "platform/gui/view.h"
#include "posserver/log_buffer.h"

class QPlainTextEdit;

namespace platform::gui {
class Transcript;
}

class CUDPView : public platform::gui::CView {
  public:
    CUDPView(platform::gui::Transcript* transcript, QWidget* parent);
    void AddText(std::string_view text);
    void Clear();
    const LogBuffer& Buffer() const { return buffer_; }

  private:
    void Show();
    LogBuffer buffer_;
    QPlainTextEdit* edit_;
    platform::gui::Transcript* transcript_;
};
