/*
 * Binds a line edit to a fixed-length char buffer in Windows-1252. Bind shows the buffer under
 * Showing, so its own change signal is ignored. Each later edit converts the text back and copies
 * it in.
 */
#include "app/dialogs/bound_edit.h"

#include <cstring>
#include <string>

#include "platform/paint/windows_text.h"

bool CBoundEdit::Hook(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) return false;
    QObject::connect(edit, &QLineEdit::textChanged, Context(),
                     [this](const QString& text) { OnTextChanged(text); });
    return true;
}

void CBoundEdit::Bind(char* buffer, int length) {
    auto* edit = static_cast<QLineEdit*>(GetWidget());
    if (edit == nullptr) return;
    buffer_ = buffer;
    length_ = length;
    edit->setMaxLength(length);
    {
        const Showing showing(*this);
        edit->setText(
            platform::paint::FromWindows1252(std::string(buffer, strnlen(buffer, length))));
    }
    Invalidate();
}

void CBoundEdit::OnTextChanged(const QString& text) {
    if (buffer_ == nullptr || IsShowing()) return;
    std::string bytes = platform::paint::ToWindows1252(text);
    // The limit counts bytes after conversion, and memcpy also writes the NUL, so the buffer needs
    // length + 1 bytes.
    if (bytes.size() > static_cast<size_t>(length_)) bytes.resize(length_);
    std::memcpy(buffer_, bytes.c_str(), bytes.size() + 1);
}
