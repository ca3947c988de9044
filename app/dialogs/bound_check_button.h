// A check box of a byte field (1 checked, 0 not): binding shows the field; a click stores the
// new check state and invalidates the companion window, when one is set; before every paint
// the box takes the field's state again, so it always shows the field.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <cstdint>

#include "app/dialogs/bound_control.h"

class CBoundCheckButton : public BoundControl {
  public:
    void Bind(uint8_t* value);
    // A window that shows the field's effect (a sample); redrawn after each click.
    void SetCompanion(QWidget* companion) { companion_ = companion; }

  protected:
    bool Hook(QWidget* control) override;

  private:
    class PaintWatcher;
    void OnClicked(bool checked);
    void ShowField();
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(GetWidget()); }

    uint8_t* value_ = nullptr;
    QPointer<QWidget> companion_;
    PaintWatcher* watcher_ = nullptr;  // owned by Context()
};
