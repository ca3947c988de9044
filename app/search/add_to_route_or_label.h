// A map position with a name becomes a stop of the project's travel route or a user label. The
// map item menu, the search result dialog and the GPS and Travel Route dialogs all hand their
// positions over through this one function.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int16_t kAddNothing = 0;
inline constexpr int16_t kAddRouteStop = 1;
inline constexpr int16_t kAddLabel = 2;

// mode 1: appends a stop named `name` at (x, y) to the project's route (the first stop of an
// empty route is its start and counts as reached); the route files are closed again, the
// Travel Route dialog's stop list is refreshed and the overlays of the views are redrawn. A
// route that cannot be opened (no project) gives its message and nothing else.
// mode 2: a user label at (x, y) through the Label Editor (symbol 21, the text cut to 35
// characters), stored on OK.
// Any other mode does nothing.
void AddToRouteOrLabel(int16_t mode, int32_t x, int32_t y, const std::string& name);
