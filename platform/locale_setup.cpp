/*
 * Resets only number formatting and character classes to the C locale.
 */
#include "platform/locale_setup.h"

#include <clocale>

namespace platform {

void UseCLocale() {
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace platform
