// An owner-drawn button of a colour field (0x00BBGGRR): it is drawn as a rectangle of the
// field's colour with a white and black 3-D edge. A click opens the colour dialog (starting
// from black); on OK the colour is stored, the button redrawn at once, OnColorChanged called
// and the companion window, when set, invalidated. Until the owner points it at a field the
// button edits a colour of its own.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <cstdint>

#include "app/dialogs/bound_control.h"

class CColorButton : public BoundControl {
  public:
    CColorButton() : color_(&ownColor_) {}
    void SetColor(uint32_t* field) { color_ = field != nullptr ? field : &ownColor_; }
    uint32_t* Color() const { return color_; }
    void SetCompanion(QWidget* companion) { companion_ = companion; }

  protected:
    bool Hook(QWidget* control) override;
    // Called after the user chose a new colour; empty here.
    virtual void OnColorChanged() {}

  private:
    class Painter;
    void OnClicked();
    void Draw();

    uint32_t ownColor_ = 0;
    uint32_t* color_;
    QPointer<QWidget> companion_;
    Painter* painter_ = nullptr;  // owned by Context()
};
