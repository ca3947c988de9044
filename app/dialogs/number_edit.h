// An edit of a number field (u8, 16-bit, i32, float or double) with a range. Binding shows the
// value with the caller's printf format. On every change the text, white space removed, is read
// as a number v (integer fields accept only a whole decimal integer, so the value checked is the
// value stored): within min..max it is stored; otherwise the error box "The number must be
// between %9.3lf and %9.3lf" is shown and the text is emptied, the field keeping its value. A
// number that may still grow into the range while it is typed (between 0 and a range that lies
// wholly above or below 0, such as 1 on the way to 15 for 10..20) is not stored and not refused
// until editing finishes (Return or leaving the edit).
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <string>

#include "app/dialogs/bound_control.h"

class CNumberEdit : public BoundControl {
  public:
    static constexpr double kDefaultMin = -1e15;
    static constexpr double kDefaultMax = 1e15;
    static constexpr int kInputLimit = 10;
    static constexpr int kDoubleInputLimit = 16;

    // Each shows the field with `format` and makes it the only bound field; nothing happens
    // until the control is attached. The 16-bit field is shown as a signed value. An integer
    // field is passed to the format as the type its length modifier names ("%d" an int, "%ld" a
    // long). The range of an integer field is narrowed to what its type holds, so no value wraps.
    void BindByte(uint8_t* value, const char* format, double min, double max);
    void BindShort(int16_t* value, const char* format, double min, double max);
    void BindLong(int32_t* value, const char* format, double min, double max);
    void BindFloat(float* value, const char* format, double min, double max);
    void BindDouble(double* value, const char* format, double min, double max);

    double Min() const { return min_; }
    double Max() const { return max_; }

  protected:
    bool Hook(QWidget* control) override;

  private:
    void Unbind();
    void Show(const char* text, int inputLimit, double min, double max);
    void OnTextChanged(const QString& text);
    void OnEditingFinished();
    // 1 stored, 0 nothing to do (empty, or still on its way into the range), -1 refused.
    int Take(const std::string& number, bool finished);
    void Refuse();
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(GetWidget()); }

    uint8_t* byte_ = nullptr;
    int16_t* short_ = nullptr;
    int32_t* long_ = nullptr;
    float* float_ = nullptr;
    double* double_ = nullptr;
    double min_ = kDefaultMin;
    double max_ = kDefaultMax;
};
