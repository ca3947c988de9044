// The log view: a read-only text that wraps long lines, showing the LogBuffer. Every line also
// goes to the black-box transcript as "log <text>" when one is open.
//
// The edit follows the buffer at most every 50 ms, and then only by what changed: the text cut
// from the front of the buffer is deleted from the front of the edit and the new lines are
// added at its end, so a busy server does not lay out the whole log for every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/view.h"
#include "posserver/log_buffer.h"

class QPlainTextEdit;
class QTimer;

namespace platform::gui {
class Transcript;
}

class CUDPView : public platform::gui::CView {
  public:
    static constexpr int kRepaintMs = 50;

    CUDPView(platform::gui::Transcript* transcript, QWidget* parent);
    void AddText(std::string_view text);
    void Clear();
    const LogBuffer& Buffer() const { return buffer_; }
    QPlainTextEdit* Edit() const { return edit_; }
    // True while the edit lags the buffer (the repaint timer runs).
    bool RepaintPending() const;
    // Brings the edit up to the buffer now; the repaint timer does it otherwise.
    void Repaint();

  private:
    LogBuffer buffer_;
    QPlainTextEdit* edit_;
    QTimer* repaint_;
    platform::gui::Transcript* transcript_;
    std::string shown_;  // the buffer's text as the edit shows it, CR included
    uint64_t shownAppended_ = 0;
    uint64_t shownCut_ = 0;
};
