// The GPS map: an ordinary map file set "GPS\GPS" in the program folder (GPS.MP1 .. GPS.MP6
// in the folder "GPS"), held in map slot 11, with only points: map X and Y, the item name of
// the position line and its display type code. RemoteInterface::OpenGpsMap and ClearGpsData
// are defined in gps_map.cpp.
#pragma once

#include <string>

class MapSet;

// The base name of the GPS map: the program folder + "GPS\GPS".
std::string GpsMapBaseName();

// Empties the current map as a new position list does: the .MP1 bounding box becomes
// 0,0,0,0, the .MP3 name count and the .MP4 point count 0 (with the .MP4 sorted count, the
// .MP3 first editable name and boundary chain that go with no records). A map with line
// records is left as it is: it is a street map that the map list put into slot 11, and
// emptying its names would lose every street name; its points stay too.
void EmptyGpsMap(MapSet& mapSet);

// Writes the changed headers of the GPS map when it is the current map, so that the files on
// disk hold every point of the last list (other programs read them, and a crash loses none).
void WriteGpsMapHeaders(MapSet& mapSet);
