// Edits of a distance field kept in map units (i32) and shown in the user's units of
// g_Settings: CDistanceEdit in miles or kilometres ("%-6.2lf"), CSmallDistanceEdit in feet or
// metres ("%-5.0lf"); both accept 9 characters. On every change the text, white space removed,
// is read as a number (up to the first character that does not fit), converted to map units,
// truncated and stored; a negative distance is stored as 0. A distance too large for the field
// is refused with the range message and the text is emptied; the field keeps its value.
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "app/dialogs/bound_control.h"

class DistanceEditBase : public BoundControl {
  public:
    static constexpr int kInputLimit = 9;

    // Shows the field's value; does nothing until the control is attached.
    void Bind(int32_t* value);
    int32_t* Bound() const { return value_; }

  protected:
    bool Hook(QWidget* control) override;
    virtual double ToUser(double mapUnits) const = 0;
    virtual double ToMap(double userValue) const = 0;
    virtual const char* Format() const = 0;

  private:
    void OnTextChanged(const QString& text);
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(GetWidget()); }

    int32_t* value_ = nullptr;
};

class CDistanceEdit : public DistanceEditBase {
  protected:
    double ToUser(double mapUnits) const override;
    double ToMap(double userValue) const override;
    const char* Format() const override { return "%-6.2lf"; }
};

class CSmallDistanceEdit : public DistanceEditBase {
  protected:
    double ToUser(double mapUnits) const override;
    double ToMap(double userValue) const override;
    const char* Format() const override { return "%-5.0lf"; }
};
