#include "app/dialogs/number_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/decimal_int.h"
#include "platform/paint/windows_text.h"

namespace {

template <class T>
std::string Formatted(const char* format, T value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An integer field shown with the caller's format, passed as the type that the format's
// conversion names: "%ld" takes a long, "%lld" a long long, "%d" (and "%hd") an int, a floating
// conversion ("%.0lf") a double. Passing an int32_t to "%ld" would show -5 as 4294967291.
std::string FormattedInteger(const char* format, long long value) {
    const char* c = format;
    while ((c = std::strchr(c, '%')) != nullptr && c[1] == '%') c += 2;
    if (c == nullptr) return Formatted(format, static_cast<int>(value));
    ++c;
    while (*c != '\0' && std::strchr("-+ #0123456789.", *c) != nullptr) ++c;
    int longs = 0;
    while (*c == 'l') {
        ++longs;
        ++c;
    }
    while (*c == 'h') ++c;
    if (*c == 'L' || (*c != '\0' && std::strchr("fFeEgGaA", *c) != nullptr)) {
        return Formatted(format, static_cast<double>(value));
    }
    if (longs >= 2) return Formatted(format, value);
    if (longs == 1) return Formatted(format, static_cast<long>(value));
    return Formatted(format, static_cast<int>(value));
}

}  // namespace

bool CNumberEdit::Hook(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) return false;
    QObject::connect(edit, &QLineEdit::textChanged, Context(),
                     [this](const QString& text) { OnTextChanged(text); });
    QObject::connect(edit, &QLineEdit::editingFinished, Context(), [this] { OnEditingFinished(); });
    return true;
}

void CNumberEdit::Unbind() {
    byte_ = nullptr;
    short_ = nullptr;
    long_ = nullptr;
    float_ = nullptr;
    double_ = nullptr;
}

void CNumberEdit::Show(const char* text, int inputLimit, double min, double max) {
    min_ = min;
    max_ = max;
    Edit()->setMaxLength(inputLimit);
    {
        const Showing showing(*this);
        Edit()->setText(platform::paint::FromWindows1252(text));
    }
    Invalidate();
}

void CNumberEdit::BindByte(uint8_t* value, const char* format, double min, double max) {
    if (GetWidget() == nullptr) return;
    Unbind();
    byte_ = value;
    Show(FormattedInteger(format, *value).c_str(), kInputLimit, std::max(min, 0.0),
         std::min(max, 255.0));
}

void CNumberEdit::BindShort(int16_t* value, const char* format, double min, double max) {
    if (GetWidget() == nullptr) return;
    Unbind();
    short_ = value;
    Show(FormattedInteger(format, *value).c_str(), kInputLimit, std::max(min, -32768.0),
         std::min(max, 32767.0));
}

void CNumberEdit::BindLong(int32_t* value, const char* format, double min, double max) {
    if (GetWidget() == nullptr) return;
    Unbind();
    long_ = value;
    Show(FormattedInteger(format, *value).c_str(), kInputLimit, std::max(min, -2147483648.0),
         std::min(max, 2147483647.0));
}

void CNumberEdit::BindFloat(float* value, const char* format, double min, double max) {
    if (GetWidget() == nullptr) return;
    Unbind();
    float_ = value;
    Show(Formatted(format, static_cast<double>(*value)).c_str(), kInputLimit, min, max);
}

void CNumberEdit::BindDouble(double* value, const char* format, double min, double max) {
    if (GetWidget() == nullptr) return;
    Unbind();
    double_ = value;
    Show(Formatted(format, *value).c_str(), kDoubleInputLimit, min, max);
}

int CNumberEdit::Take(const std::string& number, bool finished) {
    if (number.empty()) return 0;
    double v = 0.0;
    int32_t whole = 0;
    if (byte_ || short_ || long_) {
        // The value checked is the value stored: a whole decimal integer, so "0x5", "1e1" and
        // "5x" are no number for an integer field. A lone sign may still become one.
        if (number == "-" || number == "+") return finished ? -1 : 0;
        size_t end = 0;
        const std::optional<int32_t> read = platform::ReadLeadingInt32(number, end);
        if (!read || end != number.size()) return -1;
        whole = *read;
        v = whole;
    } else {
        v = std::strtod(number.c_str(), nullptr);
    }
    if (v >= min_ && v <= max_) {
        if (byte_) *byte_ = static_cast<uint8_t>(whole);
        if (short_) *short_ = static_cast<int16_t>(whole);
        if (long_) *long_ = static_cast<int32_t>(whole);
        if (float_) *float_ = static_cast<float>(v);
        if (double_) *double_ = v;
        return 1;
    }
    // More digits move a number away from 0: one between 0 and the range may still reach it.
    const bool onItsWay =
        (min_ > 0.0 && v >= 0.0 && v < min_) || (max_ < 0.0 && v <= 0.0 && v > max_);
    if (onItsWay && !finished) return 0;
    return -1;
}

// The text is emptied before the box shows: the box takes the focus, and the edit, losing it,
// finishes editing; with the refused number still in it, that would refuse it a second time.
void CNumberEdit::Refuse() {
    {
        const Showing showing(*this);
        Edit()->clear();
    }
    ShowRangeMessage(min_, max_);
}

void CNumberEdit::OnTextChanged(const QString& text) {
    if (IsShowing()) return;
    if (!byte_ && !short_ && !long_ && !float_ && !double_) return;
    if (Take(CompactNumberText(platform::paint::ToWindows1252(text)), false) < 0) Refuse();
}

void CNumberEdit::OnEditingFinished() {
    if (!byte_ && !short_ && !long_ && !float_ && !double_) return;
    if (Take(CompactNumberText(platform::paint::ToWindows1252(Edit()->text())), true) < 0) Refuse();
}
