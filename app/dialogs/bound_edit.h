// An edit of a text field (a char buffer of length + 1 bytes): binding shows the text and
// limits the input to `length` characters; every change copies the whole text with its NUL
// into the field.
#pragma once

#include <QLineEdit>

#include "app/dialogs/bound_control.h"

class CBoundEdit : public BoundControl {
  public:
    void Bind(char* buffer, int length);

  protected:
    bool Hook(QWidget* control) override;

  private:
    void OnTextChanged(const QString& text);

    char* buffer_ = nullptr;
    int length_ = 0;
};
