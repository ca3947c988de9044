/*
 * Prompts for one line of text and works on a caller's char buffer. The constructor copies the
 * caption, the prompt and the buffer's current text. OnInitDialog fits these into the controls,
 * and OnOK writes the edited text back together with its terminator.
 */
#include "app/dialogs/text_input_dlg.h"

#include <QLineEdit>
#include <cstring>

#include "platform/paint/windows_text.h"

namespace {

constexpr size_t kTextLimit = 255;

}  // namespace

CTextInputDlg::CTextInputDlg(std::string_view caption, std::string_view prompt, char* buffer,
                             uint16_t size, int32_t startEmpty, platform::gui::CWnd* parent)
    : CDialog(kDialogId, parent ? parent : platform::gui::AfxGetMainWnd()),
      caption_(caption.substr(0, kTextLimit)),
      prompt_(prompt.substr(0, kTextLimit)),
      text_(std::string_view(buffer, size > 0 ? strnlen(buffer, size) : 0).substr(0, kTextLimit)),
      buffer_(buffer),
      maxLength_(size > 0 ? static_cast<uint16_t>(size - 1) : 0),
      startEmpty_(startEmpty) {}

bool CTextInputDlg::OnInitDialog() {
    if (startEmpty_ == 1) text_.clear();
    if (text_.size() > maxLength_) text_.resize(maxLength_);
    SetWindowText(caption_);
    SetDlgItemText(kPromptControl, prompt_);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kEditControl))) {
        edit->setMaxLength(maxLength_);
        // The working copy holds Windows-1252 bytes, which are converted for the Qt edit.
        edit->setText(platform::paint::FromWindows1252(text_));
    }
    return true;
}

void CTextInputDlg::OnOK() {
    std::string text = GetDlgItemText(kEditControl);
    // The text is cut again so that the text and its terminator fit in the caller's size bytes.
    if (text.size() > maxLength_) text.resize(maxLength_);
    // Copying size() + 1 bytes includes the terminating null.
    if (buffer_ != nullptr) std::memcpy(buffer_, text.c_str(), text.size() + 1);
    EndDialog(platform::IDOK);
}
