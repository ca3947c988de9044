/*
 * Keeps a checkable button in step with a byte field. Hook connects the click signal and installs
 * a paint watcher. Bind stores the field's address and shows it. After that, each click writes 1
 * or 0 back, and each paint first copies the field into the check state. Bind does nothing until
 * the button is attached.
 */
#include "app/dialogs/bound_check_button.h"

#include <QEvent>

class CBoundCheckButton::PaintWatcher : public QObject {
  public:
    PaintWatcher(CBoundCheckButton& owner, QObject* parent) : QObject(parent), owner_(owner) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) owner_.ShowField();
        // Returning false lets the button still draw itself, now with the state ShowField just
        // set.
        return false;
    }

  private:
    CBoundCheckButton& owner_;
};

bool CBoundCheckButton::Hook(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr || !button->isCheckable()) return false;
    // Only a click is the user's: a check set from code (CheckDlgButton) leaves the field alone.
    QObject::connect(button, &QAbstractButton::clicked, Context(),
                     [this](bool checked) { OnClicked(checked); });
    watcher_ = new PaintWatcher(*this, Context());
    button->installEventFilter(watcher_);
    return true;
}

void CBoundCheckButton::Bind(uint8_t* value) {
    if (GetWidget() == nullptr) return;
    value_ = value;
    ShowField();
    Invalidate();
}

void CBoundCheckButton::ShowField() {
    if (value_ == nullptr) return;
    const bool checked = *value_ != 0;
    // setChecked from code emits no clicked signal, so showing the field never writes it back.
    if (Button()->isChecked() != checked) Button()->setChecked(checked);
}

void CBoundCheckButton::OnClicked(bool checked) {
    if (value_ == nullptr) return;
    *value_ = checked ? 1 : 0;
    if (companion_) companion_->update();
}
