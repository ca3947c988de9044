// A small modal dialog that runs through the modal seam: its controls are found by id, OK (1)
// and Cancel (2) end it, and OK runs the dialog's field checks first, which show their
// message and keep the dialog open when a field is out of range.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "platform/modal_seam.h"

class QGridLayout;
class QLineEdit;

namespace posserver {

class SeamDialog : public QDialog, public platform::ModalDialog {
public:
    SeamDialog(int id, const char* caption, QWidget* parent);

    // Through the modal seam: shown, or worked hidden by an answer script.
    int DoModal() { return platform::Seam().DoModal(*this); }

    int DialogId() const override { return id_; }
    std::string DialogCaption() const override { return caption_; }
    int RunShown() override;
    void OpenHidden() override {}
    int SetControlText(int controlId, std::string_view text) override;
    int PressButton(int controlId) override;
    int IsEnded() const override { return ended_; }
    int EndCode() const override { return code_; }
    void End(int code) override;

protected:
    void AddLabel(const char* text, int row);
    QLineEdit* AddEdit(int controlId, int row);
    void AddButtons(bool withCancel);
    // The field checks of OK; false keeps the dialog open.
    virtual bool CheckFields() { return true; }
    void accept() override;
    void reject() override { End(platform::IDCANCEL); }

private:
    int id_;
    std::string caption_;
    QGridLayout* layout_;
    std::map<int, QLineEdit*> edits_;
    int ended_ = 0;
    int code_ = platform::IDCANCEL;
    bool shown_ = false;
};

// "Enter Port" (130): the UDP port of the server socket, 1025 to 5000.
class CPortDlg : public SeamDialog {
public:
    static constexpr int kPortEdit = 1000;
    CPortDlg(int port, QWidget* parent);
    int Port() const { return port_; }

protected:
    bool CheckFields() override;

private:
    QLineEdit* edit_;
    int port_;
};

// "About Fleetor" (100).
class CAboutDlg : public SeamDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace posserver
