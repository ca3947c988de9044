// The point export and the street and line export: the points or segments of the current map
// of a map set written to a comma-separated text that the point import and the street and line
// import read back. Lines end with CR LF; texts are written in double quotes as they are (no
// escaping).
//
// Point line: "name","type",c3,c4,"info line 1","info line 2",... where c3, c4 are x,y in map
// units or, in latitude/longitude form, latitude and longitude in decimal degrees with 8
// decimals ("0,0," for a point without a position or one the projection cannot convert; both
// left out of every line when the map's header gives no projection).
//
// Segment line (25 fields, see line_import.h): "name 1",kind,reserved,"name 2",kind,reserved,
// type,grade,exit 1,exit 2,traffic,left from,left to,right from,right to,prefix,suffix,
// "left ZIP","right ZIP",x1,y1,x2,y2,"left add-on","right add-on". In latitude/longitude form
// fields 20-23 are lat1,lon1,lat2,lon2 with 8 decimals ("0,0," for an end that cannot be
// converted); when the header gives no projection they are written as x1,y1,x2,y2, which the
// import then reads as such, so every record keeps its 25 fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "mapdata/map_geometry.h"

class MapSet;

// Writes the points of the current map that are not deleted, lie in `area` (edges included;
// nullptr: from (0, 0) to the upper bounds of the map's .MP1 header) and whose type code is
// exactly `typeText` (a blank text: every type). `append` adds to the file, else it is written
// anew. The number of points written; 0 when the map's information text cannot be opened
// ("Can't open file \"%s\"" with the .MP1 path, through ErrorBox) or the output file cannot be
// opened (no message).
int32_t ExportPoints(std::string_view path, std::string_view typeText, const MapRect* area,
                     int16_t latLong, int16_t append, MapSet& mapSet);

// Writes the segments of the current map that are not deleted, whose end 1 lies in `area`
// (nullptr: the bounds of the map's .MP1 header) and whose line type is `lineType` (-1: every
// type). The number written; 0 when the output file cannot be opened (no message).
int32_t ExportLines(std::string_view path, int16_t lineType, const MapRect* area, int16_t latLong,
                    int16_t append, MapSet& mapSet);
