// The framework's dialog field checks, as OK runs them: each field is read in turn; the first
// one whose text does not read as its type, or whose value lies outside its range, gets the
// framework's message box, takes the focus and stops the exchange, and the dialog stays open.
// Fields read before it keep their new values.
//
//   CDataExchange dx(*this);
//   dx.Int(1000, port_, 1024, 10000);
//   dx.Double(1009, latitude_, -0.1, 0.1);
//   if (dx.Failed()) return;
//
// Field texts follow the framework too: integers in decimal, numbers with 15 significant
// digits ("%.15g"), so a value shown and read back unchanged is the value stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gui {

class CWnd;

class CDataExchange {
  public:
    explicit CDataExchange(CWnd& dialog) : dialog_(dialog) {}

    // Signed integers: blanks, an optional sign and digits, blanks; "Please enter an integer."
    bool Int(int id, int32_t& value);
    // ... and "Please enter an integer between <low> and <high>." outside the range.
    bool Int(int id, int32_t& value, int32_t low, int32_t high);
    // Unsigned integers: no sign; "Please enter a positive integer.", then the range text.
    bool UInt(int id, int32_t& value, int32_t low, int32_t high);
    // Decimal numbers (digits with a point and an exponent); "Please enter a number.", then
    // "Please enter a number between <low> and <high>." with the bounds as "%.15g" gives them.
    bool Double(int id, double& value, double low, double high);

    bool Failed() const { return failed_; }

  private:
    bool Fail(int id, const std::string& message);

    CWnd& dialog_;
    bool failed_ = false;
};

// The field text of a value.
std::string IntFieldText(int32_t value);
std::string DoubleFieldText(double value);

// A field text read as the checks read it, or nothing when it does not read.
std::optional<int32_t> ReadIntField(std::string_view text, bool allowSign);
std::optional<double> ReadDoubleField(std::string_view text);

}  // namespace platform::gui
