/*
 * Resets the match flags and tests them for a complete address match.
 */
#include "mapdata/match_flags.h"

void MatchFlags::Clear() {
    *this = MatchFlags();
}

int16_t MatchFlags::IsComplete() const {
    return (stop != 1 && number && name && suffix && prefix && zip) ? 1 : 0;
}
