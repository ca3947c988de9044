/*
 * Reads dialog field texts into integers and doubles by the framework's rules, and formats values
 * back into field texts. Each CDataExchange check reads its control's text through the dialog,
 * parses it with ReadIntField or ReadDoubleField and tests the range. On a bad field, Fail shows
 * the message box and focuses the control. Once failed_ is set, every later check returns false
 * without reading, so only the first bad field is reported.
 */
#include "platform/gui/data_exchange.h"

#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/decimal_int.h"
#include "platform/gui/wnd.h"
#include "platform/modal_seam.h"
#include "texts/user_texts.h"

namespace platform::gui {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string IntFieldText(int32_t value) {
    return std::to_string(value);
}

std::string DoubleFieldText(double value) {
    char text[64];
    // "%.15g" keeps 15 significant digits, so 0.1 prints as "0.1" rather than its full binary
    // expansion. 64 bytes holds any double in this form.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::optional<int32_t> ReadIntField(std::string_view text, bool allowSign) {
    text = TrimBlanks(text);
    // Unsigned fields reject a leading '-' or '+' here, before any parsing.
    if (!allowSign && !text.empty() && (text.front() == '-' || text.front() == '+'))
        return std::nullopt;
    // The whole field must be the number.
    size_t end = 0;
    const auto value = ReadLeadingInt32(text, end);
    // end is taken as how far the text was read. "12a" stops short of the size and fails. An empty
    // or all-blank field trims to empty text, where end would equal the size, so end == 0 rejects
    // it.
    if (!value || end == 0 || end != text.size()) return std::nullopt;
    return value;
}

std::optional<double> ReadDoubleField(std::string_view text) {
    text = TrimBlanks(text);
    // Only plain decimal forms reach strtod: no "inf", "nan" or hexadecimal numbers.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    // At least one digit is needed on either side of the point: ".5" and "5." pass, while a lone
    // "." or "-" does not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
        // An 'e' must be followed by exponent digits: "1e" and "1e+" fail, "1e-3" passes.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over fails, such as "1.2.3", or "0x10", whose scan stops at the 'x'.
    if (i != text.size()) return std::nullopt;
    // strtod gets a NUL-terminated copy because a string_view need not end in one. The scan above
    // has already checked that the whole text is one number.
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    // A well-formed but huge value such as "1e999" overflows to infinity and is refused.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool CDataExchange::Fail(int id, const std::string& message) {
    // Set before the message box, so every later check in the same exchange skips itself.
    failed_ = true;
    Seam().MessageBox(message, AppTitle(), MB_OK | MB_ICONEXCLAMATION);
    if (QWidget* control = dialog_.GetDlgItem(id)) control->setFocus();
    return false;
}

bool CDataExchange::Int(int id, int32_t& value) {
    if (failed_) return false;
    const auto read = ReadIntField(dialog_.GetDlgItemText(id), true);
    if (!read) return Fail(id, std::string(texts::kEnterInteger));
    // The value is written only on success, so a failing field leaves its variable unchanged.
    value = *read;
    return true;
}

bool CDataExchange::Int(int id, int32_t& value, int32_t low, int32_t high) {
    if (failed_) return false;
    const auto read = ReadIntField(dialog_.GetDlgItemText(id), true);
    if (!read) return Fail(id, std::string(texts::kEnterInteger));
    // Both bounds are inclusive.
    if (*read < low || *read > high)
        return Fail(id, texts::EnterIntegerBetween(IntFieldText(low), IntFieldText(high)));
    value = *read;
    return true;
}

bool CDataExchange::UInt(int id, int32_t& value, int32_t low, int32_t high) {
    if (failed_) return false;
    // "-3" fails on its sign with the positive-integer message, before any range test.
    const auto read = ReadIntField(dialog_.GetDlgItemText(id), false);
    if (!read) return Fail(id, std::string(texts::kEnterPositiveInteger));
    if (*read < low || *read > high)
        return Fail(id, texts::EnterIntegerBetween(IntFieldText(low), IntFieldText(high)));
    value = *read;
    return true;
}

bool CDataExchange::Double(int id, double& value, double low, double high) {
    if (failed_) return false;
    const auto read = ReadDoubleField(dialog_.GetDlgItemText(id));
    if (!read) return Fail(id, std::string(texts::kEnterNumber));
    // NaN cannot arrive here because ReadDoubleField refuses non-finite values, so these
    // comparisons always decide.
    if (*read < low || *read > high)
        return Fail(id, texts::EnterNumberBetween(DoubleFieldText(low), DoubleFieldText(high)));
    value = *read;
    return true;
}

}  // namespace platform::gui
