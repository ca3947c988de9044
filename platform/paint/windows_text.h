// Text crossing between the programs' Windows-1252 byte strings and Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform::paint {

QString FromWindows1252(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& text);

}  // namespace platform::paint
