// The project's travel route: its stops (.RT2) and the path that visits them (.RT1), in two
// record files beside the project file. Every user of the route first calls OpenProjectRoute,
// which binds the pair belonging to the project that is loaded, creating it when missing;
// between uses both files are closed (a changed header reaches the disk at Close).
#pragma once

#include <cstdint>
#include <string_view>

#include "mapdata/map_geometry.h"
#include "route/route_files.h"

struct ProjectRecord;

// One step of the path as the travel report and the route overlay see it.
struct PathStep {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    uint8_t type = 0;
    uint8_t grade = 0;
    char streetName[30] = {};
    char stopName[30] = {};
};

class TravelRoute {
  public:
    TravelRoute() = default;
    ~TravelRoute();
    TravelRoute(const TravelRoute&) = delete;
    TravelRoute& operator=(const TravelRoute&) = delete;

    RoutePathFile& Path() { return path_; }
    RouteStopFile& Stops() { return stops_; }
    RoutePathHeader& Settings() { return path_.Header(); }

    // Closes both files and binds the pair of the project `projectPath` (the settings' current
    // project): its name without ".PJ1" (any case) + ".RT1" and ".RT2", created when missing,
    // stored as the project's route file name. An empty project path: "You must load or create
    // a project file (see FILES menu)." and 0. A name that does not fit the project's route
    // field, or files that cannot be created or opened or carry another format: the project's
    // route file name is emptied, the project saved, and 0.
    int16_t OpenProjectRoute(std::string_view projectPath, ProjectRecord& project);
    // Creates both files with fresh headers (the handles stay closed); `name` may end in ".RT1".
    int16_t CreateFiles(std::string_view name);
    // Opens both files and checks both headers; another magic or version gives 0 silently.
    // Counts that name records the files do not hold are cut to the records there, and the path
    // is cut before its first record that names a stop the stop file does not hold (said once
    // a run, an error box), so that every counted step reads.
    int16_t OpenFiles(std::string_view name, uint32_t access, uint32_t share);
    void Close();

    // Step i from path records i and i + 1 (an index past the last reads the last record),
    // with the name of the stop at its far end.
    int16_t GetPathStep(int32_t i, PathStep& step);
    // Cuts the path where stop i is reached and marks every later stop unreached.
    void ClearPathFrom(int16_t i);
    // Removes stop i (0 .. count - 1). The path is cut where stop i - 1 is reached; removing
    // the start empties it, and the stops after the new start become unreached.
    int16_t DeleteStop(int16_t i);
    // Inserts a stop at position i (0 .. count). The path is cut where stop i - 1 is reached;
    // inserting a new start empties it, and every stop after it becomes unreached.
    int16_t InsertStop(int16_t i, const RouteStopRecord& record);
    // Moves a stop to another position; nothing unless both lie in 0 .. count - 1 and differ.
    void MoveStop(int16_t from, int16_t to);
    // Appends a stop named `name` (cut to 29 characters) at `point`: the first stop of an empty
    // route is its start and counts as reached, later ones are not. 0 when the point has a 0
    // coordinate or the write fails.
    int16_t AddStop(std::string_view name, MapPoint point);
    // Cuts the path at stop 0, then orders the stops by nearest neighbour from stop 0: each
    // next stop is the nearest of those left (the first of equal distances). Mode 1 sorts all
    // stops; any other mode keeps the last stop last. 0 when a record cannot be read or moved.
    int16_t AutosortStops(int16_t mode);

  private:
    // The path's count cut before its first record that names a stop past the stop count.
    void CutPathAtMissingStop();

    RoutePathFile path_;
    RouteStopFile stops_;
};
