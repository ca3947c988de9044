#include "posserver/udp_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "platform/gui/transcript.h"
#include "platform/paint/windows_text.h"
#include "resources/fleetor/fleetor_resources.h"

namespace {

// The edit shows the log without its CRs (each CR LF is one line break there), one character
// for each other byte (Windows-1252).
QString Displayed(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c != '\r') shown += c;
    }
    return platform::paint::FromWindows1252(shown);
}

}  // namespace

CUDPView::CUDPView(platform::gui::Transcript* transcript, QWidget* parent)
    : CView(parent),
      edit_(new QPlainTextEdit(this)),
      repaint_(new QTimer(this)),
      transcript_(transcript) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setUndoRedoEnabled(false);
    repaint_->setSingleShot(true);
    repaint_->setInterval(kRepaintMs);
    connect(repaint_, &QTimer::timeout, this, [this] { Repaint(); });
    // The log is read-only: of the edit commands only Copy has something to do; Undo, Cut and
    // Paste have no handler and stay disabled.
    OnCommand(ID_EDIT_COPY, [this] { edit_->copy(); });
    OnUpdateCommand(ID_EDIT_COPY, [this](platform::gui::CCmdUI& ui) {
        ui.Enable(edit_->textCursor().hasSelection());
    });
}

void CUDPView::AddText(std::string_view text) {
    buffer_.AddText(text);
    if (transcript_ && transcript_->IsOpen()) transcript_->Line("log " + std::string(text));
    if (!repaint_->isActive()) repaint_->start();
}

void CUDPView::Clear() {
    buffer_.Clear();
    Repaint();
}

bool CUDPView::RepaintPending() const {
    return repaint_->isActive();
}

void CUDPView::Repaint() {
    repaint_->stop();
    const uint64_t cut = buffer_.Cut() - shownCut_;
    const uint64_t added = buffer_.Appended() - shownAppended_;
    const std::string_view text = buffer_.Text();
    if (cut >= shown_.size()) {
        // Nothing shown is left: the whole (small) buffer goes in at once.
        edit_->setPlainText(Displayed(text));
    } else {
        // Two plain edits, not one edit block: a block reports one change from the first
        // character to the last, and the layout would then lay out every line again.
        QTextCursor cursor(edit_->document());
        if (cut > 0) {
            const auto gone = static_cast<int>(
                std::count_if(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(cut),
                              [](char c) { return c != '\r'; }));
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, gone);
            cursor.removeSelectedText();
        }
        if (added > 0) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(Displayed(text.substr(text.size() - added)));
        }
    }
    shown_ = text;
    shownCut_ = buffer_.Cut();
    shownAppended_ = buffer_.Appended();
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}
