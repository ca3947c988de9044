#include "posserver/udp_view.h"

#include <QScrollBar>
#include <string>

#include "platform/gui/transcript.h"
#include "platform/gui/windows_text.h"

namespace posserver {

CUDPView::CUDPView(platform::gui::Transcript* transcript, QWidget* parent)
    : QPlainTextEdit(parent), transcript_(transcript) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CUDPView::AddText(std::string_view text) {
    buffer_.AddText(text);
    if (transcript_) transcript_->Line("log " + std::string(text));
    Show();
}

void CUDPView::Clear() {
    buffer_.Clear();
    Show();
}

void CUDPView::Show() {
    std::string shown;
    shown.reserve(buffer_.Text().size());
    for (char c : buffer_.Text()) {
        if (c != '\r') shown += c;
    }
    setPlainText(platform::gui::FromWindows1252(shown));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace posserver
