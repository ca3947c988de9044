#include "app/dialogs/bound_check_button.h"

#include <QEvent>

class CBoundCheckButton::PaintWatcher : public QObject {
  public:
    PaintWatcher(CBoundCheckButton& owner, QObject* parent) : QObject(parent), owner_(owner) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) owner_.ShowField();
        return false;
    }

  private:
    CBoundCheckButton& owner_;
};

bool CBoundCheckButton::Hook(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr || !button->isCheckable()) return false;
    QObject::connect(button, &QAbstractButton::toggled, Context(),
                     [this](bool checked) { OnToggled(checked); });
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
    if (Button()->isChecked() == checked) return;
    const Showing showing(*this);
    Button()->setChecked(checked);
}

void CBoundCheckButton::OnToggled(bool checked) {
    if (value_ == nullptr || IsShowing()) return;
    *value_ = checked ? 1 : 0;
    if (companion_) companion_->update();
}
