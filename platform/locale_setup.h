#pragma once

namespace platform {

// Number formats and character classes of the "C" locale, which every text and number rule of
// the programs assumes. Call after the Qt application object exists: Qt sets the locale from
// the environment when it starts.
void UseCLocale();

}  // namespace platform
