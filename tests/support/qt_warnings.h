// Qt's warnings in the error output of a program that a test started. The test starts the
// program with QT_MESSAGE_PATTERN set to kQtMessagePattern, so that every message Qt prints
// begins with its kind ("qt-warning: QPainter::begin: ...") and stands apart from the program's
// own lines, and with its error output in a file; QtWarnings picks the warnings, critical and
// fatal messages out of that file's text.
//
// The offscreen platform of the tests says, for each window that asks for something it cannot
// do, that "This plugin does not support" it (raise(), propagateSizeHints()): a notice about
// the test platform, which no real display prints, so it is left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline constexpr char kQtMessagePattern[] =
    "qt-%{type}: %{if-category}%{category}: %{endif}%{message}";

std::vector<std::string> QtWarnings(std::string_view errorOutput);

}  // namespace testing_support
