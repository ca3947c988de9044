// The Travel Route dialog shows the route's stops again after a search added some: a hook that
// does nothing until that dialog exists.
#pragma once

void RefreshTravelRouteStops();
