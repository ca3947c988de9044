/*
 * Puts the platform's modal-dialog interface on a Qt dialog, so a dialog can be shown to the user
 * or driven by control ids without being shown. Edits are registered by id as they are added. End
 * records the code and closes the window only while RunShown's exec is running, and OK passes
 * through the subclass's CheckFields first. CPortDlg checks a port number, while CAboutDlg has
 * only an OK button.
 */
#include "posserver/seam_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/windows_text.h"
#include "posserver/number_text.h"

namespace posserver {
namespace {

void FieldMessage(const std::string& text) {
    platform::Seam().MessageBox(text, platform::AppTitle(),
                                platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace

SeamDialog::SeamDialog(int id, const char* caption, QWidget* parent)
    : QDialog(parent), id_(id), caption_(caption), layout_(new QGridLayout(this)) {
    setWindowTitle(QString::fromLatin1(caption));
}

// code_ is returned instead of exec's result, so shown and hidden runs both report the code that
// End stored.
int SeamDialog::RunShown() {
    shown_ = true;
    exec();
    shown_ = false;
    return code_;
}

int SeamDialog::SetControlText(int controlId, std::string_view text) {
    auto it = edits_.find(controlId);
    if (it == edits_.end()) return 0;
    it->second->setText(platform::gui::FromWindows1252(text));
    return 1;
}

// OK goes through accept so that the field checks run. Cancel counts only when the dialog has a
// cancel button, so in the about box it returns 0.
int SeamDialog::PressButton(int controlId) {
    if (controlId == platform::IDOK) {
        accept();
        return 1;
    }
    if (controlId == platform::IDCANCEL && findChild<QPushButton*>(QStringLiteral("cancel"))) {
        reject();
        return 1;
    }
    return 0;
}

void SeamDialog::End(int code) {
    ended_ = 1;
    code_ = code;
    if (shown_) done(code);
}

void SeamDialog::accept() {
    if (CheckFields()) End(platform::IDOK);
}

void SeamDialog::AddLabel(const char* text, int row) {
    layout_->addWidget(new QLabel(QString::fromLatin1(text), this), row, 0);
}

QLineEdit* SeamDialog::AddEdit(int controlId, int row) {
    auto* edit = new QLineEdit(this);
    layout_->addWidget(edit, row, 1);
    edits_[controlId] = edit;
    return edit;
}

void SeamDialog::AddButtons(bool withCancel) {
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (withCancel) {
        box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
    }
    connect(box, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(box, &QDialogButtonBox::rejected, this, [this] { reject(); });
    layout_->addWidget(box, layout_->rowCount(), 0, 1, 2);
}

CPortDlg::CPortDlg(int port, QWidget* parent)
    : SeamDialog(130, "Enter Port", parent), port_(port) {
    AddLabel("UDP Port Number", 0);
    edit_ = AddEdit(kPortEdit, 0);
    edit_->setText(QString::number(port));
    AddButtons(true);
}

bool CPortDlg::CheckFields() {
    // An unsigned number, then its range, with the framework's messages.
    const std::string text = platform::gui::ToWindows1252(edit_->text().trimmed());
    // trimmed() has already dropped spaces at the ends, and after that only plain digits pass.
    // "-5", "+5" and "12a" get the first message, and so does a value too big for 32 bits, which
    // ReadInteger turns down.
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    const auto value = digits ? ReadInteger(text) : std::nullopt;
    if (!value) {
        FieldMessage("Please enter a positive integer.");
        edit_->setFocus();
        return false;
    }
    if (*value < 1025 || *value > 5000) {
        FieldMessage("Please enter an integer between 1025 and 5000.");
        edit_->setFocus();
        return false;
    }
    port_ = *value;
    return true;
}

CAboutDlg::CAboutDlg(QWidget* parent) : SeamDialog(100, "About Fleetor", parent) {
    AddLabel("Fleetor Version 1.8", 0);
    AddButtons(false);
}

}  // namespace posserver
