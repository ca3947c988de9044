// Dialogs built from their tables (dialog_template.h). DoModal runs the dialog through the
// modal seam and gives 1 (IDOK) for OK and 2 (IDCANCEL) for Cancel, or the code given to
// EndDialog; Create makes a modeless tool dialog, hidden until ShowWindow. Controls are made
// when the dialog is opened (DoModal, Create), then OnInitDialog runs; a button's click goes to
// OnControl(id, BN_CLICKED) handlers, then command handlers of its id, and for IDOK and IDCANCEL
// at last to OnOK and OnCancel. Enter presses the default button; Esc and the close box cancel.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/dialog_template.h"
#include "platform/gui/modal_wnd.h"

namespace platform::gui {

class CDialog : public CModalWnd {
  public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);

    // Builds a modeless dialog and runs OnInitDialog; it stays hidden until shown.
    bool Create();

    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    bool OnControlNotify(int id, int code) override;

    // The seam's view of the dialog.
    int DialogId() const override { return templateId_; }
    void OpenHidden() override;
    int SetControlText(int controlId, std::string_view text) override;
    int PressButton(int controlId) override;
    std::optional<std::string> ReadControlText(int controlId) const override;

    // Makes the controls from the table (once); DoModal and Create call it.
    void BuildControls();

  protected:
    // The widget of a Custom control (owner-drawn buttons); a plain push button by default.
    virtual QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent);
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }
    // A resizable dialog moves and stretches the controls that follow its edges.
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The space a dialog keeps beside a control widened to show its text, in dialog units.
    static constexpr int kDialogMargin = 7;

    // A control of a resizable dialog that follows its edges, with its place at the built size.
    struct Follower {
        QPointer<QWidget> widget;
        QRect place;
        uint32_t flags;
    };

    int templateId_;
    bool built_ = false;
    QSize builtSize_;  // empty unless the dialog is resizable
    std::vector<Follower> followers_;
};

// Sets a control as a user would (with its notification): edit text, check box "0"/"1", radio
// "1", list or combo item text; 1 on success. Shared by dialogs and property sheets.
int SetControlAsUser(QWidget* control, std::string_view text);

}  // namespace platform::gui
