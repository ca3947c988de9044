// A combo box of a byte field whose entries (filled by the owner) are decimal numbers: binding
// selects the entry that reads as the value; choosing an entry stores its number.
#pragma once

#include <QComboBox>
#include <cstdint>

#include "app/dialogs/bound_control.h"

class CByteCombo : public BoundControl {
  public:
    void Bind(uint8_t* value);

  protected:
    bool Hook(QWidget* control) override;

  private:
    void OnSelected(int index);

    uint8_t* value_ = nullptr;
};
