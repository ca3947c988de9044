#include "posserver/udp_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string>

#include "platform/gui/transcript.h"
#include "platform/paint/windows_text.h"
#include "resources/fleetor/fleetor_resources.h"

CUDPView::CUDPView(platform::gui::Transcript* transcript, QWidget* parent)
    : CView(parent), edit_(new QPlainTextEdit(this)), transcript_(transcript) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The log is read-only: of the edit commands only Copy has something to do; Undo, Cut and
    // Paste have no handler and stay disabled.
    OnCommand(ID_EDIT_COPY, [this] { edit_->copy(); });
    OnUpdateCommand(ID_EDIT_COPY, [this](platform::gui::CCmdUI& ui) {
        ui.Enable(edit_->textCursor().hasSelection());
    });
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
    edit_->setPlainText(platform::paint::FromWindows1252(shown));
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}
